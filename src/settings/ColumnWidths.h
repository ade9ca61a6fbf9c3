// The grid's width for each column name, across views and refreshes. Entries are keyed by the
// column name without regard to case and are only ever added (by Item and by reading settings);
// GetFromXML replaces the list as a whole.
//
// Ownership: the collection and its entries are shared by reference (ColumnWidthsPtr,
// ColumnWidthPtr); an entry obtained stays valid for as long as a holder keeps its pointer.
//
// The type library: Item is reachable by name through the meta-object, taking the column name as
// a variant and returning a new handle of the entry (HostItem.h), owned by the caller: the entry
// stays valid while a handle holds it, through GetFromXML and the collection's end.
//
// Errors: every member raises QxError and passes it on; the construction logs the error first;
// the destruction only logs.
#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include "platform/Xml.h"
#include "settings/ColumnWidth.h"
#include "settings/KeyedList.h"

// Shared from this: a host that hands the control a collection by reference as a QObject* is
// given back its shared owner.
class ColumnWidths : public QObject, public QEnableSharedFromThis<ColumnWidths> {
  Q_OBJECT

 public:
  ColumnWidths();
  ~ColumnWidths() override;
  ColumnWidths(const ColumnWidths&) = delete;
  ColumnWidths& operator=(const ColumnWidths&) = delete;

  // The entry for sColumnName (case ignored), created with Width 1500 when there is none; asking
  // again returns the same object. For exactly "AlmIdx" (the hidden index column) Width is set
  // to 0 at every call, whatever it held; "ALMIDX" finds that entry but leaves its width. Never
  // fails for a missing name.
  ColumnWidthPtr Item(const QString& sColumnName);
  ColumnWidthPtr Item(const char* sColumnName) { return Item(QString::fromUtf8(sColumnName)); }

  // The number of entries (library-internal).
  qint32 Count() const { return m_colItems.count(); }
  // C++ enumeration in order (library-internal): for (const ColumnWidthPtr& w : widths).
  KeyedList<ColumnWidth>::const_iterator begin() const { return m_colItems.begin(); }
  KeyedList<ColumnWidth>::const_iterator end() const { return m_colItems.end(); }

  // node is the ColumnWidths element itself. Replaces the list by its ColumnWidth elements
  // (names matched exactly), each read by ColumnWidth::GetFromXML and keyed by its ColumnName;
  // other elements are skipped. Raises 13 for a child that is not an element, 457 for a second
  // entry of one name (case ignored), and passes on the entry's errors (13, 6); the entries read
  // before stay.
  void GetFromXML(const platform::xml::Node& node);
  // Appends one ColumnWidths element to node and under it one ColumnWidth element per entry, in
  // order.
  void AppendXMLTo(const platform::xml::Node& node) const;

 public:
  // The type-library form of Item (see the top of this header). It takes a variant, so a char
  // literal would match it as well as the text form: the const char* overload above settles
  // such calls on the text form.
  Q_INVOKABLE QObject* Item(const QVariant& sColumnName);
  // A script engine reaches only public invokable members, so these stand public; a C++ caller
  // uses the typed forms above (these hand out handles the caller must free).

 private:
  ColumnWidthPtr itemFor(const QString& sColumnName);

  KeyedList<ColumnWidth> m_colItems;  // the entries in order, keyed by the folded names
};

using ColumnWidthsPtr = QSharedPointer<ColumnWidths>;
