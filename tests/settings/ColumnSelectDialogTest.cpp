// The column chooser, driven from inside its modal loop: the order-keeping insertion, the moves,
// the written-back selection and the ways out of the dialog.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "SettingsFixtures.h"
#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "settings/Columns.h"
#include "settings/frmColumnSelect.h"

using settings_test::editInDialog;
using settings_test::offeredColumns;
using testing_support::ModalDriver;

namespace {

QStringList namesOf(const Columns& columns) {
  QStringList names;
  for (const ColumnPtr& column : columns) names << column->Name;
  return names;
}

QStringList entriesOf(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

int selectedOf(const QListWidget* list) {
  const auto items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}

void select(QListWidget* list, int index) {
  if (index < 0) {
    list->clearSelection();
    list->setCurrentRow(-1);
  } else {
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
}

class ColumnSelectTest : public ::testing::Test {
 protected:
  void setSelected(const QStringList& names) {
    selected.Clear();
    for (const QString& name : names) selected.Add(name);
  }
  // Opens the chooser on avail and selected and runs steps on it inside its modal loop.
  bool edit(const QStringList& avail, const std::function<void(frmColumnSelect&)>& steps) {
    return editInDialog(avail, selected, steps);
  }

  testing_support::LibraryFolder library;
  testing_support::MessageBoxRecorder boxes;
  Columns selected;
};

}  // namespace

TEST_F(ColumnSelectTest, NoDetailsShowNothingAndTouchNothing) {
  setSelected({"Node"});
  ModalDriver driver([](QWidget* dialog) { dialog->close(); });
  EXPECT_FALSE(frmColumnSelect::Edit(nullptr, selected));
  EXPECT_FALSE(driver.ran());
  EXPECT_EQ(namesOf(selected), QStringList{"Node"});
}

TEST_F(ColumnSelectTest, SelectOneKeepsTheAvailableOrderAroundTheOperatorsOrder) {
  setSelected({"C", "A"});
  const bool confirmed = edit({"A", "B", "C", "D"}, [](frmColumnSelect& form) {
    EXPECT_EQ(entriesOf(form.lstColsAvail), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"C", "A"}));
    select(form.lstColsAvail, 1);
    form.cmdSelOne->click();
    EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A"}));
    EXPECT_EQ(selectedOf(form.lstColsSel), 0);  // the name just added
    select(form.lstColsAvail, 3);
    emit form.lstColsAvail->itemDoubleClicked(form.lstColsAvail->item(3));  // same as ">"
    EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A", "D"}));
    EXPECT_EQ(selectedOf(form.lstColsSel), 3);
    select(form.lstColsAvail, 2);  // C is there: it keeps its place
    form.cmdSelOne->click();
    EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"B", "C", "A", "D"}));
    form.cmdOK->click();
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(namesOf(selected), QStringList({"B", "C", "A", "D"}));
}

TEST_F(ColumnSelectTest, SelectAllSlotsMissingNamesIntoAReorderedSelection) {
  const struct {
    const char* name;
    QStringList avail;
    QStringList before;
    QStringList after;
  } cases[] = {
      {"reordered", {"A", "B", "C", "D", "E"}, {"D", "B"}, {"A", "C", "D", "B", "E"}},
      {"empty selection", {"A", "B", "C"}, {}, {"A", "B", "C"}},
      {"names not available stay and are no insertion point",
       {"Tag", "Node"},
       {"X", "Tag"},
       {"X", "Tag", "Node"}},
      {"everything selected", {"A", "B"}, {"B", "A"}, {"B", "A"}},
  };
  for (const auto& c : cases) {
    setSelected(c.before);
    const bool confirmed = edit(c.avail, [&](frmColumnSelect& form) {
      form.cmdSelAll->click();
      EXPECT_EQ(entriesOf(form.lstColsSel), c.after) << c.name;
      form.cmdOK->click();
    });
    EXPECT_TRUE(confirmed) << c.name;
    EXPECT_EQ(namesOf(selected), c.after) << c.name;
  }
}

TEST_F(ColumnSelectTest, MovesInTheSelectedList) {
  enum Action { SelOne, DeSelOne, DeSelAll, Up, Down, DblClickSelected };
  const struct {
    const char* name;
    int availSelected;
    int selSelected;
    Action action;
    QStringList after;
    int selectedAfter;
  } cases[] = {
      {"> with nothing selected", -1, -1, SelOne, {"A", "B", "C"}, -1},
      {"< with nothing selected", -1, -1, DeSelOne, {"A", "B", "C"}, -1},
      {"< removes and leaves no selection", -1, 1, DeSelOne, {"A", "C"}, -1},
      {"double click on a selected name removes it", -1, 0, DblClickSelected, {"B", "C"}, -1},
      {"<< empties", -1, 1, DeSelAll, {}, -1},
      {"Up with nothing selected", -1, -1, Up, {"A", "B", "C"}, -1},
      {"Up on the first", -1, 0, Up, {"A", "B", "C"}, 0},
      {"Up moves and keeps the selection", -1, 2, Up, {"A", "C", "B"}, 1},
      {"Down with nothing selected", -1, -1, Down, {"A", "B", "C"}, -1},
      {"Down on the last", -1, 2, Down, {"A", "B", "C"}, 2},
      {"Down moves and keeps the selection", -1, 0, Down, {"B", "A", "C"}, 1},
  };
  for (const auto& c : cases) {
    setSelected({"A", "B", "C"});
    const bool confirmed = edit({"A", "B", "C", "D"}, [&](frmColumnSelect& form) {
      select(form.lstColsAvail, c.availSelected);
      select(form.lstColsSel, c.selSelected);
      switch (c.action) {
        case SelOne: form.cmdSelOne->click(); break;
        case DeSelOne: form.cmdDeSelOne->click(); break;
        case DeSelAll: form.cmdDeSelAll->click(); break;
        case Up: form.cmdUp->click(); break;
        case Down: form.cmdDown->click(); break;
        case DblClickSelected:
          emit form.lstColsSel->itemDoubleClicked(form.lstColsSel->item(c.selSelected));
          break;
      }
      EXPECT_EQ(entriesOf(form.lstColsSel), c.after) << c.name;
      EXPECT_EQ(selectedOf(form.lstColsSel), c.selectedAfter) << c.name;
      form.cmdCancel->click();
    });
    EXPECT_FALSE(confirmed) << c.name;
    EXPECT_EQ(namesOf(selected), QStringList({"A", "B", "C"})) << c.name;
  }
}

TEST_F(ColumnSelectTest, AnEmptySelectionIsRefusedAndTheDialogStaysOpen) {
  setSelected({"A", "B"});
  const ColumnPtr first = selected.Item(1);
  const bool confirmed = edit({"A", "B"}, [&](frmColumnSelect& form) {
    form.cmdDeSelAll->click();
    form.cmdOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1);
    const auto& box = boxes.boxes().first();
    EXPECT_EQ(box.text, "You have to select at least one column!");
    EXPECT_EQ(box.flags, 48);
    EXPECT_EQ(box.title, "Select Columns");
    EXPECT_TRUE(box.hasOwner);
    EXPECT_TRUE(box.centred);
    EXPECT_TRUE(form.isVisible());
    form.cmdCancel->click();
  });
  EXPECT_FALSE(confirmed);
  // Cancel after changes: the very same items, in the same order.
  EXPECT_EQ(namesOf(selected), QStringList({"A", "B"}));
  EXPECT_EQ(selected.Item(1), first);
}

TEST_F(ColumnSelectTest, WaysOutOfTheDialog) {
  const struct {
    const char* name;
    std::function<void(frmColumnSelect&)> leave;
    bool confirmed;
  } cases[] = {
      {"OK", [](frmColumnSelect& f) { f.cmdOK->click(); }, true},
      {"Enter", [](frmColumnSelect& f) { QTest::keyClick(&f, Qt::Key_Return); }, true},
      {"Cancel", [](frmColumnSelect& f) { f.cmdCancel->click(); }, false},
      {"Esc", [](frmColumnSelect& f) { QTest::keyClick(&f, Qt::Key_Escape); }, false},
      {"close box", [](frmColumnSelect& f) { f.close(); }, false},
  };
  for (const auto& c : cases) {
    setSelected({"A"});
    const bool confirmed = edit({"A", "B"}, [&](frmColumnSelect& form) {
      EXPECT_EQ(form.windowTitle(), "Columns");
      EXPECT_TRUE(form.isModal());
      select(form.lstColsAvail, 1);
      form.cmdSelOne->click();
      c.leave(form);
      EXPECT_FALSE(form.isVisible()) << c.name;
    });
    EXPECT_EQ(confirmed, c.confirmed) << c.name;
    EXPECT_EQ(namesOf(selected), c.confirmed ? QStringList({"A", "B"}) : QStringList{"A"})
        << c.name;
  }
}

TEST_F(ColumnSelectTest, ANameInAnotherCaseThanTheOfferedOneIsWrittenOnce) {
  // "tag" came from a settings file; the database spells it "Tag".
  setSelected({"tag", "Node"});
  const bool confirmed = edit({"Node", "Tag"}, [](frmColumnSelect& form) {
    select(form.lstColsAvail, 1);
    form.cmdSelOne->click();
    EXPECT_EQ(entriesOf(form.lstColsSel), QStringList({"tag", "Node", "Tag"}));
    form.cmdOK->click();
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(namesOf(selected), QStringList({"tag", "Node"}));
}
