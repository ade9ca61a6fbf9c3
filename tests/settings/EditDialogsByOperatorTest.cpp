// The three editing dialogs as an operator drives them: mouse clicks on the lists, the buttons
// and the combo boxes' drop-down lists, keys pressed into the widget that has the focus (Enter,
// Esc, Tab, arrows, typed text), inside their modal loops.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "SettingsFixtures.h"
#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/ColumnSortOrder.h"
#include "settings/Columns.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"
#include "settings/frmColumnSelect.h"
#include "settings/frmFilter.h"
#include "settings/frmSortOrder.h"

// The dialog as the operator has it: the active window, so the focus moves as keys move it.
template <class Form, class Settings>
bool editInDialog(const QStringList& offered, Settings& settings,
                  const std::function<void(Form&)>& steps) {
  return settings_test::editInDialog<Form>(offered, settings, [&](Form& form) {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    steps(form);
  });
}

namespace {

void clickButton(QPushButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}
// A click on the list entry with the text given (the first such entry).
void clickEntry(QListWidget* list, const QString& text, bool twice = false) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  const QPoint at = list->visualItemRect(found.first()).center();
  if (twice)
    testing_support::doubleClick(list->viewport(), at);
  else
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}
QStringList entriesOf(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}
QString selectedOf(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}
// A key pressed into the widget that has the focus in dialog.
void press(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
  QTest::keyClick(target, key, modifiers);
}
// Picks the entry text of combo with the mouse: opens its list and clicks the entry.
void openList(platform::StdComboBox* combo) {
  // The arrow at the right end; in the editable style the rest is the text field.
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
}
void pickWithMouse(platform::StdComboBox* combo, const QString& text) {
  openList(combo);
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible()) << "the list did not drop down";
  // The list ignores a release that comes within a double-click time of its opening.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const int index = combo->findText(text, Qt::MatchExactly);
  ASSERT_GE(index, 0) << text.toStdString();
  const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(view->isVisible());
}
// Types text into widget key by key, as a keyboard gives it: a key code for Latin-1 letters, the
// character as the key's text (QTest's own typing knows ASCII only).
void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const char16_t upper = c.toUpper().unicode();
    const auto key = upper <= 0xFF ? static_cast<Qt::Key>(upper) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), {});
  }
}
QStringList namesOf(const Columns& columns) {
  QStringList names;
  for (const ColumnPtr& column : columns) names << column->Name;
  return names;
}
// The items as "column condition value" and "column direction", in order.
QStringList termsOf(const Filter& filter) {
  QStringList terms;
  for (const FilterItemPtr& item : filter)
    terms << QStringLiteral("%1 %2 %3").arg(item->ColumnName).arg(item->Condition).arg(item->Value);
  return terms;
}
QStringList termsOf(const SortOrder& sortOrder) {
  QStringList terms;
  for (const SortOrderItemPtr& item : sortOrder)
    terms << QStringLiteral("%1 %2").arg(item->ColumnName).arg(item->OrderDirection);
  return terms;
}

class OperatorTest : public ::testing::Test {
 protected:
  testing_support::LibraryFolder library;
  testing_support::MessageBoxRecorder boxes;
};

}  // namespace

// --- Column chooser ----------------------------------------------------------------------------

TEST_F(OperatorTest, ColumnChooserByMouseAndKeys) {
  Columns columns;
  columns.Add("C");
  columns.Add("A");
  const bool confirmed = editInDialog<frmColumnSelect>(
      {"A", "B", "C", "D"}, columns, [](frmColumnSelect& form) {
        clickEntry(form.lstColsAvail, "B");
        clickButton(form.cmdSelOne);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A"}));
        EXPECT_EQ(selectedOf(form.lstColsSel), "B");
        // A double click on an available entry is ">".
        clickEntry(form.lstColsAvail, "D", true);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A", "D"}));
        EXPECT_EQ(selectedOf(form.lstColsSel), "D");
        // ">" again on an entry already selected adds nothing and keeps its place.
        clickEntry(form.lstColsAvail, "B");
        clickButton(form.cmdSelOne);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A", "D"}));
        // Up on the first and Down on the last do nothing; both keep the selection.
        clickEntry(form.lstColsSel, "B");
        clickButton(form.cmdUp);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A", "D"}));
        EXPECT_EQ(selectedOf(form.lstColsSel), "B");
        clickButton(form.cmdDown);
        clickButton(form.cmdDown);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"C", "A", "B", "D"}));
        EXPECT_EQ(selectedOf(form.lstColsSel), "B");
        clickEntry(form.lstColsSel, "D");
        clickButton(form.cmdDown);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"C", "A", "B", "D"}));
        // A double click on a selected entry is "<"; afterwards nothing is selected, so "<",
        // Up and Down do nothing.
        clickEntry(form.lstColsSel, "A", true);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"C", "B", "D"}));
        EXPECT_EQ(selectedOf(form.lstColsSel), QString());
        for (QPushButton* button : {form.cmdDeSelOne, form.cmdUp, form.cmdDown})
          clickButton(button);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"C", "B", "D"}));
        // ">>" keeps the operator's order and slots A in before the first later name.
        clickButton(form.cmdSelAll);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"A", "C", "B", "D"}));
        // Enter with the focus on a list confirms.
        form.lstColsSel->setFocus();
        press(&form, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
      });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(namesOf(columns), QStringList({"A", "C", "B", "D"}));
}

TEST_F(OperatorTest, ColumnChooserEmptySelectionByEnterThenEsc) {
  Columns columns;
  columns.Add("Node");
  columns.Add("Ärger [x]");
  const bool confirmed = editInDialog<frmColumnSelect>(
      {"Node", "Ärger [x]", "Tag"}, columns, [&](frmColumnSelect& form) {
        clickButton(form.cmdDeSelAll);
        form.lstColsAvail->setFocus();
        press(&form, Qt::Key_Enter);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().text, "You have to select at least one column!");
        EXPECT_TRUE(form.isVisible());
        // The operator then picks one and leaves with Esc: nothing is written.
        clickEntry(form.lstColsAvail, "Tag", true);
        EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"Tag"}));
        press(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
      });
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(namesOf(columns), QStringList({"Node", "Ärger [x]"}));
}

TEST_F(OperatorTest, TabOrderOfTheDialogs) {
  Columns columns;
  editInDialog<frmColumnSelect>({"A"}, columns, [](frmColumnSelect& form) {
    EXPECT_EQ(testing_support::tabOrder(form.lstColsAvail),
              QList<QWidget*>({form.lstColsAvail, form.cmdSelOne, form.cmdSelAll, form.cmdDeSelOne,
                               form.cmdDeSelAll, form.lstColsSel, form.cmdUp, form.cmdDown,
                               form.cmdOK, form.cmdCancel}));
  });
  Filter filter;
  editInDialog<frmFilter>({"A"}, filter, [](frmFilter& form) {
    QList<QWidget*> expected;
    for (ColumnFilter* row : form.ctrlColumnFilter)
      expected << row->cboColumn << row->cboCondition << row->txtValue;
    expected << form.cmdClear << form.cmdOK << form.cmdCancel;
    EXPECT_EQ(testing_support::tabOrder(form.ctrlColumnFilter[0]->cboColumn), expected);
  });
  SortOrder sortOrder;
  editInDialog<frmSortOrder>({"A"}, sortOrder, [](frmSortOrder& form) {
    QList<QWidget*> expected;
    for (ColumnSortOrder* row : form.ctrlSortOrder) expected << row->cboColumn << row->cboOrder;
    expected << form.cmdClear << form.cmdOK << form.cmdCancel;
    EXPECT_EQ(testing_support::tabOrder(form.ctrlSortOrder[0]->cboColumn), expected);
  });
}

// --- Filter ------------------------------------------------------------------------------------

TEST_F(OperatorTest, FilterRowTypedAndPickedThenEnterInEachField) {
  const QString typedColumn = QString::fromUtf8("Spalte \"ü\" [1]");
  const QString typedValue = QString::fromUtf8("O'Brien [%] \"中\" €");
  for (const char* field : {"cboColumn", "cboCondition", "txtValue"}) {
    Filter filter;
    filter.Add("Tag", 0, "x");
    const bool confirmed =
        editInDialog<frmFilter>({"Node", "Tag"}, filter, [&](frmFilter& form) {
          ColumnFilter* row = form.ctrlColumnFilter[1];
          row->cboColumn->setFocus(Qt::TabFocusReason);  // the text is selected
          typeText(row->cboColumn, typedColumn);
          EXPECT_EQ(row->ColumnName(), typedColumn);
          pickWithMouse(row->cboCondition, "does not contain");
          EXPECT_EQ(row->Condition(), 11);
          row->txtValue->setFocus(Qt::TabFocusReason);
          typeText(row->txtValue, typedValue);
          // The first row's condition, by keys in its drop-down list.
          form.ctrlColumnFilter[0]->cboCondition->setFocus();
          press(&form, Qt::Key_Down);
          EXPECT_EQ(form.ctrlColumnFilter[0]->Condition(), 1);
          row->findChild<QWidget*>(field)->setFocus();
          press(&form, Qt::Key_Return);
          EXPECT_FALSE(form.isVisible()) << field;
          // Enter in the column box adds nothing to its list.
          EXPECT_EQ(row->cboColumn->ListCount(), 3) << field;
        });
    EXPECT_TRUE(confirmed) << field;
    ASSERT_EQ(filter.Count(), 2) << field;
    EXPECT_EQ(filter.Item(1)->ColumnName, "Tag");
    EXPECT_EQ(filter.Item(1)->Condition, 1);
    EXPECT_EQ(filter.Item(1)->Value, "x");
    EXPECT_EQ(filter.Item(2)->ColumnName, typedColumn) << field;
    EXPECT_EQ(filter.Item(2)->Condition, 11) << field;
    EXPECT_EQ(filter.Item(2)->Value, typedValue) << field;
  }
}

TEST_F(OperatorTest, FilterPickingNoColumnWithTheMouseEmptiesTheRow) {
  Filter filter;
  filter.Add("Tag", 6, "P'1");
  filter.Add("Node", 0, "N");
  const bool confirmed = editInDialog<frmFilter>({"Node", "Tag"}, filter, [](frmFilter& form) {
    ColumnFilter* row = form.ctrlColumnFilter[0];
    pickWithMouse(row->cboColumn, "Node");
    EXPECT_EQ(row->Condition(), 6);
    EXPECT_EQ(row->Value(), "P'1");
    pickWithMouse(row->cboColumn, "-");
    EXPECT_EQ(row->Condition(), -1);
    EXPECT_EQ(row->Value(), QString());
    clickButton(form.cmdOK);
  });
  EXPECT_TRUE(confirmed);
  ASSERT_EQ(filter.Count(), 1);
  EXPECT_EQ(filter.Item(1)->ColumnName, "Node");
}

TEST_F(OperatorTest, EscClosesAnOpenListFirstThenCancels) {
  Filter filter;
  filter.Add("Tag", 6, "P");
  const bool confirmed = editInDialog<frmFilter>({"Node", "Tag"}, filter, [](frmFilter& form) {
    clickButton(form.cmdClear);
    platform::StdComboBox* combo = form.ctrlColumnFilter[0]->cboCondition;
    openList(combo);
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_TRUE(form.isVisible());
    press(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_FALSE(confirmed);
  ASSERT_EQ(filter.Count(), 1);
  EXPECT_EQ(filter.Item(1)->Value, "P");
}

// Nine distinct conditions, two more than the rows show: what OK gives when the operator leaves
// the rows, changes one, empties one, makes one equal to a condition beyond the last row (equal
// conditions are one), or clears them all; Cancel keeps everything.
TEST_F(OperatorTest, FilterConditionsPastTheLastRowAreKeptAfterTheRows) {
  QStringList nine;
  for (int i = 0; i < 9; ++i)
    nine << QStringLiteral("%1 %2 v%2").arg(i % 2 ? "Node" : "Tag").arg(i);
  const auto with = [&](std::initializer_list<std::pair<int, const char*>> changed,
                        std::initializer_list<int> dropped = {}) {
    QStringList terms = nine;
    for (auto [i, term] : changed) terms[i] = QString::fromUtf8(term);
    for (auto it = std::rbegin(dropped); it != std::rend(dropped); ++it) terms.removeAt(*it);
    return terms;
  };
  const struct {
    const char* name;
    std::function<void(frmFilter&)> change;
    bool ok;
    QStringList expected;
  } cases[] = {
      {"untouched", [](frmFilter&) {}, true, nine},
      {"a shown row changed",
       [](frmFilter& form) {
         ColumnFilter* row = form.ctrlColumnFilter[2];
         row->txtValue->setFocus(Qt::TabFocusReason);  // the text is selected
         typeText(row->txtValue, QStringLiteral("new"));
         pickWithMouse(row->cboColumn, "Node");
       },
       true, with({{2, "Node 2 new"}})},
      {"a shown row emptied",
       [](frmFilter& form) { pickWithMouse(form.ctrlColumnFilter[0]->cboColumn, "-"); }, true,
       with({}, {0})},
      {"a shown row made equal to one beyond the last row",
       [](frmFilter& form) {
         ColumnFilter* row = form.ctrlColumnFilter[1];
         pickWithMouse(row->cboCondition, "does not begin with");
         row->txtValue->setFocus(Qt::TabFocusReason);
         typeText(row->txtValue, QStringLiteral("v7"));
       },
       true, with({{1, "Node 7 v7"}}, {7})},
      // Clear empties the whole filter, the conditions no row shows too.
      {"Clear", [](frmFilter& form) { clickButton(form.cmdClear); }, true, {}},
      {"Cancel after a change",
       [](frmFilter& form) { pickWithMouse(form.ctrlColumnFilter[3]->cboColumn, "-"); }, false,
       nine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Filter filter;
    for (const QString& term : nine) {
      const QStringList parts = term.split(' ');
      filter.Add(parts[0], parts[1].toInt(), parts[2]);
    }
    const bool confirmed = editInDialog<frmFilter>({"Node", "Tag"}, filter, [&](frmFilter& form) {
      c.change(form);
      clickButton(c.ok ? form.cmdOK : form.cmdCancel);
      EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(confirmed, c.ok);
    EXPECT_EQ(termsOf(filter).join(", ").toStdString(), c.expected.join(", ").toStdString());
  }
}

// --- Sort order --------------------------------------------------------------------------------

// Seven sort terms, two more than the rows show: what OK gives when the operator leaves the rows,
// changes one, sets one to "-" or clears them all; Cancel keeps everything.
TEST_F(OperatorTest, SortTermsPastTheLastRowAreKeptAfterTheRows) {
  const QStringList seven{"Node 0", "Tag 1", "Area 0", "Node 1", "Tag 0", "Area 1", "Tag 1"};
  const struct {
    const char* name;
    std::function<void(frmSortOrder&)> change;
    bool ok;
    QStringList expected;
  } cases[] = {
      {"untouched", [](frmSortOrder&) {}, true, seven},
      {"a shown row changed",
       [](frmSortOrder& form) {
         pickWithMouse(form.ctrlSortOrder[0]->cboOrder, "Descending (Z->A)");
       },
       true, {"Node 1", "Tag 1", "Area 0", "Node 1", "Tag 0", "Area 1", "Tag 1"}},
      {"a shown row set to no column",
       [](frmSortOrder& form) { pickWithMouse(form.ctrlSortOrder[1]->cboColumn, "-"); }, true,
       {"Node 0", "Area 0", "Node 1", "Tag 0", "Area 1", "Tag 1"}},
      {"Clear", [](frmSortOrder& form) { clickButton(form.cmdClear); }, true, {}},
      {"Cancel after a change",
       [](frmSortOrder& form) { pickWithMouse(form.ctrlSortOrder[4]->cboColumn, "Node"); }, false,
       seven},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SortOrder sortOrder;
    for (const QString& term : seven)
      sortOrder.Add(term.section(' ', 0, 0), term.section(' ', 1).toInt());
    const bool confirmed =
        editInDialog<frmSortOrder>({"Area", "Node", "Tag"}, sortOrder, [&](frmSortOrder& form) {
          c.change(form);
          clickButton(c.ok ? form.cmdOK : form.cmdCancel);
          EXPECT_FALSE(form.isVisible());
        });
    EXPECT_EQ(confirmed, c.ok);
    EXPECT_EQ(termsOf(sortOrder).join(", ").toStdString(), c.expected.join(", ").toStdString());
  }
}

TEST_F(OperatorTest, SortRowByKeysAndMouse) {
  SortOrder sortOrder;
  sortOrder.Add("Tag", 1);
  sortOrder.Add("Gone", 0);
  const bool confirmed = editInDialog<frmSortOrder>(
      {"Node", "Tag", "Total Time", "Count"}, sortOrder, [](frmSortOrder& form) {
        // A column chosen by key in an empty row presets Ascending; choosing on keeps it.
        ColumnSortOrder* row = form.ctrlSortOrder[1];
        EXPECT_EQ(row->ColumnName(), "-");  // "Gone" is not offered
        row->cboColumn->setFocus();
        press(&form, Qt::Key_Down);
        EXPECT_EQ(row->ColumnName(), "Node");
        EXPECT_EQ(row->OrderDirection(), 0);
        row->cboOrder->setFocus();
        press(&form, Qt::Key_Down);
        EXPECT_EQ(row->OrderDirection(), 1);
        row->cboColumn->setFocus();
        press(&form, Qt::Key_Down);
        EXPECT_EQ(row->ColumnName(), "Tag");
        EXPECT_EQ(row->OrderDirection(), 1);
        // A typed letter chooses the entry that begins with it.
        QTest::keyClicks(row->cboColumn, "C");
        EXPECT_EQ(row->ColumnName(), "Count");
        // "-" by the mouse leaves the direction; the row is skipped on OK.
        ColumnSortOrder* first = form.ctrlSortOrder[0];
        pickWithMouse(first->cboColumn, "-");
        EXPECT_EQ(first->OrderDirection(), 1);
        // Row 3, by the mouse: Total Time, preset Ascending.
        pickWithMouse(form.ctrlSortOrder[2]->cboColumn, "Total Time");
        EXPECT_EQ(form.ctrlSortOrder[2]->OrderDirection(), 0);
        form.ctrlSortOrder[2]->cboOrder->setFocus();
        press(&form, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
      });
  EXPECT_TRUE(confirmed);
  ASSERT_EQ(sortOrder.Count(), 2);
  EXPECT_EQ(sortOrder.Item(1)->ColumnName, "Count");
  EXPECT_EQ(sortOrder.Item(1)->OrderDirection, 1);
  EXPECT_EQ(sortOrder.Item(2)->ColumnName, "Total Time");
  EXPECT_EQ(sortOrder.Item(2)->OrderDirection, 0);
}

TEST_F(OperatorTest, EnterPressesTheButtonThatHasTheFocus) {
  // The operator tabs to a button and presses Enter: that button, not OK.
  SortOrder sortOrder;
  sortOrder.Add("Tag", 1);
  bool confirmed = editInDialog<frmSortOrder>({"Tag"}, sortOrder, [](frmSortOrder& form) {
    form.cmdClear->setFocus(Qt::TabFocusReason);
    press(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ctrlSortOrder[0]->ColumnName(), "-");
    press(&form, Qt::Key_Tab);
    press(&form, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), form.cmdCancel);
    press(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(sortOrder.Count(), 1);

  Filter filter;
  filter.Add("Tag", 0, "x");
  confirmed = editInDialog<frmFilter>({"Tag"}, filter, [](frmFilter& form) {
    form.cmdClear->setFocus(Qt::TabFocusReason);
    press(&form, Qt::Key_Return);
    form.cmdCancel->setFocus(Qt::TabFocusReason);
    press(&form, Qt::Key_Enter);
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(filter.Count(), 1);

  Columns columns;
  columns.Add("A");
  confirmed = editInDialog<frmColumnSelect>({"A", "B"}, columns, [](frmColumnSelect& form) {
    form.cmdSelAll->setFocus(Qt::TabFocusReason);
    press(&form, Qt::Key_Return);
    EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"A", "B"}));
    // Back on a list, Enter is OK again.
    press(&form, Qt::Key_Backtab);
    press(&form, Qt::Key_Backtab);
    EXPECT_EQ(form.focusWidget(), form.lstColsAvail);
    press(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(namesOf(columns), QStringList({"A", "B"}));
}
