#include "platform/Xml.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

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

void Document::parse(const QString& text, const QString& source) {
  QDomDocument parsed;
  QString message;
  int line = 0;
  int column = 0;
  // QtXml drops text nodes that hold only whitespace while parsing, which is the reading rule
  // of the settings files.
  if (!parsed.setContent(text, &message, &line, &column)) {
    node_ = QDomDocument();
    raiseError(ErrorNumber::ObjectNotSet,
               QStringLiteral("The XML of %1 is not well-formed: %2 (line %3, column %4)")
                   .arg(source, message)
                   .arg(line)
                   .arg(column));
  }
  node_ = parsed;
}

void Document::loadXML(const QString& text) { parse(text, QStringLiteral("the text")); }

void Document::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    node_ = QDomDocument();
    raiseError(
        ErrorNumber::ObjectNotSet,
        QStringLiteral("The XML file '%1' cannot be read: %2").arg(path, file.errorString()));
  }
  // Bytes go to the parser as they are, so the declaration's encoding is honoured.
  QDomDocument parsed;
  QString message;
  int line = 0;
  int column = 0;
  if (!parsed.setContent(file.readAll(), &message, &line, &column)) {
    node_ = QDomDocument();
    raiseError(ErrorNumber::ObjectNotSet,
               QStringLiteral("The XML of '%1' is not well-formed: %2 (line %3, column %4)")
                   .arg(path, message)
                   .arg(line)
                   .arg(column));
  }
  node_ = parsed;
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
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    raiseError(
        platform::files::PathFileAccessError,
        QStringLiteral("The XML file '%1' cannot be written: %2").arg(path, file.errorString()));
  }
  file.write(xml().toUtf8());
  if (!file.commit()) {
    raiseError(
        platform::files::PathFileAccessError,
        QStringLiteral("The XML file '%1' cannot be written: %2").arg(path, file.errorString()));
  }
}

Node Document::documentElement() const { return Node(document().documentElement()); }

Node Document::createElement(const QString& tagName) {
  return Node(document().createElement(tagName));
}

}  // namespace platform::xml
