// Archive time stamps and durations as the operator reads them.
//
// With millisecond companion columns a stamp holds a whole second and its companion the
// milliseconds; a stamp whose own fraction is exactly 400 ms was written in UTC and is shown in
// local time, any other stamp is shown as stored. Without companions every stamp is UTC with its
// own fraction.
#include <cmath>

#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "platform/Locale.h"
#include "platform/QxError.h"

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
constexpr double kSecondsPerDay = 86400.0;

// The stamp as a date-time: a date-time value, or a text that reads as one. Raises 13 otherwise.
DateTime stampValue(const QVariant& vntTimeStamp) {
  if (vntTimeStamp.metaType() == QMetaType::fromType<DateTime>()) return vntTimeStamp.value<DateTime>();
  if (vntTimeStamp.metaType().id() == QMetaType::QString) {
    if (auto parsed = platform::locale::parseDateTime(vntTimeStamp.toString())) return *parsed;
  }
  raiseError(ErrorNumber::TypeMismatch);
}

// The stamp taken to the nearest whole second: the value its general date text shows. For a
// stamp on or after 30 December 1899 the day and the seconds are rounded arithmetically, which
// gives the same value as building it from the rounded calendar fields, at a fraction of the cost.
DateTime wholeSecond(DateTime stamp) {
  const double days = stamp.value();
  if (days >= 0) {
    const double day = std::floor(days);
    const double seconds = std::floor((days - day) * kSecondsPerDay + 0.5);
    return DateTime(day + seconds / kSecondsPerDay);
  }
  const DateTime::Fields f = stamp.wholeSecondFields();
  return DateTime::fromFields(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// Nearest integer, an exact half to the even neighbour.
double roundHalfEven(double value) { return std::nearbyint(value); }

// m milliseconds as m / 1000 with exactly three decimals, the locale's decimal separator and no
// digit before it (7 gives ".007"). A value just below zero, left by a carry, is written as zero.
void appendMillisecondText(QString& text, double milliseconds) {
  double rounded = roundHalfEven(milliseconds);
  if (rounded <= 0) rounded = 0;
  const qint64 whole = static_cast<qint64>(rounded);
  if (whole >= 1000) text += QString::number(whole / 1000);
  text += platform::locale::decimalSeparator();
  const int thousandths = static_cast<int>(whole % 1000);
  const char16_t digits[3] = {char16_t(u'0' + thousandths / 100),
                              char16_t(u'0' + thousandths / 10 % 10),
                              char16_t(u'0' + thousandths % 10)};
  text.append(reinterpret_cast<const QChar*>(digits), 3);
}

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

// A companion holds a 32-bit integer column's value; beyond that (or NaN) it is an overflow,
// as the conversion of such a value to the column's type is.
constexpr double kLargestMilliseconds = 2147483647.0;

double millisecondValue(const QVariant& vntMilliseconds) {
  double value;
  // Companion columns deliver integers; take them without the variant's general conversion.
  if (vntMilliseconds.metaType().id() == QMetaType::LongLong) {
    value = double(*static_cast<const qint64*>(vntMilliseconds.constData()));
  } else {
    bool ok = false;
    value = vntMilliseconds.toDouble(&ok);
    if (!ok) raiseError(ErrorNumber::TypeMismatch);
  }
  if (!(std::fabs(value) <= kLargestMilliseconds)) raiseError(ErrorNumber::Overflow);
  return value;
}

}  // namespace

QString CAlarmDatabase::HistTimeStampToString(const QVariant& vntTimeStamp,
                                              const QVariant& vntMilliseconds) {
  QString text;
  AppendHistTimeStamp(text, vntTimeStamp, vntMilliseconds);
  return text;
}

void CAlarmDatabase::AppendHistTimeStamp(QString& sLine, const QVariant& vntTimeStamp,
                                         const QVariant& vntMilliseconds) {
  trail::passOn(u"CAlarmDatabase::HistTimeStampToString", [&] {
    if (isNull(vntTimeStamp)) return;
    const DateTime stamp = stampValue(vntTimeStamp);
    DateTime d = wholeSecond(stamp);
    if (bHasMSColumns) {
      if (roundHalfEven((stamp.value() - d.value()) * kMillisecondsPerDay) == 400)
        d = modQuarlex::TimeFromUTC(d);
      const bool withMilliseconds = !isNull(vntMilliseconds);
      const double milliseconds = withMilliseconds ? millisecondValue(vntMilliseconds) : 0;
      platform::locale::appendGeneralDateText(sLine, d);
      if (withMilliseconds) appendMillisecondText(sLine, milliseconds);
      return;
    }
    // The stamp's own fraction, to the millisecond the cell shows: rounded first, so that a
    // hair below a whole second is that second with ".000", not the second before with "1.000".
    double m = roundHalfEven((stamp.value() - d.value()) * kMillisecondsPerDay);
    d = modQuarlex::TimeFromUTC(d);
    if (m < 0) {
      // The whole second lies after the stamp: show the second before with the rest of it.
      m += 1000;
      d = d.addDays(-1.0 / kSecondsPerDay);
    }
    platform::locale::appendGeneralDateText(sLine, d);
    appendMillisecondText(sLine, m);
  });
}

QVariant CAlarmDatabase::HistTimeStampToDate(const QVariant& vntTimeStamp,
                                             const QVariant& vntMilliseconds) {
  return trail::passOn(u"CAlarmDatabase::HistTimeStampToDate", [&]() -> QVariant {
    if (isNull(vntTimeStamp)) return QVariant();
    const DateTime stamp = stampValue(vntTimeStamp);
    const DateTime whole = wholeSecond(stamp);
    if (bHasMSColumns) {
      DateTime d = whole;
      if (roundHalfEven((stamp.value() - whole.value()) * kMillisecondsPerDay) == 400)
        d = modQuarlex::TimeFromUTC(d);
      if (!isNull(vntMilliseconds))
        d = d.addDays(millisecondValue(vntMilliseconds) / kMillisecondsPerDay);
      return QVariant::fromValue(d);
    }
    return QVariant::fromValue(
        modQuarlex::TimeFromUTC(whole).addDays(stamp.value() - whole.value()));
  });
}

QString CAlarmDatabase::TimeSpanString(double dblTimeSpan) {
  return trail::passOn(u"CAlarmDatabase::TimeSpanString", [&]() -> QString {
    const QString sep = platform::locale::timeSeparator();
    const bool negative = dblTimeSpan < 0;
    double rest = negative ? -dblTimeSpan : dblTimeSpan;
    if (rest >= 2147483648.0) raiseError(ErrorNumber::Overflow);
    qint32 days = static_cast<qint32>(rest);
    rest = (rest - days) * 24;
    int hours = static_cast<int>(rest);
    rest = (rest - hours) * 60;
    int minutes = static_cast<int>(rest);
    rest = (rest - minutes) * 60;
    int seconds = static_cast<int>(rest);
    double milliseconds = (rest - seconds) * 1000;
    // Carry a thousand milliseconds (or a sum that lost a hair to floating point) upwards.
    while (roundHalfEven(milliseconds) >= 1000) {
      if (++seconds > 59) {
        seconds = 0;
        if (++minutes > 59) {
          minutes = 0;
          if (++hours > 23) {
            hours = 0;
            if (days == 2147483647) raiseError(ErrorNumber::Overflow);
            ++days;
          }
        }
      }
      milliseconds -= 1000;
    }
    QString text = QString::number(days) + sep + QString::number(hours).rightJustified(2, u'0') +
                   sep + QString::number(minutes).rightJustified(2, u'0') + sep +
                   QString::number(seconds).rightJustified(2, u'0');
    appendMillisecondText(text, milliseconds);
    return negative ? u'-' + text : text;
  });
}
