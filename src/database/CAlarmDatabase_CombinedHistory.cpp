// The combined history: the alarm and the event history joined with UNION ALL into one derived
// table, to which the time range, the filter, the order and the row limit apply.
#include "database/CAlarmDatabase.h"
#include "database/StatementPieces.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "settings/SqlName.h"

using namespace statement_pieces;

namespace {

// text with every occurrence of `from` outside single-quoted literals replaced by `to`: the
// values of the filter items stand in literals and must stay exactly as they are.
QString replaceOutsideLiterals(const QString& text, const QString& from, const QString& to) {
  QString result;
  result.reserve(text.size());
  bool inLiteral = false;
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text.at(i);
    if (c == u'\'') {
      inLiteral = !inLiteral;  // a doubled quote toggles twice and stays inside
      result += c;
      ++i;
    } else if (!inLiteral && QStringView(text).mid(i).startsWith(from)) {
      result += to;
      i += from.size();
    } else {
      result += c;
      ++i;
    }
  }
  return result;
}

}  // namespace

ResultLines CAlarmDatabase::GetAlarmAndEventHistory() {
  const QString sTitle = QStringLiteral("View Alarm & Event History");
  QString sLocation;
  try {
    if (RangeIsReversed(sTitle)) return std::nullopt;
    const DateTime start = StartTime();
    const DateTime end = EndTime();
    const std::shared_ptr<ado::Connection> connection = GetConnection();
    if (!connection) return std::nullopt;
    const ColumnDetailsCollectionPtr discovery = GetAlarmHistoryAllColumns();
    const ColumnDetailsCollectionPtr selected =
        BuildColumnDetailsCollection(discovery, *CurrentColumns);
    if (!selected) return std::nullopt;

    // One half per view. A view column that only the filter names is selected too, since the
    // outer statement can name only the columns of the derived table.
    auto half = [&](ArchiveView view, QString& selectList, QString& fromPart) -> bool {
      selectList.clear();
      fromPart = viewName(view);
      for (const CColumnDetailsPtr& details : *selected) {
        if (details->AttrID == -1) {
          selectList += columnSelectItem(view, *details);
        } else {
          selectList += attributeSelectItem(*details);
          fromPart += attributeJoin(view, *details, bHasMSColumns);
        }
      }
      ColumnDetailsCollection joined;
      for (const FilterItemPtr& item : *CurrentFilter) {
        if (selected->Find(item->ColumnName)) continue;
        const CColumnDetailsPtr details = discovery->Find(item->ColumnName);
        if (!details) {
          modMsgBoxCenter::MsgBoxCenter(
              hWnd,
              "Filter column '" + item->ColumnName +
                  "' is not available in Alarm & Event History\rUnable to show history",
              64, sTitle);
          return false;
        }
        if (joined.Find(item->ColumnName)) continue;
        if (details->AttrID != -1) {
          selectList += attributeSelectItem(*details);
          fromPart += attributeJoin(view, *details, bHasMSColumns);
        } else {
          selectList += viewName(view) + u'.' + SqlName(details->Name) + ", ";
        }
        joined.Add(details, item->ColumnName);
      }
      selectList = withoutTrailingSeparator(selectList);
      return true;
    };

    QString selectA, fromA, selectE, fromE;
    if (!half(ArchiveView::AlarmHistory, selectA, fromA)) return std::nullopt;
    QString statement = "SELECT TOP 100000 * FROM (SELECT " + selectA + " FROM " + fromA;
    if (!half(ArchiveView::EventHistory, selectE, fromE)) return std::nullopt;
    statement += " UNION ALL SELECT " + selectE + " FROM " + fromE + ") AS AlarmAndEventHistory ";

    // The condition names the derived table's columns: an attribute's alias becomes its name,
    // under which each half selects it.
    QString condition = historyTimeCondition(modQuarlex::SQLTime(start, false),
                                             modQuarlex::SQLTime(end, false));
    for (const FilterItemPtr& item : *CurrentFilter) {
      QString text = item->FilterString(*discovery);
      if (text.isEmpty()) continue;
      const CColumnDetailsPtr details = discovery->Find(item->ColumnName);
      if (details && details->AttrID != -1)
        text = replaceOutsideLiterals(text, SqlName("AlarmAttribute_" + details->Name) + ".[Value]",
                                      SqlName(details->Name));
      condition += " AND " + text;
    }

    const QString orderBy = orderByList(*CurrentSortOrder, *discovery);
    statement += " WHERE " + condition;
    if (!orderBy.isEmpty()) statement += " ORDER BY " + orderBy;

    ado::Recordset recordset;
    sLocation = QStringLiteral("SQL");
    recordset.Open(statement, connection, -1, -1, -1);
    sLocation.clear();
    QStringList result = ReadResultLines(recordset, *selected, false);
    recordset.Close();
    return result;
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    return EndQueryWithError(u"CAlarmDatabase::GetAlarmAndEventHistory", sLocation,
                             QStringLiteral("Get Alarm & Event History"));
  }
}
