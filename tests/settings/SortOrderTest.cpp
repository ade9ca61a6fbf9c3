// SortOrder and SortOrderItem: ordering terms, the client-side comparison and the XML form.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/DateTime.h"
#include "settings/SettingsFixtures.h"
#include "settings/SortOrder.h"

using settings_test::documentOf;
using settings_test::errorOf;

namespace {

std::vector<std::pair<QString, qint32>> termsOf(const SortOrder& sortOrder) {
  std::vector<std::pair<QString, qint32>> terms;
  for (const SortOrderItemPtr& item : sortOrder)
    terms.emplace_back(item->ColumnName, item->OrderDirection);
  return terms;
}

SortOrderItemPtr itemOf(const char* column, qint32 direction) {
  auto item = SortOrderItemPtr::create();
  item->ColumnName = QString::fromUtf8(column);
  item->OrderDirection = direction;
  return item;
}

}  // namespace

TEST(SortOrder, SortStringOfEachKindOfColumn) {
  const ColumnDetailsCollection details = settings_test::detailsOf({
      {"Tag", "", -1},
      {"StartTime", "StartTimeMS", -1},
      {"Area", "", 5},
      {"Plant Area", "", 7},
      {"Time Stamp", "Time StampMS", -1},
  });
  const struct {
    const char* name;
    const char* column;
    qint32 direction;
    const char* expected;
  } cases[] = {
      {"ascending", "Tag", 0, "Tag"},
      {"descending", "tag", 1, "Tag DESC"},
      {"direction -1 orders ascending", "Tag", -1, "Tag"},
      {"direction 2 orders ascending", "Tag", 2, "Tag"},
      {"companion, ascending", "StartTime", 0, "StartTime, StartTimeMS"},
      {"companion, descending twice", "StartTime", 1, "StartTime DESC, StartTimeMS DESC"},
      {"attribute by its alias", "Area", 1, "Area DESC"},
      {"attribute with a blank", "Plant Area", 0, "[Plant Area]"},
      {"bracketed companion", "Time Stamp", 1, "[Time Stamp] DESC, [Time StampMS] DESC"},
      {"no column", "", 0, ""},
      {"the no-column mark", "-", 1, ""},
      {"a column the view lacks", "Unknown", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(itemOf(c.column, c.direction)->SortString(details), QString::fromUtf8(c.expected))
        << c.name;
}

TEST(SortOrder, MatchOrdersTextsNumbersAndDurations) {
  testing_support::LocaleAndZone localeAndZone("en_US", "Europe/Berlin");
  const struct {
    const char* name;
    const char* column;
    qint32 direction;
    const char* a;
    const char* b;
    qint16 expected;
  } cases[] = {
      {"equal texts", "Tag", 0, "x", "x", 0},
      {"equal texts, no direction", "Tag", -1, "x", "x", 0},
      {"numbers: 9 before 10", "Count", 0, "9", "10", -1},
      {"numbers: 10 after 9", "Count", 0, "10", "9", 1},
      {"numbers descending: 10 before 9", "Count", 1, "10", "9", -1},
      {"numbers descending: 9 after 10", "Count", 1, "9", "10", 1},
      {"decimal numbers", "Value", 0, "2.5", "10", -1},
      {"negative numbers", "Value", 0, "-3", "2", -1},
      {"character codes: B before a", "Tag", 0, "B", "a", -1},
      {"character codes descending", "Tag", 1, "B", "a", 1},
      {"a number and a text compare as texts", "Tag", 0, "9", "Pump", -1},
      {"1 and 1.0 ascending", "Value", 0, "1", "1.0", 1},
      {"1 and 1.0 descending", "Value", 1, "1", "1.0", 1},
      {"nine days before ten days", "Total Time", 0, "9:00:00:00.000", "10:00:00:00.000", -1},
      {"ten days after nine days", "Total Time", 0, "10:00:00:00.000", "9:00:00:00.000", 1},
      {"durations descending", "Total Time", 1, "9:00:00:00.000", "10:00:00:00.000", 1},
      {"without padding the text decides", "Duration", 0, "9:00:00:00.000", "10:00:00:00.000", 1},
      {"direction -1", "Tag", -1, "a", "b", 0},
      {"direction 2", "Count", 2, "9", "10", 0},
  };
  for (const auto& c : cases) {
    const SortOrderItemPtr item = itemOf(c.column, c.direction);
    EXPECT_EQ(item->MatchText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
        << c.name;
    EXPECT_EQ(item->Match(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
        << c.name << " (variants)";
  }
}

TEST(SortOrder, MatchOfVariantsThatAreNoTexts) {
  const SortOrderItemPtr ascending = itemOf("Value", 0);
  EXPECT_EQ(ascending->Match(9, 10), -1);
  EXPECT_EQ(ascending->Match(10.0, 10), 0);
  EXPECT_EQ(ascending->Match(QVariant(9), QStringLiteral("10")), -1);
  EXPECT_EQ(ascending->Match(QVariant(), QStringLiteral("a")), -1);  // null as the empty text
  EXPECT_EQ(
      ascending->Match(QVariant::fromValue(DateTime(2.0)), QVariant::fromValue(DateTime(1.5))), 1);
}

TEST(SortOrder, AddAppendsAlwaysAndPositionsHaveTheirErrors) {
  testing_support::LibraryFolder library;
  SortOrder sortOrder;
  const SortOrderItemPtr first = sortOrder.Add("Tag", SortOrderDir_Ascending);
  EXPECT_NE(sortOrder.Add("Tag", SortOrderDir_Ascending), first);
  EXPECT_EQ(sortOrder.Count(), 2);
  EXPECT_EQ(errorOf([&] { sortOrder.Item(3); }).number(), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { sortOrder.Remove(0); }).number(), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { sortOrder.Remove("Tag"); }).number(), ErrorNumber::InvalidArgument);
  EXPECT_TRUE(library.logText().contains("Error: SortOrder::Remove() "));
  sortOrder.Remove(1);
  EXPECT_EQ(sortOrder.Count(), 1);
  EXPECT_EQ(first->ColumnName, "Tag");
}

TEST(SortOrder, XmlWritesAndReadsBackDuplicatesIncluded) {
  SortOrder sortOrder;
  sortOrder.Add("Tag", 0);
  sortOrder.Add("Tag", 1);
  sortOrder.Add("StartTime", -1);
  platform::xml::Document document = settings_test::wrapperDocument();
  sortOrder.AppendXMLTo(document.documentElement());
  EXPECT_EQ(document.xml(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><W>"
            "<SortOrderItem><ColumnName>Tag</ColumnName><OrderDirection>0</OrderDirection></"
            "SortOrderItem>"
            "<SortOrderItem><ColumnName>Tag</ColumnName><OrderDirection>1</OrderDirection></"
            "SortOrderItem>"
            "<SortOrderItem><ColumnName>StartTime</ColumnName><OrderDirection>-1</OrderDirection>"
            "</SortOrderItem></W>");
  SortOrder read;
  read.Add("Previous", 0);
  read.GetFromXML(documentOf(document.xml()).documentElement());
  EXPECT_EQ(termsOf(read), termsOf(sortOrder));

  SortOrder copy;
  copy.Copy(sortOrder);
  EXPECT_EQ(termsOf(copy), termsOf(sortOrder));
  EXPECT_NE(copy.Item(1), sortOrder.Item(1));
}

TEST(SortOrder, XmlReadingRules) {
  const struct {
    const char* name;
    const char* xml;
    qint32 error;
    std::vector<std::pair<QString, qint32>> terms;
  } cases[] = {
      {"any order, unknown skipped, later wins",
       "<W><SortOrderItem><OrderDirection>1</OrderDirection><X/><ColumnName>A</ColumnName>"
       "<ColumnName>B</ColumnName></SortOrderItem><SORTORDERITEM/></W>",
       0,
       {{"B", 1}}},
      {"a direction that is no integer raises 13",
       "<W><SortOrderItem><ColumnName>A</ColumnName></SortOrderItem>"
       "<SortOrderItem><OrderDirection>up</OrderDirection></SortOrderItem></W>",
       13,
       {{"A", 0}}},
      {"a comment raises 13", "<W><!-- x --><SortOrderItem/></W>", 13, {}},
  };
  for (const auto& c : cases) {
    SortOrder read;
    read.Add("Previous", 0);
    const platform::xml::Document document = documentOf(QString::fromUtf8(c.xml));
    if (c.error == 0)
      read.GetFromXML(document.documentElement());
    else
      EXPECT_EQ(errorOf([&] { read.GetFromXML(document.documentElement()); }).number(), c.error)
          << c.name;
    EXPECT_EQ(termsOf(read), c.terms) << c.name;
  }
}

TEST(SortOrder, MetaObjectReachesTheMembersByName) {
  SortOrder sortOrder;
  QObject* item = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(&sortOrder, "Add", Q_RETURN_ARG(QObject*, item),
                                        Q_ARG(QVariant, QStringLiteral("Tag")),
                                        Q_ARG(QVariant, QStringLiteral("1"))));
  ASSERT_NE(item, nullptr);
  const settings_test::Held heldItem(item);
  EXPECT_EQ(item->property("OrderDirection").toInt(), 1);
  EXPECT_EQ(item->property("ColumnName").toString(), "Tag");
  int count = 0;
  QMetaObject::invokeMethod(&sortOrder, "Count", Q_RETURN_ARG(int, count));
  EXPECT_EQ(count, 1);
}
