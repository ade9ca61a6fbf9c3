// Archive time stamps as cell texts and local date-times, and durations as "Total Time" texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/TestSupport.h"
#include "database/CAlarmDatabase.h"
#include "platform/QxError.h"

namespace {

QVariant stamp(int h, int mi, int s, int ms, int day = 18) {
  return QVariant::fromValue(DateTime::fromFields(2026, 12, day, h, mi, s, ms));
}

class TimeStamps : public ::testing::Test {
 protected:
  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  CAlarmDatabase db;
};

TEST_F(TimeStamps, WithCompanionsFourHundredMarksUtc) {
  db.bHasMSColumns = true;
  struct Case {
    const char* name;
    QVariant stamp, milliseconds;
    QString expected;
  } cases[] = {
      {"utc stamp shown local with its companion", stamp(10, 15, 30, 400), 123,
       "12/18/2026 11:15:30 AM.123"},
      {"local stamp shown as stored", stamp(10, 15, 30, 0), 123, "12/18/2026 10:15:30 AM.123"},
      {"null companion shows whole seconds only", stamp(10, 15, 30, 400), QVariant(),
       "12/18/2026 11:15:30 AM"},
      {"midnight is the date alone", stamp(0, 0, 0, 0), 7, "12/18/2026.007"},
      {"null stamp", QVariant(), 5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(db.HistTimeStampToString(c.stamp, c.milliseconds), c.expected) << c.name;
}

TEST_F(TimeStamps, WithoutCompanionsEveryStampIsUtcWithItsFraction) {
  EXPECT_EQ(db.HistTimeStampToString(stamp(10, 15, 5, 700), 999), "12/18/2026 11:15:05 AM.700");
  EXPECT_EQ(db.HistTimeStampToString(stamp(10, 15, 5, 250), QVariant()),
            "12/18/2026 11:15:05 AM.250");
  // A fraction a hair below the next second is that second with ".000".
  const QVariant justBelow = QVariant::fromValue(
      DateTime(DateTime::fromFields(2026, 12, 18, 10, 15, 6).value() - 0.0004 / 86400000.0));
  EXPECT_EQ(db.HistTimeStampToString(justBelow, QVariant()), "12/18/2026 11:15:06 AM.000");
  const QVariant justAbove = QVariant::fromValue(
      DateTime(DateTime::fromFields(2026, 12, 18, 10, 15, 5).value() + 999.6 / 86400000.0));
  EXPECT_EQ(db.HistTimeStampToString(justAbove, QVariant()), "12/18/2026 11:15:06 AM.000");
  // 23:00 UTC is local midnight.
  EXPECT_EQ(db.HistTimeStampToString(stamp(23, 0, 0, 0, 17), QVariant()), "12/18/2026.000");
  // A text that reads as a date-time is a stamp too.
  EXPECT_EQ(db.HistTimeStampToString(QStringLiteral("12/18/2026 10:00:00 AM"), QVariant()),
            "12/18/2026 11:00:00 AM.000");
}

TEST_F(TimeStamps, StampThatIsNoDateTimeIsATypeMismatch) {
  try {
    db.HistTimeStampToString(QStringLiteral("pump"), QVariant());
    FAIL() << "no error";
  } catch (const QxError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::TypeMismatch);
    EXPECT_TRUE(error.description().startsWith("CAlarmDatabase::HistTimeStampToString() "));
  }
}

// Values beyond what the types hold raise the conversion's error on both roads of a stamp (its
// text and its date-time), never an undefined value: a companion beyond a 32-bit integer or NaN
// overflows, a text companion is a type mismatch, a stamp of NaN or beyond any calendar overflows.
TEST_F(TimeStamps, ValuesBeyondTheirTypesRaiseTheConversionsError) {
  const struct {
    const char* name;
    bool companions;
    QVariant stamp, milliseconds;
    qint32 error;
  } cases[] = {
      {"companion of the largest 64-bit integer", true, stamp(10, 15, 30, 0),
       QVariant(qint64(9223372036854775807)), ErrorNumber::Overflow},
      {"companion of the smallest 64-bit integer", true, stamp(10, 15, 30, 0),
       QVariant(std::numeric_limits<qint64>::min()), ErrorNumber::Overflow},
      {"companion 1e300", true, stamp(10, 15, 30, 0), QVariant(1e300), ErrorNumber::Overflow},
      {"companion NaN", true, stamp(10, 15, 30, 0), QVariant(std::nan("")), ErrorNumber::Overflow},
      {"companion text", true, stamp(10, 15, 30, 0), QVariant(QStringLiteral("many")),
       ErrorNumber::TypeMismatch},
      {"stamp NaN", false, QVariant::fromValue(DateTime(std::nan(""))), QVariant(),
       ErrorNumber::Overflow},
      {"stamp NaN with companions", true, QVariant::fromValue(DateTime(std::nan(""))),
       QVariant(5), ErrorNumber::Overflow},
      {"stamp beyond 2^63 days", false, QVariant::fromValue(DateTime(1e19)), QVariant(),
       ErrorNumber::Overflow},
      {"stamp before -2^63 days", true, QVariant::fromValue(DateTime(-1e19)), QVariant(5),
       ErrorNumber::Overflow},
      {"stamp of infinity", false,
       QVariant::fromValue(DateTime(std::numeric_limits<double>::infinity())), QVariant(),
       ErrorNumber::Overflow},
  };
  for (const auto& c : cases) {
    db.bHasMSColumns = c.companions;
    EXPECT_EQ(testing_support::raisedError([&] { db.HistTimeStampToString(c.stamp, c.milliseconds); })
                  .number(),
              c.error)
        << c.name;
    EXPECT_EQ(testing_support::raisedError([&] { db.HistTimeStampToDate(c.stamp, c.milliseconds); })
                  .number(),
              c.error)
        << c.name;
  }
  // Companions of a 32-bit column's range still convert.
  db.bHasMSColumns = true;
  EXPECT_EQ(db.HistTimeStampToString(stamp(10, 15, 30, 0), 1500), "12/18/2026 10:15:30 AM1.500");
}

TEST_F(TimeStamps, LocalDateTimesForTheDurationSums) {
  EXPECT_FALSE(db.HistTimeStampToDate(QVariant(), 3).isValid());
  const DateTime withoutCompanions = db.HistTimeStampToDate(stamp(10, 0, 0, 250), 999).value<DateTime>();
  EXPECT_NEAR(withoutCompanions.value(), DateTime::fromFields(2026, 12, 18, 11, 0, 0, 250).value(), 1e-9);
  db.bHasMSColumns = true;
  const DateTime utc = db.HistTimeStampToDate(stamp(10, 0, 0, 400), 123).value<DateTime>();
  EXPECT_NEAR(utc.value(), DateTime::fromFields(2026, 12, 18, 11, 0, 0, 123).value(), 1e-9);
  const DateTime local = db.HistTimeStampToDate(stamp(10, 0, 0, 0), QVariant()).value<DateTime>();
  EXPECT_NEAR(local.value(), DateTime::fromFields(2026, 12, 18, 10, 0, 0).value(), 1e-9);
}

TEST_F(TimeStamps, TimeSpanTexts) {
  const double second = 1.0 / 86400;
  struct Case {
    const char* name;
    double days;
    const char* expected;
  } cases[] = {
      {"zero", 0, "0:00:00:00.000"},
      {"days hours minutes seconds", 1 + (2 * 3600 + 3 * 60 + 4.5) * second, "1:02:03:04.500"},
      {"negative", -90.25 * second, "-0:00:01:30.250"},
      {"carry into the next day", (86399.9996) * second, "1:00:00:00.000"},
      {"floating point just below three seconds", 2.9999999999 * second, "0:00:00:03.000"},
      {"ten days", 10, "10:00:00:00.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(db.TimeSpanString(c.days), c.expected) << c.name;
}

TEST_F(TimeStamps, TimeSpanFollowsTheLocaleSeparators) {
  testing_support::LocaleAndZone german(QStringLiteral("de_DE"), "Europe/Berlin");
  EXPECT_EQ(db.TimeSpanString(4.5 / 86400), "0:00:00:04,500");
  EXPECT_EQ(db.HistTimeStampToString(stamp(10, 15, 5, 700), QVariant()), "18.12.2026 11:15:05,700");
}

TEST_F(TimeStamps, TimeSpanTooLargeOverflows) {
  try {
    db.TimeSpanString(3e9);
    FAIL() << "no error";
  } catch (const QxError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::Overflow);
  }
}

}  // namespace
