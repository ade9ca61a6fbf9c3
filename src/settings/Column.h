// One entry of a view's column selection. A public class of the type library: a host script
// reads and writes Name through the meta-object.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "platform/Xml.h"

class Column : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name MEMBER Name)

 public:
  Column() = default;

  // The column's name (a view column or an attribute name). Changing it does not change the key
  // under which a Columns collection stores the entry.
  QString Name;

  // Appends <Column><Name>Name</Name></Column> as the last child of node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Sets Name from the last child element of node named exactly "Name"; other elements are
  // ignored; without one Name stays as it is. Raises 13 for a child that is not an element.
  void GetFromXML(const platform::xml::Node& node);
};

using ColumnPtr = QSharedPointer<Column>;
