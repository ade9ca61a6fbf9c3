#include "database/StatementPieces.h"

#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "settings/Conversion.h"
#include "settings/SqlName.h"

namespace statement_pieces {

namespace {

QString attributeAlias(const CColumnDetails& details) {
  return SqlName("AlarmAttribute_" + details.Name);
}

// A number with its sign position, as the system writes numbers into text: a blank for zero or a
// positive value, "-" for a negative one.
QString signedNumber(qint32 value) {
  return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

}  // namespace

QString viewName(ArchiveView view) {
  switch (view) {
    case ArchiveView::AlarmList: return QStringLiteral("vw_QLX_AlmList");
    case ArchiveView::AlarmHistory: return QStringLiteral("vw_QLX_AlmHist");
    case ArchiveView::EventHistory: return QStringLiteral("vw_QLX_EvtHist");
  }
  return QString();
}

QString columnSelectItem(ArchiveView view, const CColumnDetails& details) {
  const QString V = viewName(view);
  QString item = V + u'.' + SqlName(details.Name) + ", ";
  if (!details.NameMS.isEmpty()) item += V + u'.' + SqlName(details.NameMS) + ", ";
  return item;
}

QString attributeSelectItem(const CColumnDetails& details) {
  return attributeAlias(details) + ".[Value] AS " + SqlName(details.Name) + ", ";
}

QString attributeJoin(ArchiveView view, const CColumnDetails& details, bool withMilliseconds) {
  const QString alias = attributeAlias(details);
  QString join;
  switch (view) {
    case ArchiveView::AlarmList:
      join = " LEFT OUTER JOIN vw_QLX_AlmListAttribValues " + alias + " ON " +
             "vw_QLX_AlmList.AlarmID = " + alias + ".Alarm_Id AND ";
      break;
    case ArchiveView::AlarmHistory:
      join = " LEFT OUTER JOIN vw_QLX_AlmHistAttribValues " + alias + " ON " +
             "vw_QLX_AlmHist.AlarmID = " + alias + ".Alarm_Id AND ";
      if (withMilliseconds)
        join += "vw_QLX_AlmHist.TimeStampMS = " + alias + ".Alarm_Modified_On_Ms AND ";
      join += "vw_QLX_AlmHist.[TimeStamp] = " + alias + ".Alarm_Modified_On AND ";
      break;
    case ArchiveView::EventHistory:
      join = " LEFT OUTER JOIN vw_QLX_EvtHistAttribValues " + alias + " ON " +
             "vw_QLX_EvtHist.EventID = " + alias + ".EventID AND ";
      break;
  }
  return join + alias + ".AttrID = " + signedNumber(details.AttrID);
}

QString alarmTimeCondition(const QString& S, const QString& E, bool bShowOldActiveAlarms) {
  QString condition = "((StartTime >= " + S + " AND StartTime <= " + E + ") OR " +
                      "(EndTime >= " + S + " AND EndTime <= " + E + ") OR " +
                      "(StartTime <= " + S + " AND EndTime >= " + E;
  if (bShowOldActiveAlarms)
    condition += ") OR (StartTime <= " + S + " AND EndTime IS NULL))";
  else
    condition += "))";
  return condition;
}

QString historyTimeCondition(const QString& S, const QString& E) {
  return "TimeStamp >= " + S + " AND TimeStamp <= " + E;
}

QString orderByList(const SortOrder& sortOrder, const ColumnDetailsCollection& discovery) {
  QString orderBy;
  for (const SortOrderItemPtr& item : sortOrder) {
    const QString term = item->SortString(discovery);
    if (!term.isEmpty()) orderBy = orderBy.isEmpty() ? term : orderBy + ", " + term;
  }
  return orderBy;
}

QString withoutTrailingSeparator(QString text) {
  if (text.endsWith(u", ")) text.chop(2);
  return text;
}

QString trimBlanks(const QString& text) {
  const QStringView trimmed = trimmedBlanks(text);
  return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trimmedBlanks(QStringView text) {
  qsizetype start = 0, end = text.size();
  while (start < end && text.at(start) == u' ') ++start;
  while (end > start && text.at(end - 1) == u' ') --end;
  return text.mid(start, end - start);
}

void appendValueText(QString& line, const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QString:
      line += trimmedBlanks(*static_cast<const QString*>(value.constData()));
      return;
    case QMetaType::Double:  // a number as the locale writes it has no blanks
      platform::locale::appendNumberText(line, value.toDouble());
      return;
    case QMetaType::LongLong:
      line += QString::number(value.toLongLong());
      return;
    default:
      line += valueText(value);
  }
}

QString valueText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.metaType().id() == QMetaType::QString) return trimBlanks(value.toString());
  if (value.metaType() == QMetaType::fromType<DateTime>())
    return platform::locale::generalDateText(value.value<DateTime>());
  return trimBlanks(settings_conversion::VariantToText(value));
}

}  // namespace statement_pieces
