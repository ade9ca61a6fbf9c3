// The control's whole database layer: the settings of the six views, the switch of the current
// view, the time window held in UTC, the connection opened on first need, the discovery of what
// each view can deliver, the statements of the six views and their result lines, and the view
// settings of the Back snapshots and of the settings files.
//
// One object per control, created and called only by the control, on its user-interface thread.
// Members that the control calls report problems the database layer can name (a connection that
// fails to open, a view whose columns cannot be probed, a reversed time range, a filter on a column
// the view lacks, an SQL error) in a message box owned by hWnd and then return no result; every
// other error is raised as QxError with the member's entry in front of its description.
//
// The six views' settings sets are always handled in the member order: Alarm History, Event
// History, Alarm & Event History, Alarm List, Alarm Statistics, Event Statistics.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "platform/DateTime.h"
#include "platform/Xml.h"
#include "settings/CColumnDetails.h"
#include "settings/Columns.h"
#include "settings/Enums.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"

class CBackMem;
namespace ado {
class Connection;
class Recordset;
}

// Result lines: header first, fields separated by tabs. A query that ends without data returns
// no list at all (std::nullopt), never an empty one.
using ResultLines = std::optional<QStringList>;

class CAlarmDatabase {
 public:
  // Makes the eighteen settings objects with their defaults, in the member order, and the three
  // current-view objects as copies of the Alarm List set. Logs and raises an error.
  CAlarmDatabase();
  ~CAlarmDatabase();
  CAlarmDatabase(const CAlarmDatabase&) = delete;
  CAlarmDatabase& operator=(const CAlarmDatabase&) = delete;

  // --- Public fields, read and written directly by the control ---------------------------------
  ColumnsPtr CurrentColumns;       // column selection of the current view
  FilterPtr CurrentFilter;         // filter of the current view
  SortOrderPtr CurrentSortOrder;   // sort order of the current view (also orders statistics)
  bool ShowOldActiveAlarms = false;  // list and alarm statistics also take older active alarms
  QPointer<QWidget> hWnd;          // owner of every message box of the layer; null until set

  // --- Back snapshots --------------------------------------------------------------------------
  // Copies the entry's view settings back into the six views' objects; errors are skipped copy
  // by copy (a missing position leaves that view's object as it was).
  void RecallBackMem(CBackMem& BackMem);
  // Replaces the entry's three collections by deep copies of the six views' settings, in member
  // order. Raises an error; an entry interrupted part-way holds the copies made so far.
  void UpdateBackMem(CBackMem& BackMem);

  // --- Connection settings ---------------------------------------------------------------------
  // The command time-out (seconds) of a connection opened from ConnectionString. Setting it while
  // a connection is held drops the connection and the discovered columns.
  qint32 ConnectionTimeout() const;
  void setConnectionTimeout(qint32 nNewConnectionTimeout);
  // The connection string. Every assignment, also of the same text, drops the connection, the
  // four discovered column collections and bHasMSColumns.
  QString ConnectionString() const;
  void setConnectionString(const QString& NewConnectionString);

  // --- Time window, in local time (held in UTC) ------------------------------------------------
  DateTime StartTimeClient() const;
  void setStartTimeClient(DateTime NewStartTimeClient);
  DateTime EndTimeClient() const;
  void setEndTimeClient(DateTime NewEndTimeClient);

  // --- Current view ----------------------------------------------------------------------------
  // The stored view. Setting 0..5 points the current-view fields at that view's own settings
  // objects; any other value is only stored.
  qint32 View() const;
  void setView(qint32 nNewView);

  // --- Queries ---------------------------------------------------------------------------------
  ResultLines GetEventStatistics();
  ResultLines GetAlarmStatistics();
  ResultLines GetAlarmList();
  ResultLines GetEventHistory();
  ResultLines GetAlarmHistory();
  ResultLines GetAlarmAndEventHistory();

  // --- Editing the current view's settings in the dialogs (CAlarmDatabase_Edit.cpp) ----------
  // Each opens one dialog, modal over hWnd, on the current view's object (CurrentColumns,
  // CurrentFilter or CurrentSortOrder) with the column details the view offers, and returns true
  // when the operator confirmed with OK (the object has then been rewritten). False for Cancel,
  // and false without a dialog when the view's discovery is not to be had (no connection or a
  // failed probe, after their own message). Errors pass on with "CAlarmDatabase::<member>()".
  // Column choosers: the statistics views offer the discovered columns without a millisecond
  // companion (Alarm Statistics also without StartTime and EndTime, which its statement adds
  // itself); the list and history views offer every discovered column.
  bool SelectColumnsAlarmStatistics();
  bool SelectColumnsEventStatistics();
  bool SelectColumnsAlarmList();
  bool SelectColumnsAlarmHistory();
  // Filter dialogs: the shown columns; Alarm Statistics puts StartTime before position 1 and
  // EndTime before position 2 where the list allows (a shown one stays where it is shown).
  bool SetFilterAlarmStats();
  bool SetFilterEventStats();
  bool SetFilterAlarmList();
  bool SetFilterAlarmHistory();
  // Sort dialogs: the shown columns; Alarm Statistics then "Total Time" and "Count", Event
  // Statistics then "Count" (appended without key).
  bool SetSortOrderAlarmList();
  bool SetSortOrderAlarmHistory();
  bool SetSortOrderAlarmStats();
  bool SetSortOrderEventStats();

  // --- Settings files --------------------------------------------------------------------------
  // Appends the 21 wrapper elements (ColumnsCurrent ... SortOrderEventStatistics) under node.
  void AppendXMLTo(const platform::xml::Node& node);
  // Reads one wrapper element into the settings object its name (exact case) names; other names
  // are ignored.
  void GetFromXML(const platform::xml::Node& node);

  // --- Internal members, used by the queries (reachable for tests) -----------------------------
  DateTime StartTime() const;  // the stored UTC start
  DateTime EndTime() const;    // the stored UTC end

  // The open connection, opened on first need from ConnectionString or the archiver's registry
  // values; null when there is neither, or when opening failed (after its message).
  std::shared_ptr<ado::Connection> GetConnection();

  // The held discovery of the view (probed once; null when there is no connection or the probe
  // failed, after its message).
  ColumnDetailsCollectionPtr GetAlarmStatAllColumns();
  ColumnDetailsCollectionPtr GetEventStatAllColumns();
  ColumnDetailsCollectionPtr GetAlarmListAllColumns();
  ColumnDetailsCollectionPtr GetAlarmHistoryAllColumns();
  // The details of the selected columns that the discovery knows, in selection order, each once;
  // null when colAllColumns is null.
  ColumnDetailsCollectionPtr BuildColumnDetailsCollection(
      const ColumnDetailsCollectionPtr& colAllColumns, const Columns& colSelectedColumns);

  // Archive time stamps: the cell text, the local date-time (null for a null stamp), and the text
  // of a duration in days. A stamp that is neither null, a date-time nor a date-time text raises 13.
  QString HistTimeStampToString(const QVariant& vntTimeStamp, const QVariant& vntMilliseconds);
  QVariant HistTimeStampToDate(const QVariant& vntTimeStamp, const QVariant& vntMilliseconds);
  QString TimeSpanString(double dblTimeSpan);
  // HistTimeStampToString appended to sLine (result lines are built cell by cell); on an error
  // sLine may hold part of the cell.
  void AppendHistTimeStamp(QString& sLine, const QVariant& vntTimeStamp,
                           const QVariant& vntMilliseconds);

  // Sorted insertion of statistics lines (positions are 16-bit; error 6 past 32767 lines).
  qint16 FindFieldIndex(const QStringList& asHeaderFields, const QString& sColumnName);
  void AddSortedToCollection(QStringList& colLines, const QString& sHeader, const QString& sLine,
                             const SortOrder& objSortOrder);

  bool bHasMSColumns = false;  // some discovery paired a millisecond companion column

 private:
  // The alarm list, alarm history and event history: one view, pieces 1 to 10 of the statement.
  ResultLines GetSingleViewLines(qint32 nQueryView);
  // The alarm and event statistics: one statement ordered by the shown columns, runs of equal
  // values counted (and, for alarms, timed) on the client and placed by the sort order.
  ResultLines GetStatisticsLines(bool bAlarms);
  // The queries' first step: when the stored start is later than the end (equal times pass),
  // shows "Start Time must be before End Time" under sViewTitle and returns true.
  bool RangeIsReversed(const QString& sViewTitle);
  // The error handling of the queries, called in their catch block: an error while the step is
  // "SQL" (the statement did not open) shows "SQL Error: " and the description under sSqlTitle and
  // ends the request without data; any other error passes on with the query's entry.
  ResultLines EndQueryWithError(QStringView sMember, const QString& sLocation,
                                const QString& sSqlTitle);
  // The result lines of an open recordset whose fields follow the selected details: header
  // first, each record numbered; the alarm list's lines end with the field after them ("AlmIdx").
  // Every stamp is converted in the system zone in force as the reading starts.
  QStringList ReadResultLines(ado::Recordset& recordset, const ColumnDetailsCollection& selected,
                              bool bWithAlarmIndex);
  ColumnDetailsCollectionPtr Discover(ColumnDetailsCollectionPtr& holder, QStringView sMember,
                                      const QString& sViewName);

  std::shared_ptr<ado::Connection> objConnection;  // null until first need
  QString sConnectionString;
  qint32 nConnectionTimeout = 0;  // seconds
  ColumnDetailsCollectionPtr colAlarmHistoryAllColumns;
  ColumnsPtr ColumnsAlarmHistory;
  FilterPtr FilterAlarmHistory;
  SortOrderPtr SortOrderAlarmHistory;
  ColumnsPtr ColumnsEventHistory;
  FilterPtr FilterEventHistory;
  SortOrderPtr SortOrderEventHistory;
  ColumnsPtr ColumnsAlarmEventHistory;
  FilterPtr FilterAlarmEventHistory;
  SortOrderPtr SortOrderAlarmEventHistory;
  ColumnDetailsCollectionPtr colAlarmListAllColumns;
  ColumnsPtr ColumnsAlarmList;
  FilterPtr FilterAlarmList;
  SortOrderPtr SortOrderAlarmList;
  ColumnDetailsCollectionPtr colAlarmStatAllColumns;
  ColumnsPtr ColumnsAlarmStatistics;
  FilterPtr FilterAlarmStatistics;
  SortOrderPtr SortOrderAlarmStatistics;
  ColumnDetailsCollectionPtr colEventStatAllColumns;
  ColumnsPtr ColumnsEventStatistics;
  FilterPtr FilterEventStatistics;
  SortOrderPtr SortOrderEventStatistics;
  DateTime dtStartTime;  // UTC
  DateTime dtEndTime;    // UTC
  qint32 nView = AEView_AlarmList;

 public:
  // The six views' settings objects in member order (Back snapshots, settings files, tests).
  QList<ColumnsPtr> columnsInMemberOrder() const;
  QList<FilterPtr> filtersInMemberOrder() const;
  QList<SortOrderPtr> sortOrdersInMemberOrder() const;
};
