// One term of a view's sort order: a column and a SortOrderDir. A public class of the type
// library: ColumnName and OrderDirection are properties a host script reads and writes through
// the meta-object.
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
#include <QStringView>
#include <QVariant>

#include "platform/Xml.h"
#include "settings/CColumnDetails.h"
#include "settings/Enums.h"

class SortOrderItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString ColumnName MEMBER ColumnName)
  Q_PROPERTY(QVariant OrderDirection READ hostOrderDirection WRITE setHostOrderDirection)

 public:
  SortOrderItem() = default;

  QString ColumnName;         // the column as the details list it, or "Total Time" / "Count";
                              // "-" or empty: no column
  qint32 OrderDirection = 0;  // a SortOrderDir: 0 ascending, 1 descending; any value may be
                              // stored (-1: none in the dialog)

  // OrderDirection as the meta-object reads and writes it (see the top of this header).
  QVariant hostOrderDirection() const { return QVariant::fromValue(OrderDirection); }
  void setHostOrderDirection(const QVariant& value);

  // Appends <SortOrderItem><ColumnName/><OrderDirection/></SortOrderItem> (the direction as a
  // decimal integer) as the last child of node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Sets the fields from the child elements of node named exactly "ColumnName" and
  // "OrderDirection" (read as a 32-bit integer); other names are ignored, a later element wins.
  // Raises 13 for a direction that is no integer and for a child that is not an element, 6 for
  // one outside 32 bits; fields set before stay.
  void GetFromXML(const platform::xml::Node& node);

  // The item's ordering term for the view whose columns are details: the column's name written
  // by SqlName, " DESC" when OrderDirection is 1 (any other value orders ascending), and for a
  // time column ", " and its millisecond companion with the same direction. The empty text when
  // the item names no column or one the details lack. An attribute is ordered by the alias under
  // which the statements select it, its name.
  QString SortString(const ColumnDetailsCollection& details) const;

  // Compares two values of the item's column for the client-side ordering: -1 when a goes before
  // b, otherwise 1; 0 when they are equal, or for a direction other than 0 and 1.
  // Texts that both pass the locale's numeric test compare as numbers (9 before 10; 1 and 1.0 are
  // then equal in value and give 1); other texts compare by character codes (B before a). For
  // "Total Time" values are right-aligned in 50 characters first, so shorter durations sort
  // before longer ones. Variants: numbers and date-times are numbers, a null value counts as the
  // empty text, other values compare by their text.
  qint16 Match(const QVariant& a, const QVariant& b) const;
  // Match of two texts, without building variants (the form for sorting result lines).
  qint16 MatchText(QStringView a, QStringView b) const;
};

using SortOrderItemPtr = QSharedPointer<SortOrderItem>;
