// The Filter, Sorting and Columns buttons as an operator uses them, on generated archives with and
// without millisecond companions: a mouse click on the button, the dialog worked by mouse and
// keys, what the grid shows afterwards, where the focus goes, and a stored item that no dialog
// can show.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "alarmlist/AlarmList.h"
#include "common/ArchiveFixture.h"
#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"
#include "settings/Columns.h"
#include "settings/Filter.h"
#include "settings/frmColumnSelect.h"

using testing_support::ModalDriver;

namespace {

void clickEntry(QListWidget* list, const QString& text, bool twice = false) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  const QPoint at = list->visualItemRect(found.first()).center();
  if (twice)
    testing_support::doubleClick(list->viewport(), at);
  else
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}
void clickButton(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}
void pressInFocus(QWidget* window, Qt::Key key) {
  QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

class AlarmListEditByOperator : public ::testing::TestWithParam<bool> {
 protected:
  AlarmListEditByOperator()
      : archive(testing_support::TemporaryArchive::generated(
            {"--kind", GetParam() ? "companions" : "plain", "--seed", "5", "--alarms", "20",
             "--history", "40", "--events", "20", "--end", "2026-12-18 12:00:00",
             "--span-hours", "24"})),
        control(platform::UserControl::create<AlarmList>(&top)) {
    control->alarmDatabase()->setConnectionString(archive.connectionString());
    QObject::connect(control.get(), &AlarmList::RefreshStarting, [this] { ++refreshes; });
    // The whole span of the archive.
    control->setProperty("StartTime", QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
    control->setProperty("EndTime", QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    top.resize(900, 600);
    control->resize(900, 600);
    top.show();
    top.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
  }
  CAlarmDatabase& db() { return *control->alarmDatabase(); }
  // The grid is the widget of the control's window that has, or gets back, the focus (the
  // offscreen window is not active again after a dialog).
  bool gridHasTheFocus() const { return top.focusWidget() == control->grdAlarmList; }
  QStringList header() const {
    QStringList texts;
    const platform::FlexGrid& grid = *control->grdAlarmList;
    for (qint32 c = 0; c < grid.Cols(); ++c) texts << grid.TextMatrix(0, c);
    return texts;
  }
  // Clicks the toolbar button with the mouse; steps run inside the dialog it opens.
  bool clickAndWork(QToolButton* button, const std::function<void(QWidget*)>& steps) {
    ModalDriver driver([&](QWidget* modal) {
      modal->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
      steps(modal);
      if (modal->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        modal->close();
      }
    });
    clickButton(button);
    return driver.ran();
  }

  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  testing_support::MessageBoxRecorder boxes;
  testing_support::TemporaryArchive archive;
  QWidget top;
  std::unique_ptr<AlarmList> control;
  int refreshes = 0;
};

INSTANTIATE_TEST_SUITE_P(BothArchiveKinds, AlarmListEditByOperator, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Companions" : "Plain"; });

}  // namespace

TEST_P(AlarmListEditByOperator, ColumnsEditedWithAutoRefreshOffShowAtTheNextRefresh) {
  control->setAutoRefresh(false);
  control->RefreshData();
  const QStringList before = header();
  ASSERT_FALSE(before.contains("Shift"));
  ASSERT_TRUE(clickAndWork(control->cmdSelectColumns, [](QWidget* modal) {
    auto* form = qobject_cast<frmColumnSelect*>(modal);
    ASSERT_NE(form, nullptr);
    clickEntry(form->lstColsAvail, "Shift", true);
    pressInFocus(form, Qt::Key_Return);
  }));
  EXPECT_EQ(header(), before);  // not refreshed
  EXPECT_TRUE(gridHasTheFocus());
  EXPECT_TRUE(db().CurrentColumns->Item(QStringLiteral("Shift")));
  control->RefreshData();
  EXPECT_TRUE(header().contains("Shift"));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(AlarmListEditByOperator, EverythingTheStatisticsChoosersOfferShowsAtOnce) {
  control->setAutoRefresh(true);
  for (const AEViews view : {AEView_AlarmStatistics, AEView_EventStatistics}) {
    control->setView(view);
    refreshes = 0;
    QStringList chosen;
    ASSERT_TRUE(clickAndWork(control->cmdSelectColumns, [&](QWidget* modal) {
      auto* form = qobject_cast<frmColumnSelect*>(modal);
      ASSERT_NE(form, nullptr);
      clickButton(form->cmdSelAll);
      for (int i = 0; i < form->lstColsSel->count(); ++i)
        chosen << form->lstColsSel->item(i)->text();
      clickButton(form->cmdOK);
    }));
    EXPECT_EQ(refreshes, 1) << view;
    EXPECT_TRUE(boxes.boxes().isEmpty()) << view;
    const QStringList shown = header();
    for (const QString& name : chosen)
      EXPECT_TRUE(shown.contains(name)) << view << ' ' << name.toStdString();
    EXPECT_TRUE(shown.contains("Count")) << view;
    EXPECT_GT(control->grdAlarmList->Rows(), 2) << view;
    EXPECT_TRUE(gridHasTheFocus());
  }
}

TEST_P(AlarmListEditByOperator, ClosingTheDialogRefreshesNothingButBackSawThePresent) {
  control->setAutoRefresh(true);
  db().CurrentFilter->Add("Tag", 6, "T");
  ASSERT_TRUE(clickAndWork(control->cmdFilter, [](QWidget* modal) { modal->close(); }));
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(control->backMem().last()->Filters.at(3)->Count(), 1);
  EXPECT_EQ(db().CurrentFilter->Count(), 1);
  EXPECT_TRUE(gridHasTheFocus());
}

TEST_P(AlarmListEditByOperator, AStoredItemNoDialogCanShow) {
  control->setAutoRefresh(true);
  db().CurrentFilter->Add("Tag", 12, "T");
  db().CurrentFilter->Add("Node", 0, "N");
  ModalDriver driver([](QWidget* modal) { modal->close(); });
  clickButton(control->cmdFilter);
  EXPECT_FALSE(driver.ran());
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(db().CurrentFilter->Count(), 2);
  // A script gets the error.
  EXPECT_THROW(control->EditFilter(), QxError);
  EXPECT_EQ(db().CurrentFilter->Count(), 2);
}
