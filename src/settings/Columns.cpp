#include "settings/Columns.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/HostItem.h"
#include "settings/XmlForm.h"

Columns::Columns() {
  trail::logAndPassOn(u"Columns::Class_Initialize", [&] { m_colItems.clear(); });
}

Columns::~Columns() {
  trail::onlyLog(u"Columns::Class_Terminate", [&] { m_colItems.clear(); });
}

ColumnPtr Columns::addColumn(const QString& Name) {
  auto column = ColumnPtr::create();
  column->Name = Name;
  m_colItems.add(column, Name);
  return column;
}

ColumnPtr Columns::Add(const QString& Name) {
  return trail::logAndPassOn(u"Columns::Add", [&] { return addColumn(Name); });
}

QObject* Columns::Add(const QVariant& Name) {
  return trail::logAndPassOnToHost(this, u"Columns::Add", [&] {
    return HostItem::handOut(addColumn(settings_conversion::VariantToText(Name)));
  });
}

ColumnPtr Columns::Item(qint32 nIndex) const {
  return trail::passOn(u"Columns::Item[Get]", [&] { return m_colItems.at(nIndex); });
}

ColumnPtr Columns::Item(const QString& sKey) const {
  return trail::passOn(u"Columns::Item[Get]", [&] { return m_colItems.at(sKey); });
}

QObject* Columns::Item(const QVariant& vntIndexKey) const {
  return trail::passOnToHost(this, u"Columns::Item[Get]", [&] {
    const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
    const ColumnPtr column =
        choice.isKey ? m_colItems.at(choice.sKey) : m_colItems.at(choice.nIndex);
    return HostItem::handOut(column);
  });
}

void Columns::Clear() {
  trail::logAndPassOnToHost(this, u"Columns::Clear", [&] { m_colItems.clear(); });
}

qint32 Columns::Count() const {
  return trail::logAndPassOnToHost(this, u"Columns::Count[Get]",
                                   [&] { return m_colItems.count(); });
}

void Columns::Remove(const QVariant& vntIndexKey) {
  trail::logAndPassOnToHost(this, u"Columns::Remove", [&] {
    const auto choice = settings_conversion::VariantToIndexOrKey(vntIndexKey);
    if (choice.isKey)
      m_colItems.remove(choice.sKey);
    else
      m_colItems.removeAt(choice.nIndex);
  });
}

QVariantList Columns::NewEnum() const {
  return trail::logAndPassOnToHost(this, u"Columns::NewEnum[Get]", [&] {
    QVariantList items;
    items.reserve(m_colItems.count());
    for (const ColumnPtr& column : m_colItems)
      items.append(QVariant::fromValue(HostItem::handOut(column)));
    return items;
  });
}

void Columns::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"Columns::GetFromXML", [&] {
    // The old entries go first, so a failure part-way leaves exactly what was read before it.
    m_colItems.clear();
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      if (child.nodeName() != u"Column") return;
      auto column = ColumnPtr::create();
      column->GetFromXML(child);
      m_colItems.add(column, column->Name);
    });
  });
}

void Columns::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"Columns::AppendXMLTo", [&] {
    for (const ColumnPtr& column : m_colItems) column->AppendXMLTo(node);
  });
}

void Columns::Copy(const Columns& source) {
  trail::passOn(u"Columns::Copy", [&] {
    if (&source == this) return;  // clearing first would lose the source's entries
    Clear();
    for (const ColumnPtr& column : source) Add(column->Name);
  });
}
