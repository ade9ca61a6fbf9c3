// The launchers of the editing dialogs on real generated archives of both kinds (with and without
// millisecond companions): what each view's dialog offers, which object it edits, and no dialog
// when the database cannot be reached.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "common/ModalDriver.h"
#include "database/DatabaseTestSupport.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/ColumnSortOrder.h"
#include "settings/frmColumnSelect.h"
#include "settings/frmFilter.h"
#include "settings/frmSortOrder.h"

namespace {

using namespace db_test;
using testing_support::ModalDriver;

enum class Dialog { Columns, Filter, SortOrder };

QStringList listAfterDash(const platform::StdComboBox* combo) {
  QStringList texts;
  for (int i = 1; i < combo->ListCount(); ++i) texts << combo->List(i);
  return texts;
}

// The names the open dialog offers.
QStringList offeredBy(QWidget* dialog) {
  if (auto* form = qobject_cast<frmColumnSelect*>(dialog)) {
    QStringList names;
    for (int i = 0; i < form->lstColsAvail->count(); ++i) names << form->lstColsAvail->item(i)->text();
    return names;
  }
  if (auto* form = qobject_cast<frmFilter*>(dialog))
    return listAfterDash(form->ctrlColumnFilter[0]->cboColumn);
  if (auto* form = qobject_cast<frmSortOrder*>(dialog))
    return listAfterDash(form->ctrlSortOrder[0]->cboColumn);
  ADD_FAILURE() << "not an editing dialog";
  return {};
}

const QStringList kAttributes{"Area", "Priority", "Alarm Class", "Shift"};

class EditLaunchers : public DatabaseTest, public ::testing::WithParamInterface<bool> {
 protected:
  EditLaunchers() : archive(generatedArchive(GetParam())) {
    db.setConnectionString(archive.connectionString());
    setWholeWindow();
  }
  bool companions() const { return GetParam(); }

  // The launcher of the view and dialog; steps run inside the dialog's modal loop (it is
  // cancelled afterwards unless the steps closed it). offered receives what it listed.
  bool launch(qint32 view, Dialog dialog, QStringList* offered = nullptr,
              const std::function<void(QWidget*)>& steps = {}) {
    ModalDriver driver([&](QWidget* modal) {
      EXPECT_EQ(modal->parentWidget(), &owner) << "the dialog is owned by hWnd";
      if (offered) *offered = offeredBy(modal);
      if (steps) steps(modal);
      if (modal->isVisible()) modal->close();
    });
    bool result = false;
    switch (dialog) {
      case Dialog::Columns:
        result = view == 0   ? db.SelectColumnsAlarmList()
                 : view <= 3 ? db.SelectColumnsAlarmHistory()
                 : view == 4 ? db.SelectColumnsAlarmStatistics()
                             : db.SelectColumnsEventStatistics();
        break;
      case Dialog::Filter:
        result = view == 0   ? db.SetFilterAlarmList()
                 : view <= 3 ? db.SetFilterAlarmHistory()
                 : view == 4 ? db.SetFilterAlarmStats()
                             : db.SetFilterEventStats();
        break;
      case Dialog::SortOrder:
        result = view == 0   ? db.SetSortOrderAlarmList()
                 : view <= 3 ? db.SetSortOrderAlarmHistory()
                 : view == 4 ? db.SetSortOrderAlarmStats()
                             : db.SetSortOrderEventStats();
        break;
    }
    opened = driver.ran();
    return result;
  }

  TemporaryArchive archive;
  bool opened = false;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothArchiveKinds, EditLaunchers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Companions" : "Plain"; });

TEST_P(EditLaunchers, ColumnChoosersOffer) {
  const QStringList alarmListAll = QStringList{"AlarmID", "StartTime", "EndTime", "AckTime", "Node",
                                               "Tag", "EventText", "StartEvent", "LastEvent",
                                               "StartValue", "LastValue", "Unit"} +
                                   kAttributes;
  const QStringList historyAll =
      QStringList{"AlarmID", "TimeStamp", "Node", "Tag", "EventText", "Event", "Value", "Unit"} +
      kAttributes;
  // Statistics: no column with a companion, and the alarms never StartTime or EndTime, on
  // either kind of archive.
  const QStringList alarmStatistics =
      QStringList{"AlarmID", "AckTime", "Node", "Tag", "EventText", "StartEvent", "LastEvent",
                  "StartValue", "LastValue", "Unit"} +
      kAttributes;
  const QStringList eventStatistics =
      (companions() ? QStringList{"EventID", "AlarmID"}
                    : QStringList{"EventID", "AlarmID", "TimeStamp"}) +
      QStringList{"Node", "Tag", "EventText", "Event", "Value", "Unit"} + kAttributes;
  const struct {
    qint32 view;
    QStringList expected;
  } cases[] = {{0, alarmListAll}, {1, historyAll}, {2, historyAll}, {3, historyAll},
               {4, alarmStatistics}, {5, eventStatistics}};
  for (const auto& c : cases) {
    db.setView(c.view);
    QStringList offered;
    EXPECT_FALSE(launch(c.view, Dialog::Columns, &offered)) << c.view;
    EXPECT_TRUE(opened) << c.view;
    EXPECT_EQ(offered, c.expected) << "view " << c.view;
  }
}

TEST_P(EditLaunchers, FilterAndSortDialogsOfferTheShownColumns) {
  const struct {
    const char* name;
    qint32 view;
    QStringList shown;
    Dialog dialog;
    QStringList expected;
  } cases[] = {
      {"alarm statistics filter", 4, {"Node", "Tag"}, Dialog::Filter,
       {"StartTime", "EndTime", "Node", "Tag"}},
      {"alarm statistics filter, one column", 4, {"Tag"}, Dialog::Filter,
       {"StartTime", "EndTime", "Tag"}},
      {"alarm statistics filter, StartTime shown second", 4, {"Node", "StartTime"},
       Dialog::Filter, {"Node", "EndTime", "StartTime"}},
      {"alarm statistics filter, StartTime alone", 4, {"StartTime"}, Dialog::Filter,
       {"StartTime"}},
      {"alarm statistics filter, nothing shown", 4, {}, Dialog::Filter, {}},
      {"alarm statistics filter, a name the view lacks", 4, {"Nothing", "Area"}, Dialog::Filter,
       {"StartTime", "EndTime", "Area"}},
      {"event statistics filter", 5, {"Event", "EventText"}, Dialog::Filter,
       {"Event", "EventText"}},
      {"alarm list filter", 0, {"Tag", "StartTime", "Area"}, Dialog::Filter,
       {"Tag", "StartTime", "Area"}},
      {"history filter", 2, {"TimeStamp", "Event"}, Dialog::Filter, {"TimeStamp", "Event"}},
      {"alarm statistics sort", 4, {"Node", "Tag"}, Dialog::SortOrder,
       {"Node", "Tag", "Total Time", "Count"}},
      {"event statistics sort", 5, {"Event", "EventText"}, Dialog::SortOrder,
       {"Event", "EventText", "Count"}},
      {"alarm list sort", 0, {"Node", "tag"}, Dialog::SortOrder, {"Node", "Tag"}},
      {"history sort", 1, {"Value"}, Dialog::SortOrder, {"Value"}},
  };
  for (const auto& c : cases) {
    configureView(db, c.view, c.shown);
    QStringList offered;
    EXPECT_FALSE(launch(c.view, c.dialog, &offered)) << c.name;
    EXPECT_TRUE(opened) << c.name;
    EXPECT_EQ(offered, c.expected) << c.name;
  }
}

TEST_P(EditLaunchers, ConfirmedDialogsRewriteTheCurrentViewsOwnObjects) {
  configureView(db, 1, QStringList{"TimeStamp", "Tag"}, {}, QList<SortEntry>{});
  EXPECT_TRUE(launch(1, Dialog::Filter, nullptr, [](QWidget* modal) {
    auto* form = qobject_cast<frmFilter*>(modal);
    form->ctrlColumnFilter[0]->setColumnName("Tag");
    form->ctrlColumnFilter[0]->setCondition(6);
    form->ctrlColumnFilter[0]->setValue("T1");
    form->cmdOK->click();
  }));
  EXPECT_TRUE(launch(1, Dialog::SortOrder, nullptr, [](QWidget* modal) {
    auto* form = qobject_cast<frmSortOrder*>(modal);
    form->ctrlSortOrder[0]->setColumnName("Tag");
    form->ctrlSortOrder[0]->setOrderDirection(1);
    form->cmdOK->click();
  }));
  EXPECT_TRUE(launch(1, Dialog::Columns, nullptr, [](QWidget* modal) {
    auto* form = qobject_cast<frmColumnSelect*>(modal);
    form->lstColsAvail->setCurrentRow(2);  // Node, slotted in before Tag
    form->cmdSelOne->click();
    form->cmdOK->click();
  }));
  // Member order: Alarm History first.
  const FilterPtr filter = db.filtersInMemberOrder().at(0);
  ASSERT_EQ(filter->Count(), 1);
  EXPECT_EQ(filter->Item(1)->ColumnName, "Tag");
  EXPECT_EQ(filter->Item(1)->Condition, 6);
  EXPECT_EQ(filter->Item(1)->Value, "T1");
  const SortOrderPtr sortOrder = db.sortOrdersInMemberOrder().at(0);
  ASSERT_EQ(sortOrder->Count(), 1);
  EXPECT_EQ(sortOrder->Item(1)->ColumnName, "Tag");
  EXPECT_EQ(sortOrder->Item(1)->OrderDirection, 1);
  const ColumnsPtr columns = db.columnsInMemberOrder().at(0);
  EXPECT_EQ(columns, db.CurrentColumns);
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->Item(2)->Name, "Node");
  // The Event History's own objects are untouched.
  EXPECT_EQ(db.filtersInMemberOrder().at(1)->Count(), 0);
  EXPECT_EQ(db.columnsInMemberOrder().at(1)->Count(), 5);
}

TEST_P(EditLaunchers, EverythingTheAlarmStatisticsChooserOffersKeepsTheViewWorking) {
  configureView(db, 4, QStringList{"Node"});
  ASSERT_TRUE(launch(4, Dialog::Columns, nullptr, [](QWidget* modal) {
    auto* form = qobject_cast<frmColumnSelect*>(modal);
    form->cmdSelAll->click();
    form->cmdOK->click();
  }));
  EXPECT_EQ(db.CurrentColumns->Count(), 14);
  const ResultLines lines = db.GetAlarmStatistics();
  ASSERT_TRUE(lines.has_value());
  EXPECT_GT(lines->size(), 1);
  EXPECT_TRUE(lines->first().endsWith("\tTotal Time\tCount"));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(EditLaunchers, NoDialogWhenTheDatabaseCannotBeReached) {
  const struct {
    const char* name;
    QString connectionString;
    int messagesEach;
  } cases[] = {
      {"a connection that fails to open",
       "Provider=SQLite;Data Source=/nonexistent/quarlex-test/archive.db", 1},
      {"no connection settings at all", "", 0},
  };
  for (const auto& c : cases) {
    db.setConnectionString(c.connectionString);
    for (qint32 view = 0; view <= 5; ++view) {
      db.setView(view);
      for (Dialog dialog : {Dialog::Columns, Dialog::Filter, Dialog::SortOrder}) {
        boxes.clear();
        EXPECT_FALSE(launch(view, dialog)) << c.name << ", view " << view;
        EXPECT_FALSE(opened) << c.name << ", view " << view;
        ASSERT_EQ(boxes.boxes().size(), c.messagesEach) << c.name << ", view " << view;
        if (c.messagesEach) {
          EXPECT_TRUE(boxes.boxes().first().text.startsWith("Unable to connect to database."));
        }
      }
    }
  }
}
