// The XML document model of the settings files: a thin DOM in the manner of MSXML on QtXml.
//
// Node and Document are handles: copies refer to the same node of the same tree (QDom's implicit
// sharing), and a node keeps its document alive. A default-constructed Node is the null node.
//
// Choices of this layer:
// - Loading (from a path or a text) keeps no text node of whitespace only between elements, so an
//   indented file reads like one written on a single line; the text of an element that holds
//   nothing but text is kept exactly, blanks alone included (<Value> </Value> reads " ").
// - Loading refuses (error 91, before any tree is built) a file larger than 16 MiB or a text
//   longer than 16 Mi characters, and a document nesting elements more than 64 levels deep:
//   settings files are small and a few levels deep, and QtXml's tree builder slows with the
//   square of the depth, so a file a user can write would otherwise stall the load.
// - Saving writes UTF-8, starting with the declaration <?xml version="1.0" encoding="UTF-8"?>
//   directly followed by the root element, and adds no whitespace between elements.
// - Where MSXML reports a failed load by a result, this layer raises QxError with number 91 (the
//   document has no root to work on) and a description naming the source, the line and the column
//   of the fault; the document is then empty. A failed save raises QxError 75 (path/file access).
#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QString>

namespace platform::xml {

class Document;

class Node {
 public:
  Node() = default;  // the null node
  explicit Node(const QDomNode& node) : node_(node) {}

  bool isNull() const { return node_.isNull(); }
  // Whether the node is an element (a comment, a text or a processing instruction is not).
  bool isElement() const { return node_.isElement(); }

  // The node's name: the tag of an element, "#text", "#comment", "#document" ...
  QString nodeName() const { return node_.nodeName(); }

  // The text of the node and its descendants, concatenated in document order (for an element);
  // the value of a text, comment or processing-instruction node. Empty for the null node.
  QString text() const;
  // Replaces every child of an element by one text node holding text (no child for the empty
  // text); sets the value of any other kind of node. REQUIRES: not the null node.
  // Raises QxError 5 for text holding a character that an XML 1.0 document cannot hold (a
  // control character other than tab, line feed and carriage return, a lone surrogate, U+FFFE,
  // U+FFFF): written as it is, it would make the saved file unreadable as a whole.
  void setText(const QString& text);

  // Appends child as the last child of this node (moving it when it is in the tree already) and
  // returns it. Raises QxError 5 when the tree refuses it (a second root element of a document,
  // a node of another document). REQUIRES: neither is the null node.
  Node appendChild(const Node& child);

  // The children in document order; a snapshot: later changes do not alter the list.
  QList<Node> childNodes() const;

  // The document the node belongs to; for a document, the document itself.
  Document ownerDocument() const;

  // The underlying QtXml node.
  const QDomNode& dom() const { return node_; }

 protected:
  QDomNode node_;
};

class Document : public Node {
 public:
  // A new, empty document (no root element).
  Document();
  explicit Document(const QDomDocument& document);

  // Replaces the content by the document parsed from text. Raises QxError 91 when the text is no
  // well-formed XML; the document is then empty.
  void loadXML(const QString& text);
  // Replaces the content by the document read from the file at path. Raises QxError 91 when the
  // file cannot be read or is no well-formed XML; the document is then empty.
  void load(const QString& path);
  // Writes the document to the file at path (replacing it) as described above, whole or not at
  // all, the file keeping its owner, group and mode (files::writeFileAtomically). Raises QxError
  // 75 when the file cannot be written, also when the disk fills part-way; the file at path is
  // then as it was, unless its folder may not be written and it was written in place.
  void save(const QString& path) const;

  // The root element; the null node when there is none.
  Node documentElement() const;
  // A new element of this document, not yet in the tree.
  Node createElement(const QString& tagName);

  // The whole document as saved: the declaration, then the tree without added whitespace.
  QString xml() const;

 private:
  QDomDocument document() const { return node_.toDocument(); }
  // Fills the document from input (a text or a file's bytes), refusing what the top says.
  template <class Input>
  void build(const Input& input, const QString& source);
};

}  // namespace platform::xml
