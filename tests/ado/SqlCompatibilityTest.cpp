#include <gtest/gtest.h>

#include "platform/QxError.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/SqlCompatibility.h"
#include "platform/ado/TimeStampText.h"

namespace {

struct RewriteCase {
  const char* name;
  const char* statement;
  const char* expected;
};

const RewriteCase kRewrites[] = {
    {"TopMovesToLimit", "SELECT TOP 100000 a, b FROM v WHERE x = 1 ORDER BY a",
     "SELECT a, b FROM v WHERE x = 1 ORDER BY a LIMIT 100000"},
    {"TopInParentheses", "SELECT TOP (5) * FROM v", "SELECT * FROM v LIMIT 5"},
    {"TopAfterDistinct", "select distinct top 3 a from v", "select distinct a from v LIMIT 3"},
    {"TopOfOuterSelectOverDerivedUnion",
     "SELECT TOP 100000 * FROM (SELECT a FROM x UNION ALL SELECT a FROM y) AS T  WHERE a > 1 "
     "ORDER BY a",
     "SELECT * FROM (SELECT a FROM x UNION ALL SELECT a FROM y) AS T  WHERE a > 1 ORDER BY a "
     "LIMIT 100000"},
    {"TopInSubqueryEndsAtItsParenthesis", "SELECT * FROM (SELECT TOP 2 a FROM x ORDER BY a) q",
     "SELECT * FROM (SELECT a FROM x ORDER BY a LIMIT 2) q"},
    {"TopBeforeSemicolon", "SELECT TOP 1 a FROM x; ", "SELECT a FROM x LIMIT 1; "},
    {"TopPercentLeftAlone", "SELECT TOP 5 PERCENT a FROM x", "SELECT TOP 5 PERCENT a FROM x"},
    {"TopWithoutNumberLeftAlone", "SELECT TOP FROM x", "SELECT TOP FROM x"},
    {"TimeStampEscape", "SELECT * FROM v WHERE t >= {ts '2024-01-02 03:04:05'}",
     "SELECT * FROM v WHERE t >= '2024-01-02 03:04:05.000'"},
    {"TimeStampEscapeWith400", "WHERE (t = {ts '2024-01-02 03:04:05'} OR t = {ts "
                               "'2024-01-02 03:04:05.400'})",
     "WHERE (t = '2024-01-02 03:04:05.000' OR t = '2024-01-02 03:04:05.400')"},
    {"TimeStampEscapeBlanksAndCase", "x = { TS  '2024-01-02 03:04:05.4' }",
     "x = '2024-01-02 03:04:05.400'"},
    {"BracketWithDoubledCloseBecomesBackQuoted", "SELECT v.[a]]b], [c\"d]]], [e`]]`] FROM v",
     "SELECT v.`a]b`, `c\"d]`, `e``]``` FROM v"},
    {"PlainBracketsStay", "SELECT AlarmAttribute_Area.[Value] AS [Plant Area] FROM v",
     "SELECT AlarmAttribute_Area.[Value] AS [Plant Area] FROM v"},
    {"LiteralsKeepTheirTokens",
     "SELECT 'SELECT TOP 5 {ts ''2024-01-01 00:00:00''} [a]]b]' FROM v",
     "SELECT 'SELECT TOP 5 {ts ''2024-01-01 00:00:00''} [a]]b]' FROM v"},
    {"QuotedNamesKeepTheirTokens", "SELECT \"TOP 5 {ts '1'}\" FROM v",
     "SELECT \"TOP 5 {ts '1'}\" FROM v"},
    {"BracketedNamesKeepTheirTokens", "SELECT [SELECT TOP 5 x], [{ts '1'}] FROM v",
     "SELECT [SELECT TOP 5 x], [{ts '1'}] FROM v"},
    {"CommentsKeepTheirTokens", "SELECT a -- it's {ts 'x'}\nFROM v /* TOP 5 ' */",
     "SELECT a -- it's {ts 'x'}\nFROM v /* TOP 5 ' */"},
    {"WordsContainingSelectLeftAlone", "SELECT xSELECT TOP_1 FROM v",
     "SELECT xSELECT TOP_1 FROM v"},
    {"OtherEscapesLeftAlone", "SELECT {fn UCASE(a)} FROM v", "SELECT {fn UCASE(a)} FROM v"},
    // A rewritten token that would touch a quoted token of its own kind stays apart from it, so
    // the two do not merge into one token with a doubled quote.
    {"EscapeAgainstLiteralsStaysApart", "WHERE t >= {ts '2024-01-02 03:04:05'}'x' OR 'y'{ts '2024-01-02 03:04:05'}",
     "WHERE t >= '2024-01-02 03:04:05.000' 'x' OR 'y' '2024-01-02 03:04:05.000'"},
    {"BackQuotedAgainstBackQuotedStaysApart", "SELECT [a]]b]`c` FROM v", "SELECT `a]b` `c` FROM v"},
};

// A name alone as an ORDER BY term that is the output name of exactly one select item of its
// level, written qualifier.name or with AS, becomes that item's position; everything else stays.
const RewriteCase kOrderByNames[] = {
    {"QualifiedAndAliasedItemsBind",
     "SELECT v.EventID, a.[Value] AS Area FROM v JOIN a ON v.EventID = a.EventID "
     "ORDER BY EventID DESC, Area",
     "SELECT v.EventID, a.[Value] AS Area FROM v JOIN a ON v.EventID = a.EventID "
     "ORDER BY 1 DESC, 2"},
    {"BracketedTermsAndItems",
     "SELECT v.[Alarm Class], x.[a]]b], y.c AS [d e] FROM v ORDER BY [Alarm Class], [A]]B] ASC, "
     "[d e]",
     "SELECT v.[Alarm Class], x.`a]b`, y.c AS [d e] FROM v ORDER BY 1, 2 ASC, 3"},
    {"LetterCaseIgnoredBeyondAscii",
     "SELECT v.\xc3\x84rger, v.Value FROM v ORDER BY \xc3\xa4RGER, VALUE",
     "SELECT v.\xc3\x84rger, v.Value FROM v ORDER BY 1, 2"},
    {"AliasReplacesTheColumnsName", "SELECT v.a AS x FROM v ORDER BY a, X",
     "SELECT v.a AS x FROM v ORDER BY a, 1"},
    {"AliasBindsCaseIgnoredBeyondAscii", "SELECT v.a AS \xc3\x84rger FROM v ORDER BY \xc3\xa4RGER",
     "SELECT v.a AS \xc3\x84rger FROM v ORDER BY 1"},
    {"BracketedReservedWordBinds", "SELECT v.[Order], a.[Value] AS [Group] FROM v, a "
                                   "ORDER BY [order] DESC, [GROUP]",
     "SELECT v.[Order], a.[Value] AS [Group] FROM v, a ORDER BY 1 DESC, 2"},
    {"WithTopMovedToLimit",
     "SELECT TOP 100000 v.Value, a.[Value] AS Area FROM v WHERE v.x = 1 ORDER BY Value",
     "SELECT v.Value, a.[Value] AS Area FROM v WHERE v.x = 1 ORDER BY 1 LIMIT 100000"},
    {"QualifierOfSeveralParts", "SELECT db.dbo.v.a FROM db.dbo.v ORDER BY a",
     "SELECT db.dbo.v.a FROM db.dbo.v ORDER BY 1"},
    {"DistinctIsNoItem", "select distinct v.a, v.b from v order by b",
     "select distinct v.a, v.b from v order by 2"},
    {"ExpressionsCountAsItems", "SELECT COUNT(*), 'x', v.a + 1, v.a FROM v GROUP BY v.a ORDER BY a",
     "SELECT COUNT(*), 'x', v.a + 1, v.a FROM v GROUP BY v.a ORDER BY 4"},
    {"KeptApartFromWordsAroundIt", "SELECT v.a FROM v ORDER BY/**/[a]DESC",
     "SELECT v.a FROM v ORDER BY/**/1 DESC"},
    {"NestedSelectsBindAtTheirOwnLevel",
     "SELECT v.a AS b FROM (SELECT TOP 5 w.b, w.a FROM w ORDER BY a) v ORDER BY b",
     "SELECT v.a AS b FROM (SELECT w.b, w.a FROM w ORDER BY 2 LIMIT 5) v ORDER BY 1"},
    {"SubqueryItemKeepsItsNamesToItself",
     "SELECT (SELECT MAX(x.a) AS a FROM x) AS m, v.a FROM v ORDER BY a, m",
     "SELECT (SELECT MAX(x.a) AS a FROM x) AS m, v.a FROM v ORDER BY 2, 1"},
    {"CompoundTakesTheFirstQuerysNames",
     "SELECT a.x FROM a UNION ALL SELECT b.y FROM b ORDER BY x, y",
     "SELECT a.x FROM a UNION ALL SELECT b.y FROM b ORDER BY 1, y"},
    {"EachStatementHasItsOwnList", "SELECT a.x FROM a ORDER BY x; SELECT b.y, b.x FROM b ORDER BY x",
     "SELECT a.x FROM a ORDER BY 1; SELECT b.y, b.x FROM b ORDER BY 2"},
    {"NameOfTwoItemsLeftAlone", "SELECT v.EventID, a.EventID FROM v, a ORDER BY EventID",
     "SELECT v.EventID, a.EventID FROM v, a ORDER BY EventID"},
    {"AliasAndQualifiedOfOneNameLeftAlone", "SELECT v.a AS b, w.b FROM v, w ORDER BY b",
     "SELECT v.a AS b, w.b FROM v, w ORDER BY b"},
    {"AssignedAliasCountsAsAName", "SELECT n = v.a, w.n FROM v, w ORDER BY n",
     "SELECT n = v.a, w.n FROM v, w ORDER BY n"},
    {"BareItemLeftAlone", "SELECT EventID FROM v ORDER BY EventID",
     "SELECT EventID FROM v ORDER BY EventID"},
    {"NameOfNoItemLeftAlone", "SELECT v.a FROM v ORDER BY b", "SELECT v.a FROM v ORDER BY b"},
    {"TermsMoreThanANameLeftAlone",
     "SELECT v.a FROM v ORDER BY a + 1, a COLLATE Latin1_General_CS_AS, v.a, a(1), -a",
     "SELECT v.a FROM v ORDER BY a + 1, a COLLATE Latin1_General_CS_AS, v.a, a(1), -a"},
    {"StarLeavesTheLevelAlone", "SELECT *, v.a FROM v ORDER BY a; SELECT w.*, v.a FROM v, w ORDER BY a",
     "SELECT *, v.a FROM v ORDER BY a; SELECT w.*, v.a FROM v, w ORDER BY a"},
    {"ItemWithUntoldNameLeavesTheLevelAlone", "SELECT v.a b, w.b FROM v, w ORDER BY b",
     "SELECT v.a b, w.b FROM v, w ORDER BY b"},
    {"WindowOrderLeftAlone", "SELECT v.a, ROW_NUMBER() OVER (ORDER BY a) AS n FROM v",
     "SELECT v.a, ROW_NUMBER() OVER (ORDER BY a) AS n FROM v"},
    {"PositionsLiteralsAndQuotedNamesLeftAlone", "SELECT v.a FROM v ORDER BY 1, 'a', \"a\"",
     "SELECT v.a FROM v ORDER BY 1, 'a', \"a\""},
    {"CommentsLeftAlone", "SELECT v.a FROM v ORDER BY a -- , a\n",
     "SELECT v.a FROM v ORDER BY 1 -- , a\n"},
    {"GroupByLeftAlone", "SELECT v.a FROM v GROUP BY a", "SELECT v.a FROM v GROUP BY a"},
};

class SqlRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(SqlRewrite, GivesSqliteDialect) {
  EXPECT_EQ(ado::toSqliteDialect(QString::fromUtf8(GetParam().statement)).toStdString(),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlRewrite, testing::ValuesIn(kRewrites),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(OrderByNames, SqlRewrite, testing::ValuesIn(kOrderByNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlRewrite, MalformedTimeStampEscapeRaisesClearError) {
  for (const char* statement : {"WHERE t = {ts '2024-02-30 00:00:00'}", "WHERE t = {ts 'soon'}",
                                "WHERE t = {ts '2024-01-01 00:00:00'"}) {
    try {
      ado::toSqliteDialect(QString::fromUtf8(statement));
      ADD_FAILURE() << "no error for " << statement;
    } catch (const QxError& e) {
      EXPECT_EQ(e.number(), ado::errors::ProviderError);
      EXPECT_TRUE(e.description().startsWith("Invalid ODBC time-stamp escape")) << statement;
    }
  }
}

struct StampCase {
  const char* text;
  bool valid;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, nanosecond = 0;
};

const StampCase kStamps[] = {
    {"2024-03-05 06:07:08.123", true, 2024, 3, 5, 6, 7, 8, 123000000},
    {"2024-03-05T06:07:08.4", true, 2024, 3, 5, 6, 7, 8, 400000000},
    {"2024-03-05 06:07:08.123456789", true, 2024, 3, 5, 6, 7, 8, 123456789},
    {" 2024-03-05 06:07 ", true, 2024, 3, 5, 6, 7, 0, 0},
    {"2024-02-29", true, 2024, 2, 29, 0, 0, 0, 0},
    {"06:07:08", true, 1899, 12, 30, 6, 7, 8, 0},
    {"2023-02-29 00:00:00", false},
    {"2024-03-05 24:00:00", false},
    {"2024-03-05 06:60:00", false},
    {"2024-3-5 06:07:08", false},
    {"2024-03-05 06:07:08.", false},
    {"2024-03-05 06:07:08x", false},
    {"", false},
    {"12.5", false},
};

TEST(TimeStampText, ParsesStoredFormAndRefusesOthers) {
  for (const StampCase& c : kStamps) {
    const auto parts = ado::parseTimeStamp(c.text);
    ASSERT_EQ(parts.has_value(), c.valid) << c.text;
    if (!parts) continue;
    EXPECT_EQ(parts->year, c.year) << c.text;
    EXPECT_EQ(parts->month, c.month) << c.text;
    EXPECT_EQ(parts->day, c.day) << c.text;
    EXPECT_EQ(parts->hour, c.hour) << c.text;
    EXPECT_EQ(parts->minute, c.minute) << c.text;
    EXPECT_EQ(parts->second, c.second) << c.text;
    EXPECT_EQ(parts->nanosecond, c.nanosecond) << c.text;
  }
}

TEST(TimeStampText, StoredFormCutsToMillisecondsAndConvertsToDays) {
  const auto parts = ado::parseTimeStamp("2024-03-05 23:59:59.9996");
  ASSERT_TRUE(parts);
  EXPECT_EQ(ado::storedTimeStampText(*parts).toStdString(), "2024-03-05 23:59:59.999");
  const auto noon = ado::parseTimeStamp("1899-12-31 12:00:00.000");
  EXPECT_DOUBLE_EQ(ado::toDateTime(*noon).value(), 1.5);
  EXPECT_DOUBLE_EQ(ado::toDateTime(*ado::parseTimeStamp("06:00")).value(), 0.25);
}

}  // namespace
