// The database object's own state: defaults, the view switch, the time window, Back snapshots and
// the settings-file wrappers.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "platform/Xml.h"

namespace {

QStringList names(const Columns& columns) {
  QStringList result;
  for (const ColumnPtr& column : columns) result << column->Name;
  return result;
}

QStringList terms(const SortOrder& sortOrder) {
  QStringList result;
  for (const SortOrderItemPtr& item : sortOrder)
    result << item->ColumnName + u' ' + QString::number(item->OrderDirection);
  return result;
}

class CAlarmDatabaseSettings : public ::testing::Test {
 protected:
  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  CAlarmDatabase db;
};

TEST_F(CAlarmDatabaseSettings, NewObjectHoldsTheDefaults) {
  EXPECT_EQ(db.View(), 0);
  EXPECT_EQ(db.ConnectionString(), QString());
  EXPECT_EQ(db.ConnectionTimeout(), 0);
  EXPECT_EQ(names(*db.CurrentColumns),
            QStringList({"StartTime", "Node", "Tag", "EventText", "StartEvent", "LastEvent",
                         "StartValue", "LastValue", "Unit"}));
  EXPECT_EQ(terms(*db.CurrentSortOrder), QStringList({"StartTime 0"}));
  EXPECT_EQ(db.CurrentFilter->Count(), 0);

  const QList<ColumnsPtr> columns = db.columnsInMemberOrder();
  EXPECT_EQ(names(*columns[0]),
            QStringList({"TimeStamp", "Node", "Tag", "EventText", "Event", "Value", "Unit"}));
  EXPECT_EQ(names(*columns[1]), QStringList({"TimeStamp", "Node", "Tag", "EventText", "Event"}));
  EXPECT_EQ(names(*columns[4]), QStringList({"Node", "Tag"}));
  EXPECT_EQ(names(*columns[5]), QStringList({"Event", "EventText"}));
  const QList<SortOrderPtr> sortOrders = db.sortOrdersInMemberOrder();
  EXPECT_EQ(terms(*sortOrders[4]), QStringList({"Count 1", "Total Time 1"}));
  EXPECT_EQ(terms(*sortOrders[5]), QStringList({"Count 1"}));
}

TEST_F(CAlarmDatabaseSettings, CurrentSetIsACopyUntilAViewIsAssigned) {
  const ColumnsPtr alarmList = db.columnsInMemberOrder()[3];
  db.CurrentColumns->Add(QStringLiteral("AckTime"));
  EXPECT_EQ(alarmList->Count(), 9);

  db.setView(AEView_AlarmList);
  db.CurrentColumns->Add(QStringLiteral("AckTime"));
  EXPECT_EQ(alarmList->Count(), 10);
  EXPECT_EQ(db.CurrentColumns, alarmList);
}

TEST_F(CAlarmDatabaseSettings, ViewOutsideTheSixIsOnlyStored) {
  db.setView(AEView_EventHistory);
  const ColumnsPtr before = db.CurrentColumns;
  for (qint32 view : {6, -1}) {
    db.setView(view);
    EXPECT_EQ(db.View(), view);
    EXPECT_EQ(db.CurrentColumns, before);
  }
}

TEST_F(CAlarmDatabaseSettings, EditSurvivesASwitchAwayAndBack) {
  db.setView(AEView_AlarmStatistics);
  db.CurrentSortOrder->Add(QStringLiteral("Node"), 0);
  db.setView(AEView_AlarmHistory);
  EXPECT_EQ(terms(*db.CurrentSortOrder), QStringList({"TimeStamp 0"}));
  db.setView(AEView_AlarmStatistics);
  EXPECT_EQ(terms(*db.CurrentSortOrder), QStringList({"Count 1", "Total Time 1", "Node 0"}));
}

TEST_F(CAlarmDatabaseSettings, TimeWindowIsHeldInUtc) {
  // 18 December 2026 10:00 in Berlin (UTC+1) is 09:00 UTC.
  db.setStartTimeClient(DateTime::fromFields(2026, 12, 18, 10, 0, 0));
  EXPECT_EQ(db.StartTime(), DateTime::fromFields(2026, 12, 18, 9, 0, 0));
  EXPECT_EQ(db.StartTimeClient(), DateTime::fromFields(2026, 12, 18, 10, 0, 0));
  // The value comes back through both conversions, to the whole second.
  db.setEndTimeClient(DateTime::fromFields(2026, 7, 1, 12, 0, 0, 700));
  EXPECT_EQ(db.EndTime(), DateTime::fromFields(2026, 7, 1, 10, 0, 1));
  EXPECT_EQ(db.EndTimeClient(), DateTime::fromFields(2026, 7, 1, 12, 0, 1));
}

TEST_F(CAlarmDatabaseSettings, BackSnapshotsAreDeepCopiesInMemberOrder) {
  CBackMem entry;
  // A fresh entry recalls nothing.
  db.RecallBackMem(entry);
  EXPECT_EQ(db.columnsInMemberOrder()[3]->Count(), 9);

  db.setView(AEView_AlarmList);
  db.CurrentFilter->Add(QStringLiteral("Node"), 0, QStringLiteral("N1"));
  db.UpdateBackMem(entry);
  ASSERT_EQ(entry.Columns.size(), 6);
  ASSERT_EQ(entry.Filters.size(), 6);
  ASSERT_EQ(entry.SortOrders.size(), 6);
  EXPECT_EQ(entry.Filters[3]->Count(), 1);
  EXPECT_EQ(names(*entry.Columns[0]), names(*db.columnsInMemberOrder()[0]));
  EXPECT_NE(entry.Filters[3], db.filtersInMemberOrder()[3]);

  db.CurrentFilter->Clear();
  db.columnsInMemberOrder()[5]->Clear();
  db.RecallBackMem(entry);
  EXPECT_EQ(db.CurrentFilter->Count(), 1);  // the current view shows the restored filter at once
  EXPECT_EQ(db.columnsInMemberOrder()[5]->Count(), 2);

  // A second fill replaces the first.
  db.CurrentFilter->Clear();
  db.UpdateBackMem(entry);
  EXPECT_EQ(entry.Filters.size(), 6);
  EXPECT_EQ(entry.Filters[3]->Count(), 0);
}

TEST_F(CAlarmDatabaseSettings, RecallOfAShortEntrySkipsTheMissingPositions) {
  CBackMem entry;
  db.UpdateBackMem(entry);
  entry.Columns.resize(2);
  entry.Columns[1]->Clear();
  db.columnsInMemberOrder()[4]->Clear();
  db.RecallBackMem(entry);
  EXPECT_EQ(db.columnsInMemberOrder()[1]->Count(), 0);  // restored from position 2
  EXPECT_EQ(db.columnsInMemberOrder()[4]->Count(), 0);  // no position 5: left as it was
}

TEST_F(CAlarmDatabaseSettings, SettingsWrappersRoundTrip) {
  platform::xml::Document document;
  platform::xml::Node root = document.createElement(QStringLiteral("SETTINGS"));
  document.appendChild(root);
  db.setView(AEView_AlarmHistory);
  db.CurrentFilter->Add(QStringLiteral("Tag"), 10, QStringLiteral("Pump"));
  db.AppendXMLTo(root);

  QStringList wrappers;
  for (const platform::xml::Node& child : root.childNodes()) wrappers << child.nodeName();
  EXPECT_EQ(wrappers.size(), 21);
  EXPECT_EQ(wrappers.first(), QStringLiteral("ColumnsCurrent"));
  EXPECT_EQ(wrappers[8], QStringLiteral("FilterAlarmHistory"));
  EXPECT_EQ(wrappers.last(), QStringLiteral("SortOrderEventStatistics"));
  EXPECT_EQ(root.childNodes()[19].childNodes().size(), 2);  // SortOrderAlarmStatistics

  CAlarmDatabase other;
  other.setView(AEView_AlarmHistory);
  for (const platform::xml::Node& child : root.childNodes()) other.GetFromXML(child);
  EXPECT_EQ(other.CurrentFilter->Count(), 1);
  EXPECT_EQ(other.CurrentFilter->Item(1)->Value, QStringLiteral("Pump"));
}

TEST_F(CAlarmDatabaseSettings, WrapperNamesAreMatchedWithTheirCase) {
  platform::xml::Document document;
  document.loadXML(QStringLiteral(
      "<SETTINGS><columnsalarmlist><Column><Name>Tag</Name></Column></columnsalarmlist>"
      "<ColumnsAlarmList><Column><Name>Node</Name></Column></ColumnsAlarmList>"
      "<ColumnsCurrent><Column><Name>Unit</Name></Column></ColumnsCurrent>"
      "<FilterAlarmList/></SETTINGS>"));
  db.setView(AEView_EventHistory);
  db.filtersInMemberOrder()[3]->Add(QStringLiteral("Tag"), 0, QStringLiteral("x"));
  for (const platform::xml::Node& child : document.documentElement().childNodes())
    db.GetFromXML(child);
  EXPECT_EQ(names(*db.columnsInMemberOrder()[3]), QStringList({"Node"}));
  EXPECT_EQ(names(*db.CurrentColumns), QStringList({"Unit"}));  // the view in force
  EXPECT_EQ(db.filtersInMemberOrder()[3]->Count(), 0);         // an empty wrapper clears
  EXPECT_EQ(names(*db.columnsInMemberOrder()[0]).size(), 7);   // other views untouched
}

}  // namespace
