// One condition of a view's filter: a column, one of the twelve FilterCondition values and a
// value typed as text. A public class of the type library: ColumnName, Condition and Value are
// properties a host script reads and writes through the meta-object.
// Writes by name (setProperty, a script) go through the conversion of every number of the
// interface (nearest whole number, an exact half to the even neighbour): a value outside the
// field's range raises QxError 6, a text that is no number 13, a null 94, and nothing is stored.
// The write raises the error out of setProperty (it never returns false for these); a script
// engine's host reaches the items through their handles (HostItem.h), which turn the error into
// a script error.
//
// The fields read as plain members (item->ColumnName) and are written only through the setters
// (C++, the meta-object, the handles alike): the filter that holds an item keeps an index of its
// items by their three fields (Filter.h), and every write of a field of an item in a filter
// moves the item in that index.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include "platform/Xml.h"
#include "settings/CColumnDetails.h"
#include "settings/Enums.h"

class Filter;

class FilterItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString ColumnName READ columnName WRITE setColumnName)
  Q_PROPERTY(QVariant Condition READ hostCondition WRITE setHostCondition)
  Q_PROPERTY(QString Value READ value WRITE setValue)

 private:
  QString m_ColumnName;
  qint32 m_Condition = 0;
  QString m_Value;

 public:
  FilterItem() = default;

  // The fields, read-only; the setters below write them.
  // The column as the details list it; "-" or empty: no column.
  const QString& ColumnName = m_ColumnName;
  // A FilterCondition; any value may be stored (-1: none in the dialog).
  const qint32& Condition = m_Condition;
  // The value as typed.
  const QString& Value = m_Value;

  void setColumnName(const QString& value);
  void setCondition(qint32 value);
  void setValue(const QString& value);

  // Condition as the meta-object reads and writes it (see the top of this header).
  QVariant hostCondition() const { return QVariant::fromValue(m_Condition); }
  void setHostCondition(const QVariant& value);

  // Appends <FilterItem><ColumnName/><Condition/><Value/></FilterItem> (in this order, the
  // condition as a decimal integer) as the last child of node.
  void AppendXMLTo(const platform::xml::Node& node) const;
  // Sets the fields from the child elements of node named exactly "ColumnName", "Condition"
  // (read as a 32-bit integer) and "Value"; other names are ignored, a later element wins, a
  // field without an element keeps its value. Raises 13 for a Condition that is no integer and
  // for a child that is not an element, 6 for one outside 32 bits; fields set before stay.
  void GetFromXML(const platform::xml::Node& node);

  // The item's SQL condition for the view whose columns are details; the empty text when the
  // item names no column, a column the details lack, or a condition outside 0..11.
  // Names are written by SqlName, single quotes of the value doubled; "%", "_" and "[" keep their
  // LIKE meaning. A time column (details with a millisecond companion) takes the value as local
  // time: its milliseconds are cut, and a date-time is compared in UTC (the exact conditions also
  // with the local literal, for stamps stored as local time). An attribute column is its join's
  // value, AlarmAttribute_<name>.[Value].
  QString FilterString(const ColumnDetailsCollection& details) const;

 private:
  friend class Filter;

  QString columnName() const { return m_ColumnName; }
  QString value() const { return m_Value; }
  // Runs write (which changes fields) and tells the filter that holds the item, if any.
  template <class Write>
  void changeFields(Write write);

  Filter* m_filter = nullptr;  // the filter whose list holds the item; null when none does
  quint64 m_stamp = 0;         // the item's place in that list: later items have larger stamps
};

using FilterItemPtr = QSharedPointer<FilterItem>;
