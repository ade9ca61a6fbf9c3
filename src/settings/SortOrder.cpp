#include "settings/SortOrder.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/HostItem.h"
#include "settings/XmlForm.h"

SortOrder::SortOrder() {
  trail::logAndPassOn(u"SortOrder::Class_Initialize", [&] { m_colItems.clear(); });
}

SortOrder::~SortOrder() {
  trail::onlyLog(u"SortOrder::Class_Terminate", [&] { m_colItems.clear(); });
}

SortOrderItemPtr SortOrder::addItem(const QString& ColumnName, qint32 OrderDirection) {
  auto item = SortOrderItemPtr::create();
  item->ColumnName = ColumnName;
  item->OrderDirection = OrderDirection;
  m_colItems.add(item);
  return item;
}

SortOrderItemPtr SortOrder::Add(const QString& ColumnName, qint32 OrderDirection) {
  return trail::logAndPassOn(u"SortOrder::Add",
                             [&] { return addItem(ColumnName, OrderDirection); });
}

QObject* SortOrder::Add(const QVariant& ColumnName, const QVariant& OrderDirection) {
  return trail::logAndPassOnToHost(this, u"SortOrder::Add", [&] {
    using namespace settings_conversion;
    const SortOrderItemPtr item =
        addItem(VariantToText(ColumnName), VariantToInt32(OrderDirection));
    return HostItem::handOut(item);
  });
}

SortOrderItemPtr SortOrder::Item(qint32 nIndex) const {
  return trail::passOn(u"SortOrder::Item[Get]", [&] { return m_colItems.at(nIndex); });
}

QObject* SortOrder::Item(const QVariant& vntIndexKey) const {
  return trail::passOnToHost(this, u"SortOrder::Item[Get]", [&] {
    // Items have no keys: a text index is an invalid argument, not a lookup.
    const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
    if (choice.isKey) raiseError(ErrorNumber::InvalidArgument);
    return HostItem::handOut(m_colItems.at(choice.nIndex));
  });
}

void SortOrder::Clear() {
  trail::logAndPassOnToHost(this, u"SortOrder::Clear", [&] { m_colItems.clear(); });
}

qint32 SortOrder::Count() const {
  return trail::logAndPassOnToHost(this, u"SortOrder::Count[Get]",
                                   [&] { return m_colItems.count(); });
}

void SortOrder::Remove(const QVariant& vntIndexKey) {
  trail::logAndPassOnToHost(this, u"SortOrder::Remove", [&] {
    const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
    if (choice.isKey) raiseError(ErrorNumber::InvalidArgument);
    m_colItems.removeAt(choice.nIndex);
  });
}

QVariantList SortOrder::NewEnum() const {
  return trail::logAndPassOnToHost(this, u"SortOrder::NewEnum[Get]", [&] {
    QVariantList items;
    items.reserve(m_colItems.count());
    for (const SortOrderItemPtr& item : m_colItems)
      items.append(QVariant::fromValue(HostItem::handOut(item)));
    return items;
  });
}

void SortOrder::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"SortOrder::GetFromXML", [&] {
    // The old items go first, so a failure part-way leaves exactly what was read before it.
    m_colItems.clear();
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      if (child.nodeName() != u"SortOrderItem") return;
      auto item = SortOrderItemPtr::create();
      item->GetFromXML(child);
      m_colItems.add(item);
    });
  });
}

void SortOrder::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"SortOrder::AppendXMLTo", [&] {
    for (const SortOrderItemPtr& item : m_colItems) item->AppendXMLTo(node);
  });
}

void SortOrder::Copy(const SortOrder& source) {
  trail::passOn(u"SortOrder::Copy", [&] {
    if (&source == this) return;  // clearing first would lose the source's items
    Clear();
    for (const SortOrderItemPtr& item : source) Add(item->ColumnName, item->OrderDirection);
  });
}
