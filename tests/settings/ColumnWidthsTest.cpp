// ColumnWidths and ColumnWidth: entries made on demand, the hidden index column, the XML form.
#include <gtest/gtest.h>

#include "settings/ColumnWidths.h"
#include "settings/SettingsFixtures.h"

using settings_test::documentOf;
using settings_test::errorOf;

namespace {

std::vector<std::pair<QString, qint16>> entriesOf(const ColumnWidths& widths) {
  std::vector<std::pair<QString, qint16>> entries;
  for (const ColumnWidthPtr& entry : widths)
    entries.emplace_back(entry->ColumnName(), entry->Width);
  return entries;
}

}  // namespace

TEST(ColumnWidths, ItemMakesEntriesAndKeepsTheIndexColumnHidden) {
  ColumnWidths widths;
  const ColumnWidthPtr tag = widths.Item("Tag");
  EXPECT_EQ(tag->Width, 1500);
  EXPECT_EQ(tag->ColumnName(), "Tag");
  tag->Width = 2200;
  EXPECT_EQ(widths.Item("TAG"), tag);
  EXPECT_EQ(widths.Item("tag")->Width, 2200);
  EXPECT_EQ(widths.Count(), 1);

  const ColumnWidthPtr index = widths.Item("AlmIdx");
  EXPECT_EQ(index->Width, 0);
  index->Width = 300;
  EXPECT_EQ(widths.Item("ALMIDX"), index);
  EXPECT_EQ(index->Width, 300);  // found without regard to case, but not reset
  platform::xml::Document document = settings_test::wrapperDocument();
  widths.AppendXMLTo(document.documentElement());
  EXPECT_TRUE(document.xml().contains("<ColumnName>AlmIdx</ColumnName><Width>300</Width>"));
  EXPECT_EQ(widths.Item("AlmIdx")->Width, 0);
  EXPECT_EQ(widths.Count(), 2);

  const ColumnWidthPtr upper = ColumnWidths().Item("ALMIDX");  // made under another case
  EXPECT_EQ(upper->Width, 1500);
}

TEST(ColumnWidths, XmlWritesAndReadsBack) {
  ColumnWidths widths;
  widths.Item("Tag")->Width = 2000;
  widths.Item("Alarm Tag")->Width = -5;
  widths.Item("AlmIdx");
  platform::xml::Document document = settings_test::wrapperDocument();
  widths.AppendXMLTo(document.documentElement());
  EXPECT_EQ(document.xml(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><W><ColumnWidths>"
            "<ColumnWidth><ColumnName>Tag</ColumnName><Width>2000</Width></ColumnWidth>"
            "<ColumnWidth><ColumnName>Alarm Tag</ColumnName><Width>-5</Width></ColumnWidth>"
            "<ColumnWidth><ColumnName>AlmIdx</ColumnName><Width>0</Width></ColumnWidth>"
            "</ColumnWidths></W>");
  ColumnWidths read;
  read.Item("Previous");
  read.GetFromXML(documentOf(document.xml()).documentElement().childNodes().at(0));
  EXPECT_EQ(entriesOf(read), entriesOf(widths));
}

TEST(ColumnWidths, XmlReadingRules) {
  const struct {
    const char* name;
    const char* xml;
    qint32 error;
    std::vector<std::pair<QString, qint16>> entries;
  } cases[] = {
      {"no children: empty", "<ColumnWidths/>", 0, {}},
      {"any order, unknown skipped, later wins",
       "<ColumnWidths><ColumnWidth><Width>10</Width><X/><ColumnName>A</ColumnName>"
       "<Width>20</Width></ColumnWidth><columnwidth/></ColumnWidths>",
       0,
       {{"A", 20}}},
      {"16-bit bounds",
       "<ColumnWidths><ColumnWidth><ColumnName>A</ColumnName><Width>32767</Width>"
       "</ColumnWidth><ColumnWidth><ColumnName>B</ColumnName><Width>-32768</Width></ColumnWidth>"
       "</ColumnWidths>",
       0,
       {{"A", 32767}, {"B", -32768}}},
      {"a width beyond 16 bits raises 6",
       "<ColumnWidths><ColumnWidth><ColumnName>A</ColumnName><Width>1</Width></ColumnWidth>"
       "<ColumnWidth><ColumnName>B</ColumnName><Width>32768</Width></ColumnWidth></ColumnWidths>",
       6,
       {{"A", 1}}},
      {"a width that is no integer raises 13",
       "<ColumnWidths><ColumnWidth><ColumnName>A</ColumnName><Width>1</Width></ColumnWidth>"
       "<ColumnWidth><Width>wide</Width></ColumnWidth></ColumnWidths>",
       13,
       {{"A", 1}}},
      {"one name twice in any case raises 457",
       "<ColumnWidths><ColumnWidth><ColumnName>Tag</ColumnName><Width>1</Width></ColumnWidth>"
       "<ColumnWidth><ColumnName>TAG</ColumnName><Width>2</Width></ColumnWidth>"
       "<ColumnWidth><ColumnName>C</ColumnName><Width>3</Width></ColumnWidth></ColumnWidths>",
       457,
       {{"Tag", 1}}},
      {"a comment raises 13",
       "<ColumnWidths><ColumnWidth><ColumnName>A</ColumnName></ColumnWidth><!-- x -->"
       "</ColumnWidths>",
       13,
       {{"A", 0}}},
  };
  for (const auto& c : cases) {
    ColumnWidths read;
    read.Item("Previous");
    const platform::xml::Document document = documentOf(QString::fromUtf8(c.xml));
    if (c.error == 0) {
      read.GetFromXML(document.documentElement());
    } else {
      const QxError error = errorOf([&] { read.GetFromXML(document.documentElement()); });
      EXPECT_EQ(error.number(), c.error) << c.name;
      EXPECT_TRUE(error.description().startsWith("ColumnWidths::GetFromXML() ")) << c.name;
    }
    EXPECT_EQ(entriesOf(read), c.entries) << c.name;
  }
  // After reading an empty element the entries come back with the new-entry width.
  ColumnWidths widths;
  widths.Item("Tag")->Width = 99;
  widths.GetFromXML(documentOf("<ColumnWidths/>").documentElement());
  EXPECT_EQ(widths.Item("Tag")->Width, 1500);
}

TEST(ColumnWidths, MetaObjectReachesItemAndWidth) {
  ColumnWidths widths;
  QObject* entry = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(&widths, "Item", Q_RETURN_ARG(QObject*, entry),
                                        Q_ARG(QVariant, QStringLiteral("Tag"))));
  ASSERT_NE(entry, nullptr);
  const settings_test::Held heldEntry(entry);
  EXPECT_EQ(entry->property("Width").toInt(), 1500);
  EXPECT_TRUE(entry->setProperty("Width", 2400));
  EXPECT_EQ(widths.Item("Tag")->Width, 2400);
}
