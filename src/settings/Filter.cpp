#include "settings/Filter.h"

#include <algorithm>

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/HostItem.h"
#include "settings/XmlForm.h"

Filter::Filter() {
  trail::logAndPassOn(u"Filter::Class_Initialize", [&] { removeAll(); });
}

Filter::~Filter() {
  // Items a holder keeps outlive the filter: they must not point back at it.
  trail::onlyLog(u"Filter::Class_Terminate", [&] { removeAll(); });
}

void Filter::index(const FilterItemPtr& item) {
  EqualItems& equal = m_byFields[Fields::of(*item)];
  // Appended items come last; an item whose fields changed goes to its place in list order.
  const auto place = std::lower_bound(
      equal.begin(), equal.end(), item->m_stamp,
      [](const FilterItemPtr& other, quint64 stamp) { return other->m_stamp < stamp; });
  equal.insert(place, item);
}

FilterItemPtr Filter::unindex(const FilterItem& item, const Fields& fields) {
  const auto found = m_byFields.find(fields);
  if (found == m_byFields.end()) return {};
  const auto place = std::find_if(found->begin(), found->end(), [&](const FilterItemPtr& other) {
    return other.data() == &item;
  });
  if (place == found->end()) return {};
  FilterItemPtr taken = *place;
  found->erase(place);
  if (found->isEmpty()) m_byFields.erase(found);
  return taken;
}

void Filter::append(const FilterItemPtr& item) {
  m_colItems.add(item);
  item->m_filter = this;
  item->m_stamp = ++m_lastStamp;
  index(item);
}

void Filter::removeAll() {
  for (const FilterItemPtr& item : m_colItems) item->m_filter = nullptr;
  m_colItems.clear();
  m_byFields.clear();
}

void Filter::fieldsChanged(const FilterItem& item, const Fields& old) {
  if (const FilterItemPtr taken = unindex(item, old)) index(taken);
}

FilterItemPtr Filter::addItem(const QString& ColumnName, qint32 Condition, const QString& Value) {
  // The first item in list order that equals all three fields, case-sensitive.
  const auto found = m_byFields.constFind(Fields{ColumnName, Condition, Value});
  if (found != m_byFields.constEnd()) return found->first();
  auto item = FilterItemPtr::create();
  item->setColumnName(ColumnName);
  item->setCondition(Condition);
  item->setValue(Value);
  append(item);
  return item;
}

// Items have no keys: a text index is an invalid argument, not a lookup.
const FilterItemPtr& Filter::itemAt(const QVariant& vntIndexKey) const {
  const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
  if (choice.isKey) raiseError(ErrorNumber::InvalidArgument);
  return m_colItems.at(choice.nIndex);
}

FilterItemPtr Filter::Add(const QString& ColumnName, qint32 Condition, const QString& Value) {
  return trail::logAndPassOn(u"Filter::Add", [&] { return addItem(ColumnName, Condition, Value); });
}

QObject* Filter::Add(const QVariant& ColumnName, const QVariant& Condition, const QVariant& Value) {
  return trail::logAndPassOnToHost(this, u"Filter::Add", [&] {
    using namespace settings_conversion;
    const FilterItemPtr item =
        addItem(VariantToText(ColumnName), VariantToInt32(Condition), VariantToText(Value));
    return HostItem::handOut(item);
  });
}

FilterItemPtr Filter::Item(qint32 nIndex) const {
  return trail::passOn(u"Filter::Item[Get]", [&] { return m_colItems.at(nIndex); });
}

QObject* Filter::Item(const QVariant& vntIndexKey) const {
  return trail::passOnToHost(this, u"Filter::Item[Get]",
                             [&] { return HostItem::handOut(itemAt(vntIndexKey)); });
}

void Filter::Clear() {
  trail::logAndPassOnToHost(this, u"Filter::Clear", [&] { removeAll(); });
}

qint32 Filter::Count() const {
  return trail::logAndPassOnToHost(this, u"Filter::Count[Get]", [&] { return m_colItems.count(); });
}

void Filter::Remove(const QVariant& vntIndexKey) {
  trail::logAndPassOnToHost(this, u"Filter::Remove", [&] {
    const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
    if (choice.isKey) raiseError(ErrorNumber::InvalidArgument);
    const FilterItemPtr item = m_colItems.at(choice.nIndex);  // raises 9 before any change
    unindex(*item, Fields::of(*item));
    item->m_filter = nullptr;
    m_colItems.removeAt(choice.nIndex);
  });
}

QVariantList Filter::NewEnum() const {
  return trail::logAndPassOnToHost(this, u"Filter::NewEnum[Get]", [&] {
    QVariantList items;
    items.reserve(m_colItems.count());
    for (const FilterItemPtr& item : m_colItems)
      items.append(QVariant::fromValue(HostItem::handOut(item)));
    return items;
  });
}

void Filter::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"Filter::GetFromXML", [&] {
    // The old items go first, so a failure part-way leaves exactly what was read before it.
    removeAll();
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      if (child.nodeName() != u"FilterItem") return;
      auto item = FilterItemPtr::create();
      item->GetFromXML(child);
      append(item);
    });
  });
}

void Filter::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"Filter::AppendXMLTo", [&] {
    for (const FilterItemPtr& item : m_colItems) item->AppendXMLTo(node);
  });
}

void Filter::Copy(const Filter& source) {
  trail::passOn(u"Filter::Copy", [&] {
    if (&source == this) return;  // clearing first would lose the source's items
    Clear();
    for (const FilterItemPtr& item : source) Add(item->ColumnName, item->Condition, item->Value);
  });
}
