// The layout of toolbar and grid after size changes and with the toolbar switched off and on.
#include <QCoreApplication>
#include <QFrame>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

class AlarmListLayout : public AlarmListTest {
 protected:
  const platform::FlexGrid& grid() const { return *control->grdAlarmList; }
  QRect toolbarDesign() const { return pixelsOf(control->fraToolbar, 0, 0, 8055, 675); }
};

TEST_F(AlarmListLayout, GridFillsTheControlBelowTheToolbarOrFromTheTop) {
  struct Case {
    const char* name;
    bool toolbar;
    qint32 width, height;  // the control, twips
    qint32 gridTop;
  };
  const Case cases[] = {
      {"toolbar shown", true, 9000, 4005, 720},
      {"toolbar hidden", false, 9000, 4005, 0},
      {"toolbar shown again", true, 12000, 6000, 720},
      {"narrower than the toolbar", true, 3000, 2400, 720},
      {"hidden and narrow", false, 1500, 1500, 0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    control->setShowToolbar(item.toolbar);
    control->Move(0, 0, item.width, item.height);
    const qint32 width = roundTripX(control.get(), item.width);
    const qint32 height = roundTripY(control.get(), item.height);
    EXPECT_EQ(grid().Left(), 0);
    EXPECT_EQ(grid().Top(), item.gridTop);
    EXPECT_EQ(grid().Width(), width);
    EXPECT_EQ(grid().Height(), roundTripY(control.get(), height - item.gridTop));
    EXPECT_EQ(control->fraToolbar->isHidden(), !item.toolbar);
    // The toolbar never moves or changes size; a narrower control cuts it off.
    EXPECT_EQ(control->fraToolbar->geometry(), toolbarDesign());
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListLayout, ControlNoTallerThanTheGridTopKeepsTheGridHeight) {
  struct Case {
    const char* name;
    bool toolbar;
    qint32 height;  // the control, twips; at or above the grid's top
  };
  const Case cases[] = {
      {"exactly the toolbar's space", true, 720},
      {"shorter than the toolbar's space", true, 600},
      {"zero height with the toolbar", true, 0},
      {"zero height without the toolbar", false, 0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    control->setShowToolbar(item.toolbar);
    control->Move(0, 0, 9000, 4005);
    const qint32 before = grid().Height();
    control->setHeight(item.height);
    EXPECT_EQ(grid().Height(), before);
    EXPECT_EQ(grid().Top(), item.toolbar ? 720 : 0);
    EXPECT_EQ(grid().Width(), roundTripX(control.get(), 9000));
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListLayout, ShowToolbarLaysOutAtOnceWithoutReportingIt) {
  control->Move(0, 0, 9000, 4005);
  control->setShowToolbar(false);
  EXPECT_FALSE(control->ShowToolbar());
  EXPECT_EQ(grid().Top(), 0);
  EXPECT_EQ(grid().Height(), roundTripY(control.get(), 4005));
  EXPECT_TRUE(control->fraToolbar->isHidden());

  control->setShowToolbar(true);
  EXPECT_TRUE(control->ShowToolbar());
  EXPECT_EQ(grid().Top(), 720);
  EXPECT_EQ(grid().Height(), roundTripY(control.get(), 4005 - 720));
  EXPECT_FALSE(control->fraToolbar->isHidden());
  EXPECT_FALSE(changes.contains(QStringLiteral("ShowToolbar")));
}

TEST_F(AlarmListLayout, LayoutHandsTheWindowHandleToTheDatabaseObject) {
  control->alarmDatabase()->hWnd = nullptr;
  control->setWidth(9000);
  EXPECT_EQ(control->alarmDatabase()->hWnd.data(), control.get());
}

TEST_F(AlarmListLayout, ShownControlLaysOutOnItsResizeEvents) {
  top.resize(800, 600);
  top.show();
  control->resize(twips::toPixelsX(control.get(), 9000), twips::toPixelsY(control.get(), 4005));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid().Width(), roundTripX(control.get(), 9000));
  EXPECT_EQ(grid().Height(), roundTripY(control.get(), roundTripY(control.get(), 4005) - 720));
  EXPECT_TRUE(control->fraToolbar->isVisible());
}

// A control whose construction did not run has no database object: the layout's first step fails,
// the trail ends in the error box and the remaining steps are skipped.
TEST(AlarmListLayoutError, FailingLayoutEndsTheTrailAndSkipsTheRest) {
  testing_support::LibraryFolder library;
  testing_support::MessageBoxRecorder boxes;
  AlarmList control;  // constructed without UserControl_Initialize
  const qint32 gridWidth = control.grdAlarmList->Width();
  control.setWidth(3000);
  EXPECT_EQ(control.grdAlarmList->Width(), gridWidth);
  ASSERT_EQ(boxes.boxes().size(), 1);
  const QString text = boxes.boxes()[0].text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Error: AlarmList::UserControl_Resize()")))
      << text.toStdString();
  EXPECT_EQ(boxes.boxes()[0].flags, 16);
  EXPECT_TRUE(library.logText().contains(QStringLiteral("AlarmList::UserControl_Resize()")));
}

}  // namespace
}  // namespace alarmlist_test
