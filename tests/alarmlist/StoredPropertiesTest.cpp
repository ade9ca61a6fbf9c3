// The container's property phase on a generated archive: a new control's defaults, a stored
// control's keys, the "Default" settings file, the first refresh in run mode and none at design
// time, a stored value of the wrong type, the two line colours, and the ambient changes.
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeCombo.h"
#include "platform/Clock.h"
#include "platform/framework/Container.h"
#include "platform/framework/PropertyBag.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

class StoredProperties : public AlarmListOnArchive {
 protected:
  StoredProperties() {
    // "Today" is the archive's day.
    platform::clock::setFixedNow(DateTime::fromFields(2026, 12, 18, 10, 0, 0));
    control->setContainer(&container);
  }
  ~StoredProperties() override { platform::clock::setFixedNow(std::nullopt); }

  void writeDefault(const QByteArray& content) {
    QDir().mkpath(library.file(QStringLiteral("QLXSettings")));
    QFile file(library.file(QStringLiteral("QLXSettings/Default.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // A store that names the archive, as a saved control's does.
  platform::PropertyBag storeWithArchive() {
    platform::PropertyBag bag;
    bag.WriteProperty(QStringLiteral("ConnectionString"), archive->connectionString(), QString());
    return bag;
  }
  bool timerOn() const { return control->tmrHideAlmIdx->isActive(); }
  void tick() { AlarmListInternals::tick(*control); }

  platform::Container container;
};

TEST_F(StoredProperties, ANewControlInRunModeRefreshesAtItsFirstTick) {
  EXPECT_TRUE(container.InitNew(*control));
  EXPECT_EQ(control->View(), AEView_AlarmList);
  EXPECT_EQ(control->FileName(), QString());
  EXPECT_TRUE(control->AutoRefresh());
  EXPECT_EQ(control->StartTime(), DateTime::fromFields(2026, 12, 18, 0, 0, 0));
  EXPECT_EQ(control->EndTime(), DateTime::fromFields(2026, 12, 19, 0, 0, 0));
  EXPECT_EQ(control->PrintMarginTop(), 1000.0f);
  EXPECT_EQ(control->ConnectionTimeout(), 30);
  EXPECT_EQ(control->ConnectionString(), QString());
  EXPECT_FALSE(control->loading());
  EXPECT_TRUE(control->backMem().isEmpty());
  EXPECT_FALSE(control->cmdBack->isEnabled());
  EXPECT_TRUE(timerOn());
  EXPECT_TRUE(AlarmListInternals::firstRefreshPending(*control));
  EXPECT_EQ(newData, 0);

  control->setConnectionString(archive->connectionString());  // as a host sets it afterwards
  tick();
  EXPECT_EQ(newData, 1);
  EXPECT_GT(control->Rows(), 0);
  EXPECT_EQ(control->backMem().size(), 2);
  EXPECT_TRUE(control->cmdBack->isEnabled());
  tick();  // no periodic refresh
  EXPECT_EQ(newData, 1);
}

TEST_F(StoredProperties, TheDefaultSettingsFileLoadsInThePhaseAndTheBackListStartsAfresh) {
  writeDefault("<SETTINGS><View>4</View></SETTINGS>");
  for (const bool runMode : {true, false}) {
    SCOPED_TRACE(runMode);
    newData = 0;
    container.setUserMode(runMode);
    container.Load(*control, storeWithArchive());
    EXPECT_EQ(control->View(), AEView_AlarmStatistics);
    EXPECT_EQ(control->FileName(), QString());
    EXPECT_EQ(newData, 1) << "the file's own refresh, at design time too";
    EXPECT_GT(control->Rows(), 0);
    EXPECT_TRUE(control->backMem().isEmpty());
    EXPECT_EQ(timerOn(), runMode);
    if (runMode) {
      tick();
      EXPECT_EQ(newData, 2);
      EXPECT_EQ(control->backMem().size(), 2);
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(StoredProperties, AtDesignTimeWithoutADefaultTheGridKeepsItsFirstShape) {
  container.setUserMode(false);
  container.Load(*control, storeWithArchive());
  EXPECT_FALSE(timerOn());
  EXPECT_EQ(control->grdAlarmList->Rows(), 2);
  EXPECT_EQ(control->grdAlarmList->Cols(), 2);
  EXPECT_EQ(newData, 0);
}

TEST_F(StoredProperties, AStoredNameOfAMissingFileShowsTheMessageAndStays) {
  platform::PropertyBag bag = storeWithArchive();
  bag.WriteProperty(QStringLiteral("FileName"), QStringLiteral("Gone"), QString());
  EXPECT_TRUE(container.Load(*control, bag)) << "a missing settings file does not stop the phase";
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Settings file 'Gone' not found!"));
  EXPECT_EQ(control->FileName(), QStringLiteral("Gone"));
  EXPECT_EQ(control->cboFileName->Text(), QStringLiteral("Gone"));
  EXPECT_TRUE(timerOn());
}

TEST_F(StoredProperties, AValueOfTheWrongTypeStopsThePhaseAtItsKey) {
  writeDefault("<SETTINGS><View>4</View></SETTINGS>");
  platform::PropertyBag bag = storeWithArchive();
  bag.WriteProperty(QStringLiteral("View"), 2, 0);
  bag.WriteProperty(QStringLiteral("BackColor"), QStringLiteral("blue"), QString());
  bag.WriteProperty(QStringLiteral("CellForeColor"), 255, 0);
  control->RefreshData();  // a Back list that a completed phase would renew
  EXPECT_FALSE(container.Load(*control, bag)) << "the container was not told of the stop";
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("AlarmList::UserControl_ReadProperties(")))
      << boxes.boxes()[0].text.toStdString();
  EXPECT_EQ(control->View(), AEView_EventHistory);  // read before the fault
  EXPECT_NE(control->CellForeColor(), 255u);         // after it: not applied
  EXPECT_FALSE(control->loading());
  EXPECT_FALSE(timerOn());
  EXPECT_EQ(control->cboFileName->ListCount(), 0);
  EXPECT_EQ(control->backMem().size(), 2);
}

TEST_F(StoredProperties, TheLineColoursFromTheStore) {
  struct Case {
    const char* name;
    QVariant stored;  // invalid: not stored
    quint32 dataLines, headerLines;
  };
  const Case cases[] = {
      {"default", QVariant(), 0xC0C0C0u, 0u},
      {"red", QVariant(255), 255u, 255u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written by one control, read by a new one, as on a restart.
    auto writer = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
    writer->setContainer(&container);
    container.InitNew(*writer);
    if (c.stored.isValid()) writer->setProperty("GridLineColor", c.stored);
    platform::PropertyBag bag;
    container.Save(*writer, bag);
    EXPECT_EQ(bag.contains(QStringLiteral("GridLineColor")), c.stored.isValid());
    auto reader = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
    reader->setContainer(&container);
    container.Load(*reader, bag);
    EXPECT_EQ(reader->grdAlarmList->GridColor(), c.dataLines);
    EXPECT_EQ(reader->grdAlarmList->GridColorFixed(), c.headerLines);
  }
}

TEST_F(StoredProperties, WritingAndReadingKeepEveryPropertyAndLeaveDefaultsOut) {
  container.InitNew(*control);
  platform::PropertyBag defaults;
  container.Save(*control, defaults);
  // The grid keeps its first font, not the container's; the times differ from write defaults
  // taken from the clock at the moment of writing. Everything else is left out.
  EXPECT_EQ(defaults.keys().join(u' ').toStdString(), "EndTime Font StartTime");

  control->setView(AEView_EventStatistics);
  control->setFileName(QStringLiteral("Shift"));
  QFont font = control->Font();
  font.setPointSize(15);
  control->setFont(font);
  control->setPrintMarginLeft(720.0f);
  control->setPrintLandscape(true);
  control->setAutoRefresh(false);
  control->setBackColor(0x00FF00u);
  control->setCellBackColor(0x0000FFu);
  control->setSelectedForeColor(0x123456u);
  control->setStartTime(DateTime::fromFields(2026, 12, 1, 8, 0, 0));
  control->setEndTime(DateTime::fromFields(2026, 12, 2, 8, 0, 0));
  control->setConnectionString(archive->connectionString());
  control->setConnectionTimeout(12);
  control->setShowOldActiveAlarms(true);
  control->setShowToolbar(false);
  platform::PropertyBag bag;
  container.Save(*control, bag);
  platform::PropertyBag fromFile;
  fromFile.fromJson(bag.toJson());  // through the store's file form

  auto restored = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
  restored->setContainer(&container);
  container.Load(*restored, fromFile);
  EXPECT_EQ(restored->View(), AEView_EventStatistics);
  EXPECT_EQ(restored->FileName(), QStringLiteral("Shift"));
  EXPECT_EQ(restored->Font().pointSize(), 15);
  EXPECT_EQ(restored->PrintMarginLeft(), 720.0f);
  EXPECT_EQ(restored->PrintMarginTop(), 1000.0f);
  EXPECT_TRUE(restored->PrintLandscape());
  EXPECT_FALSE(restored->AutoRefresh());
  EXPECT_EQ(restored->BackColor(), 0x00FF00u);
  EXPECT_EQ(restored->CellBackColor(), 0x0000FFu);
  EXPECT_EQ(restored->SelectedForeColor(), 0x123456u);
  EXPECT_EQ(restored->HeaderBackColor(), 0x8000000Fu);
  EXPECT_EQ(restored->StartTime(), DateTime::fromFields(2026, 12, 1, 8, 0, 0));
  EXPECT_EQ(restored->EndTime(), DateTime::fromFields(2026, 12, 2, 8, 0, 0));
  EXPECT_EQ(restored->ConnectionString(), archive->connectionString());
  EXPECT_EQ(restored->ConnectionTimeout(), 12);
  EXPECT_TRUE(restored->ShowOldActiveAlarms());
  EXPECT_FALSE(restored->ShowToolbar());
  // The stored name's file is missing: its message, nothing else.
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Settings file 'Shift' not found!"));
}

TEST_F(StoredProperties, EveryAmbientChangeInRunModeRefreshesOnceMore) {
  container.Load(*control, storeWithArchive());
  tick();
  ASSERT_EQ(newData, 1);
  QFont font = container.Ambient().Font;
  font.setPointSize(font.pointSize() + 3);
  container.setFont(font);
  EXPECT_TRUE(AlarmListInternals::firstRefreshPending(*control));
  tick();
  EXPECT_EQ(newData, 2);
  container.setUserMode(true);
  tick();
  EXPECT_EQ(newData, 3);
  // Design mode stops the timer; the pending flag stays as it was.
  container.setUserMode(false);
  EXPECT_FALSE(timerOn());
  EXPECT_FALSE(AlarmListInternals::firstRefreshPending(*control));
  container.setUserMode(true);
  EXPECT_TRUE(timerOn());
}

}  // namespace
}  // namespace alarmlist_test
