// Sorted insertion of statistics lines: each line is placed by the view's sort order the moment
// its run ends, so "Count" and "Total Time", which the database never sees, can be sorted too.
// The insertion is stable: a line equal to lines already there goes after them, which keeps the
// statement's order among equal lines.
#include <QList>
#include <QStringView>
#include <cmath>

#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"

namespace {

// Field `index` of a tab-separated line (field 0 is the text before the first tab); the empty
// text past the last field.
QStringView fieldOf(QStringView line, qsizetype index) {
  qsizetype start = 0;
  for (qsizetype i = 0; i < index; ++i) {
    const qsizetype tab = line.indexOf(u'\t', start);
    if (tab < 0) return QStringView();
    start = tab + 1;
  }
  const qsizetype end = line.indexOf(u'\t', start);
  return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

// Nearest integer of n / 2, an exact half to the even neighbour.
qint32 halfToEven(qint32 n) { return static_cast<qint32>(std::nearbyint(n / 2.0)); }

struct SortTerm {
  const SortOrderItem* item;
  qsizetype fieldIndex;  // in the header, from 1
  QStringView newValue;  // the new line's field
};

}  // namespace

qint16 CAlarmDatabase::FindFieldIndex(const QStringList& asHeaderFields, const QString& sColumnName) {
  return trail::passOn(u"CAlarmDatabase::FindFieldIndex", [&]() -> qint16 {
    if (asHeaderFields.size() - 1 > 32767) raiseError(ErrorNumber::Overflow);
    for (qsizetype i = 1; i < asHeaderFields.size(); ++i)
      if (asHeaderFields.at(i) == sColumnName) return static_cast<qint16>(i);
    return 0;
  });
}

void CAlarmDatabase::AddSortedToCollection(QStringList& colLines, const QString& sHeader,
                                           const QString& sLine, const SortOrder& objSortOrder) {
  trail::passOn(u"CAlarmDatabase::AddSortedToCollection", [&] {
    if (objSortOrder.Count() == 0) {
      colLines.append(sLine);
      return;
    }
    const QStringList headerFields = sHeader.split(u'\t');
    // The items that name a header field, with the new line's value for each: the header and the
    // new line are split once per call, the lines already placed once per comparison.
    QList<SortTerm> terms;
    for (const SortOrderItemPtr& item : objSortOrder) {
      const qint16 index = FindFieldIndex(headerFields, item->ColumnName);
      if (index != 0) terms.append({item.data(), index, fieldOf(sLine, index)});
    }
    if (colLines.isEmpty()) {
      colLines.append(sLine);
      return;
    }
    // Positions are 16-bit.
    if (colLines.size() > 32767) raiseError(ErrorNumber::Overflow);
    const qint32 n = static_cast<qint32>(colLines.size());

    auto compareWith = [&](qint32 position) -> qint16 {
      const QStringView placed = colLines.at(position - 1);
      for (const SortTerm& term : terms) {
        const qint16 m = term.item->MatchText(term.newValue, fieldOf(placed, term.fieldIndex));
        if (m == -1 || m == 1) return m;
      }
      return 0;
    };

    // Halving phase: brings p near the place with about log2(n) comparisons.
    const qint32 half = halfToEven(n);
    qint32 p = half + 1;
    qint32 step = halfToEven(half);
    while (step > 1) {
      p = compareWith(p) == -1 ? p - step : p + step;
      if (p > n) p = n;
      if (p < 1) p = 1;
      step = halfToEven(step);
    }
    // Walk back past the lines the new one goes before.
    while (p > 1) {
      const qint16 result = compareWith(p);
      --p;
      if (result != -1) break;
    }
    // Forward scan: before the first line it goes before; passes over equal lines (stable).
    for (qint32 q = p; q <= n; ++q) {
      if (compareWith(q) == -1) {
        colLines.insert(q - 1, sLine);
        return;
      }
    }
    if (n == 32767) raiseError(ErrorNumber::Overflow);
    colLines.append(sLine);
  });
}
