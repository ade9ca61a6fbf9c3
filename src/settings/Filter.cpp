#include "settings/Filter.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/HostItem.h"
#include "settings/XmlForm.h"

Filter::Filter() {
  trail::logAndPassOn(u"Filter::Class_Initialize", [&] { m_colItems.clear(); });
}

Filter::~Filter() {
  trail::onlyLog(u"Filter::Class_Terminate", [&] { m_colItems.clear(); });
}

FilterItemPtr Filter::addItem(const QString& ColumnName, qint32 Condition, const QString& Value) {
  for (const FilterItemPtr& item : m_colItems) {
    if (item->Condition == Condition && item->Value == Value && item->ColumnName == ColumnName)
      return item;
  }
  auto item = FilterItemPtr::create();
  item->ColumnName = ColumnName;
  item->Condition = Condition;
  item->Value = Value;
  m_colItems.add(item);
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
  return trail::logAndPassOn(u"Filter::Add", [&] {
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
  return trail::passOn(u"Filter::Item[Get]",
                       [&] { return HostItem::handOut(itemAt(vntIndexKey)); });
}

void Filter::Clear() {
  trail::logAndPassOn(u"Filter::Clear", [&] { m_colItems.clear(); });
}

qint32 Filter::Count() const {
  return trail::logAndPassOn(u"Filter::Count[Get]", [&] { return m_colItems.count(); });
}

void Filter::Remove(const QVariant& vntIndexKey) {
  trail::logAndPassOn(u"Filter::Remove", [&] {
    const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
    if (choice.isKey) raiseError(ErrorNumber::InvalidArgument);
    m_colItems.removeAt(choice.nIndex);
  });
}

QVariantList Filter::NewEnum() const {
  return trail::logAndPassOn(u"Filter::NewEnum[Get]", [&] {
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
    m_colItems.clear();
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      if (child.nodeName() != u"FilterItem") return;
      auto item = FilterItemPtr::create();
      item->GetFromXML(child);
      m_colItems.add(item);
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
