// Failure messages write Qt values as text, not as the bytes of the object (common/QtPrinting.h,
// which every test source is given).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>

namespace {

TEST(FailureText, QtValuesAreWrittenAsText) {
  struct Case {
    const char* name;
    std::string printed;
    std::string expected;
  };
  const Case cases[] = {
      {"QString", ::testing::PrintToString(QStringLiteral("q")), "\"q\""},
      {"QString, not ASCII", ::testing::PrintToString(QStringLiteral("Störung")), "\"Störung\""},
      {"QStringList", ::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
       "{a, b}"},
      {"QVariant of an int", ::testing::PrintToString(QVariant(5)), "QVariant(int, 5)"},
      {"QVariant of a text", ::testing::PrintToString(QVariant(QStringLiteral("q"))),
       "QVariant(QString, \"q\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.printed, c.expected) << c.name;
}

}  // namespace
