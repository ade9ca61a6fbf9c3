// The time-zone record and the two conversions of the system zone.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <functional>
#include <cstring>

#include "common/SystemZoneFile.h"
#include "common/TestSupport.h"
#include "platform/QxError.h"
#include "platform/TimeZone.h"

namespace {

namespace tz = platform::timezone;
using testing_support::LocaleAndZone;
using testing_support::SystemZoneFile;

tz::SystemTime record(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  tz::SystemTime t;
  t.wYear = quint16(y);
  t.wMonth = quint16(mo);
  t.wDay = quint16(d);
  t.wHour = quint16(h);
  t.wMinute = quint16(mi);
  t.wSecond = quint16(s);
  t.wMilliseconds = quint16(ms);
  return t;
}

std::string text(const tz::SystemTime& t) {
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d dow %d", t.wYear, t.wMonth, t.wDay,
                           t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek)
      .toStdString();
}

// A transition date in the "day of week in month" form: month, occurrence, hour.
struct Transition {
  int month, occurrence, hour;
};

void expectTransition(const tz::SystemTime& t, Transition expected, const char* what) {
  EXPECT_EQ(t.wYear, 0) << what;
  EXPECT_EQ(t.wMonth, expected.month) << what;
  EXPECT_EQ(t.wDayOfWeek, 0) << what;  // Sunday
  EXPECT_EQ(t.wDay, expected.occurrence) << what;
  EXPECT_EQ(t.wHour, expected.hour) << what;
}

TEST(GetTimeZoneInformation, BiasesAndTransitionsAsTheSystemGivesThem) {
  const struct {
    const char* zone;
    qint32 bias, daylightBias;
    bool daylight;
    Transition daylightDate, standardDate;
  } cases[] = {
      {"Europe/Berlin", -60, -60, true, {3, 5, 2}, {10, 5, 3}},
      {"America/New_York", 300, -60, true, {3, 2, 2}, {11, 1, 2}},
      {"Australia/Sydney", -600, -60, true, {10, 1, 2}, {4, 1, 3}},
      // The tz database counts Dublin's winter as daylight time an hour below standard.
      {"Europe/Dublin", 0, -60, true, {3, 5, 1}, {10, 5, 2}},
      {"UTC", 0, 0, false, {}, {}},
      {"Asia/Tokyo", -540, 0, false, {}, {}},  // had daylight time once, has none now
      {"Asia/Kolkata", -330, 0, false, {}, {}},
  };
  for (const auto& c : cases) {
    LocaleAndZone fixed(QStringLiteral("en_US"), c.zone);
    tz::TimeZoneInformation info;
    const quint32 id = tz::GetTimeZoneInformation(info);
    EXPECT_EQ(info.Bias, c.bias) << c.zone;
    EXPECT_EQ(info.StandardBias, 0) << c.zone;
    EXPECT_EQ(info.DaylightBias, c.daylightBias) << c.zone;
    if (!c.daylight) {
      EXPECT_EQ(id, tz::TIME_ZONE_ID_UNKNOWN) << c.zone;
      EXPECT_EQ(info.DaylightDate.wMonth, 0) << c.zone;
      EXPECT_EQ(info.StandardDate.wMonth, 0) << c.zone;
      continue;
    }
    // Daylight time in the system's sense: the offset now is above the standard offset (not the
    // tz database's flag, which Dublin sets in winter).
    const bool daylightNow =
        QTimeZone(c.zone).offsetFromUtc(QDateTime::currentDateTimeUtc()) != -60 * c.bias;
    EXPECT_EQ(id, daylightNow ? tz::TIME_ZONE_ID_DAYLIGHT : tz::TIME_ZONE_ID_STANDARD) << c.zone;
    expectTransition(info.DaylightDate, c.daylightDate, c.zone);
    expectTransition(info.StandardDate, c.standardDate, c.zone);
  }
}

TEST(GetTimeZoneInformation, FollowsTheTzVariableFromCallToCall) {
  tz::TimeZoneInformation info;
  {
    LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
    tz::GetTimeZoneInformation(info);
    EXPECT_EQ(info.Bias, 0);
  }
  {
    LocaleAndZone fixed(QStringLiteral("en_US"), "Europe/Berlin");
    tz::GetTimeZoneInformation(info);
    EXPECT_EQ(info.Bias, -60);
  }
  {
    LocaleAndZone fixed(QStringLiteral("en_US"), "America/New_York");
    tz::GetTimeZoneInformation(info);
    EXPECT_EQ(info.Bias, 300);
  }
}

TEST(GetTimeZoneInformation, SeesEveryWayTheEnvironmentChangesTz) {
  // The zone is looked up again only when the environment may have changed; each of these
  // changes must reach the next call.
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  tz::TimeZoneInformation info;
  auto bias = [&] {
    tz::GetTimeZoneInformation(info);
    return info.Bias;
  };
  EXPECT_EQ(bias(), 0);
  qputenv("TZ", "Europe/Berlin");  // the entry replaced
  EXPECT_EQ(bias(), -60);
  for (int i = 0; i < 40; ++i)  // the array grows and moves
    qputenv(QByteArray("QUARLEX_FILLER_") + QByteArray::number(i), "x");
  qputenv("TZ", "America/New_York");
  EXPECT_EQ(bias(), 300);
  qunsetenv("QUARLEX_FILLER_0");  // entries before TZ move
  EXPECT_EQ(bias(), 300);
  qunsetenv("TZ");  // no TZ: the system's own zone
  tz::GetTimeZoneInformation(info);
  static char entry[] = "TZ=UTC";
  putenv(entry);
  EXPECT_EQ(bias(), 0);
  std::memcpy(entry, "TZ=EST", 6);  // the text changed in place
  EXPECT_EQ(bias(), 300);
  qputenv("TZ", "UTC");
  for (int i = 0; i < 40; ++i) qunsetenv(QByteArray("QUARLEX_FILLER_") + QByteArray::number(i));

  // A conversion follows the record it is given, as the system's do; without one it follows the
  // zone in force now.
  qputenv("TZ", "Europe/Berlin");
  tz::GetTimeZoneInformation(info);
  qputenv("TZ", "UTC");
  tz::SystemTime local;
  ASSERT_TRUE(tz::SystemTimeToTzSpecificLocalTime(&info, record(2026, 12, 18, 10), local));
  EXPECT_EQ(text(local), text(record(2026, 12, 18, 11)));
  ASSERT_TRUE(tz::SystemTimeToTzSpecificLocalTime(nullptr, record(2026, 12, 18, 10), local));
  EXPECT_EQ(text(local), text(record(2026, 12, 18, 10)));
}

// The local hour of 12:00 UTC on 1 July 2026 by a conversion without a record (the zone in force
// now), and by TimeFromUTC's road: the record first, then the conversion for it.
int julyNoonHour() {
  tz::SystemTime local;
  EXPECT_TRUE(tz::SystemTimeToTzSpecificLocalTime(nullptr, record(2026, 7, 1, 12), local));
  tz::TimeZoneInformation info;
  tz::GetTimeZoneInformation(info);
  tz::SystemTime viaRecord;
  EXPECT_TRUE(tz::SystemTimeToTzSpecificLocalTime(&info, record(2026, 7, 1, 12), viaRecord));
  EXPECT_EQ(viaRecord.wHour, local.wHour) << "record and zone in force disagree";
  return local.wHour;
}

// With TZ unset, every change of the system's zone file reaches the very next call, of the record
// and of both conversions; TZ, once set, goes before the file, and the file is followed again
// when TZ is gone.
TEST(SystemZone, ChangeOfTheZoneFileTakesEffectAtTheNextCall) {
  SystemZoneFile system;
  const struct {
    const char* name;
    std::function<void()> change;
    qint32 bias;
    int julyHour, januaryHour;  // local hours of 12:00 UTC on 1 July and 15 January 2026
  } steps[] = {
      {"linked to Berlin", [&] { system.link("Europe/Berlin"); }, -60, 14, 13},
      {"link replaced: New York", [&] { system.link("America/New_York"); }, 300, 8, 7},
      {"copy of Tokyo's file", [&] { system.copy("Asia/Tokyo"); }, -540, 21, 21},
      {"copy rewritten in place: Dublin", [&] { system.copy("Europe/Dublin"); }, 0, 13, 12},
      {"file gone: UTC", [&] { system.remove(); }, 0, 12, 12},
      {"TZ set goes first", [&] { system.link("Asia/Tokyo"); qputenv("TZ", "Europe/Berlin"); }, -60, 14, 13},
      {"TZ gone: the file again", [&] { qunsetenv("TZ"); }, -540, 21, 21},
      {"linked back to Berlin", [&] { system.link("Europe/Berlin"); }, -60, 14, 13},
  };
  for (const auto& step : steps) {
    // A call right before the change holds the zone it replaces.
    tz::SystemTime before;
    ASSERT_TRUE(tz::SystemTimeToTzSpecificLocalTime(nullptr, record(2026, 7, 1, 12), before));
    step.change();
    tz::TimeZoneInformation info;
    tz::GetTimeZoneInformation(info);
    EXPECT_EQ(info.Bias, step.bias) << step.name;
    tz::SystemTime local, utc;
    ASSERT_TRUE(tz::SystemTimeToTzSpecificLocalTime(&info, record(2026, 7, 1, 12), local));
    EXPECT_EQ(local.wHour, step.julyHour) << step.name;
    ASSERT_TRUE(tz::SystemTimeToTzSpecificLocalTime(&info, record(2026, 1, 15, 12), local));
    EXPECT_EQ(local.wHour, step.januaryHour) << step.name;
    ASSERT_TRUE(tz::TzSpecificLocalTimeToSystemTime(nullptr, record(2026, 7, 1, step.julyHour), utc));
    EXPECT_EQ(text(utc), text(record(2026, 7, 1, 12))) << step.name;
  }
  // Each conversion on its own, the record not read first, sees the change too.
  for (const auto& step : steps) {
    step.change();
    tz::SystemTime local;
    ASSERT_TRUE(tz::SystemTimeToTzSpecificLocalTime(nullptr, record(2026, 1, 15, 12), local));
    EXPECT_EQ(local.wHour, step.januaryHour) << step.name << " (no record)";
  }
}

// Inside a moment the zone stays as it was when the moment opened, whatever changes (the file,
// TZ) and however deep moments nest; the moment looks afresh when it opens, and the first call
// after it closes sees what changed meanwhile.
TEST(SystemZone, OneMomentHoldsTheZoneOfItsStart) {
  SystemZoneFile system;
  system.link("Europe/Berlin");
  ASSERT_EQ(julyNoonHour(), 14);
  {
    system.link("America/New_York");  // just before the moment: seen by it
    const tz::OneMoment moment;
    EXPECT_EQ(julyNoonHour(), 8);
    system.link("Asia/Tokyo");
    EXPECT_EQ(julyNoonHour(), 8) << "file changed inside the moment";
    qputenv("TZ", "Europe/Berlin");
    EXPECT_EQ(julyNoonHour(), 8) << "TZ set inside the moment";
    {
      const tz::OneMoment inner;
      EXPECT_EQ(julyNoonHour(), 8) << "inner moment";
      tz::SystemTime utc;
      ASSERT_TRUE(tz::TzSpecificLocalTimeToSystemTime(nullptr, record(2026, 7, 1, 8), utc));
      EXPECT_EQ(text(utc), text(record(2026, 7, 1, 12))) << "inner moment, to UTC";
    }
    EXPECT_EQ(julyNoonHour(), 8) << "inner moment closed, outer still open";
  }
  EXPECT_EQ(julyNoonHour(), 14) << "TZ, set during the moment, after it";
  qunsetenv("TZ");
  EXPECT_EQ(julyNoonHour(), 21) << "the file, changed during the moment, after it";
  {
    const tz::OneMoment moment;
    qputenv("TZ", "UTC");
    EXPECT_EQ(julyNoonHour(), 21);
  }
  EXPECT_EQ(julyNoonHour(), 12);
  qunsetenv("TZ");
}

struct ConversionCase {
  const char* name;
  tz::SystemTime in;
  tz::SystemTime expected;
};

void expectConversions(const char* zone, bool toLocal, std::initializer_list<ConversionCase> cases) {
  LocaleAndZone fixed(QStringLiteral("en_US"), zone);
  for (const ConversionCase& c : cases) {
    tz::SystemTime out = record(1, 1, 1);
    const bool ok = toLocal ? tz::SystemTimeToTzSpecificLocalTime(nullptr, c.in, out)
                            : tz::TzSpecificLocalTimeToSystemTime(nullptr, c.in, out);
    ASSERT_TRUE(ok) << zone << ": " << c.name;
    EXPECT_EQ(text(out), text(c.expected)) << zone << ": " << c.name;
  }
}

TEST(SystemTimeToTzSpecificLocalTime, BerlinAroundBothChanges) {
  expectConversions("Europe/Berlin", true, {
      {"winter", record(2026, 1, 15, 12), record(2026, 1, 15, 13)},
      {"summer", record(2026, 7, 1, 12), record(2026, 7, 1, 14)},
      {"second before spring change", record(2026, 3, 29, 0, 59, 59), record(2026, 3, 29, 1, 59, 59)},
      {"spring change", record(2026, 3, 29, 1), record(2026, 3, 29, 3)},
      {"second before autumn change", record(2026, 10, 25, 0, 59, 59), record(2026, 10, 25, 2, 59, 59)},
      {"autumn change", record(2026, 10, 25, 1), record(2026, 10, 25, 2)},
      {"milliseconds and weekday dropped", record(2026, 7, 1, 12, 0, 0, 700), record(2026, 7, 1, 14)},
      {"across the year", record(2026, 12, 31, 23, 30), record(2027, 1, 1, 0, 30)},
  });
}

TEST(TzSpecificLocalTimeToSystemTime, BerlinGapAndOverlap) {
  expectConversions("Europe/Berlin", false, {
      {"summer", record(2026, 7, 1, 14), record(2026, 7, 1, 12)},
      {"before the spring gap", record(2026, 3, 29, 1, 59, 59), record(2026, 3, 29, 0, 59, 59)},
      {"in the spring gap: offset before the change", record(2026, 3, 29, 2, 30), record(2026, 3, 29, 1, 30)},
      {"after the spring gap", record(2026, 3, 29, 3), record(2026, 3, 29, 1)},
      {"in the autumn overlap: first occurrence", record(2026, 10, 25, 2, 30), record(2026, 10, 25, 0, 30)},
      {"after the autumn overlap", record(2026, 10, 25, 3), record(2026, 10, 25, 2)},
      {"into the last year", record(2027, 1, 1, 0, 30), record(2026, 12, 31, 23, 30)},
  });
}

TEST(Conversions, UtcZoneIsTheIdentity) {
  expectConversions("UTC", true, {{"summer", record(2026, 7, 1, 12, 5, 9), record(2026, 7, 1, 12, 5, 9)}});
  expectConversions("UTC", false, {{"summer", record(2026, 7, 1, 12, 5, 9), record(2026, 7, 1, 12, 5, 9)}});
}

TEST(Conversions, RefuseRecordsTheSystemCannotConvert) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "Europe/Berlin");
  const struct {
    const char* name;
    tz::SystemTime in;
  } cases[] = {
      {"all zero", tz::SystemTime()},
      {"month 13", record(2026, 13, 1)},
      {"30 February", record(2026, 2, 30)},
      {"hour 24", record(2026, 1, 1, 24)},
      {"minute 60", record(2026, 1, 1, 0, 60)},
      {"year 1600", record(1600, 6, 1)},
  };
  for (const auto& c : cases) {
    const tz::SystemTime untouched = record(1999, 9, 9, 9, 9, 9);
    tz::SystemTime out = untouched;
    EXPECT_FALSE(tz::SystemTimeToTzSpecificLocalTime(nullptr, c.in, out)) << c.name;
    EXPECT_FALSE(tz::TzSpecificLocalTimeToSystemTime(nullptr, c.in, out)) << c.name;
    EXPECT_EQ(text(out), text(untouched)) << c.name;
  }
}

TEST(Conversions, RaiseFunctionNotFoundWhileMarkedMissing) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "Europe/Berlin");
  tz::setConversionFunctionsMissing(true);
  tz::SystemTime out;
  for (bool toLocal : {true, false}) {
    try {
      if (toLocal)
        tz::SystemTimeToTzSpecificLocalTime(nullptr, record(2026, 1, 1), out);
      else
        tz::TzSpecificLocalTimeToSystemTime(nullptr, record(2026, 1, 1), out);
      ADD_FAILURE() << "no error";
    } catch (const QxError& error) {
      EXPECT_EQ(error.number(), 453);
    }
  }
  tz::setConversionFunctionsMissing(false);
  EXPECT_TRUE(tz::SystemTimeToTzSpecificLocalTime(nullptr, record(2026, 1, 1), out));
  // The record is still there for the fallback rule.
  tz::TimeZoneInformation info;
  tz::setConversionFunctionsMissing(true);
  EXPECT_NE(tz::GetTimeZoneInformation(info), tz::TIME_ZONE_ID_UNKNOWN);
  EXPECT_EQ(info.Bias, -60);
  tz::setConversionFunctionsMissing(false);
}

}  // namespace
