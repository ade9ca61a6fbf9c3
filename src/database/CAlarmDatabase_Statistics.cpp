// Alarm and event statistics, computed on the client. The statement returns every matching record
// ordered by all shown columns, so runs of equal shown values are adjacent: each run becomes one
// line with its count and, for alarms, the time its alarms were active inside the range. Only the
// previous key and the running count and total are kept; each line is placed by the sort order as
// soon as its run ends.
//
// A column of the view with a millisecond companion (a time stamp shown by a script or a settings
// file, or StartTime and EndTime of an archive with companions) brings two fields, the stamp and
// its companion right after it, but stays one shown column: it gives one header field and one
// cell, the stamp written as the list and history lines write it (milliseconds included), and
// that cell is its part of the run's key. Every field is therefore read at the position its own
// column gives it, never at a position counted from the shown columns alone.
#include "database/CAlarmDatabase.h"
#include "database/StatementPieces.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/Clock.h"
#include "platform/QxError.h"
#include "platform/TimeZone.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "settings/SqlName.h"

#include <vector>

using namespace statement_pieces;

namespace {

// A statistics start or end as a date-time; a null one cannot be timed.
DateTime requireDate(const QVariant& value) {
  if (!value.isValid() || value.isNull()) raiseError(ErrorNumber::InvalidUseOfNull);
  return value.value<DateTime>();
}

// Where a selected column's value stands in the record, and its companion's right after it when
// it has one (companions are selected for columns of the view only).
struct FieldPlace {
  qint16 position;
  bool withCompanion;
};

std::vector<FieldPlace> fieldPlaces(const ColumnDetailsCollection& details) {
  std::vector<FieldPlace> places;
  places.reserve(size_t(details.Count()));
  qint32 position = 0;
  for (const CColumnDetailsPtr& column : details) {
    const bool withCompanion = column->AttrID == -1 && !column->NameMS.isEmpty();
    if (position > 32767) raiseError(ErrorNumber::Overflow);  // field positions are 16-bit
    places.push_back({static_cast<qint16>(position), withCompanion});
    position += withCompanion ? 2 : 1;
  }
  return places;
}

}  // namespace

ResultLines CAlarmDatabase::GetEventStatistics() { return GetStatisticsLines(false); }
ResultLines CAlarmDatabase::GetAlarmStatistics() { return GetStatisticsLines(true); }

ResultLines CAlarmDatabase::GetStatisticsLines(bool bAlarms) {
  const QString sViewTitle =
      bAlarms ? QStringLiteral("View Alarm Statistics") : QStringLiteral("View Event Statistics");
  const ArchiveView view = bAlarms ? ArchiveView::AlarmList : ArchiveView::EventHistory;
  const QString V = viewName(view);
  QString sLocation;
  try {
    // 1. Time-range check.
    if (RangeIsReversed(sViewTitle)) return std::nullopt;
    // 2, 3. Connection, discovery and the shown details; alarms are timed by StartTime and
    // EndTime, which follow the shown columns.
    const std::shared_ptr<ado::Connection> connection = GetConnection();
    if (!connection) return std::nullopt;
    const ColumnDetailsCollectionPtr discovery =
        bAlarms ? GetAlarmStatAllColumns() : GetEventStatAllColumns();
    const ColumnDetailsCollectionPtr shown = BuildColumnDetailsCollection(discovery, *CurrentColumns);
    if (!shown) return std::nullopt;
    const qint32 K = shown->Count();
    if (bAlarms) {
      shown->Add(discovery->Item(QStringLiteral("StartTime")), QStringLiteral("StartTime"));
      shown->Add(discovery->Item(QStringLiteral("EndTime")), QStringLiteral("EndTime"));
    }

    // 4, 5. Select list, ordering and joins.
    QString selectList, orderBy, fromPart = V;
    for (const CColumnDetailsPtr& details : *shown) {
      orderBy += SqlName(details->Name) + ", ";
      if (details->AttrID == -1) {
        selectList += V + u'.' + SqlName(details->Name) + ", ";
        if (!details->NameMS.isEmpty()) {
          orderBy += SqlName(details->NameMS) + ", ";
          selectList += V + u'.' + SqlName(details->NameMS) + ", ";
        }
      } else {
        selectList += attributeSelectItem(*details);
        fromPart += attributeJoin(view, *details, bHasMSColumns);
      }
    }

    // 6. Time condition.
    const QString S = modQuarlex::SQLTime(StartTime(), false);
    const QString E = modQuarlex::SQLTime(EndTime(), false);
    QString wherePart =
        bAlarms ? alarmTimeCondition(S, E, ShowOldActiveAlarms) : historyTimeCondition(S, E);

    // 7. Filter conditions and the filter-column check.
    ColumnDetailsCollection joinedAttributes;
    for (const FilterItemPtr& item : *CurrentFilter) {
      const QString condition = item->FilterString(*discovery);
      if (!condition.isEmpty()) wherePart += " AND " + condition;
      if (shown->Find(item->ColumnName)) continue;
      const CColumnDetailsPtr details = discovery->Find(item->ColumnName);
      if (!details) {
        modMsgBoxCenter::MsgBoxCenter(
            hWnd,
            "Filter column '" + item->ColumnName + "' is not available in " +
                (bAlarms ? "Alarm Statistics" : "Event Statistics") +
                "\rUnable to show statistics",
            64, sViewTitle);
        return std::nullopt;
      }
      if (details->AttrID != -1 && !joinedAttributes.Find(item->ColumnName)) {
        selectList += attributeSelectItem(*details);
        fromPart += attributeJoin(view, *details, bHasMSColumns);
        joinedAttributes.Add(details, item->ColumnName);
      }
    }

    // 8, 9. Statement: no row limit, no grouping.
    QString statement = "SELECT " + withoutTrailingSeparator(selectList) + " FROM " + fromPart;
    if (!wherePart.isEmpty()) statement += " WHERE " + wherePart;
    orderBy = withoutTrailingSeparator(orderBy);
    if (!orderBy.isEmpty()) statement += " ORDER BY " + orderBy;

    // 10. Execution.
    ado::Recordset recordset;
    sLocation = QStringLiteral("SQL");
    recordset.Open(statement, connection, -1, -1, -1);
    sLocation.clear();

    // 11. Header: one field per shown column, a companion has none of its own.
    const ado::Fields fields = recordset.Fields();
    const std::vector<FieldPlace> places = fieldPlaces(*shown);
    QString header;
    for (qint32 i = 0; i < K; ++i) header += u'\t' + fields.Item(places[size_t(i)].position).Name();
    header += bAlarms ? QStringLiteral("\tTotal Time\tCount") : QStringLiteral("\tCount");

    // 12. Runs. The range and every stamp are converted in the zone in force as the runs start:
    // one look at the system zone, not one per stamp.
    const platform::timezone::OneMoment oneZone;
    const DateTime rangeStart = modQuarlex::TimeFromUTC(StartTime());
    const DateTime rangeEnd = modQuarlex::TimeFromUTC(EndTime());
    const QVariant noMilliseconds;
    // The value of the column at place, its companion, or Null for a column without one.
    const auto valueAt = [&](const FieldPlace& place) { return fields.Item(place.position).Value(); };
    const auto companionAt = [&](const FieldPlace& place) {
      return place.withCompanion ? fields.Item(static_cast<qint16>(place.position + 1)).Value()
                                 : noMilliseconds;
    };
    QStringList result;
    QString previousKey;
    qint32 count = 0;
    double total = 0;
    auto runLine = [&](const QString& key) {
      QString line = key;
      if (bAlarms) line += u'\t' + TimeSpanString(total);
      return line + u'\t' + QString::number(count);
    };
    while (!recordset.Eof()) {
      QString key;
      for (qint32 i = 0; i < K; ++i) {
        const FieldPlace& place = places[size_t(i)];
        key += u'\t';
        if (place.withCompanion)
          key += HistTimeStampToString(valueAt(place), companionAt(place));
        else
          key += valueText(valueAt(place));
      }
      double duration = 0;
      if (bAlarms) {
        const FieldPlace& startPlace = places[size_t(K)];
        const FieldPlace& endPlace = places[size_t(K) + 1];
        DateTime st =
            requireDate(HistTimeStampToDate(valueAt(startPlace), companionAt(startPlace)));
        const QVariant endValue = valueAt(endPlace);
        DateTime et = (!endValue.isValid() || endValue.isNull())
                          ? platform::clock::Now()
                          : requireDate(HistTimeStampToDate(endValue, companionAt(endPlace)));
        // Only the part inside the range counts.
        if (st < rangeStart) st = rangeStart;
        if (et > rangeEnd) et = rangeEnd;
        duration = et.value() - st.value();
      }
      recordset.MoveNext();
      const bool last = recordset.Eof();
      if (key != previousKey && !previousKey.isEmpty()) {
        AddSortedToCollection(result, header, runLine(previousKey), *CurrentSortOrder);
        count = 0;
        total = 0;
      }
      previousKey = key;
      total += duration;
      count += 1;
      if (last) AddSortedToCollection(result, header, runLine(key), *CurrentSortOrder);
    }
    recordset.Close();

    // 14. The header goes in front.
    result.prepend(header);
    return result;
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    return EndQueryWithError(
        bAlarms ? u"CAlarmDatabase::GetAlarmStatistics" : u"CAlarmDatabase::GetEventStatistics",
        sLocation,
        bAlarms ? QStringLiteral("Get Alarm Statistics") : QStringLiteral("Get Event Statistics"));
  }
}
