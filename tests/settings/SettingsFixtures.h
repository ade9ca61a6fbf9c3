// Helpers shared by the settings tests: details collections from a short table or from names, the
// error a call raises, and documents from XML text.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

#include "settings/HostItem.h"

#include "platform/QxError.h"
#include "platform/Xml.h"
#include "settings/CColumnDetails.h"

namespace settings_test {

struct DetailsRow {
  const char* name;
  const char* nameMS;
  qint16 attrID;
};

inline ColumnDetailsCollection detailsOf(std::initializer_list<DetailsRow> rows) {
  ColumnDetailsCollection details;
  for (const DetailsRow& row : rows) {
    auto record = CColumnDetailsPtr::create();
    record->Name = QString::fromUtf8(row.name);
    record->NameMS = QString::fromUtf8(row.nameMS);
    record->AttrID = row.attrID;
    details.Add(record, record->Name);
  }
  return details;
}

// The columns a dialog offers: one details entry per name, in order, keyed by its name, with no
// attribute (AttrID -1).
inline ColumnDetailsCollectionPtr offeredColumns(const QStringList& names) {
  auto details = ColumnDetailsCollectionPtr::create();
  for (const QString& name : names) {
    auto record = CColumnDetailsPtr::create();
    record->Name = name;
    record->AttrID = -1;
    details->Add(record, name);
  }
  return details;
}

// The QxError that fn raises; a failed expectation (and number 0) when it raises none.
template <class Fn>
QxError errorOf(Fn&& fn) {
  try {
    fn();
  } catch (const QxError& error) {
    return error;
  }
  ADD_FAILURE() << "no error was raised";
  return QxError(0, QString());
}

// The item behind a handle that a meta-object member handed out; null for anything else.
inline QObject* itemOf(const QObject* handle) {
  const auto* hostItem = qobject_cast<const HostItem*>(handle);
  return hostItem ? hostItem->item().data() : nullptr;
}

// Takes a handle over as its C++ holder does.
using Held = std::unique_ptr<QObject>;

// A document parsed from text; its root element is the wrapper the readers get.
inline platform::xml::Document documentOf(const QString& text) {
  platform::xml::Document document;
  document.loadXML(text);
  return document;
}

// A new document with an empty root element <W/>, for the writers.
inline platform::xml::Document wrapperDocument() { return documentOf(QStringLiteral("<W/>")); }

}  // namespace settings_test
