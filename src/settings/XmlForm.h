// The XML form shared by the settings objects: values are element text, never attributes, and a
// reader takes every child of its element as an element.
#pragma once

#include <QString>

#include "platform/QxError.h"
#include "platform/Xml.h"

namespace settings_xml {

// Creates the element sName in node's document and appends it as node's last child.
inline platform::xml::Node appendElement(const platform::xml::Node& node, const QString& sName) {
  platform::xml::Node parent = node;
  return parent.appendChild(node.ownerDocument().createElement(sName));
}

// Appends the element sName holding sText to node.
inline void appendTextElement(const platform::xml::Node& node, const QString& sName,
                              const QString& sText) {
  platform::xml::Node element = node.ownerDocument().createElement(sName);
  element.setText(sText);
  platform::xml::Node parent = node;
  parent.appendChild(element);
}

// Calls fn(child) for every child of node in document order. A child that is not an element
// (a comment, a text) raises 13 when it is reached, so what fn did for the children before it
// stays done.
template <class Fn>
void forEachChildElement(const platform::xml::Node& node, Fn&& fn) {
  for (const platform::xml::Node& child : node.childNodes()) {
    if (!child.isElement()) raiseError(ErrorNumber::TypeMismatch);
    fn(child);
  }
}

}  // namespace settings_xml
