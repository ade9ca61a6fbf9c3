// The general date format, the date-time parser and the number forms of the locale in force.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QTime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "common/TestSupport.h"
#include "platform/Locale.h"

namespace {

namespace loc = platform::locale;
using testing_support::LocaleAndZone;

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, double ms = 0) {
  return DateTime::fromFields(y, mo, d, h, mi, s, ms);
}

// --- writing -----------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  const char* locale;
  DateTime value;
  const char* expected;
};

TEST(GeneralDateText, WritesShortDateWithFourDigitYearAndLongTimeWithoutZone) {
  const TextCase cases[] = {
      {"morning en", "en_US", at(2026, 12, 18, 7, 5, 9), "12/18/2026 7:05:09 AM"},
      {"evening en", "en_US", at(2026, 12, 18, 22, 5, 9), "12/18/2026 10:05:09 PM"},
      {"noon en", "en_US", at(2026, 12, 18, 12, 0, 0), "12/18/2026 12:00:00 PM"},
      {"midnight en: date alone", "en_US", at(2026, 12, 18), "12/18/2026"},
      {"0.4 s past midnight is no midnight", "en_US", at(2026, 12, 18, 0, 0, 0, 400),
       "12/18/2026 12:00:00 AM"},
      {"0.7 s rounds to the next second", "en_US", at(2026, 12, 18, 7, 5, 9, 700),
       "12/18/2026 7:05:10 AM"},
      {"day zero", "en_US", DateTime(0), "12/30/1899"},
      {"time alone keeps its day", "en_US", DateTime(0.5), "12/30/1899 12:00:00 PM"},
      {"morning de", "de_DE", at(2026, 12, 18, 7, 5, 9), "18.12.2026 07:05:09"},
      {"evening de", "de_DE", at(2026, 1, 2, 22, 5, 9), "02.01.2026 22:05:09"},
      {"midnight de: date alone", "de_DE", at(2026, 12, 18), "18.12.2026"},
      {"year below 1000 padded", "de_DE", at(105, 3, 4, 1, 2, 3), "04.03.0105 01:02:03"},
      {"zone in brackets dropped", "es_ES", at(2026, 12, 18, 7, 5, 9), "18/12/2026 7:05:09"},
      {"zone in front dropped", "zh_CN", at(2026, 12, 18, 7, 5, 9), "2026/12/18 07:05:09"},
  };
  for (const TextCase& c : cases) {
    LocaleAndZone fixed(QString::fromLatin1(c.locale), "UTC");
    EXPECT_EQ(loc::generalDateText(c.value), QString::fromUtf8(c.expected)) << c.name;
  }
}

TEST(GeneralDateText, GivesTheCharactersQLocaleGivesInManyLocales) {
  // Hand formatting must agree with QLocale::toString for every locale, including those written
  // through QLocale itself (other digits).
  const char* locales[] = {"en_US", "de_DE", "en_GB", "fr_FR", "fr_CA", "ja_JP", "ko_KR",
                           "hu_HU", "zh_CN", "fi_FI", "es_ES", "th_TH", "ar_SA", "nl_NL"};
  for (const char* name : locales) {
    LocaleAndZone fixed(QString::fromLatin1(name), "UTC");
    const QLocale locale = loc::current();
    for (int hour = 0; hour < 24; ++hour) {
      const QDate date(2026, 1 + hour % 12, 1 + hour);
      const QTime time(hour, hour * 2 % 60, 59 - hour);
      const QString expected = locale.toString(date, loc::generalDateFormat()) + u' ' +
                               locale.toString(time, loc::generalTimeFormat());
      EXPECT_EQ(loc::generalDateText(DateTime::fromDateAndTime(date, time)), expected)
          << name << " hour " << hour;
    }
  }
}

// A date-time no calendar holds (NaN, an infinity, beyond 2^63 days) is an overflow, never the
// text of undefined fields.
TEST(GeneralDateText, ValueBeyondAnyCalendarOverflows) {
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  for (const double days : {std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e19, -1e19, 9.3e18}) {
    EXPECT_EQ(testing_support::raisedError([&] { loc::generalDateText(DateTime(days)); }).number(),
              6)
        << days;
    EXPECT_EQ(testing_support::raisedError([&] { DateTime(days).date(); }).number(), 6) << days;
  }
  EXPECT_EQ(loc::generalDateText(DateTime(2958466.5)), "1/1/10000 12:00:00 PM");
}

TEST(GeneralDateText, DerivedFormats) {
  const struct {
    const char* locale;
    const char* date;
    const char* time;
  } cases[] = {
      {"en_US", "M/d/yyyy", "h:mm:ss AP"},
      {"de_DE", "dd.MM.yyyy", "HH:mm:ss"},
      {"es_ES", "d/M/yyyy", "H:mm:ss"},
      {"zh_CN", "yyyy/M/d", "HH:mm:ss"},
  };
  for (const auto& c : cases) {
    LocaleAndZone fixed(QString::fromLatin1(c.locale), "UTC");
    EXPECT_EQ(loc::generalDateFormat(), QString::fromLatin1(c.date)) << c.locale;
    EXPECT_EQ(loc::generalTimeFormat(), QString::fromLatin1(c.time)) << c.locale;
  }
}

// --- reading -----------------------------------------------------------------------------------

struct ParseCase {
  const char* name;
  const char* text;
  std::optional<DateTime> expected;
};

void expectParses(const char* locale, std::initializer_list<ParseCase> cases) {
  LocaleAndZone fixed(QString::fromLatin1(locale), "UTC");
  for (const ParseCase& c : cases) {
    const std::optional<DateTime> got = loc::parseDateTime(QString::fromUtf8(c.text));
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << locale << ": " << c.name;
    if (got) {
      EXPECT_DOUBLE_EQ(got->value(), c.expected->value()) << locale << ": " << c.name;
    }
  }
}

TEST(ParseDateTime, GermanForms) {
  expectParses("de_DE", {
      {"general form", "18.12.2026 10:00:00", at(2026, 12, 18, 10)},
      {"date alone is midnight", "18.12.2026", at(2026, 12, 18)},
      {"time alone on day zero", "10:05:09", at(1899, 12, 30, 10, 5, 9)},
      {"without seconds", "18.12.2026 10:05", at(2026, 12, 18, 10, 5)},
      {"without leading zeros", "1.2.2026 9:5:7", at(2026, 2, 1, 9, 5, 7)},
      {"two-digit year 26", "18.12.26 10:00", at(2026, 12, 18, 10)},
      {"two-digit year 29", "1.1.29", at(2029, 1, 1)},
      {"two-digit year 30", "1.1.30", at(1930, 1, 1)},
      {"ISO with blank", "2026-12-18 10:00:00", at(2026, 12, 18, 10)},
      {"ISO with T", "2026-12-18T10:00:00", at(2026, 12, 18, 10)},
      {"ISO date alone", "2026-12-18", at(2026, 12, 18)},
      {"blanks around", "  18.12.2026   10:00:00 ", at(2026, 12, 18, 10)},
      {"fraction of a second", "18.12.2026 10:00:00,250", std::nullopt},
      {"AM/PM not in the locale", "18.12.2026 10:00 PM", std::nullopt},
      {"empty", "", std::nullopt},
      {"blanks only", "   ", std::nullopt},
      {"words", "gestern", std::nullopt},
      {"no such day", "31.02.2026", std::nullopt},
      {"no such hour", "18.12.2026 24:00:00", std::nullopt},
      {"trailing text", "18.12.2026 10:00:00 x", std::nullopt},
      {"number", "46000", std::nullopt},
  });
}

TEST(ParseDateTime, AmericanForms) {
  expectParses("en_US", {
      {"general form", "12/18/2026 10:05:09 PM", at(2026, 12, 18, 22, 5, 9)},
      {"lower-case pm", "12/18/2026 10:05 pm", at(2026, 12, 18, 22, 5)},
      {"12 AM is midnight", "12/18/2026 12:00:00 AM", at(2026, 12, 18)},
      {"24-hour clock", "12/18/2026 22:05", at(2026, 12, 18, 22, 5)},
      {"time alone", "7:05 AM", at(1899, 12, 30, 7, 5)},
      {"two-digit year", "12/18/26", at(2026, 12, 18)},
      {"ISO", "2026-12-18T22:05:09", at(2026, 12, 18, 22, 5, 9)},
      {"day and month swapped", "18/12/2026", std::nullopt},
      {"fraction of a second", "12/18/2026 10:05:09.250 PM", std::nullopt},
  });
}

TEST(ParseDateTime, ReadsBackWhatIsWritten) {
  const DateTime values[] = {at(2026, 12, 18, 7, 5, 9), at(2026, 12, 18), at(1999, 1, 1, 23, 59, 59),
                             at(2026, 6, 30, 12, 0, 0), at(1950, 2, 28, 0, 0, 1)};
  const char* locales[] = {"en_US", "de_DE", "en_GB", "fr_CA", "ko_KR", "hu_HU", "zh_CN",
                           "es_ES", "ja_JP", "ar_SA", "fi_FI"};
  for (const char* name : locales) {
    LocaleAndZone fixed(QString::fromLatin1(name), "UTC");
    for (DateTime value : values) {
      const QString text = loc::generalDateText(value);
      const std::optional<DateTime> back = loc::parseDateTime(text);
      ASSERT_TRUE(back.has_value()) << name << ": " << text.toStdString();
      EXPECT_DOUBLE_EQ(back->value(), value.value()) << name << ": " << text.toStdString();
    }
  }
}

// --- the locale in force -----------------------------------------------------------------------

class EnvironmentLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_TIME", "LANG"}) saved_.append({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
    for (const char* v : {"LC_ALL", "LC_TIME", "LANG"}) qunsetenv(v);
    loc::resetCurrent();
  }
  void TearDown() override {
    for (const Saved& s : saved_) {
      if (s.set)
        qputenv(s.name, s.value);
      else
        qunsetenv(s.name);
    }
    loc::resetCurrent();
  }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  QList<Saved> saved_;
};

TEST_F(EnvironmentLocale, TakesLcAllThenLcTimeThenLang) {
  const struct {
    const char* name;
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, "en_US"},
      {"LANG", nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
      {"LC_TIME over LANG", nullptr, "fr_FR", "de_DE.UTF-8", "fr_FR"},
      {"LC_ALL over all", "de_DE@euro", "fr_FR", "en_GB", "de_DE"},
      {"empty LC_ALL skipped", "", "fr_FR.UTF-8", nullptr, "fr_FR"},
      {"C", "C", nullptr, nullptr, "en_US"},
      {"C.UTF-8", "C.UTF-8", nullptr, nullptr, "en_US"},
      {"POSIX", nullptr, nullptr, "POSIX", "en_US"},
  };
  for (const auto& c : cases) {
    for (auto [variable, value] : {std::pair{"LC_ALL", c.lcAll}, std::pair{"LC_TIME", c.lcTime},
                                   std::pair{"LANG", c.lang}}) {
      if (value)
        qputenv(variable, value);
      else
        qunsetenv(variable);
    }
    loc::resetCurrent();  // the environment is read at first use and after a reset
    EXPECT_EQ(loc::current().name(), QString::fromLatin1(c.expected)) << c.name;
  }
}

TEST_F(EnvironmentLocale, SetCurrentWinsUntilReset) {
  qputenv("LANG", "de_DE.UTF-8");
  EXPECT_EQ(loc::generalDateText(at(2026, 12, 18)), QStringLiteral("18.12.2026"));
  loc::setCurrent(QLocale(QStringLiteral("en_US")));
  EXPECT_EQ(loc::generalDateText(at(2026, 12, 18)), QStringLiteral("12/18/2026"));
  EXPECT_EQ(loc::decimalSeparator(), QStringLiteral("."));
  loc::resetCurrent();
  EXPECT_EQ(loc::generalDateText(at(2026, 12, 18)), QStringLiteral("18.12.2026"));
  EXPECT_EQ(loc::decimalSeparator(), QStringLiteral(","));
}

TEST(Separators, ComeFromTheLocale) {
  const struct {
    const char* locale;
    const char* decimal;
    const char* time;
  } cases[] = {{"en_US", ".", ":"}, {"de_DE", ",", ":"}, {"fi_FI", ",", "."}};
  for (const auto& c : cases) {
    LocaleAndZone fixed(QString::fromLatin1(c.locale), "UTC");
    EXPECT_EQ(loc::decimalSeparator(), QString::fromLatin1(c.decimal)) << c.locale;
    EXPECT_EQ(loc::timeSeparator(), QString::fromLatin1(c.time)) << c.locale;
  }
}

// --- numbers -----------------------------------------------------------------------------------

TEST(NumberText, FifteenDigitsNoTrailingZerosExponentOnlyWhenNeeded) {
  const struct {
    double value;
    const char* en;
    const char* de;
  } cases[] = {
      {67.85, "67.85", "67,85"},
      {20, "20", "20"},
      {-0.5, "-0.5", "-0,5"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {1e20, "1E+20", "1E+20"},
      {1.5e20, "1.5E+20", "1,5E+20"},
      {1e15, "1E+15", "1E+15"},
      {123456789012345, "123456789012345", "123456789012345"},
      {1234567.25, "1234567.25", "1234567,25"},
      {0.1 + 0.2, "0.3", "0,3"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3, "0.666666666666667", "0,666666666666667"},
      {0.000015, "0.000015", "0,000015"},
      {1.23456789012345e-5, "1.23456789012345E-05", "1,23456789012345E-05"},
      {1e-16, "1E-16", "1E-16"},
      {9999999999999999.0, "1E+16", "1E+16"},
  };
  for (const auto& c : cases) {
    {
      LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
      EXPECT_EQ(loc::numberText(c.value), QString::fromLatin1(c.en)) << c.en;
    }
    {
      LocaleAndZone fixed(QStringLiteral("de_DE"), "UTC");
      EXPECT_EQ(loc::numberText(c.value), QString::fromLatin1(c.de)) << c.de;
    }
  }
}

TEST(ParseNumber, TakesTheLocalesFormsWithBlanksAround) {
  const struct {
    const char* locale;
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"en_US", "67.85", 67.85},
      {"en_US", "  20 ", 20},
      {"en_US", "-0.5", -0.5},
      {"en_US", "+5", 5},
      {"en_US", "1E+20", 1e20},
      {"en_US", "1,234.5", 1234.5},
      {"en_US", "", std::nullopt},
      {"en_US", "abc", std::nullopt},
      {"en_US", "12abc", std::nullopt},
      {"en_US", "1.2.3", std::nullopt},
      {"en_US", "inf", std::nullopt},
      {"en_US", "nan", std::nullopt},
      {"en_US", "67,85", std::nullopt},
      {"de_DE", "67,85", 67.85},
      {"de_DE", "1.234,5", 1234.5},
      {"de_DE", "1E+20", 1e20},
      {"de_DE", "67.85", std::nullopt},
  };
  for (const auto& c : cases) {
    LocaleAndZone fixed(QString::fromLatin1(c.locale), "UTC");
    const std::optional<double> got = loc::parseNumber(QString::fromLatin1(c.text));
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.locale << " '" << c.text << "'";
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.expected) << c.locale << " '" << c.text << "'";
    }
  }
}

TEST(ParseNumber, ReadsBackNumberText) {
  const double values[] = {67.85, -0.5, 1e20, 1.23456789012345e-5, 123456789012345, 0.000015};
  for (const char* name : {"en_US", "de_DE", "fr_FR"}) {
    LocaleAndZone fixed(QString::fromLatin1(name), "UTC");
    for (double value : values) {
      const std::optional<double> back = loc::parseNumber(loc::numberText(value));
      ASSERT_TRUE(back.has_value()) << name << " " << value;
      EXPECT_NEAR(*back, value, std::fabs(value) * 1e-14) << name;
    }
  }
}

}  // namespace

namespace {

// Result lines write every time stamp and test every text cell for a date-time: 100000 rows must
// not wait on the locale.
TEST(LocalePerformance, WritingAndTestingAHundredThousandCellsIsCheap) {
  LocaleAndZone fixed(QStringLiteral("de_DE"), "UTC");
  QElapsedTimer clock;
  clock.start();
  qsizetype characters = 0;
  int dates = 0;
  for (int i = 0; i < 100000; ++i) {
    characters += loc::generalDateText(DateTime(46000.0 + i * 0.0137)).size();
    dates += loc::parseDateTime(i % 2 ? u"Tank 7 level high" : u"4711").has_value();
  }
  EXPECT_GT(characters, 0);
  EXPECT_EQ(dates, 0);
  EXPECT_LT(clock.elapsed(), 2000);
}

}  // namespace

TEST(NumberText, AgreesWithFifteenSignificantDigitsForManyValues) {
  // Values with few decimals take a short road, others the general one; both must give what
  // fifteen significant digits give (printf's %.15g where it writes no exponent).
  LocaleAndZone fixed(QStringLiteral("en_US"), "UTC");
  std::mt19937_64 random(7);
  std::uniform_int_distribution<qint64> mantissa(-99999999999, 99999999999);
  std::uniform_int_distribution<int> places(0, 10);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double value = i % 2 ? double(mantissa(random)) / std::pow(10.0, places(random))
                               : any(random);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15g", value);
    if (std::strchr(expected, 'e')) continue;
    ASSERT_EQ(loc::numberText(value), QString::fromLatin1(expected)) << expected;
  }
}
