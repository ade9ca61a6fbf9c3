// Names in SQL: plain identifiers stand as they are; anything else, reserved words included, is
// bracketed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "settings/SqlName.h"

TEST(SqlName, PlainNamesStandAndOthersAreBracketed) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"Tag", "Tag"},
      {"_x1", "_x1"},
      {"StartTimeMS", "StartTimeMS"},
      {"Alarm Tag", "[Alarm Tag]"},
      {"1st", "[1st]"},
      {"a]b", "[a]]b]"},
      {"]]", "[]]]]]"},
      {"[x]", "[[x]]]"},
      {"Total Time", "[Total Time]"},
      {"a-b", "[a-b]"},
      {"", "[]"},
      // Letters and digits beyond ASCII are letters and digits.
      {"Temp\xc3\xa9rature", "Temp\xc3\xa9rature"},
      {"Gr\xc3\xb6\xc3\x9f" "e", "Gr\xc3\xb6\xc3\x9f" "e"},
      {"\xce\xa4\xce\xb9\xce\xbc\xce\xae_2", "\xce\xa4\xce\xb9\xce\xbc\xce\xae_2"},
      {"x\xd9\xa3", "x\xd9\xa3"},                      // ARABIC-INDIC DIGIT THREE after a letter
      {"\xd9\xa3x", "[\xd9\xa3x]"},                    // ... but not first
      {"\xf0\x90\x90\x80" "1", "\xf0\x90\x90\x80" "1"},  // a letter beyond 16 bits
      {"\xf0\x9d\x9f\x8e" "x", "[\xf0\x9d\x9f\x8e" "x]"},  // a digit beyond 16 bits, first
      {"e\xcc\x81t\xc3\xa9", "[e\xcc\x81t\xc3\xa9]"},  // a combining accent is no letter
      {"\xc2\xb0" "C", "[\xc2\xb0" "C]"},              // nor a degree sign
      {"a\xc2\xa0" "b", "[a\xc2\xa0" "b]"},            // nor a no-break space
      // Reserved words of either database, in any letter case; words that merely contain one
      // stand bare.
      {"Order", "[Order]"},
      {"GROUP", "[GROUP]"},
      {"user", "[user]"},
      {"Key", "[Key]"},
      {"Limit", "[Limit]"},        // SQLite only
      {"Glob", "[Glob]"},          // SQLite only
      {"Top", "[Top]"},            // T-SQL only
      {"Percent", "[Percent]"},    // T-SQL only
      {"identity_insert", "[identity_insert]"},
      {"OrderNo", "OrderNo"},
      {"Users", "Users"},
      {"KeyValue", "KeyValue"},
      {"TimeStamp", "TimeStamp"},
      {"Value", "Value"},
      {"EndTime", "EndTime"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SqlName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(SqlName, EveryKeywordOfTheSqliteLibraryIsReserved) {
  const int count = sqlite3_keyword_count();
  ASSERT_GT(count, 100);
  for (int i = 0; i < count; ++i) {
    const char* name = nullptr;
    int length = 0;
    ASSERT_EQ(sqlite3_keyword_name(i, &name, &length), SQLITE_OK);
    const QString word = QString::fromLatin1(name, length);
    EXPECT_TRUE(IsSqlReservedWord(word)) << word.toStdString();
    EXPECT_TRUE(IsSqlReservedWord(word.toLower())) << word.toStdString();
    EXPECT_EQ(SqlName(word), u'[' + word + u']');
  }
}

TEST(SqlName, TsqlReservedWordsAreReserved) {
  for (const char* word : {"AUTHORIZATION", "BROWSE", "CONTAINSTABLE", "CURRENT_USER", "DBCC",
                           "ERRLVL", "FREETEXTTABLE", "HOLDLOCK", "LINENO", "OPENXML",
                           "RAISERROR", "ROWGUIDCOL", "SEMANTICSIMILARITYDETAILSTABLE",
                           "SESSION_USER", "TRY_CONVERT", "TSEQUAL", "WAITFOR", "WITHIN",
                           "WRITETEXT"})
    EXPECT_TRUE(IsSqlReservedWord(QString::fromLatin1(word))) << word;
  for (const char* word : {"", "ORDERS", "ORDE", "TIMESTAMP", "VALUE", "DATE", "TEXT", "NAME",
                           "ÖRDER", "SEMANTICSIMILARITYDETAILSTABLEX"})
    EXPECT_FALSE(IsSqlReservedWord(QString::fromUtf8(word))) << word;
}
