// Names in SQL: plain identifiers stand as they are, anything else is bracketed.
#include <gtest/gtest.h>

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
      {"Temp\xc3\xa9rature", "[Temp\xc3\xa9rature]"},  // letters beyond ASCII are bracketed
      {"a-b", "[a-b]"},
      {"", "[]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SqlName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}
