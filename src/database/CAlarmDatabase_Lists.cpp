// The alarm list and the alarm and event histories: one statement on one view, its records turned
// into numbered result lines.
#include "database/CAlarmDatabase.h"
#include "database/StatementPieces.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/ado/Connection.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "platform/ado/Recordset.h"

using namespace statement_pieces;

namespace {


struct SingleViewQuery {
  const char16_t* member;     // entry name
  ArchiveView view;
  bool alarmList;             // the alarm list's time condition and its "AlmIdx" column
  const char16_t* viewTitle;  // title of the range and filter-column messages
  const char16_t* viewText;   // the view in the filter-column message
  const char16_t* unable;     // its second line
  const char16_t* sqlTitle;   // title of the SQL error message
};

const SingleViewQuery kAlarmList{u"CAlarmDatabase::GetAlarmList", ArchiveView::AlarmList, true,
                                 u"View Alarm List", u"Alarm List", u"Unable to show list",
                                 u"Get Alarm List"};
const SingleViewQuery kAlarmHistory{u"CAlarmDatabase::GetAlarmHistory", ArchiveView::AlarmHistory,
                                    false, u"View Alarm History", u"Alarm History",
                                    u"Unable to show history", u"Get Alarm History"};
const SingleViewQuery kEventHistory{u"CAlarmDatabase::GetEventHistory", ArchiveView::EventHistory,
                                    false, u"View Event History", u"Event History",
                                    u"Unable to show history", u"Get Event History"};

}  // namespace

ResultLines CAlarmDatabase::GetAlarmList() { return GetSingleViewLines(AEView_AlarmList); }
ResultLines CAlarmDatabase::GetAlarmHistory() { return GetSingleViewLines(AEView_AlarmHistory); }
ResultLines CAlarmDatabase::GetEventHistory() { return GetSingleViewLines(AEView_EventHistory); }

ResultLines CAlarmDatabase::GetSingleViewLines(qint32 nQueryView) {
  const SingleViewQuery& query = nQueryView == AEView_AlarmList      ? kAlarmList
                                 : nQueryView == AEView_AlarmHistory ? kAlarmHistory
                                                                     : kEventHistory;
  QString sLocation;
  try {
    // 1. Time-range check.
    if (RangeIsReversed(QString::fromUtf16(query.viewTitle))) return std::nullopt;
    const DateTime start = StartTime();
    const DateTime end = EndTime();

    // 2. Columns of the statement.
    const std::shared_ptr<ado::Connection> connection = GetConnection();
    if (!connection) return std::nullopt;
    const ColumnDetailsCollectionPtr discovery =
        query.alarmList ? GetAlarmListAllColumns() : GetAlarmHistoryAllColumns();
    const ColumnDetailsCollectionPtr selected =
        BuildColumnDetailsCollection(discovery, *CurrentColumns);
    if (!selected) return std::nullopt;

    const QString S = modQuarlex::SQLTime(start, false);
    const QString E = modQuarlex::SQLTime(end, false);
    QString selectList;
    QString fromPart = viewName(query.view);
    for (const CColumnDetailsPtr& details : *selected) {
      if (details->AttrID == -1) {
        selectList += columnSelectItem(query.view, *details);
      } else {
        selectList += attributeSelectItem(*details);
        fromPart += attributeJoin(query.view, *details, bHasMSColumns);
      }
    }
    if (query.alarmList) selectList += "vw_QLX_AlmList.AlarmId AS AlmIdx, ";

    // 5. Time condition.
    QString wherePart =
        query.alarmList ? alarmTimeCondition(S, E, ShowOldActiveAlarms) : historyTimeCondition(S, E);

    // 6. Filter conditions; every filter column must be one the view can deliver, and an
    // attribute that only the filter names is joined once (its select item stands after the
    // shown columns, so no line shows it).
    ColumnDetailsCollection joinedAttributes;
    for (const FilterItemPtr& item : *CurrentFilter) {
      const QString condition = item->FilterString(*discovery);
      if (!condition.isEmpty()) wherePart += " AND " + condition;
      if (selected->Find(item->ColumnName)) continue;
      const CColumnDetailsPtr details = discovery->Find(item->ColumnName);
      if (!details) {
        modMsgBoxCenter::MsgBoxCenter(hWnd,
                                      "Filter column '" + item->ColumnName +
                                          "' is not available in " +
                                          QString::fromUtf16(query.viewText) + u'\r' +
                                          QString::fromUtf16(query.unable),
                                      64, QString::fromUtf16(query.viewTitle));
        return std::nullopt;
      }
      if (details->AttrID != -1 && !joinedAttributes.Find(item->ColumnName)) {
        selectList += attributeSelectItem(*details);
        fromPart += attributeJoin(query.view, *details, bHasMSColumns);
        joinedAttributes.Add(details, item->ColumnName);
      }
    }

    // 7. Ordering.
    const QString orderBy = orderByList(*CurrentSortOrder, *discovery);

    // 8. Statement frame.
    QString statement =
        "SELECT TOP 100000 " + withoutTrailingSeparator(selectList) + " FROM " + fromPart;
    if (!wherePart.isEmpty()) statement += " WHERE " + wherePart;
    if (!orderBy.isEmpty()) statement += " ORDER BY " + orderBy;

    // 9. Execution.
    ado::Recordset recordset;
    sLocation = QStringLiteral("SQL");
    recordset.Open(statement, connection, -1, -1, -1);
    sLocation.clear();

    // 10. Result lines.
    QStringList result = ReadResultLines(recordset, *selected, query.alarmList);
    recordset.Close();
    return result;
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    return EndQueryWithError(query.member, sLocation, QString::fromUtf16(query.sqlTitle));
  }
}

QStringList CAlarmDatabase::ReadResultLines(ado::Recordset& recordset,
                                            const ColumnDetailsCollection& selected,
                                            bool bWithAlarmIndex) {
  // Every stamp of the query is converted in the zone in force as the reading starts: one look
  // at the system zone, not one per stamp.
  const platform::timezone::OneMoment oneZone;
  const ado::Fields fields = recordset.Fields();
  QStringList result;
  QString header;
  qint16 position = 0;
  for (const CColumnDetailsPtr& details : selected) {
    header += u'\t' + fields.Item(position).Name();
    position += details->NameMS.isEmpty() ? 1 : 2;
  }
  if (bWithAlarmIndex) header += "\tAlmIdx";
  result.append(header);

  qint32 recordCount = 0;
  LineBuffer line;  // the line being built, reused for every record
  QString text;     // the text of the current cell, reused likewise
  std::u16string cellText;  // a text value as the archive delivers it, reused likewise
  while (!recordset.Eof()) {
    ++recordCount;
    line.clear();
    line.addDecimal(recordCount);
    position = 0;
    for (const CColumnDetailsPtr& details : selected) {
      line.add(u'\t');
      const ado::Field field = fields.Item(position);
      if (!details->NameMS.isEmpty()) {
        // A time stamp and its companion are one cell.
        text.resize(0);
        AppendHistTimeStamp(text, field.Value(), fields.Item(position + 1).Value());
        line.add(text);
        position += 2;
        continue;
      }
      ++position;
      // Texts, the most common cells, are read into one buffer reused for every cell.
      if (field.TextValue(cellText)) {
        const QStringView view(cellText.data(), qsizetype(cellText.size()));
        if (platform::locale::parseDateTime(view)) {
          text.resize(0);
          AppendHistTimeStamp(text, view.toString(), QVariant());
          line.add(text);
        } else {
          line.add(trimmedBlanks(view));
        }
        continue;
      }
      const QVariant value = field.Value();
      text.resize(0);
      if (value.metaType() == QMetaType::fromType<DateTime>())
        AppendHistTimeStamp(text, value, QVariant());
      else
        appendValueText(text, value);
      line.add(text);
    }
    if (bWithAlarmIndex) {
      line.add(u'\t');
      line.add(valueText(fields.Item(position).Value()));
    }
    result.append(line.toString());
    recordset.MoveNext();
  }
  return result;
}

bool CAlarmDatabase::RangeIsReversed(const QString& sViewTitle) {
  const DateTime end = EndTime();
  const DateTime start = StartTime();
  if (start <= end) return false;
  modMsgBoxCenter::MsgBoxCenter(hWnd, QStringLiteral("Start Time must be before End Time"), 64,
                                sViewTitle);
  return true;
}

ResultLines CAlarmDatabase::EndQueryWithError(QStringView sMember, const QString& sLocation,
                                              const QString& sSqlTitle) {
  CErrHandler handler;
  handler.SaveError();
  if (sLocation == u"SQL") {
    modMsgBoxCenter::MsgBoxCenter(hWnd, "SQL Error: " + handler.Description, 48, sSqlTitle);
    return std::nullopt;
  }
  handler.PassOnError(trail::entry(sMember, sLocation));
  return std::nullopt;  // not reached: something was saved
}
