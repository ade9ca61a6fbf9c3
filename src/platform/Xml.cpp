#include "platform/Xml.h"

#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include "platform/Files.h"
#include "platform/QxError.h"

namespace platform::xml {

QString Node::text() const {
  if (node_.isNull()) return QString();
  if (node_.isElement()) return node_.toElement().text();
  if (node_.isDocument()) return node_.toDocument().documentElement().text();
  return node_.nodeValue();
}

namespace {

// The first character of text that XML 1.0 cannot hold, or -1.
qsizetype firstCharacterOutsideXml(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return i;
    if (c == 0xFFFE || c == 0xFFFF) return i;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        ++i;
        continue;
      }
      return i;
    }
    if (QChar::isLowSurrogate(c)) return i;
  }
  return -1;
}

}  // namespace

void Node::setText(const QString& text) {
  if (const qsizetype bad = firstCharacterOutsideXml(text); bad >= 0)
    raiseError(ErrorNumber::InvalidArgument,
               QStringLiteral("The text of '%1' holds the character U+%2, which a settings file "
                              "cannot store.")
                   .arg(nodeName(),
                        QString::number(text.at(bad).unicode(), 16).toUpper().rightJustified(
                            4, u'0')));
  if (!node_.isElement()) {
    node_.setNodeValue(text);
    return;
  }
  while (!node_.firstChild().isNull()) node_.removeChild(node_.firstChild());
  if (!text.isEmpty()) node_.appendChild(node_.ownerDocument().createTextNode(text));
}

Node Node::appendChild(const Node& child) {
  QDomNode appended = node_.appendChild(child.node_);
  if (appended.isNull())
    raiseError(ErrorNumber::InvalidArgument,
               QStringLiteral("The node '%1' cannot be appended to '%2'.")
                   .arg(child.nodeName(), nodeName()));
  return Node(appended);
}

QList<Node> Node::childNodes() const {
  QList<Node> children;
  for (QDomNode child = node_.firstChild(); !child.isNull(); child = child.nextSibling())
    children.append(Node(child));
  return children;
}

Document Node::ownerDocument() const {
  if (node_.isDocument()) return Document(node_.toDocument());
  return Document(node_.ownerDocument());
}

// A default QDomDocument has no content yet and makes it lazily in whichever copy is used first;
// make it now, so every copy of the handle works on the same document.
Document::Document() {
  QDomDocument document;
  document.createDocumentFragment();  // makes the content
  node_ = document;
}

Document::Document(const QDomDocument& document) { node_ = document; }

namespace {

// The longest settings file a load reads, in bytes (of a file) or UTF-16 code units (of a text):
// far beyond any settings file, small enough that nothing a user can write stalls a load.
constexpr qint64 kMaxDocumentSize = 16 * 1024 * 1024;
// The deepest element nesting a load reads; a settings file is a handful of levels deep.
constexpr int kMaxElementDepth = 64;

[[noreturn]] void refuse(const QString& source, const QString& reason) {
  raiseError(ErrorNumber::ObjectNotSet, QStringLiteral("The XML of %1 %2").arg(source, reason));
}

// What the reading pass before the DOM builder learns: the whitespace-only texts of elements
// that hold nothing but that text, by the element's position in document order (QtXml drops
// every whitespace-only text while it builds the tree, these among them).
struct Prescan {
  QList<QPair<qsizetype, QString>> blankTexts;  // (element ordinal, text), in document order
};

// Reads the document once with the stream reader, in linear time, and refuses it (error 91)
// when it nests elements deeper than kMaxElementDepth: QtXml's DOM builder takes time growing
// with the square of the depth. A document that is not well-formed passes here, so the DOM
// builder's own message reports the fault.
template <class Input>
Prescan prescan(const Input& input, const QString& source) {
  Prescan result;
  QXmlStreamReader reader(input);
  struct Open {
    qsizetype ordinal;
    bool onlyText;  // no child node other than text so far
    QString text;
  };
  QList<Open> open;
  qsizetype ordinal = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        if (!open.isEmpty()) open.last().onlyText = false;
        if (open.size() >= kMaxElementDepth)
          refuse(source, QStringLiteral("nests elements deeper than %1 levels (line %2)")
                             .arg(kMaxElementDepth)
                             .arg(reader.lineNumber()));
        open.append(Open{ordinal++, true, QString()});
        break;
      case QXmlStreamReader::EndElement: {
        const Open element = open.takeLast();
        if (element.onlyText && !element.text.isEmpty() && element.text.trimmed().isEmpty())
          result.blankTexts.append({element.ordinal, element.text});
        break;
      }
      case QXmlStreamReader::Characters:
        // Only a text of whitespace alone is wanted; any other text ends the collecting.
        if (!open.isEmpty() && open.last().onlyText) {
          if (reader.isWhitespace())
            open.last().text += reader.text();
          else
            open.last().onlyText = false;
        }
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EntityReference:
        if (!open.isEmpty()) open.last().onlyText = false;
        break;
      default:
        break;
    }
  }
  return result;
}

// Gives back the texts the DOM builder dropped: walks the elements in document order (without
// recursion) and sets each recorded text on its element when the element came out empty.
void restoreBlankTexts(QDomDocument& document, const Prescan& scan) {
  qsizetype next = 0;
  qsizetype ordinal = 0;
  QDomNode node = document.documentElement();
  while (!node.isNull() && next < scan.blankTexts.size()) {
    if (node.isElement()) {
      if (ordinal == scan.blankTexts.at(next).first) {
        if (!node.hasChildNodes())
          node.appendChild(document.createTextNode(scan.blankTexts.at(next).second));
        ++next;
      }
      ++ordinal;
      // Down to the first child element, where there is one.
      QDomNode child = node.firstChild();
      while (!child.isNull() && !child.isElement()) child = child.nextSibling();
      if (!child.isNull()) {
        node = child;
        continue;
      }
    }
    // On to the next element in document order: a later sibling, or one of an ancestor.
    QDomNode sibling = node.nextSibling();
    while (sibling.isNull() && !node.isNull()) {
      node = node.parentNode();
      if (node.isNull() || node.isDocument()) return;
      sibling = node.nextSibling();
    }
    node = sibling;
  }
}

}  // namespace

template <class Input>
void Document::build(const Input& input, const QString& source) {
  QDomDocument parsed;
  QString message;
  int line = 0;
  int column = 0;
  try {
    const Prescan scan = prescan(input, source);
    // QtXml drops text nodes that hold only whitespace while parsing, which is the reading rule
    // of the settings files between elements; the texts of elements that hold nothing else come
    // back from the first pass.
    if (!parsed.setContent(input, &message, &line, &column))
      refuse(source, QStringLiteral("is not well-formed: %1 (line %2, column %3)")
                         .arg(message)
                         .arg(line)
                         .arg(column));
    if (!scan.blankTexts.isEmpty()) restoreBlankTexts(parsed, scan);
  } catch (...) {
    node_ = QDomDocument();
    throw;
  }
  node_ = parsed;
}

void Document::loadXML(const QString& text) {
  const QString source = QStringLiteral("the text");
  if (text.size() > kMaxDocumentSize) {
    node_ = QDomDocument();
    refuse(source, QStringLiteral("is longer than a settings file can be (%1 characters)")
                       .arg(text.size()));
  }
  build(text, source);
}

void Document::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    node_ = QDomDocument();
    raiseError(
        ErrorNumber::ObjectNotSet,
        QStringLiteral("The XML file '%1' cannot be read: %2").arg(path, file.errorString()));
  }
  const QString source = QStringLiteral("'%1'").arg(path);
  // At most one byte past the limit is read, so a huge file is not read whole to be refused.
  const QByteArray bytes = file.read(kMaxDocumentSize + 1);
  if (bytes.size() > kMaxDocumentSize) {
    node_ = QDomDocument();
    refuse(source, QStringLiteral("is larger than a settings file can be (over %1 bytes)")
                       .arg(kMaxDocumentSize));
  }
  // Bytes go to the parsers as they are, so the declaration's encoding is honoured.
  build(bytes, source);
}

QString Document::xml() const {
  QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  QTextStream stream(&out);
  for (QDomNode child = node_.firstChild(); !child.isNull(); child = child.nextSibling()) {
    // The declaration is written above, whatever a loaded document held.
    if (child.isProcessingInstruction() && child.nodeName() == u"xml") continue;
    child.save(stream, -1);
  }
  stream.flush();
  return out;
}

void Document::save(const QString& path) const {
  try {
    platform::files::writeFileAtomically(path, xml().toUtf8());
  } catch (const QxError& error) {
    raiseError(platform::files::PathFileAccessError,
               QStringLiteral("The XML file '%1' cannot be written: %2")
                   .arg(path, error.description()));
  }
}

Node Document::documentElement() const { return Node(document().documentElement()); }

Node Document::createElement(const QString& tagName) {
  return Node(document().createElement(tagName));
}

}  // namespace platform::xml
