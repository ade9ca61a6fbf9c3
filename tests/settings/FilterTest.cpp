// Filter and FilterItem: adding with equality, copying, the XML form and its reading rules.
#include <gtest/gtest.h>

#include <QMetaEnum>

#include "common/TestSupport.h"
#include "settings/Filter.h"
#include "settings/SettingsFixtures.h"

using settings_test::documentOf;
using settings_test::errorOf;

namespace {

struct Fields {
  QString columnName;
  qint32 condition;
  QString value;
  friend bool operator==(const Fields&, const Fields&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.columnName.toStdString() << "/" << f.condition << "/" << f.value.toStdString();
  }
};

std::vector<Fields> fieldsOf(const Filter& filter) {
  std::vector<Fields> all;
  for (const FilterItemPtr& item : filter)
    all.push_back({item->ColumnName, item->Condition, item->Value});
  return all;
}

}  // namespace

TEST(Filter, AddReturnsTheItemEqualInAllThreeFields) {
  Filter filter;
  const FilterItemPtr first = filter.Add("Tag", FilterCond_Equal, "x");
  EXPECT_EQ(filter.Add("Tag", FilterCond_Equal, "x"), first);
  EXPECT_EQ(filter.Count(), 1);
  filter.Add("Tag", FilterCond_Equal, "X");  // another case of letters is another value
  filter.Add("tag", FilterCond_Equal, "x");  // ... and another column name
  filter.Add("Tag", FilterCond_NotEqual, "x");
  EXPECT_EQ(filter.Count(), 4);
  EXPECT_EQ(filter.Item(1), first);
}

TEST(Filter, EqualItemsMergeWhateverChangedTheListOrTheItems) {
  Filter filter;
  const FilterItemPtr a = filter.Add("Tag", 0, "x");
  const FilterItemPtr b = filter.Add("Tag", 0, "X");
  const FilterItemPtr c = filter.Add("Node", 1, "y");
  EXPECT_EQ(filter.Add("Tag", 0, "x"), a);
  EXPECT_EQ(filter.Add("Tag", 0, "X"), b);
  EXPECT_EQ(fieldsOf(filter),
            (std::vector<Fields>{{"Tag", 0, "x"}, {"Tag", 0, "X"}, {"Node", 1, "y"}}));

  // A removed item is no longer found; an equal one is appended at the end.
  filter.Remove(1);
  const FilterItemPtr d = filter.Add("Tag", 0, "x");
  EXPECT_NE(d, a);
  EXPECT_EQ(filter.Item(3), d);
  a->setValue("y");  // changes of an item out of the filter do not reach it
  EXPECT_EQ(filter.Count(), 3);

  // An item whose fields are changed is found by its new fields, the first in list order.
  b->setValue("x");
  EXPECT_EQ(filter.Add("Tag", 0, "x"), b);
  const FilterItemPtr e = filter.Add("Tag", 0, "X");
  EXPECT_EQ(filter.Item(4), e);
  b->setValue("z");
  EXPECT_EQ(filter.Add("Tag", 0, "x"), d);
  // ... by name, through the item's own properties and through a host's handle.
  EXPECT_TRUE(c->setProperty("Condition", 5));
  EXPECT_EQ(filter.Add("Node", 5, "y"), c);
  QObject* handle = nullptr;
  QMetaObject::invokeMethod(&filter, "Item", Q_RETURN_ARG(QObject*, handle), Q_ARG(QVariant, 3));
  const settings_test::Held held(handle);
  EXPECT_TRUE(handle->setProperty("ColumnName", "Area"));
  EXPECT_EQ(filter.Add("Area", 0, "x"), d);
  EXPECT_EQ(fieldsOf(filter), (std::vector<Fields>{{"Tag", 0, "z"},
                                                   {"Node", 5, "y"},
                                                   {"Area", 0, "x"},
                                                   {"Tag", 0, "X"}}));

  // Copy merges equal items into new ones of its own, in order; Clear forgets every item.
  b->setValue("X");
  Filter copy;
  copy.Copy(filter);
  EXPECT_EQ(fieldsOf(copy),
            (std::vector<Fields>{{"Tag", 0, "X"}, {"Node", 5, "y"}, {"Area", 0, "x"}}));
  EXPECT_NE(copy.Add("Tag", 0, "X"), b);
  EXPECT_EQ(copy.Add("Tag", 0, "X"), copy.Item(1));
  filter.Clear();
  b->setValue("x");
  EXPECT_NE(filter.Add("Tag", 0, "x"), b);
  EXPECT_EQ(filter.Count(), 1);

  // An item kept after its filter is gone can still be changed.
  auto shortLived = std::make_unique<Filter>();
  const FilterItemPtr survivor = shortLived->Add("Tag", 0, "s");
  shortLived.reset();
  survivor->setValue("t");
  EXPECT_EQ(survivor->Value, "t");
}

TEST(Filter, PositionsAndTheirErrors) {
  testing_support::LibraryFolder library;
  Filter filter;
  filter.Add("Tag", 0, "a");
  filter.Add("Node", 1, "b");
  const struct {
    const char* name;
    std::function<void()> call;
    qint32 number;
  } cases[] = {
      {"Item(0)", [&] { filter.Item(0); }, 9},
      {"Item(3)", [&] { filter.Item(3); }, 9},
      {"Remove(3)", [&] { filter.Remove(3); }, 9},
      {"Remove of a text", [&] { filter.Remove("Tag"); }, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.call).number(), c.number) << c.name;
  EXPECT_TRUE(library.logText().contains("Error: Filter::Remove() ")) << "Remove logs";

  const FilterItemPtr first = filter.Item(1);
  filter.Remove(1);
  EXPECT_EQ(filter.Item(1)->ColumnName, "Node");
  filter.Clear();
  EXPECT_EQ(filter.Count(), 0);
  EXPECT_EQ(first->Value, "a");  // still valid
}

TEST(Filter, CopyJoinsEqualItemsAndMakesNewOnes) {
  Filter source;
  source.GetFromXML(
      documentOf("<W><FilterItem><ColumnName>Tag</ColumnName><Condition>0</Condition>"
                 "<Value>x</Value></FilterItem><FilterItem><ColumnName>Tag</ColumnName>"
                 "<Condition>0</Condition><Value>x</Value></FilterItem></W>")
          .documentElement());
  ASSERT_EQ(source.Count(), 2);  // reading does not test for equal items
  Filter copy;
  copy.Add("Old", 1, "");
  copy.Copy(source);
  EXPECT_EQ(fieldsOf(copy), (std::vector<Fields>{{"Tag", 0, "x"}}));
  EXPECT_NE(copy.Item(1), source.Item(1));
  source.Copy(source);
  EXPECT_EQ(source.Count(), 2);
}

TEST(Filter, XmlWritesElementsInOrderAndReadsThemBack) {
  Filter filter;
  filter.Add("Tag", FilterCond_Contain, "O'Brien & <Co>");
  filter.Add("-", -1, "");
  filter.Add("Node", 0, " ");  // a value of one blank means a blank, not nothing
  platform::xml::Document document = settings_test::wrapperDocument();
  filter.AppendXMLTo(document.documentElement());
  EXPECT_EQ(
      document.xml(),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><W><FilterItem><ColumnName>Tag</ColumnName>"
      "<Condition>10</Condition><Value>O'Brien &amp; &lt;Co></Value></FilterItem>"
      "<FilterItem><ColumnName>-</ColumnName><Condition>-1</Condition><Value/></FilterItem>"
      "<FilterItem><ColumnName>Node</ColumnName><Condition>0</Condition><Value> </Value>"
      "</FilterItem></W>");
  Filter read;
  read.GetFromXML(documentOf(document.xml()).documentElement());
  EXPECT_EQ(fieldsOf(read), fieldsOf(filter));
}

TEST(Filter, XmlReadingRules) {
  const struct {
    const char* name;
    const char* xml;
    qint32 error;
    std::vector<Fields> items;
  } cases[] = {
      {"any order, unknown skipped, later wins",
       "<W><FilterItem><Value>v</Value><Junk>1</Junk><Condition>3</Condition>"
       "<ColumnName>A</ColumnName><Condition> 11 </Condition></FilterItem><filteritem/></W>",
       0,
       {{"A", 11, "v"}}},
      {"missing fields keep their defaults", "<W><FilterItem/></W>", 0, {{"", 0, ""}}},
      {"a Condition that is no integer raises 13",
       "<W><FilterItem><ColumnName>A</ColumnName></FilterItem>"
       "<FilterItem><ColumnName>B</ColumnName><Condition>abc</Condition></FilterItem>"
       "<FilterItem><ColumnName>C</ColumnName></FilterItem></W>",
       13,
       {{"A", 0, ""}}},
      {"an empty Condition raises 13", "<W><FilterItem><Condition/></FilterItem></W>", 13, {}},
      {"a Condition beyond 32 bits raises 6",
       "<W><FilterItem><Condition>4294967296</Condition></FilterItem></W>",
       6,
       {}},
      {"a comment raises 13",
       "<W><FilterItem><ColumnName>A</ColumnName></FilterItem><!-- x --></W>",
       13,
       {{"A", 0, ""}}},
  };
  for (const auto& c : cases) {
    Filter read;
    read.Add("Previous", 0, "");
    const platform::xml::Document document = documentOf(QString::fromUtf8(c.xml));
    if (c.error == 0)
      read.GetFromXML(document.documentElement());
    else
      EXPECT_EQ(errorOf([&] { read.GetFromXML(document.documentElement()); }).number(), c.error)
          << c.name;
    EXPECT_EQ(fieldsOf(read), c.items) << c.name;
  }
}

TEST(Filter, MetaObjectReachesTheMembersByName) {
  Filter filter;
  QObject* item = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(
      &filter, "Add", Q_RETURN_ARG(QObject*, item), Q_ARG(QVariant, QStringLiteral("Tag")),
      Q_ARG(QVariant, FilterCond_BeginsWith), Q_ARG(QVariant, QStringLiteral("x"))));
  ASSERT_NE(item, nullptr);
  const settings_test::Held heldItem(item);
  EXPECT_EQ(item->property("ColumnName").toString(), "Tag");
  EXPECT_EQ(item->property("Condition").toInt(), 6);
  EXPECT_TRUE(item->setProperty("Value", "y"));
  EXPECT_EQ(filter.Item(1)->Value, "y");

  QObject* byPosition = nullptr;
  QMetaObject::invokeMethod(&filter, "Item", Q_RETURN_ARG(QObject*, byPosition),
                            Q_ARG(QVariant, 1));
  const settings_test::Held heldByPosition(byPosition);
  EXPECT_EQ(settings_test::itemOf(byPosition), filter.Item(1).data());

  const QMetaEnum conditions = Quarlex::staticMetaObject.enumerator(
      Quarlex::staticMetaObject.indexOfEnumerator("FilterCondition"));
  EXPECT_EQ(conditions.keyCount(), 12);
  EXPECT_EQ(conditions.keyToValue("FilterCond_DoesNotContain"), 11);
  const QMetaEnum directions = Quarlex::staticMetaObject.enumerator(
      Quarlex::staticMetaObject.indexOfEnumerator("SortOrderDir"));
  EXPECT_EQ(directions.keyToValue("SortOrderDir_Descending"), 1);
}
