// FilterItem::FilterString: the SQL condition of one filter item.
#include "foundation/ErrorTrail.h"
#include "foundation/modQuarlex.h"
#include "platform/Locale.h"
#include "settings/FilterItem.h"
#include "settings/SqlName.h"

namespace {

// The LIKE conditions, alike for time and plain columns. V is already quote-doubled; its "%",
// "_" and "[" keep their pattern meaning on purpose (50% means "contains 50").
QString likeCondition(qint32 nCondition, const QString& F, const QString& V) {
  switch (nCondition) {
    case FilterCond_BeginsWith:
      return F + " LIKE '" + V + "%'";
    case FilterCond_DoesNotBeginWith:
      return "(NOT " + F + " LIKE '" + V + "%' OR " + F + " IS NULL)";
    case FilterCond_EndsWith:
      return F + " LIKE '%" + V + "'";
    case FilterCond_DoesNotEndWith:
      return "(NOT " + F + " LIKE '%" + V + "' OR " + F + " IS NULL)";
    case FilterCond_Contain:
      return F + " LIKE '%" + V + "%'";
    case FilterCond_DoesNotContain:
      return "(NOT " + F + " LIKE '%" + V + "%' OR " + F + " IS NULL)";
    default:
      return QString();
  }
}

// A time-stamp column. The operator types local time, possibly with milliseconds; the archive
// keeps UTC stamps (marked by a fraction of exactly 400 ms) and, where the companion column holds
// other milliseconds, stamps in local time. So the exact conditions compare whole seconds with
// both the local literal and the UTC literal with ".400", the ordering conditions with UTC.
QString timeCondition(qint32 nCondition, const QString& F, QString V) {
  // Cut the milliseconds: the last decimal separator within the last four characters.
  const QString sSeparator = platform::locale::decimalSeparator();
  if (!sSeparator.isEmpty()) {
    const qsizetype p = V.lastIndexOf(sSeparator) + 1;  // 1-based; 0 when not found
    if (p > 0 && p > V.size() - 4) V.truncate(p - 1);
  }
  const QString T = V;
  if (const std::optional<DateTime> dtLocal = platform::locale::parseDateTime(T))
    V = platform::locale::generalDateText(modQuarlex::TimeToUTC(*dtLocal));

  const auto exactMatch = [&] {
    return "(" + F + " = " + modQuarlex::SQLTimeIfPossible(T, false) + " OR " + F + " = " +
           modQuarlex::SQLTimeIfPossible(V, true) + ")";
  };
  const auto compare = [&](const char* sOperator) {
    return F + sOperator + modQuarlex::SQLTimeIfPossible(V, false);
  };
  switch (nCondition) {
    case FilterCond_Equal:
      if (V.isEmpty()) return F + " IS NULL";
      return exactMatch();
    case FilterCond_NotEqual:
      if (V.isEmpty()) return "NOT " + F + " IS NULL";
      return "(NOT " + exactMatch() + " OR " + F + " IS NULL)";
    case FilterCond_GreaterThan:
      return compare(" > ");
    case FilterCond_GreaterThanOrEqual:
      return compare(" >= ");
    case FilterCond_LessThan:
      return compare(" < ");
    case FilterCond_LessThanOrEqual:
      return compare(" <= ");
    default:
      return likeCondition(nCondition, F, V);
  }
}

// A plain column: the value is compared as typed, as a quoted text.
QString plainCondition(qint32 nCondition, const QString& F, const QString& V) {
  switch (nCondition) {
    case FilterCond_Equal:
      if (V.isEmpty()) return "(" + F + " = '' OR " + F + " IS NULL)";
      return F + " = '" + V + "'";
    case FilterCond_NotEqual:
      if (V.isEmpty()) return "(NOT " + F + " = '' AND NOT " + F + " IS NULL)";
      return "(NOT " + F + " = '" + V + "' OR " + F + " IS NULL)";
    case FilterCond_GreaterThan:
      return F + " > '" + V + "'";
    case FilterCond_GreaterThanOrEqual:
      return F + " >= '" + V + "'";
    case FilterCond_LessThan:
      return F + " < '" + V + "'";
    case FilterCond_LessThanOrEqual:
      return F + " <= '" + V + "'";
    default:
      return likeCondition(nCondition, F, V);
  }
}

}  // namespace

QString FilterItem::FilterString(const ColumnDetailsCollection& details) const {
  return trail::passOn(u"FilterItem::FilterString", [&]() -> QString {
    if (ColumnName.isEmpty() || ColumnName == "-") return QString();
    const CColumnDetailsPtr column = details.Find(ColumnName);  // a missing column is no error
    if (!column) return QString();
    // An unknown condition adds nothing to the statement; checked before any conversion so
    // that it cannot fail either.
    if (Condition < FilterCond_Equal || Condition > FilterCond_DoesNotContain) return QString();

    const QString F = column->AttrID == -1 ? SqlName(column->Name)
                                           : SqlName("AlarmAttribute_" + column->Name) + ".[Value]";
    QString V = Value;
    V.replace(u'\'', QStringLiteral("''"));  // before the value enters any literal

    if (!column->NameMS.isEmpty()) return timeCondition(Condition, F, V);
    return plainCondition(Condition, F, V);
  });
}
