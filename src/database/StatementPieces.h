// The pieces the statements of the list, history and statistics views are made of. Every name a
// piece writes is the Name or NameMS of one of the view's discovered details, written through
// SqlName (bracketed when it is not a plain identifier).
#pragma once

#include <QString>
#include <QVariant>

#include "settings/CColumnDetails.h"
#include "settings/SortOrder.h"

namespace statement_pieces {

// The three views a statement reads, with their attribute-value views and join keys.
enum class ArchiveView { AlarmList, AlarmHistory, EventHistory };

// "vw_QLX_AlmList", "vw_QLX_AlmHist" or "vw_QLX_EvtHist".
QString viewName(ArchiveView view);

// Select item of a view column: V.N, and V.NMS right after it for a time stamp with a companion,
// each followed by ", ".
QString columnSelectItem(ArchiveView view, const CColumnDetails& details);

// Select item of an attribute: AlarmAttribute_N.[Value] AS N, followed by ", ".
QString attributeSelectItem(const CColumnDetails& details);

// The join of an attribute on the view's attribute-value view, starting with a blank:
// " LEFT OUTER JOIN <values view> AlarmAttribute_N ON <keys> AlarmAttribute_N.AttrID = <id>", the
// id written with its sign position (a blank for zero or positive). The alarm history's keys
// compare the millisecond companion only while withMilliseconds is set.
QString attributeJoin(ArchiveView view, const CColumnDetails& details, bool withMilliseconds);

// The time condition of the alarm list and the alarm statistics, S and E being time literals.
QString alarmTimeCondition(const QString& S, const QString& E, bool bShowOldActiveAlarms);
// The time condition of the history views and the event statistics.
QString historyTimeCondition(const QString& S, const QString& E);

// The ORDER BY list of the sort order's terms for the view's discovered details, joined by ", ";
// terms that name no column the view can deliver are left out.
QString orderByList(const SortOrder& sortOrder, const ColumnDetailsCollection& discovery);

// text without a trailing ", ".
QString withoutTrailingSeparator(QString text);

// A field value as a cell text that is not a time stamp: the value as the locale writes it,
// blanks (only blanks) removed at both ends; Null gives the empty text.
QString valueText(const QVariant& value);
// The same, appended to line.
void appendValueText(QString& line, const QVariant& value);

// text without leading and trailing blanks (spaces only: tabs and line ends stay).
QString trimBlanks(const QString& text);
QStringView trimmedBlanks(QStringView text);

}  // namespace statement_pieces
