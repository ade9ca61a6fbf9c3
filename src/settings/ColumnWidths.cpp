#include "settings/ColumnWidths.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/HostItem.h"
#include "settings/XmlForm.h"

ColumnWidths::ColumnWidths() {
  trail::logAndPassOn(u"ColumnWidths::Class_Initialize", [&] { m_colItems.clear(); });
}

ColumnWidths::~ColumnWidths() {
  trail::onlyLog(u"ColumnWidths::Class_Terminate", [&] { m_colItems.clear(); });
}

ColumnWidthPtr ColumnWidths::itemFor(const QString& sColumnName) {
  ColumnWidthPtr entry = m_colItems.find(sColumnName);  // a missing name is no error
  if (!entry) {
    entry = ColumnWidthPtr::create();
    entry->Width = 1500;
    entry->setColumnName(sColumnName);
    m_colItems.add(entry, sColumnName);
  }
  // The index column stays hidden whatever width a settings file or the operator gave it.
  if (sColumnName == u"AlmIdx") entry->Width = 0;
  return entry;
}

ColumnWidthPtr ColumnWidths::Item(const QString& sColumnName) {
  return trail::passOn(u"ColumnWidths::Item[Get]", [&] { return itemFor(sColumnName); });
}

QObject* ColumnWidths::Item(const QVariant& sColumnName) {
  return trail::passOnToHost(this, u"ColumnWidths::Item[Get]", [&] {
    return HostItem::handOut(itemFor(settings_conversion::VariantToText(sColumnName)));
  });
}

void ColumnWidths::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"ColumnWidths::GetFromXML", [&] {
    // The old entries go first, so a failure part-way leaves exactly what was read before it.
    m_colItems.clear();
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      if (child.nodeName() != u"ColumnWidth") return;
      auto entry = ColumnWidthPtr::create();
      entry->GetFromXML(child);
      m_colItems.add(entry, entry->ColumnName());
    });
  });
}

void ColumnWidths::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"ColumnWidths::AppendXMLTo", [&] {
    const platform::xml::Node element =
        settings_xml::appendElement(node, QStringLiteral("ColumnWidths"));
    for (const ColumnWidthPtr& entry : m_colItems) entry->AppendXMLTo(element);
  });
}
