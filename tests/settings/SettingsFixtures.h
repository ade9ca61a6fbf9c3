// Helpers shared by the settings tests: details collections from a short table or from names, an
// editing dialog driven inside its modal loop, the error a call raises, documents from XML text,
// and a script engine that reaches C++ objects by name.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

#include "common/ModalDriver.h"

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

// Opens the editing dialog Form (Form::Edit) on the columns offered and settings, runs steps on it
// inside its modal loop and returns what Edit returned. The dialog is closed afterwards (Cancel)
// unless the steps left it; the test fails when no dialog of that type came up.
template <class Form, class Settings>
bool editInDialog(const QStringList& offered, Settings& settings,
                  const std::function<void(Form&)>& steps) {
  testing_support::ModalDriver driver([&](QWidget* dialog) {
    auto* form = qobject_cast<Form*>(dialog);
    EXPECT_NE(form, nullptr) << "the modal widget is not the dialog expected";
    if (form) steps(*form);
    if (dialog->isVisible()) dialog->close();
  });
  const bool result = Form::Edit(offeredColumns(offered), settings);
  EXPECT_TRUE(driver.ran());
  return result;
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

// Gives a script the objects under their names; C++ keeps them (the engine never deletes them).
inline void exposeToScript(QJSEngine& engine,
                           std::initializer_list<std::pair<const char*, QObject*>> objects) {
  for (auto [name, object] : objects) {
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QString::fromUtf8(name), engine.newQObject(object));
  }
}

// Runs a script engine's garbage collection and the deferred deletions it leaves behind, as the
// event loop would run them.
inline void collectScriptGarbage(QJSEngine& engine) {
  engine.collectGarbage();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A document parsed from text; its root element is the wrapper the readers get.
inline platform::xml::Document documentOf(const QString& text) {
  platform::xml::Document document;
  document.loadXML(text);
  return document;
}

// A new document with an empty root element <W/>, for the writers.
inline platform::xml::Document wrapperDocument() { return documentOf(QStringLiteral("<W/>")); }

}  // namespace settings_test
