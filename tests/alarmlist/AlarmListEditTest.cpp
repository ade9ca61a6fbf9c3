// Editing the current view from the control: the methods and the Filter, Sorting and Columns
// buttons, with the Back entry they record, the refresh after a confirmed edit, and the view
// whose settings they edit. The dialogs are driven from inside their modal loops.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "alarmlist/AlarmList.h"
#include "common/ArchiveFixture.h"
#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/ColumnSortOrder.h"
#include "settings/frmColumnSelect.h"
#include "settings/frmFilter.h"
#include "settings/frmSortOrder.h"

using testing_support::ModalDriver;

namespace {

QStringList offeredByFilterDialog(QWidget* modal) {
  QStringList names;
  auto* form = qobject_cast<frmFilter*>(modal);
  if (!form) {
    ADD_FAILURE() << "not the filter dialog";
    return names;
  }
  const platform::StdComboBox* combo = form->ctrlColumnFilter[0]->cboColumn;
  for (int i = 1; i < combo->ListCount(); ++i) names << combo->List(i);
  return names;
}

// Confirms (OK) or cancels whichever editing dialog is up.
void leave(QWidget* modal, bool ok) {
  auto* button = modal->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel");
  ASSERT_NE(button, nullptr);
  button->click();
}

class AlarmListEdit : public ::testing::Test {
 protected:
  AlarmListEdit()
      : archive(testing_support::TemporaryArchive::generated(
            {"--kind", "companions", "--seed", "3", "--alarms", "20", "--history", "40",
             "--events", "20", "--end", "2026-12-18 12:00:00", "--span-hours", "24"})),
        control(platform::UserControl::create<AlarmList>(&top)) {
    control->alarmDatabase()->setConnectionString(archive.connectionString());
    QObject::connect(control.get(), &AlarmList::RefreshStarting, [this] { ++refreshes; });
  }
  CAlarmDatabase& db() { return *control->alarmDatabase(); }

  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  testing_support::MessageBoxRecorder boxes;
  testing_support::TemporaryArchive archive;
  QWidget top;
  std::unique_ptr<AlarmList> control;
  int refreshes = 0;
};

}  // namespace

TEST_F(AlarmListEdit, TheNewestBackEntryIsUpdatedBeforeTheDialogOpens) {
  const struct {
    const char* name;
    std::function<bool(AlarmList&)> method;
  } cases[] = {{"EditColumns", [](AlarmList& c) { return c.EditColumns(); }},
               {"EditFilter", [](AlarmList& c) { return c.EditFilter(); }},
               {"EditSortOrder", [](AlarmList& c) { return c.EditSortOrder(); }}};
  for (const auto& c : cases) {
    ASSERT_EQ(control->backMem().size(), 1);
    // A change the Back entry has not seen yet; index 3 is the Alarm List in member order.
    db().CurrentFilter->Add(QString::fromUtf8(c.name), 0, "x");
    bool seenInBack = false;
    ModalDriver driver([&](QWidget* modal) {
      const CBackMem& entry = *control->backMem().last();
      seenInBack = entry.Filters.at(3)->Count() == db().CurrentFilter->Count();
      leave(modal, false);
    });
    EXPECT_FALSE(c.method(*control)) << c.name;
    EXPECT_TRUE(driver.ran()) << c.name;
    EXPECT_TRUE(seenInBack) << c.name;
    EXPECT_EQ(control->backMem().size(), 1) << c.name;
    EXPECT_EQ(refreshes, 0) << c.name;
  }
}

TEST_F(AlarmListEdit, ButtonsRefreshOnlyAfterOkWithAutoRefreshOn) {
  const struct {
    const char* name;
    QToolButton* AlarmList::*button;
  } buttons[] = {{"Filter", &AlarmList::cmdFilter},
                 {"Sorting", &AlarmList::cmdSortOrder},
                 {"Columns", &AlarmList::cmdSelectColumns}};
  for (const auto& b : buttons) {
    for (const bool autoRefresh : {false, true}) {
      for (const bool ok : {false, true}) {
        control->setAutoRefresh(autoRefresh);
        refreshes = 0;
        ModalDriver driver([&](QWidget* modal) { leave(modal, ok); });
        (control.get()->*b.button)->click();
        EXPECT_TRUE(driver.ran()) << b.name;
        EXPECT_EQ(refreshes, ok && autoRefresh ? 1 : 0)
            << b.name << (autoRefresh ? ", AutoRefresh on" : ", AutoRefresh off")
            << (ok ? ", OK" : ", Cancel");
      }
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListEdit, ButtonsEditTheViewNowAssignedNotTheViewShown) {
  // The grid still shows the Alarm List (no refresh ran); the view is now Alarm Statistics.
  control->setView(AEView_AlarmStatistics);
  QStringList offered;
  ModalDriver driver([&](QWidget* modal) {
    offered = offeredByFilterDialog(modal);
    auto* form = qobject_cast<frmFilter*>(modal);
    form->ctrlColumnFilter[0]->cboColumn->setListIndex(4);  // Tag
    form->ctrlColumnFilter[0]->setCondition(10);
    leave(modal, true);
  });
  control->cmdFilter->click();
  ASSERT_TRUE(driver.ran());
  EXPECT_EQ(offered, QStringList({"StartTime", "EndTime", "Node", "Tag"}));
  // Member order: the Alarm Statistics are fifth, the Alarm List fourth.
  ASSERT_EQ(db().filtersInMemberOrder().at(4)->Count(), 1);
  EXPECT_EQ(db().filtersInMemberOrder().at(4)->Item(1)->ColumnName, "Tag");
  EXPECT_EQ(db().filtersInMemberOrder().at(3)->Count(), 0);
}

TEST_F(AlarmListEdit, TheHistoryViewsShareOneLauncherAndEditTheirOwnSettings) {
  const struct {
    AEViews view;
    const char* column;
    int memberIndex;
  } views[] = {{AEView_AlarmHistory, "Tag", 0},
               {AEView_EventHistory, "Node", 1},
               {AEView_AlarmAndEventHistory, "EventText", 2}};
  for (const auto& v : views) {
    control->setView(v.view);
    ModalDriver driver([&](QWidget* modal) {
      auto* form = qobject_cast<frmSortOrder*>(modal);
      ASSERT_NE(form, nullptr);
      form->cmdClear->click();
      form->ctrlSortOrder[0]->setColumnName(QString::fromUtf8(v.column));
      form->ctrlSortOrder[0]->setOrderDirection(1);
      leave(modal, true);
    });
    EXPECT_TRUE(control->EditSortOrder());
    EXPECT_TRUE(driver.ran());
  }
  for (const auto& v : views) {
    const SortOrderPtr sortOrder = db().sortOrdersInMemberOrder().at(v.memberIndex);
    ASSERT_EQ(sortOrder->Count(), 1) << v.column;
    EXPECT_EQ(sortOrder->Item(1)->ColumnName, v.column);
    EXPECT_EQ(sortOrder->Item(1)->OrderDirection, 1);
  }
}

TEST_F(AlarmListEdit, MethodsByNameAndAViewWithoutDialog) {
  bool confirmed = false;
  {
    ModalDriver driver([](QWidget* modal) { leave(modal, true); });
    ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "EditColumns",
                                          Q_RETURN_ARG(bool, confirmed)));
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(confirmed);
  }
  control->setView(static_cast<AEViews>(-1));
  for (const char* method : {"EditColumns", "EditFilter", "EditSortOrder"}) {
    ModalDriver driver([](QWidget* modal) { leave(modal, true); });
    confirmed = true;
    ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), method, Q_RETURN_ARG(bool, confirmed)));
    EXPECT_FALSE(confirmed) << method;
    EXPECT_FALSE(driver.ran()) << method;
  }
}
