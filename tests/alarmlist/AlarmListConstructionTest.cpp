// What a newly constructed AlarmList holds: the view list, the Back entry of the view-list click,
// the database object, the disabled Back button, the grid's initial shape, the two faces of Run and
// Stop; and the view switch through the list and through the View property.
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeCombo.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

using testing_support::errorOf;

using AlarmListConstruction = AlarmListTest;

TEST_F(AlarmListConstruction, ViewListHoldsTheSixViewsWithAlarmListSelected) {
  const QStringList expected = {"Alarm List",           "Alarm History",    "Event History",
                                "Alarm & Event History", "Alarm Statistics", "Event Statistics"};
  ASSERT_EQ(control->cboView->ListCount(), expected.size());
  for (qint16 i = 0; i < expected.size(); ++i) EXPECT_EQ(control->cboView->List(i), expected[i]);
  EXPECT_EQ(control->cboView->ListIndex(), 0);
  EXPECT_EQ(control->cboView->Text(), QStringLiteral("Alarm List"));
}

TEST_F(AlarmListConstruction, CreatesItsObjectsAndRecordsTheClickOfTheViewList) {
  EXPECT_FALSE(control->cmdBack->isEnabled());
  ASSERT_TRUE(control->ColumnWidths);
  EXPECT_EQ(control->ColumnWidths->Count(), 0);
  EXPECT_TRUE(control->ShowToolbar());
  EXPECT_FALSE(control->autoRefresh());
  EXPECT_FALSE(control->loading());

  CAlarmDatabase* db = control->alarmDatabase();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->hWnd.data(), control.get());
  EXPECT_EQ(db->View(), AEView_AlarmList);
  EXPECT_EQ(control->View(), AEView_AlarmList);

  // The click of the selection made during construction: one entry, the state shown then.
  ASSERT_EQ(control->backMem().size(), 1);
  const CBackMem& entry = *control->backMem().first();
  EXPECT_EQ(entry.View, AEView_AlarmList);
  EXPECT_EQ(entry.FileName, QString());
  EXPECT_EQ(entry.Row, control->grdAlarmList->Row());
  EXPECT_EQ(entry.Col, control->grdAlarmList->Col());
  EXPECT_EQ(entry.StartTime.value(), db->StartTimeClient().value());
  EXPECT_EQ(entry.EndTime.value(), db->EndTimeClient().value());
  EXPECT_EQ(entry.Columns.size(), 6);
  EXPECT_EQ(entry.Filters.size(), 6);
  EXPECT_EQ(entry.SortOrders.size(), 6);
  // Deep copies, not the view's own objects.
  EXPECT_NE(entry.Columns[3], db->columnsInMemberOrder()[3]);
  EXPECT_EQ(entry.Columns[3]->Count(), db->columnsInMemberOrder()[3]->Count());

  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(library.logText(), QString());
}

TEST_F(AlarmListConstruction, GridTimerAndSizeStartAsDesigned) {
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  for (qint32 i = 0; i < 4; ++i) EXPECT_EQ(grid.TextArray(i), QString()) << i;
  EXPECT_EQ(grid.Font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_DOUBLE_EQ(grid.Font().pointSizeF(), 8.25);
  EXPECT_FALSE(grid.Font().bold());
  EXPECT_FALSE(grid.Font().italic());

  EXPECT_EQ(control->tmrHideAlmIdx->interval(), 100);
  EXPECT_FALSE(control->tmrHideAlmIdx->isActive());

  EXPECT_EQ(control->Width(), roundTripX(control.get(), 11460));
  EXPECT_EQ(control->Height(), roundTripY(control.get(), 5970));
}

TEST_F(AlarmListConstruction, TerminateSwitchesTheTimerOff) {
  control->tmrHideAlmIdx->start();
  control->runTerminate();
  EXPECT_FALSE(control->tmrHideAlmIdx->isActive());
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// --- Toolbar ------------------------------------------------------------------------------------

TEST_F(AlarmListConstruction, ToolbarControlsSitAtTheirPlacesWithTheirTexts) {
  struct Case {
    const char* name;
    QWidget* widget;
    qint32 left, top, width, height;
    QString text;  // the tooltip of a picture button, the caption of a label or button
  };
  AlarmList& c = *control;
  const QList<Case> cases = {
      {"fraToolbar", c.fraToolbar, 0, 0, 8055, 675, QString()},
      {"cmdStop(0)", c.cmdStop[0], 0, 0, 315, 315, "Stop AutoRefresh"},
      {"cmdStop(1)", c.cmdStop[1], 0, 0, 315, 315, "Stop AutoRefresh"},
      {"cmdRefresh(0)", c.cmdRefresh[0], 360, 0, 315, 315, "Run AutoRefresh"},
      {"cmdRefresh(1)", c.cmdRefresh[1], 360, 0, 315, 315, "Run AutoRefresh"},
      {"cmdRefreshNow", c.cmdRefreshNow, 720, 0, 315, 315, "Refresh Data"},
      {"cmdBack", c.cmdBack, 1140, 0, 315, 315, "Back"},
      {"cmdSave", c.cmdSave, 4320, 0, 315, 315, "Save Settings"},
      {"Label1", c.Label1, 4860, 60, 1095, 255, "Start Time:"},
      {"txtStartTime", c.txtStartTime, 5700, 0, 2055, 315, QString()},
      {"cmdStartTime", c.cmdStartTime, 7740, 0, 315, 315, "..."},
      {"cmdFilter", c.cmdFilter, 0, 360, 315, 315, "Filter"},
      {"cmdSortOrder", c.cmdSortOrder, 360, 360, 315, 315, "Sorting"},
      {"cmdSelectColumns", c.cmdSelectColumns, 720, 360, 315, 315, "Columns"},
      {"cmdCopy", c.cmdCopy, 1140, 360, 315, 315, "Copy Data"},
      {"cmdPrint", c.cmdPrint, 1500, 360, 315, 315, "Print Data"},
      {"Label2", c.Label2, 4860, 420, 1095, 255, "End Time:"},
      {"txtEndTime", c.txtEndTime, 5700, 360, 2055, 315, QString()},
      {"cmdEndTime", c.cmdEndTime, 7740, 360, 315, 315, "..."},
      {"grdAlarmList", c.grdAlarmList, 0, 720, 7935, 3075, QString()},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    ASSERT_NE(item.widget, nullptr);
    EXPECT_EQ(item.widget->geometry(),
              pixelsOf(item.widget, item.left, item.top, item.width, item.height));
    if (auto* label = qobject_cast<QLabel*>(item.widget)) {
      EXPECT_EQ(label->text(), item.text);
    } else if (auto* button = qobject_cast<QPushButton*>(item.widget)) {
      EXPECT_EQ(button->text(), item.text);
    } else if (qobject_cast<QToolButton*>(item.widget)) {
      EXPECT_EQ(item.widget->toolTip(), item.text);
    }
    const bool onToolbar = item.widget != c.fraToolbar && item.widget != c.grdAlarmList;
    EXPECT_EQ(item.widget->parentWidget(), onToolbar ? c.fraToolbar : static_cast<QWidget*>(&c));
  }

  // The two lists keep the height their combo needs; their place and width are the design's.
  for (QWidget* list : {static_cast<QWidget*>(c.cboFileName), static_cast<QWidget*>(c.cboView)}) {
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_EQ(list->parentWidget(), c.fraToolbar);
  }
  const QRect fileName = pixelsOf(c.cboFileName, 1560, 0, 2775, 315);
  EXPECT_EQ(c.cboFileName->pos(), fileName.topLeft());
  EXPECT_EQ(c.cboFileName->width(), fileName.width());
  const QRect view = pixelsOf(c.cboView, 1920, 360, 2715, 315);
  EXPECT_EQ(c.cboView->pos(), view.topLeft());
  EXPECT_EQ(c.cboView->width(), view.width());
}

TEST_F(AlarmListConstruction, RunAndStopShowTwoDifferentFacesOneAtATime) {
  for (const auto& pair : {control->cmdStop, control->cmdRefresh}) {
    SCOPED_TRACE(pair[0]->objectName().toStdString());
    const QImage face0 = pair[0]->icon().pixmap(QSize(16, 16)).toImage();
    const QImage face1 = pair[1]->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(face0.isNull());
    ASSERT_FALSE(face1.isNull());
    EXPECT_NE(face0, face1);
    EXPECT_NE(pair[0]->isHidden(), pair[1]->isHidden());
  }
  // AutoRefresh is off: Run offers face 0, Stop shows its face 1.
  EXPECT_FALSE(control->cmdRefresh[0]->isHidden());
  EXPECT_FALSE(control->cmdStop[1]->isHidden());
  // Every picture button has a picture.
  for (QToolButton* button : {control->cmdRefreshNow, control->cmdBack, control->cmdSave,
                              control->cmdFilter, control->cmdSortOrder, control->cmdSelectColumns,
                              control->cmdCopy, control->cmdPrint})
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
}

// --- The view switch ----------------------------------------------------------------------------

TEST_F(AlarmListConstruction, PickingAViewRecordsTheViewShownThenSwitches) {
  control->cboView->setListIndex(AEView_EventHistory);
  EXPECT_EQ(control->View(), AEView_EventHistory);
  EXPECT_EQ(control->alarmDatabase()->View(), AEView_EventHistory);
  // No refresh opened an entry: the newest one was refilled with the view shown before.
  ASSERT_EQ(control->backMem().size(), 1);
  EXPECT_EQ(control->backMem().last()->View, AEView_AlarmList);
  EXPECT_TRUE(changes.contains(QStringLiteral("View")));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListConstruction, ViewPropertyMovesTheListAndTheDatabaseObject) {
  struct Case {
    const char* name;
    qint32 value;
    qint32 error;       // 0: accepted
    qint32 viewAfter;   // View afterwards
    QString listText;   // cboView's text afterwards
  };
  const Case cases[] = {
      {"statistics", AEView_AlarmStatistics, 0, AEView_AlarmStatistics, "Alarm Statistics"},
      {"same view", AEView_AlarmList, 0, AEView_AlarmList, "Alarm List"},
      {"no view", -1, 0, -1, QString()},
      {"past the list", 6, 380, AEView_AlarmList, "Alarm List"},
      {"past 16 bits", 40000, 6, AEView_AlarmList, "Alarm List"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    control->setView(AEView_AlarmList);
    changes.clear();
    EXPECT_EQ(errorOf([&] { control->setView(static_cast<Quarlex::AEViews>(item.value)); }),
              item.error);
    EXPECT_EQ(control->View(), item.viewAfter);
    EXPECT_EQ(control->cboView->Text(), item.listText);
    EXPECT_EQ(changes.contains(QStringLiteral("View")), item.error == 0);
  }
  EXPECT_TRUE(library.logText().contains(QStringLiteral("AlarmList::View[Let]()")));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListConstruction, PropertiesAreReachableByName) {
  const QMetaObject* meta = control->metaObject();
  for (const char* name : {"ShowToolbar", "View"})
    EXPECT_GE(meta->indexOfProperty(name), 0) << name;
  EXPECT_TRUE(control->setProperty("ShowToolbar", false));
  EXPECT_FALSE(control->ShowToolbar());
  EXPECT_TRUE(control->setProperty("View", QVariant::fromValue(AEView_EventStatistics)));
  EXPECT_EQ(control->property("View").value<Quarlex::AEViews>(), AEView_EventStatistics);
}

}  // namespace
}  // namespace alarmlist_test
