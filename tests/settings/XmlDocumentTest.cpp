// The XML document layer as the settings files use it: building, saving, loading, reading back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/QxError.h"
#include "platform/Xml.h"
#include "settings/SettingsFixtures.h"

using platform::xml::Document;
using platform::xml::Node;
using settings_test::errorOf;

namespace {

const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

TEST(XmlDocument, BuildsSavesAsUtf8WithTheDeclarationAndNoAddedWhitespace) {
  Document document;
  document.loadXML(kDeclaration + "<SETTINGS></SETTINGS>");
  Node root = document.documentElement();
  Node view = root.appendChild(document.createElement("View"));
  view.setText("4");
  Node name = root.ownerDocument().createElement("Name");
  name.setText(QString::fromUtf8("Temp\xc3\xa9rature <&> \"'"));
  root.appendChild(name);

  QTemporaryDir dir;
  const QString path = dir.filePath("s.xml");
  document.save(path);
  EXPECT_EQ(fileBytes(path),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SETTINGS><View>4</View>"
                       "<Name>Temp\xc3\xa9rature &lt;&amp;> \"'</Name></SETTINGS>"));

  Document loaded;
  loaded.load(path);
  const QList<Node> children = loaded.documentElement().childNodes();
  ASSERT_EQ(children.size(), 2);
  EXPECT_EQ(children[0].nodeName(), "View");
  EXPECT_EQ(children[0].text(), "4");
  EXPECT_EQ(children[1].text(), QString::fromUtf8("Temp\xc3\xa9rature <&> \"'"));
}

TEST(XmlDocument, IndentedFileLoadsLikeOneWithoutWhitespace) {
  QTemporaryDir dir;
  const QString path = dir.filePath("indented.xml");
  writeFile(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SETTINGS>\r\n  <View> 4 </View>\n"
            "  <ColumnWidths>\n    <ColumnWidth/>\n  </ColumnWidths>\n</SETTINGS>\n");
  Document document;
  document.load(path);
  const QList<Node> children = document.documentElement().childNodes();
  ASSERT_EQ(children.size(), 2);
  EXPECT_TRUE(children[0].isElement());
  EXPECT_EQ(children[0].text(), " 4 ");  // text inside an element is kept as written
  EXPECT_EQ(children[1].childNodes().size(), 1);
  EXPECT_EQ(document.xml(), kDeclaration +
                                "<SETTINGS><View> 4 </View><ColumnWidths><ColumnWidth/>"
                                "</ColumnWidths></SETTINGS>");
}

TEST(XmlDocument, CommentIsANodeThatIsNoElement) {
  Document document;
  document.loadXML("<W><!-- note --><A>x</A></W>");
  const QList<Node> children = document.documentElement().childNodes();
  ASSERT_EQ(children.size(), 2);
  EXPECT_FALSE(children[0].isElement());
  EXPECT_TRUE(children[1].isElement());
}

TEST(XmlDocument, SetTextReplacesTheChildren) {
  Document document;
  document.loadXML("<W><A>old<B>inner</B></A></W>");
  Node a = document.documentElement().childNodes().at(0);
  a.setText("new");
  EXPECT_EQ(document.xml(), kDeclaration + "<W><A>new</A></W>");
  a.setText("");
  EXPECT_EQ(a.text(), "");
  EXPECT_TRUE(a.childNodes().isEmpty());
}

TEST(XmlDocument, FaultsRaiseWithTheirPlace) {
  QTemporaryDir dir;
  const QString broken = dir.filePath("broken.xml");
  writeFile(broken, "<SETTINGS>\n<View>4</Viw>\n</SETTINGS>");

  Document document;
  QxError error = errorOf([&] { document.load(broken); });
  EXPECT_EQ(error.number(), ErrorNumber::ObjectNotSet);
  EXPECT_TRUE(error.description().contains("broken.xml")) << error.description().toStdString();
  EXPECT_TRUE(error.description().contains("line 2")) << error.description().toStdString();
  EXPECT_TRUE(document.documentElement().isNull());

  error = errorOf([&] { document.load(dir.filePath("missing.xml")); });
  EXPECT_EQ(error.number(), ErrorNumber::ObjectNotSet);
  EXPECT_TRUE(error.description().contains("missing.xml"));

  error = errorOf([&] { document.loadXML("<A>"); });
  EXPECT_EQ(error.number(), ErrorNumber::ObjectNotSet);
  EXPECT_TRUE(error.description().contains("line 1")) << error.description().toStdString();

  document.loadXML("<A/>");
  error = errorOf([&] { document.save(dir.filePath("no/such/folder/x.xml")); });
  EXPECT_EQ(error.number(), 75);
}

TEST(XmlDocument, TextThatAFileCannotHoldIsRefusedWhenWritten) {
  QTemporaryDir dir;
  Document document;
  Node root = document.createElement("SETTINGS");
  document.appendChild(root);
  Node value = document.createElement("Value");
  root.appendChild(value);
  value.setText("kept");
  const QxError error = errorOf([&] { value.setText(QString("a") + QChar(0x0001) + "b"); });
  EXPECT_EQ(error.number(), ErrorNumber::InvalidArgument);
  EXPECT_TRUE(error.description().contains("U+0001")) << error.description().toStdString();
  EXPECT_EQ(value.text(), "kept");
  EXPECT_EQ(errorOf([&] { value.setText(QString(QChar(0xD800))); }).number(),
            ErrorNumber::InvalidArgument);

  // Tabs, line ends and characters outside the basic plane are stored and read back.
  const QString odd = QString("tab\there\nline") + QString::fromUcs4(U"\U0001F600");
  value.setText(odd);
  document.save(dir.filePath("odd.xml"));
  Document loaded;
  loaded.load(dir.filePath("odd.xml"));
  EXPECT_EQ(loaded.documentElement().childNodes().first().text(), odd);
}

TEST(XmlDocument, TextOfBlanksAloneSurvivesSaveAndLoad) {
  struct Case {
    const char* name;
    QString value;
  };
  const Case cases[] = {
      {"one blank", " "},
      {"blanks and a tab", "  \t "},
      {"a line end", "\n"},
      {"text with blanks around it", " a "},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    Document document;
    document.loadXML("<SETTINGS/>");
    Node root = document.documentElement();
    Node filterItem = root.appendChild(document.createElement("FilterItem"));
    Node value = filterItem.appendChild(document.createElement("Value"));
    value.setText(c.value);
    filterItem.appendChild(document.createElement("Condition")).setText("0");
    const QString path = dir.filePath("blank.xml");
    document.save(path);

    Document loaded;
    loaded.load(path);
    const QList<Node> items = loaded.documentElement().childNodes();
    ASSERT_EQ(items.size(), 1) << c.name;
    const QList<Node> fields = items[0].childNodes();
    ASSERT_EQ(fields.size(), 2) << c.name;
    EXPECT_EQ(fields[0].text(), c.value) << c.name;
    EXPECT_EQ(fields[1].text(), "0") << c.name;
    EXPECT_EQ(loaded.xml(), document.xml()) << c.name;
  }
}

TEST(XmlDocument, WhitespaceBetweenElementsIsStillDropped) {
  Document document;
  document.loadXML("<W>\n  <A> </A>\n  <B>\n    <C>\t</C>\n  </B>\n  <D> <E/> </D>\n</W>");
  EXPECT_EQ(document.xml(), kDeclaration + "<W><A> </A><B><C>\t</C></B><D><E/></D></W>");
}

TEST(XmlDocument, DeepOrHugeDocumentsAreRefusedQuickly) {
  QTemporaryDir dir;
  const auto nested = [](int depth) {
    return QByteArray("<A>").repeated(depth) + "x" + QByteArray("</A>").repeated(depth);
  };
  QByteArray flat = "<SETTINGS>";
  const QByteArray line = "<ColumnWidth><ColumnName>Tag</ColumnName><Width>1500</Width></ColumnWidth>";
  flat += line.repeated(17 * 1024 * 1024 / line.size());
  flat += "</SETTINGS>";
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;  // a part of the description
  };
  const Case cases[] = {
      {"40000 levels deep", nested(40000), "deeper than 64"},
      {"65 levels deep", nested(65), "deeper than 64"},
      {"deep and not closed", QByteArray("<A>").repeated(40000), "deeper than 64"},
      {"over 16 MiB", flat, "larger than"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath("hostile.xml");
    writeFile(path, c.bytes);
    Document document;
    document.loadXML("<W/>");
    QElapsedTimer timer;
    timer.start();
    const QxError error = errorOf([&] { document.load(path); });
    EXPECT_LT(timer.elapsed(), 1000) << c.name;
    EXPECT_EQ(error.number(), ErrorNumber::ObjectNotSet) << c.name;
    EXPECT_TRUE(error.description().contains(c.reason)) << c.name << ": "
                                                        << error.description().toStdString();
    EXPECT_TRUE(document.documentElement().isNull()) << c.name;
  }
  const QxError error = errorOf([&] { Document().loadXML(QString::fromUtf8(nested(40000))); });
  EXPECT_EQ(error.number(), ErrorNumber::ObjectNotSet);

  // The deepest document allowed and a large ordinary one still load.
  Document deepest;
  deepest.loadXML(QString::fromUtf8(nested(64)));
  EXPECT_EQ(deepest.documentElement().text(), "x");
  const QString path = dir.filePath("large.xml");
  writeFile(path, "<SETTINGS>" + line.repeated(20000) + "</SETTINGS>");
  Document large;
  large.load(path);
  EXPECT_EQ(large.documentElement().childNodes().size(), 20000);
}
