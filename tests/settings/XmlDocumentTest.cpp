// The XML document layer as the settings files use it: building, saving, loading, reading back.
#include <gtest/gtest.h>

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
