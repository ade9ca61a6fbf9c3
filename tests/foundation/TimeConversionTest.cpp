// Time conversion between local time and UTC, the built-in daylight rule, SQL time literals.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/modQuarlex.h"
#include "platform/Locale.h"
#include "platform/QxError.h"
#include "platform/TimeZone.h"

namespace {

using testing_support::LocaleAndZone;

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, double ms = 0) {
  return DateTime::fromFields(y, mo, d, h, mi, s, ms);
}

std::string text(DateTime dt) {
  const DateTime::Fields f = dt.fields();
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour,
                           f.minute, f.second, f.millisecond)
      .toStdString();
}

QxError raised(const std::function<void()>& call) { return testing_support::raisedError(call); }

// --- SQL time literals -------------------------------------------------------------------------

TEST(SQLTime, FixedFormWhateverTheLocale) {
  const struct {
    const char* name;
    DateTime value;
    bool with400;
    const char* expected;
  } cases[] = {
      {"example", at(2026, 12, 18, 7, 5, 9), false, "{ts '2026-12-18 07:05:09'}"},
      {"example with .400", at(2026, 12, 18, 7, 5, 9), true, "{ts '2026-12-18 07:05:09.400'}"},
      {"midnight", at(2026, 12, 18), false, "{ts '2026-12-18 00:00:00'}"},
      {"last second of the day", at(2026, 12, 18, 23, 59, 59), false, "{ts '2026-12-18 23:59:59'}"},
      {"fraction below a half second", at(2026, 12, 18, 7, 5, 9, 400), false, "{ts '2026-12-18 07:05:09'}"},
      {"fraction rounds into the next day", at(2026, 12, 31, 23, 59, 59, 600), false, "{ts '2027-01-01 00:00:00'}"},
      {"day zero", DateTime(0), false, "{ts '1899-12-30 00:00:00'}"},
  };
  for (const char* locale : {"en_US", "de_DE"}) {
    LocaleAndZone fixed(QString::fromLatin1(locale), "Europe/Berlin");
    for (const auto& c : cases)
      EXPECT_EQ(modQuarlex::SQLTime(c.value, c.with400), QString::fromLatin1(c.expected)) << locale << ": " << c.name;
  }
}

TEST(SQLTime, OutOfRangeRaisesOverflowWithTheDateInTheEntry) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  const DateTime beyond(2958466.5);  // 1 January 10000
  const QxError error = raised([&] { modQuarlex::SQLTime(beyond, false); });
  EXPECT_EQ(error.number(), 6);
  EXPECT_EQ(error.description(), QStringLiteral("modQuarlex::SQLTime(") +
                                     platform::locale::generalDateText(beyond) +
                                     QStringLiteral(") Overflow"));
  EXPECT_EQ(raised([] { modQuarlex::SQLTime(DateTime(std::nan("")), false); }).description(),
            QStringLiteral("modQuarlex::SQLTime() Overflow"));
}

TEST(SQLTimeIfPossible, DateTimesBecomeLiteralsOtherTextIsQuoted) {
  const struct {
    const char* locale;
    const char* text;
    bool with400;
    const char* expected;
  } cases[] = {
      {"de_DE", "18.12.2026 07:05:09", false, "{ts '2026-12-18 07:05:09'}"},
      {"de_DE", "18.12.2026 07:05:09", true, "{ts '2026-12-18 07:05:09.400'}"},
      {"de_DE", "18.12.2026", false, "{ts '2026-12-18 00:00:00'}"},
      {"de_DE", "10:00:00", false, "{ts '1899-12-30 10:00:00'}"},
      {"de_DE", "2026-12-18 07:05:09", false, "{ts '2026-12-18 07:05:09'}"},
      {"en_US", "12/18/2026 7:05:09 PM", false, "{ts '2026-12-18 19:05:09'}"},
      {"en_US", "10:00 AM", false, "{ts '1899-12-30 10:00:00'}"},
      {"en_US", "", false, "''"},
      {"en_US", "Tank 7", false, "'Tank 7'"},
      {"en_US", "O''Brien", true, "'O''Brien'"},
      {"de_DE", "12/18/2026 7:05:09 PM", false, "'12/18/2026 7:05:09 PM'"},
  };
  for (const auto& c : cases) {
    LocaleAndZone fixed(QString::fromLatin1(c.locale), "UTC");
    EXPECT_EQ(modQuarlex::SQLTimeIfPossible(QString::fromLatin1(c.text), c.with400),
              QString::fromLatin1(c.expected))
        << c.locale << ": " << c.text;
  }
}

// --- conversion through the system zone --------------------------------------------------------

struct ConversionCase {
  const char* name;
  DateTime in;
  DateTime expected;
};

void expectConversion(const char* zone, DateTime (*convert)(DateTime),
                      std::initializer_list<ConversionCase> cases) {
  LocaleAndZone fixed(QStringLiteral("en_US"), zone);
  for (const ConversionCase& c : cases)
    EXPECT_EQ(text(convert(c.in)), text(c.expected)) << zone << ": " << c.name;
}

TEST(TimeFromUTC, SystemConversionToWholeSeconds) {
  expectConversion("Europe/Berlin", &modQuarlex::TimeFromUTC, {
      {"winter", at(2026, 1, 15, 12), at(2026, 1, 15, 13)},
      {"summer", at(2026, 7, 1, 12), at(2026, 7, 1, 14)},
      {"0.7 s rounds to the next second", at(2026, 7, 1, 12, 0, 0, 700), at(2026, 7, 1, 14, 0, 1)},
      {"0.4 s rounds down", at(2026, 7, 1, 12, 0, 0, 400), at(2026, 7, 1, 14)},
      {"before 1601: unchanged", at(1500, 6, 1, 12, 0, 0, 700), at(1500, 6, 1, 12, 0, 0, 700)},
  });
  expectConversion("UTC", &modQuarlex::TimeFromUTC, {
      {"0.7 s rounds to the next second", at(2026, 7, 1, 12, 0, 0, 700), at(2026, 7, 1, 12, 0, 1)},
  });
}

TEST(TimeToUTC, SystemConversionToWholeSeconds) {
  expectConversion("Europe/Berlin", &modQuarlex::TimeToUTC, {
      {"winter", at(2026, 1, 15, 13), at(2026, 1, 15, 12)},
      {"summer", at(2026, 7, 1, 14), at(2026, 7, 1, 12)},
      {"0.7 s rounds to the next second", at(2026, 7, 1, 14, 0, 0, 700), at(2026, 7, 1, 12, 0, 1)},
      {"autumn overlap: first occurrence", at(2026, 10, 25, 2, 30), at(2026, 10, 25, 0, 30)},
      {"spring gap: offset before the change", at(2026, 3, 29, 2, 30), at(2026, 3, 29, 1, 30)},
  });
  expectConversion("UTC", &modQuarlex::TimeToUTC, {
      {"identity", at(2026, 7, 1, 14, 5, 9), at(2026, 7, 1, 14, 5, 9)},
  });
}

// --- the built-in rule -------------------------------------------------------------------------

// Marks the system conversion missing for the lifetime of the object.
class MissingConversion {
 public:
  MissingConversion() { platform::timezone::setConversionFunctionsMissing(true); }
  ~MissingConversion() { platform::timezone::setConversionFunctionsMissing(false); }
};

TEST(Fallback, SelectedWhenTheSystemConversionIsMissingAndKeepsFractions) {
  MissingConversion missing;
  expectConversion("Europe/Berlin", &modQuarlex::TimeFromUTC, {
      {"summer, 0.7 s kept", at(2026, 7, 1, 12, 0, 0, 700), at(2026, 7, 1, 14, 0, 0, 700)},
      {"winter", at(2026, 1, 15, 12), at(2026, 1, 15, 13)},
  });
  expectConversion("Europe/Berlin", &modQuarlex::TimeToUTC, {
      {"summer, 0.7 s kept", at(2026, 7, 1, 14, 0, 0, 700), at(2026, 7, 1, 12, 0, 0, 700)},
  });
}

// A zone whose tz database entry counts winter as daylight time, an hour below standard: the
// fallback gives its offsets in summer and winter, as the system conversion does.
TEST(Fallback, ZoneWithWinterCountedAsDaylightTime) {
  for (const bool missing : {false, true}) {
    platform::timezone::setConversionFunctionsMissing(missing);
    const char* road = missing ? "Europe/Dublin, fallback" : "Europe/Dublin, system";
    expectConversion("Europe/Dublin", &modQuarlex::TimeFromUTC, {
        {road, at(2026, 7, 15, 12), at(2026, 7, 15, 13)},
        {road, at(2026, 1, 15, 12), at(2026, 1, 15, 12)},
    });
    expectConversion("Europe/Dublin", &modQuarlex::TimeToUTC, {
        {road, at(2026, 7, 15, 13), at(2026, 7, 15, 12)},
        {road, at(2026, 1, 15, 12), at(2026, 1, 15, 12)},
    });
  }
  platform::timezone::setConversionFunctionsMissing(false);
}

TEST(Fallback, TimeFromUTC2000AtTheBounds) {
  expectConversion("Europe/Berlin", &modQuarlex::TimeFromUTC2000, {
      {"second before the start: standard", at(2026, 3, 29, 0, 59, 59), at(2026, 3, 29, 1, 59, 59)},
      {"start: daylight", at(2026, 3, 29, 1), at(2026, 3, 29, 3)},
      {"second before the end: daylight", at(2026, 10, 25, 0, 59, 59), at(2026, 10, 25, 2, 59, 59)},
      {"end: standard again", at(2026, 10, 25, 1), at(2026, 10, 25, 2)},
      {"2024 start is 31 March itself", at(2024, 3, 31, 1), at(2024, 3, 31, 3)},
      {"2024 day before the start", at(2024, 3, 30, 1), at(2024, 3, 30, 2)},
  });
}

TEST(Fallback, TimeToUTC2000AtTheBounds) {
  expectConversion("Europe/Berlin", &modQuarlex::TimeToUTC2000, {
      {"before the start", at(2026, 3, 29, 1, 59), at(2026, 3, 29, 0, 59)},
      {"start", at(2026, 3, 29, 3), at(2026, 3, 29, 1)},
      {"summer", at(2026, 7, 1, 14), at(2026, 7, 1, 12)},
      {"repeated hour reads as daylight time", at(2026, 10, 25, 2, 30), at(2026, 10, 25, 0, 30)},
      {"end bound later by the daylight bias", at(2026, 10, 25, 3), at(2026, 10, 25, 2)},
      {"winter", at(2026, 12, 1, 13), at(2026, 12, 1, 12)},
  });
}

TEST(Fallback, ZoneWithoutDaylightTimeAppliesOnlyTheBias) {
  expectConversion("UTC", &modQuarlex::TimeFromUTC2000, {
      {"summer", at(2026, 7, 1, 12), at(2026, 7, 1, 12)},
      {"start bound", at(2026, 3, 29, 1), at(2026, 3, 29, 1)},
  });
  expectConversion("Asia/Tokyo", &modQuarlex::TimeFromUTC2000, {
      {"summer", at(2026, 7, 1, 12), at(2026, 7, 1, 21)},
      {"winter", at(2026, 1, 1, 12), at(2026, 1, 1, 21)},
  });
  expectConversion("Asia/Tokyo", &modQuarlex::TimeToUTC2000, {
      {"summer", at(2026, 7, 1, 21), at(2026, 7, 1, 12)},
  });
}

TEST(Fallback, BoundsOfTheRule) {
  const struct {
    qint16 year;
    DateTime start, end;
  } cases[] = {
      {2026, at(2026, 3, 29, 1), at(2026, 10, 25, 1)},
      {2024, at(2024, 3, 31, 1), at(2024, 10, 27, 1)},
      {2027, at(2027, 3, 28, 1), at(2027, 10, 31, 1)},
      {1800, at(1800, 3, 30, 1), at(1800, 10, 26, 1)},  // before 1900: a negative day count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(modQuarlex::DTSStartDate(c.year)), text(c.start)) << c.year;
    EXPECT_EQ(text(modQuarlex::DTSEndDate(c.year)), text(c.end)) << c.year;
  }
}

TEST(Fallback, OneEntryCacheRecomputesAYearAskedForAgainAfterAnother) {
  modQuarlex::DTSStartDate(2026);
  const qint32 before = modQuarlex::detail::DTSStartDateComputations();
  modQuarlex::DTSStartDate(2026);
  EXPECT_EQ(modQuarlex::detail::DTSStartDateComputations(), before);  // from the cache
  modQuarlex::DTSStartDate(2027);
  modQuarlex::DTSStartDate(2026);
  EXPECT_EQ(modQuarlex::detail::DTSStartDateComputations(), before + 2);  // 2026 computed again

  modQuarlex::DTSEndDate(2026);
  const qint32 endBefore = modQuarlex::detail::DTSEndDateComputations();
  modQuarlex::DTSEndDate(2027);
  modQuarlex::DTSEndDate(2026);
  EXPECT_EQ(modQuarlex::detail::DTSEndDateComputations(), endBefore + 2);
}

// --- calendar records --------------------------------------------------------------------------

TEST(CalendarRecord, WholeSecondsBothWays) {
  platform::timezone::SystemTime st;
  st.wDayOfWeek = 3;
  st.wMilliseconds = 999;
  modQuarlex::DateToSystemTime(at(2026, 12, 31, 23, 59, 59, 500), st);
  EXPECT_EQ(st.wYear, 2027);
  EXPECT_EQ(st.wMonth, 1);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wHour, 0);
  EXPECT_EQ(st.wMinute, 0);
  EXPECT_EQ(st.wSecond, 0);
  EXPECT_EQ(st.wDayOfWeek, 3);  // left as it was
  EXPECT_EQ(st.wMilliseconds, 999);

  DateTime back;
  modQuarlex::SystemTimeToDate(st, back);
  EXPECT_EQ(text(back), text(at(2027, 1, 1)));  // milliseconds ignored

  const QxError error = raised([&] {
    platform::timezone::SystemTime zero;
    modQuarlex::SystemTimeToDate(zero, back);
  });
  EXPECT_EQ(error.number(), 5);
  EXPECT_TRUE(error.description().startsWith(QStringLiteral("modQuarlex::SystemTimeToDate() ")));
}

TEST(CalendarRecord, ErrorsCarryTheTrailOfTheConversion) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "Europe/Berlin");
  const QxError error = raised([] { modQuarlex::TimeToUTC(DateTime(1e7)); });
  EXPECT_EQ(error.number(), 6);
  EXPECT_EQ(error.description(),
            QStringLiteral("modQuarlex::TimeToUTC() modQuarlex::DateToSystemTime() Overflow"));
}

}  // namespace
