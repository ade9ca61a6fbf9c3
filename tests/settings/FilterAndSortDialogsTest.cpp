// The filter dialog and the sort-order dialog with their rows, driven from inside their modal
// loops: what the rows show, what OK writes back, what Cancel keeps, and the items that cannot be
// shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "SettingsFixtures.h"
#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/ColumnSortOrder.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"
#include "settings/frmFilter.h"
#include "settings/frmSortOrder.h"

using settings_test::editInDialog;
using settings_test::offeredColumns;
using testing_support::ModalDriver;

namespace {

struct FilterRow {
  QString column;
  qint32 condition;
  QString value;
  bool operator==(const FilterRow&) const = default;
};
void PrintTo(const FilterRow& row, std::ostream* os) {
  *os << '{' << row.column.toStdString() << ", " << row.condition << ", "
      << row.value.toStdString() << '}';
}
struct SortRow {
  QString column;
  qint32 direction;
  bool operator==(const SortRow&) const = default;
};
void PrintTo(const SortRow& row, std::ostream* os) {
  *os << '{' << row.column.toStdString() << ", " << row.direction << '}';
}

QList<FilterRow> itemsOf(const Filter& filter) {
  QList<FilterRow> rows;
  for (const FilterItemPtr& item : filter) rows.append({item->ColumnName, item->Condition, item->Value});
  return rows;
}
QList<SortRow> itemsOf(const SortOrder& sortOrder) {
  QList<SortRow> rows;
  for (const SortOrderItemPtr& item : sortOrder)
    rows.append({item->ColumnName, item->OrderDirection});
  return rows;
}
QList<FilterRow> rowsOf(const frmFilter& form) {
  QList<FilterRow> rows;
  for (const ColumnFilter* row : form.ctrlColumnFilter)
    rows.append({row->ColumnName(), row->Condition(), row->Value()});
  return rows;
}
QList<SortRow> rowsOf(const frmSortOrder& form) {
  QList<SortRow> rows;
  for (const ColumnSortOrder* row : form.ctrlSortOrder)
    rows.append({row->ColumnName(), row->OrderDirection()});
  return rows;
}
QStringList listOf(const platform::StdComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->ListCount(); ++i) texts << combo->List(i);
  return texts;
}

const FilterRow kNoFilterRow{"-", -1, ""};
const SortRow kNoSortRow{"-", -1};

class EditDialogsTest : public ::testing::Test {
 protected:
  void setFilter(const QList<FilterRow>& rows) {
    filter.Clear();
    for (const FilterRow& row : rows) filter.Add(row.column, row.condition, row.value);
  }
  void setSortOrder(const QList<SortRow>& rows) {
    sortOrder.Clear();
    for (const SortRow& row : rows) sortOrder.Add(row.column, row.direction);
  }
  // Opens the dialog on the columns given and runs steps inside its modal loop (it is closed
  // afterwards unless the steps closed it).
  bool editFilter(const QStringList& columns, const std::function<void(frmFilter&)>& steps) {
    return editInDialog(columns, filter, steps);
  }
  bool editSortOrder(const QStringList& columns,
                     const std::function<void(frmSortOrder&)>& steps) {
    return editInDialog(columns, sortOrder, steps);
  }

  testing_support::LibraryFolder library;
  testing_support::MessageBoxRecorder boxes;
  Filter filter;
  SortOrder sortOrder;
};

}  // namespace

// --- Filter ------------------------------------------------------------------------------------

TEST_F(EditDialogsTest, FilterRowsAreMadeByTheChildCollectionAndFilled) {
  setFilter({{"Tag", 6, "Pump"}, {"Area", 0, "North"}});
  const bool confirmed = editFilter({"Node", "Tag"}, [](frmFilter& form) {
    EXPECT_EQ(form.windowTitle(), "Filter");
    for (int i = 0; i < frmFilter::kRows; ++i) {
      const auto* row =
          form.findChild<ColumnFilter*>(QStringLiteral("ctrlColumnFilter%1").arg(i));
      ASSERT_NE(row, nullptr) << i;
      EXPECT_EQ(row, form.ctrlColumnFilter[i]);
      EXPECT_TRUE(row->isVisible());
      EXPECT_EQ(listOf(row->cboColumn), QStringList({"-", "Node", "Tag"}));
    }
    EXPECT_EQ(listOf(form.ctrlColumnFilter[0]->cboCondition),
              QStringList({"equals", "does not equal", "is greater than",
                           "is greater than or equal to", "is less than",
                           "is less than or equal to", "begins with", "does not begin with",
                           "ends with", "does not end with", "contains", "does not contain"}));
    // A column that is not offered shows its name all the same.
    EXPECT_EQ(rowsOf(form), QList<FilterRow>({{"Tag", 6, "Pump"}, {"Area", 0, "North"},
                                              kNoFilterRow, kNoFilterRow, kNoFilterRow,
                                              kNoFilterRow, kNoFilterRow}));
    form.cmdOK->click();
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(itemsOf(filter), QList<FilterRow>({{"Tag", 6, "Pump"}, {"Area", 0, "North"}}));
}

TEST_F(EditDialogsTest, FilterWithMoreItemsThanRows) {
  QList<FilterRow> eight;
  for (int i = 0; i < 8; ++i) eight.append({"Tag", i, QString::number(i)});
  for (const bool ok : {true, false}) {
    setFilter(eight);
    const bool confirmed = editFilter({"Tag"}, [&](frmFilter& form) {
      EXPECT_EQ(rowsOf(form), eight.mid(0, 7));
      (ok ? form.cmdOK : form.cmdCancel)->click();
    });
    EXPECT_EQ(confirmed, ok);
    EXPECT_EQ(itemsOf(filter), eight) << (ok ? "OK" : "Cancel");  // the eighth kept
  }
}

TEST_F(EditDialogsTest, FilterItemsThatCannotBeShownFailBeforeTheDialogOpens) {
  const struct {
    const char* name;
    qint32 condition;
    qint32 number;
  } cases[] = {{"condition 12", 12, 380}, {"condition -2", -2, 380}, {"past 16 bits", 40000, 6}};
  for (const auto& c : cases) {
    setFilter({{"Tag", 0, "A"}, {"Node", c.condition, "B"}});
    ModalDriver driver([](QWidget* dialog) { dialog->close(); });
    const QxError error = testing_support::raisedError(
        [&] { frmFilter::Edit(offeredColumns({"Tag", "Node"}), filter); });
    EXPECT_EQ(error.number(), c.number) << c.name;
    EXPECT_TRUE(error.description().startsWith("frmFilter::Edit() ColumnFilter::Condition[Let]() "))
        << c.name << ": " << error.description().toStdString();
    EXPECT_FALSE(driver.ran()) << c.name;
    EXPECT_EQ(itemsOf(filter), QList<FilterRow>({{"Tag", 0, "A"}, {"Node", c.condition, "B"}}))
        << c.name;
  }
}

TEST_F(EditDialogsTest, FilterRowsAsTheOperatorLeavesThem) {
  setFilter({});
  const bool confirmed = editFilter({"Node", "Tag"}, [](frmFilter& form) {
    ColumnFilter& equalA = *form.ctrlColumnFilter[0];
    equalA.cboColumn->setListIndex(2);  // Tag
    equalA.cboCondition->setListIndex(0);
    equalA.txtValue->setText("P'1");
    ColumnFilter& equalB = *form.ctrlColumnFilter[1];
    equalB.cboColumn->setListIndex(2);
    equalB.cboCondition->setListIndex(0);
    equalB.txtValue->setText("P'1");
    ColumnFilter& noCondition = *form.ctrlColumnFilter[2];
    noCondition.cboColumn->setListIndex(1);  // Node, nothing else chosen
    ColumnFilter& typed = *form.ctrlColumnFilter[3];
    typed.cboColumn->lineEdit()->selectAll();  // the operator types over the "-"
    QTest::keyClicks(typed.cboColumn, "Area");
    typed.cboCondition->setListIndex(10);
    ColumnFilter& noColumn = *form.ctrlColumnFilter[4];
    noColumn.cboCondition->setListIndex(3);  // a condition and value without a column
    noColumn.txtValue->setText("skipped");
    ColumnFilter& emptied = *form.ctrlColumnFilter[5];
    emptied.cboColumn->setText("");
    emptied.cboCondition->setListIndex(1);
    form.cmdOK->click();
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(itemsOf(filter),
            QList<FilterRow>({{"Tag", 0, "P'1"}, {"Node", -1, ""}, {"Area", 10, ""}}));
}

TEST_F(EditDialogsTest, PickingNoColumnClearsTheRowPickingAColumnKeepsIt) {
  setFilter({{"Tag", 4, "10"}, {"Node", 2, "N"}});
  const bool confirmed = editFilter({"Node", "Tag"}, [](frmFilter& form) {
    form.ctrlColumnFilter[0]->cboColumn->setListIndex(0);  // "-"
    form.ctrlColumnFilter[1]->cboColumn->setListIndex(2);  // Tag
    EXPECT_EQ(rowsOf(form).mid(0, 2), QList<FilterRow>({kNoFilterRow, {"Tag", 2, "N"}}));
    form.cmdOK->click();
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(itemsOf(filter), QList<FilterRow>({{"Tag", 2, "N"}}));
}

TEST_F(EditDialogsTest, FilterClearThenOkOrCancel) {
  const QList<FilterRow> before{{"Tag", 6, "Pump"}, {"Node", 1, ""}};
  for (const bool ok : {true, false}) {
    setFilter(before);
    const bool confirmed = editFilter({"Node", "Tag"}, [&](frmFilter& form) {
      form.cmdClear->click();
      EXPECT_EQ(rowsOf(form), QList<FilterRow>(frmFilter::kRows, kNoFilterRow));
      (ok ? form.cmdOK : form.cmdCancel)->click();
    });
    EXPECT_EQ(confirmed, ok);
    EXPECT_EQ(itemsOf(filter), ok ? QList<FilterRow>() : before);
  }
}

TEST_F(EditDialogsTest, NoDetailsOpenNoDialog) {
  setFilter({{"Tag", 0, "A"}});
  setSortOrder({{"Tag", 1}});
  ModalDriver driver([](QWidget* dialog) { dialog->close(); });
  EXPECT_FALSE(frmFilter::Edit(nullptr, filter));
  EXPECT_FALSE(frmSortOrder::Edit(nullptr, sortOrder));
  EXPECT_FALSE(driver.ran());
  EXPECT_EQ(itemsOf(filter), QList<FilterRow>({{"Tag", 0, "A"}}));
  EXPECT_EQ(itemsOf(sortOrder), QList<SortRow>({{"Tag", 1}}));
}

TEST_F(EditDialogsTest, WaysOutOfTheFilterAndSortDialogs) {
  const struct {
    const char* name;
    std::function<void(QDialog&, QPushButton* ok, QPushButton* cancel)> leave;
    bool confirmed;
  } cases[] = {
      {"OK", [](QDialog&, QPushButton* ok, QPushButton*) { ok->click(); }, true},
      {"Enter", [](QDialog& d, QPushButton*, QPushButton*) { QTest::keyClick(&d, Qt::Key_Return); },
       true},
      {"Cancel", [](QDialog&, QPushButton*, QPushButton* cancel) { cancel->click(); }, false},
      {"Esc", [](QDialog& d, QPushButton*, QPushButton*) { QTest::keyClick(&d, Qt::Key_Escape); },
       false},
      {"close box", [](QDialog& d, QPushButton*, QPushButton*) { d.close(); }, false},
  };
  for (const auto& c : cases) {
    setFilter({});
    const bool filterConfirmed = editFilter({"Tag"}, [&](frmFilter& form) {
      form.ctrlColumnFilter[0]->cboColumn->setListIndex(1);
      c.leave(form, form.cmdOK, form.cmdCancel);
      EXPECT_FALSE(form.isVisible()) << c.name;
    });
    EXPECT_EQ(filterConfirmed, c.confirmed) << c.name;
    EXPECT_EQ(filter.Count(), c.confirmed ? 1 : 0) << c.name;

    setSortOrder({});
    const bool sortConfirmed = editSortOrder({"Tag"}, [&](frmSortOrder& form) {
      form.ctrlSortOrder[0]->cboColumn->setListIndex(1);
      c.leave(form, form.cmdOK, form.cmdCancel);
      EXPECT_FALSE(form.isVisible()) << c.name;
    });
    EXPECT_EQ(sortConfirmed, c.confirmed) << c.name;
    EXPECT_EQ(sortOrder.Count(), c.confirmed ? 1 : 0) << c.name;
  }
}

// --- Sort order --------------------------------------------------------------------------------

TEST_F(EditDialogsTest, SortRowsAreMadeByTheChildCollectionAndFilled) {
  setSortOrder({{"Count", 1}, {"Area", 0}, {"Tag", -1}, {"Tag", 0}});
  const bool confirmed = editSortOrder({"Tag", "Total Time", "Count"}, [](frmSortOrder& form) {
    EXPECT_EQ(form.windowTitle(), "Sort Order");
    for (int i = 0; i < frmSortOrder::kRows; ++i) {
      const auto* row = form.findChild<ColumnSortOrder*>(QStringLiteral("ctrlSortOrder%1").arg(i));
      ASSERT_NE(row, nullptr) << i;
      EXPECT_EQ(row, form.ctrlSortOrder[i]);
      EXPECT_EQ(listOf(row->cboColumn), QStringList({"-", "Tag", "Total Time", "Count"}));
      EXPECT_EQ(listOf(row->cboOrder), QStringList({"Ascending (A->Z)", "Descending (Z->A)"}));
    }
    // A column that is not offered shows "-"; its direction is still shown.
    EXPECT_EQ(rowsOf(form), QList<SortRow>({{"Count", 1}, {"-", 0}, {"Tag", -1}, {"Tag", 0},
                                            kNoSortRow}));
    form.cmdOK->click();
  });
  EXPECT_TRUE(confirmed);
  // The unknown column is dropped; equal columns stay twice.
  EXPECT_EQ(itemsOf(sortOrder), QList<SortRow>({{"Count", 1}, {"Tag", -1}, {"Tag", 0}}));
}

TEST_F(EditDialogsTest, SortOrderWithMoreItemsThanRowsOrAnUnknownColumn) {
  QList<SortRow> six;
  for (int i = 0; i < 6; ++i) six.append({i == 2 ? "Area" : "Tag", i % 2});
  for (const bool ok : {true, false}) {
    setSortOrder(six);
    const bool confirmed = editSortOrder({"Tag"}, [&](frmSortOrder& form) {
      (ok ? form.cmdOK : form.cmdCancel)->click();
    });
    EXPECT_EQ(confirmed, ok);
    // OK drops the unknown column that a row shows as "-" and keeps the sixth, which no row shows.
    const QList<SortRow> confirmedTerms{{"Tag", 0}, {"Tag", 1}, {"Tag", 1}, {"Tag", 0}, {"Tag", 1}};
    EXPECT_EQ(itemsOf(sortOrder), ok ? confirmedTerms : six)
        << (ok ? "OK" : "Cancel");
  }
}

TEST_F(EditDialogsTest, SortItemsThatCannotBeShownFailBeforeTheDialogOpens) {
  const struct {
    const char* name;
    qint32 direction;
    qint32 number;
  } cases[] = {{"direction 2", 2, 380}, {"direction -2", -2, 380}, {"past 16 bits", -40000, 6}};
  for (const auto& c : cases) {
    setSortOrder({{"Tag", 0}, {"Tag", c.direction}});
    ModalDriver driver([](QWidget* dialog) { dialog->close(); });
    const QxError error = testing_support::raisedError(
        [&] { frmSortOrder::Edit(offeredColumns({"Tag"}), sortOrder); });
    EXPECT_EQ(error.number(), c.number) << c.name;
    EXPECT_TRUE(error.description().startsWith(
        "frmSortOrder::Edit() ColumnSortOrder::OrderDirection[Let]() "))
        << c.name << ": " << error.description().toStdString();
    EXPECT_FALSE(driver.ran()) << c.name;
    EXPECT_EQ(itemsOf(sortOrder), QList<SortRow>({{"Tag", 0}, {"Tag", c.direction}})) << c.name;
  }
}

TEST_F(EditDialogsTest, ChoosingAColumnPresetsTheDirectionOnlyInARowWithout) {
  const struct {
    const char* name;
    SortRow before;
    int pick;  // index in the column list
    SortRow shown;
  } cases[] = {
      {"a column in an empty row", kNoSortRow, 1, {"Node", 0}},
      {"a column in a row without a direction", {"Tag", -1}, 1, {"Node", 0}},
      {"another column keeps descending", {"Tag", 1}, 1, {"Node", 1}},
      {"another column keeps ascending", {"Tag", 0}, 1, {"Node", 0}},
      {"no column keeps the direction", {"Tag", 1}, 0, {"-", 1}},
  };
  for (const auto& c : cases) {
    setSortOrder(c.before == kNoSortRow ? QList<SortRow>() : QList<SortRow>{c.before});
    const bool confirmed = editSortOrder({"Node", "Tag"}, [&](frmSortOrder& form) {
      form.ctrlSortOrder[0]->cboColumn->setListIndex(c.pick);
      EXPECT_EQ(rowsOf(form).first(), c.shown) << c.name;
      form.cmdOK->click();
    });
    EXPECT_TRUE(confirmed) << c.name;
    EXPECT_EQ(itemsOf(sortOrder),
              c.shown.column == u"-" ? QList<SortRow>() : QList<SortRow>{c.shown})
        << c.name;
  }
}

TEST_F(EditDialogsTest, SortClearThenOkOrCancel) {
  const QList<SortRow> before{{"Tag", 1}, {"Node", 0}};
  for (const bool ok : {true, false}) {
    setSortOrder(before);
    const bool confirmed = editSortOrder({"Node", "Tag"}, [&](frmSortOrder& form) {
      form.cmdClear->click();
      EXPECT_EQ(rowsOf(form), QList<SortRow>(frmSortOrder::kRows, kNoSortRow));
      (ok ? form.cmdOK : form.cmdCancel)->click();
    });
    EXPECT_EQ(confirmed, ok);
    EXPECT_EQ(itemsOf(sortOrder), ok ? QList<SortRow>() : before);
  }
}
