// FilterItem::FilterString: the SQL condition of each filter condition on plain, attribute and
// time columns.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "settings/FilterItem.h"
#include "settings/SettingsFixtures.h"

namespace {

const ColumnDetailsCollection& viewDetails() {
  static const ColumnDetailsCollection details = settings_test::detailsOf({
      {"Tag", "", -1},
      {"EndTime", "", -1},  // holds time stamps but has no companion: a plain column
      {"StartTime", "StartTimeMS", -1},
      {"Area", "", 5},
      {"Plant Area", "", 7},
      {"Alarm Tag", "", -1},
      {"a]b", "", -1},
  });
  return details;
}

QString filterString(const QString& column, qint32 condition, const QString& value) {
  FilterItem item;
  item.setColumnName(column);
  item.setCondition(condition);
  item.setValue(value);
  return item.FilterString(viewDetails());
}

struct Case {
  const char* name;
  const char* column;
  qint32 condition;
  const char* value;
  const char* expected;
};

void expectCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c)
    EXPECT_EQ(filterString(QString::fromUtf8(c->column), c->condition, QString::fromUtf8(c->value)),
              QString::fromUtf8(c->expected))
        << c->name;
}

class FilterStringTest : public ::testing::Test {
 protected:
  testing_support::LocaleAndZone localeAndZone{"en_US", "Europe/Berlin"};
};

}  // namespace

TEST_F(FilterStringTest, EveryConditionOnAPlainColumn) {
  const Case cases[] = {
      {"0 empty", "Tag", 0, "", "(Tag = '' OR Tag IS NULL)"},
      {"0 value", "Tag", 0, "x", "Tag = 'x'"},
      {"1 empty", "Tag", 1, "", "(NOT Tag = '' AND NOT Tag IS NULL)"},
      {"1 value", "Tag", 1, "x", "(NOT Tag = 'x' OR Tag IS NULL)"},
      {"2 empty", "Tag", 2, "", "Tag > ''"},
      {"2 value", "Tag", 2, "x", "Tag > 'x'"},
      {"3 empty", "Tag", 3, "", "Tag >= ''"},
      {"3 value", "Tag", 3, "x", "Tag >= 'x'"},
      {"4 empty", "Tag", 4, "", "Tag < ''"},
      {"4 value", "Tag", 4, "x", "Tag < 'x'"},
      {"5 empty", "Tag", 5, "", "Tag <= ''"},
      {"5 value", "Tag", 5, "x", "Tag <= 'x'"},
      {"6 empty", "Tag", 6, "", "Tag LIKE '%'"},
      {"6 value", "Tag", 6, "x", "Tag LIKE 'x%'"},
      {"7 empty", "Tag", 7, "", "(NOT Tag LIKE '%' OR Tag IS NULL)"},
      {"7 value", "Tag", 7, "x", "(NOT Tag LIKE 'x%' OR Tag IS NULL)"},
      {"8 empty", "Tag", 8, "", "Tag LIKE '%'"},
      {"8 value", "Tag", 8, "x", "Tag LIKE '%x'"},
      {"9 empty", "Tag", 9, "", "(NOT Tag LIKE '%' OR Tag IS NULL)"},
      {"9 value", "Tag", 9, "x", "(NOT Tag LIKE '%x' OR Tag IS NULL)"},
      {"10 empty", "Tag", 10, "", "Tag LIKE '%%'"},
      {"10 value", "Tag", 10, "x", "Tag LIKE '%x%'"},
      {"11 empty", "Tag", 11, "", "(NOT Tag LIKE '%%' OR Tag IS NULL)"},
      {"11 value", "Tag", 11, "x", "(NOT Tag LIKE '%x%' OR Tag IS NULL)"},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST_F(FilterStringTest, NamesValuesAndItemsWithoutACondition) {
  const Case cases[] = {
      {"lookup ignores case, the details' name is written", "tAG", 0, "x", "Tag = 'x'"},
      {"attribute column", "Area", 0, "North", "AlarmAttribute_Area.[Value] = 'North'"},
      {"attribute with a blank: alias bracketed as a whole", "Plant Area", 6, "N",
       "[AlarmAttribute_Plant Area].[Value] LIKE 'N%'"},
      {"view column with a blank", "Alarm Tag", 0, "x", "[Alarm Tag] = 'x'"},
      {"view column with a bracket", "a]b", 1, "x", "(NOT [a]]b] = 'x' OR [a]]b] IS NULL)"},
      {"apostrophe doubled", "Tag", 0, "O'Brien", "Tag = 'O''Brien'"},
      {"apostrophe in a pattern", "Tag", 9, "'x'", "(NOT Tag LIKE '%''x''' OR Tag IS NULL)"},
      {"percent stays a wildcard", "Tag", 10, "50%", "Tag LIKE '%50%%'"},
      {"time stamps without companion are compared as typed", "EndTime", 0,
       "12/18/2026 10:00:00 AM", "EndTime = '12/18/2026 10:00:00 AM'"},
      {"condition -1", "Tag", -1, "x", ""},
      {"condition 12", "Tag", 12, "x", ""},
      {"condition -1 on a time column", "StartTime", -1, "12/18/2026", ""},
      {"no column", "", 0, "x", ""},
      {"the no-column mark", "-", 0, "x", ""},
      {"a column the view lacks", "Unknown", 0, "x", ""},
  };
  expectCases(std::begin(cases), std::end(cases));
}

TEST_F(FilterStringTest, TimeColumnComparesLocalAndUtc) {
  // The value as the operator sees stamps: the general date text with milliseconds behind the
  // locale's decimal separator.
  const QString local = platform::locale::generalDateText(DateTime::fromFields(2026, 12, 18, 10));
  const QString utcText = platform::locale::generalDateText(DateTime::fromFields(2026, 12, 18, 9));
  const QString typed = local + platform::locale::decimalSeparator() + "250";
  const QString exact =
      "(StartTime = {ts '2026-12-18 10:00:00'} OR "
      "StartTime = {ts '2026-12-18 09:00:00.400'})";
  const struct {
    const char* name;
    qint32 condition;
    QString value;
    QString expected;
  } cases[] = {
      {"0 empty", 0, "", "StartTime IS NULL"},
      {"1 empty", 1, "", "NOT StartTime IS NULL"},
      {"2 empty", 2, "", "StartTime > ''"},
      {"7 empty", 7, "", "(NOT StartTime LIKE '%' OR StartTime IS NULL)"},
      {"0 with milliseconds cut", 0, typed, exact},
      {"0 without milliseconds", 0, local, exact},
      {"1 with milliseconds", 1, typed, "(NOT " + exact + " OR StartTime IS NULL)"},
      {"2 in UTC", 2, typed, "StartTime > {ts '2026-12-18 09:00:00'}"},
      {"3 in UTC", 3, local, "StartTime >= {ts '2026-12-18 09:00:00'}"},
      {"4 in UTC", 4, local, "StartTime < {ts '2026-12-18 09:00:00'}"},
      {"5 in summer time", 5,
       platform::locale::generalDateText(DateTime::fromFields(2026, 7, 1, 12)),
       "StartTime <= {ts '2026-07-01 10:00:00'}"},
      {"6 takes the UTC text", 6, typed, "StartTime LIKE '" + utcText + "%'"},
      {"11 takes the UTC text", 11, local,
       "(NOT StartTime LIKE '%" + utcText + "%' OR StartTime IS NULL)"},
      {"4 no date-time: quoted text", 4, "abc", "StartTime < 'abc'"},
      {"0 no date-time: quoted text twice", 0, "O'Brien",
       "(StartTime = 'O''Brien' OR StartTime = 'O''Brien')"},
      {"10 no date-time", 10, "ab", "StartTime LIKE '%ab%'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filterString("StartTime", c.condition, c.value), c.expected)
        << c.name << " (value " << c.value.toStdString() << ")";
}

TEST(FilterStringGerman, MillisecondsAreCutAtTheComma) {
  testing_support::LocaleAndZone localeAndZone("de_DE", "Europe/Berlin");
  ASSERT_EQ(platform::locale::decimalSeparator(), ",");
  const QString local = platform::locale::generalDateText(DateTime::fromFields(2026, 12, 18, 10));
  EXPECT_EQ(filterString("StartTime", 0, local + ",250"),
            "(StartTime = {ts '2026-12-18 10:00:00'} OR "
            "StartTime = {ts '2026-12-18 09:00:00.400'})");
  // A point is no decimal separator here: a date alone keeps its last part.
  EXPECT_EQ(filterString("StartTime", 4, "18.12.2026"), "StartTime < {ts '2026-12-17 23:00:00'}");
  EXPECT_EQ(filterString("Tag", 0, "1,5"), "Tag = '1,5'");
}
