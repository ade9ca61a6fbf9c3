// Columns and Column: keyed selection, its errors and log lines, copying and the XML form.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "settings/Columns.h"
#include "settings/SettingsFixtures.h"

using settings_test::documentOf;
using settings_test::errorOf;

namespace {

QStringList namesOf(const Columns& columns) {
  QStringList names;
  for (const ColumnPtr& column : columns) names << column->Name;
  return names;
}

class ColumnsTest : public ::testing::Test {
 protected:
  ColumnsTest() {
    for (const char* name : {"StartTime", "Node", "Tag"}) columns.Add(QString::fromUtf8(name));
  }
  testing_support::LibraryFolder library;  // the log goes here
  Columns columns;
};

}  // namespace

TEST_F(ColumnsTest, ItemFindsByPositionAndByKeyInAnyCase) {
  EXPECT_EQ(columns.Count(), 3);
  EXPECT_EQ(columns.Item(2)->Name, "Node");
  EXPECT_EQ(columns.Item("TAG"), columns.Item(3));
  EXPECT_EQ(namesOf(columns), QStringList({"StartTime", "Node", "Tag"}));
}

TEST_F(ColumnsTest, LookupErrors) {
  const struct {
    const char* name;
    std::function<void()> call;
    qint32 number;
    const char* entry;
  } cases[] = {
      {"Item(0)", [&] { columns.Item(0); }, 9, "Columns::Item[Get]() "},
      {"Item(Count + 1)", [&] { columns.Item(4); }, 9, "Columns::Item[Get]() "},
      {"Item of no key", [&] { columns.Item("Area"); }, 5, "Columns::Item[Get]() "},
      {"Remove(0)", [&] { columns.Remove(0); }, 9, "Columns::Remove() "},
      {"Remove of no key", [&] { columns.Remove("Area"); }, 5, "Columns::Remove() "},
      {"Add of a present name", [&] { columns.Add("tag"); }, 457, "Columns::Add() "},
  };
  for (const auto& c : cases) {
    const QxError error = errorOf(c.call);
    EXPECT_EQ(error.number(), c.number) << c.name;
    EXPECT_TRUE(error.description().startsWith(QString::fromUtf8(c.entry)))
        << c.name << ": " << error.description().toStdString();
    EXPECT_EQ(columns.Count(), 3) << c.name;
  }
}

TEST_F(ColumnsTest, AddOfAPresentNameWritesTheLogLine) {
  const QxError error = errorOf([&] { columns.Add("TAG"); });
  EXPECT_EQ(error.description(),
            "Columns::Add() " + QxError::standardDescription(ErrorNumber::KeyAlreadyPresent));
  const QString log = library.logText();
  EXPECT_TRUE(log.contains(": Error: Columns::Add() " +
                           QxError::standardDescription(ErrorNumber::KeyAlreadyPresent) + "\r\n"))
      << log.toStdString();
  // Item passes errors on without logging.
  errorOf([&] { columns.Item(9); });
  EXPECT_FALSE(library.logText().contains("Item[Get]"));
}

TEST_F(ColumnsTest, RemoveMovesTheRestUpAndHandedOutItemsStayValid) {
  const ColumnPtr first = columns.Item(1);
  columns.Remove(1);
  EXPECT_EQ(columns.Item(1)->Name, "Node");
  EXPECT_EQ(first->Name, "StartTime");
  columns.Remove("tag");
  EXPECT_EQ(namesOf(columns), QStringList({"Node"}));
  const ColumnPtr node = columns.Item(1);
  columns.Clear();
  EXPECT_EQ(columns.Count(), 0);
  EXPECT_EQ(node->Name, "Node");
  columns.Add("Tag");  // the key is free again after Remove and Clear
  EXPECT_EQ(columns.Count(), 1);
}

TEST_F(ColumnsTest, KeyIsFixedWhenAdded) {
  columns.Item("Tag")->Name = "Area";
  EXPECT_EQ(columns.Item("Tag")->Name, "Area");
  EXPECT_EQ(errorOf([&] { columns.Item("Area"); }).number(), ErrorNumber::InvalidArgument);
}

TEST_F(ColumnsTest, CopyMakesNewItemsInOrder) {
  Columns copy;
  copy.Add("Old");
  copy.Copy(columns);
  EXPECT_EQ(namesOf(copy), namesOf(columns));
  EXPECT_NE(copy.Item(1), columns.Item(1));
  copy.Item(1)->Name = "Changed";
  EXPECT_EQ(columns.Item(1)->Name, "StartTime");

  columns.Copy(columns);  // onto itself: nothing is lost
  EXPECT_EQ(namesOf(columns), QStringList({"StartTime", "Node", "Tag"}));
}

TEST_F(ColumnsTest, XmlWritesElementsAndReadsThemBack) {
  platform::xml::Document document = settings_test::wrapperDocument();
  Columns empty;
  empty.AppendXMLTo(document.documentElement());
  EXPECT_TRUE(document.documentElement().childNodes().isEmpty());

  columns.AppendXMLTo(document.documentElement());
  EXPECT_EQ(document.xml(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><W><Column><Name>StartTime</Name></Column>"
            "<Column><Name>Node</Name></Column><Column><Name>Tag</Name></Column></W>");
  Columns read;
  read.Add("Previous");
  read.GetFromXML(documentOf(document.xml()).documentElement());
  EXPECT_EQ(namesOf(read), namesOf(columns));
}

TEST_F(ColumnsTest, XmlReadingRules) {
  const struct {
    const char* name;
    const char* xml;
    qint32 error;  // 0: none
    QStringList names;
  } cases[] = {
      {"exact names only, others skipped",
       "<W><Column><Name>A</Name></Column><column><Name>B</Name></column><Other/></W>",
       0,
       {"A"}},
      {"a Column without Name is an empty name",
       "<W><Column><Other>x</Other></Column></W>",
       0,
       {""}},
      {"later Name wins, other children skipped",
       "<W><Column><Name>A</Name><X/><Name>B</Name></Column></W>",
       0,
       {"B"}},
      {"a comment raises 13, what was read stays",
       "<W><Column><Name>A</Name></Column><!-- c --><Column><Name>B</Name></Column></W>",
       13,
       {"A"}},
      {"a comment inside an item raises 13",
       "<W><Column><Name>A</Name></Column><Column><!-- c --><Name>B</Name></Column></W>",
       13,
       {"A"}},
      {"a name twice in any case raises 457",
       "<W><Column><Name>A</Name></Column><Column><Name>a</Name></Column>"
       "<Column><Name>C</Name></Column></W>",
       457,
       {"A"}},
      {"empty wrapper", "<W/>", 0, {}},
  };
  for (const auto& c : cases) {
    Columns read;
    read.Add("Previous");
    const platform::xml::Document document = documentOf(QString::fromUtf8(c.xml));
    if (c.error == 0) {
      read.GetFromXML(document.documentElement());
    } else {
      const QxError error = errorOf([&] { read.GetFromXML(document.documentElement()); });
      EXPECT_EQ(error.number(), c.error) << c.name;
      EXPECT_TRUE(error.description().startsWith("Columns::GetFromXML() ")) << c.name;
    }
    EXPECT_EQ(namesOf(read), c.names) << c.name;
  }
}

TEST_F(ColumnsTest, MetaObjectReachesTheMembersByName) {
  QObject* added = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(&columns, "Add", Q_RETURN_ARG(QObject*, added),
                                        Q_ARG(QVariant, QVariant(QStringLiteral("Area")))));
  ASSERT_NE(added, nullptr);
  const settings_test::Held heldAdded(added);
  EXPECT_EQ(added->property("Name").toString(), "Area");

  int count = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(&columns, "Count", Q_RETURN_ARG(int, count)));
  EXPECT_EQ(count, 4);

  QObject* byKey = nullptr;
  QObject* byPosition = nullptr;
  QMetaObject::invokeMethod(&columns, "Item", Q_RETURN_ARG(QObject*, byKey),
                            Q_ARG(QVariant, QVariant(QStringLiteral("AREA"))));
  QMetaObject::invokeMethod(&columns, "Item", Q_RETURN_ARG(QObject*, byPosition),
                            Q_ARG(QVariant, QVariant(4.0)));
  const settings_test::Held heldByKey(byKey), heldByPosition(byPosition);
  // Every call hands out its own handle of the one item.
  EXPECT_EQ(settings_test::itemOf(byKey), settings_test::itemOf(added));
  EXPECT_EQ(settings_test::itemOf(byPosition), columns.Item(4).data());
  EXPECT_TRUE(byKey->setProperty("Name", "Zone"));
  EXPECT_EQ(columns.Item(4)->Name, "Zone");

  QVariantList items;
  QMetaObject::invokeMethod(&columns, "NewEnum", Q_RETURN_ARG(QVariantList, items));
  ASSERT_EQ(items.size(), 4);
  std::vector<settings_test::Held> heldItems;
  for (const QVariant& item : items) heldItems.emplace_back(item.value<QObject*>());
  EXPECT_EQ(settings_test::itemOf(heldItems[3].get()), columns.Item(4).data());

  QMetaObject::invokeMethod(&columns, "Remove", Q_ARG(QVariant, QVariant(1)));
  QMetaObject::invokeMethod(&columns, "Clear");
  EXPECT_EQ(columns.Count(), 0);
}
