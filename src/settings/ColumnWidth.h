// The grid width stored for one column name. A public class of the type library: a host script
// reads and writes Width through the meta-object; the column name is the library's own.
// Writes by name (setProperty, a script) go through the conversion of every number of the
// interface (nearest whole number, an exact half to the even neighbour): a value outside the
// field's range raises QxError 6, a text that is no number 13, a null 94, and nothing is stored.
// The write raises the error out of setProperty (it never returns false for these); a script
// engine's host reaches the items through their handles (HostItem.h), which turn the error into
// a script error.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include "platform/Xml.h"

class ColumnWidth : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariant Width READ hostWidth WRITE setHostWidth)

 public:
  ColumnWidth() = default;

  // In twips (1/1440 inch); 16 bits, as the grid takes them. 0 until ColumnWidths::Item sets it.
  qint16 Width = 0;

  // Width as the meta-object reads and writes it (see the top of this header).
  QVariant hostWidth() const { return QVariant::fromValue(Width); }
  void setHostWidth(const QVariant& value);

  // The column name under which the entry is stored (library-internal).
  QString ColumnName() const;
  void setColumnName(const QString& New_ColumnName);

  // Appends <ColumnWidth><ColumnName/><Width/></ColumnWidth> (the width as a decimal integer) as
  // the last child of node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Sets the fields from the child elements of node named exactly "ColumnName" and "Width" (read
  // as a 16-bit integer); other names are ignored, a later element wins. Raises 13 for a width
  // that is no integer and for a child that is not an element, 6 for one beyond 16 bits; fields
  // set before stay.
  void GetFromXML(const platform::xml::Node& node);

 private:
  QString m_sColumnName;  // the name the entry is stored under
};

using ColumnWidthPtr = QSharedPointer<ColumnWidth>;
