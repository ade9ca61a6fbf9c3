#include "settings/HostItem.h"

#include <QJSEngine>

#include "platform/HostBoundary.h"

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
  platform::hostMember(this, [&] { m_item->setProperty(name, value); });
}

QObject* HostColumnWidths::Item(const QVariant& sColumnName) {
  return platform::hostMember(this, [&] { return m_columnWidths->Item(sColumnName); });
}
