#include "settings/HostItem.h"

#include <QJSEngine>
#include <QJSValue>


namespace {

// Gives the handle to whoever called: a script engine collects it once no script reaches it
// (the ownership only counts for an engine; a C++ caller deletes it itself).
QObject* toCaller(HostItem* handle) {
  QJSEngine::setObjectOwnership(handle, QJSEngine::JavaScriptOwnership);
  return handle;
}

}  // namespace

QObject* HostItem::handOut(const ColumnPtr& item) { return toCaller(new HostColumn(item)); }
QObject* HostItem::handOut(const FilterItemPtr& item) {
  return toCaller(new HostFilterItem(item));
}
QObject* HostItem::handOut(const SortOrderItemPtr& item) {
  return toCaller(new HostSortOrderItem(item));
}
QObject* HostItem::handOut(const ColumnWidthPtr& item) {
  return toCaller(new HostColumnWidth(item));
}
QObject* HostItem::handOut(const ColumnWidthsPtr& collection) {
  return toCaller(new HostColumnWidths(collection));
}

void HostItem::writeItem(const char* name, const QVariant& value) {
  try {
    m_item->setProperty(name, value);
  } catch (const QxError& error) {
    raiseToHost(error);
  }
}

void HostItem::raiseToHost(const QxError& error) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) throw error;
  // An exception must not cross the script engine's frames: the script gets an Error of its
  // own, which it can catch.
  QJSValue scriptError = engine->newErrorObject(QJSValue::GenericError, error.description());
  scriptError.setProperty(QStringLiteral("number"), error.number());
  engine->throwError(scriptError);
}

QObject* HostColumnWidths::Item(const QVariant& sColumnName) {
  try {
    return m_columnWidths->Item(sColumnName);
  } catch (const QxError& error) {
    raiseToHost(error);
    return nullptr;
  }
}
