// The ordered collection behind the settings collections and the details collections: items
// shared by reference, positions counted from 1, each item stored with or without a text key.
// Keys are compared without regard to case (they are stored case-folded) and are fixed when the
// item is added: changing an item's name later does not move it to another key.
//
// Lookups by key go through a hash, because the statements and the client-side statistics look
// names up once per item, column and line.
#pragma once

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <optional>

#include "platform/QxError.h"

template <class T>
class KeyedList {
 public:
  using Item = QSharedPointer<T>;
  using const_iterator = typename QList<Item>::const_iterator;

  // Appends item under sKey. Raises 457 when the key (case ignored) is present already; the list
  // is then unchanged.
  void add(const Item& item, const QString& sKey) {
    QString folded = sKey.toCaseFolded();
    if (byKey_.contains(folded)) raiseError(ErrorNumber::KeyAlreadyPresent);
    byKey_.insert(folded, item);
    items_.append(item);
    keys_.append(std::move(folded));
  }
  // Appends item without a key.
  void add(const Item& item) {
    items_.append(item);
    keys_.append(std::nullopt);
  }

  // The item at nIndex (1 = first). Raises 9 outside 1..count().
  const Item& at(qint64 nIndex) const {
    if (nIndex < 1 || nIndex > items_.size()) raiseError(ErrorNumber::SubscriptOutOfRange);
    return items_.at(nIndex - 1);
  }
  // The item stored under sKey (case ignored). Raises 5 when there is none.
  Item at(const QString& sKey) const {
    Item item = find(sKey);
    if (!item) raiseError(ErrorNumber::InvalidArgument);
    return item;
  }
  // The item stored under sKey (case ignored), or null. Never raises.
  Item find(const QString& sKey) const { return byKey_.value(sKey.toCaseFolded()); }

  // Removes the item at nIndex; the items behind it move up. Raises 9 outside 1..count().
  void removeAt(qint64 nIndex) {
    if (nIndex < 1 || nIndex > items_.size()) raiseError(ErrorNumber::SubscriptOutOfRange);
    const qsizetype i = nIndex - 1;
    if (keys_.at(i)) byKey_.remove(*keys_.at(i));
    items_.removeAt(i);
    keys_.removeAt(i);
  }
  // Removes the item stored under sKey. Raises 5 when there is none.
  void remove(const QString& sKey) {
    const QString folded = sKey.toCaseFolded();
    for (qsizetype i = 0; i < keys_.size(); ++i) {
      if (keys_.at(i) && *keys_.at(i) == folded) {
        removeAt(i + 1);
        return;
      }
    }
    raiseError(ErrorNumber::InvalidArgument);
  }

  void clear() {
    items_.clear();
    keys_.clear();
    byKey_.clear();
  }

  qint32 count() const { return static_cast<qint32>(items_.size()); }
  const QList<Item>& items() const { return items_; }
  const_iterator begin() const { return items_.cbegin(); }
  const_iterator end() const { return items_.cend(); }

 private:
  QList<Item> items_;                   // in order
  QList<std::optional<QString>> keys_;  // the folded key of each position, if any
  QHash<QString, Item> byKey_;          // folded key -> item
};
