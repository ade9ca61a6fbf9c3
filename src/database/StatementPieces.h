// The pieces the statements of the list, history and statistics views are made of. Every name a
// piece writes is the Name or NameMS of one of the view's discovered details, written through
// SqlName (bracketed when it is not a plain identifier).
#pragma once

#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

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

// A result line being built: UTF-16 in one growing buffer that is reused for every record, so a
// cell costs one copy instead of string operations; toString gives the finished line.
class LineBuffer {
 public:
  void clear() { size_ = 0; }
  void add(char16_t c) {
    reserveMore(1);
    data_[size_++] = c;
  }
  void add(QStringView text) {
    reserveMore(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), data_.begin() + size_);
    size_ += text.size();
  }
  // The decimal digits of a non-negative number.
  void addDecimal(qint32 value) {
    char16_t digits[12];
    int n = 12;
    do {
      digits[--n] = char16_t(u'0' + value % 10);
      value /= 10;
    } while (value > 0);
    add(QStringView(digits + n, 12 - n));
  }
  QString toString() const { return QString(reinterpret_cast<const QChar*>(data_.data()), size_); }

 private:
  void reserveMore(qsizetype n) {
    if (size_ + n > qsizetype(data_.size())) data_.resize(std::max(2 * data_.size(), size_t(size_ + n)));
  }
  std::vector<char16_t> data_ = std::vector<char16_t>(256);
  qsizetype size_ = 0;  // characters in use
};

// text without leading and trailing blanks (spaces only: tabs and line ends stay).
QString trimBlanks(const QString& text);
QStringView trimmedBlanks(QStringView text);

}  // namespace statement_pieces
