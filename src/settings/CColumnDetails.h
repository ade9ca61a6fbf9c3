// One column that the database can deliver for a view, and the details collection of a view's
// columns. Records are complete once the code that builds them has finished and are shared by
// reference: several collections may hold the same record.
#pragma once

#include <QSharedPointer>
#include <QString>

#include "settings/KeyedList.h"

struct CColumnDetails {
  QString Name;       // the column's name as the database spells it (or "Total Time", "Count")
  QString NameMS;     // the millisecond companion's name (Name + "MS"), empty when there is none;
                      // a column with a companion is a time-stamp column
  qint16 AttrID = 0;  // -1 a column of the view itself; the attribute's id for an attribute;
                      // 0 for the synthetic "Total Time" and "Count" entries
};

using CColumnDetailsPtr = QSharedPointer<CColumnDetails>;

// An ordered collection of details, positions from 1, each keyed by its Name (case ignored) or
// added without a key. Copies share the records.
class ColumnDetailsCollection {
 public:
  // Appends the record under sKey (normally its Name). Raises 457 when the key is present in any
  // letter case; the collection is then unchanged.
  void Add(const CColumnDetailsPtr& details, const QString& sKey) { list_.add(details, sKey); }
  // Appends the record without a key (it is then found by position and enumeration only).
  void Add(const CColumnDetailsPtr& details) { list_.add(details); }

  // The record at nIndex (1 = first). Raises 9 outside 1..Count().
  const CColumnDetailsPtr& Item(qint32 nIndex) const { return list_.at(nIndex); }
  // The record under sKey, case ignored. Raises 5 when there is none.
  CColumnDetailsPtr Item(const QString& sKey) const { return list_.at(sKey); }
  // The record under sKey, case ignored, or null. Never raises; for the lookups whose failure
  // only means "not found".
  CColumnDetailsPtr Find(const QString& sKey) const { return list_.find(sKey); }

  qint32 Count() const { return list_.count(); }

  // Enumeration in order: for (const CColumnDetailsPtr& d : collection).
  KeyedList<CColumnDetails>::const_iterator begin() const { return list_.begin(); }
  KeyedList<CColumnDetails>::const_iterator end() const { return list_.end(); }

 private:
  KeyedList<CColumnDetails> list_;  // the records in order, with their folded keys
};

using ColumnDetailsCollectionPtr = QSharedPointer<ColumnDetailsCollection>;
