#include "settings/FilterItem.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/Filter.h"
#include "settings/XmlForm.h"

template <class Write>
void FilterItem::changeFields(Write write) {
  if (!m_filter) {
    write();
    return;
  }
  const Filter::Fields old = Filter::Fields::of(*this);
  write();
  m_filter->fieldsChanged(*this, old);
}

void FilterItem::setColumnName(const QString& value) {
  changeFields([&] { m_ColumnName = value; });
}

void FilterItem::setCondition(qint32 value) {
  changeFields([&] { m_Condition = value; });
}

void FilterItem::setValue(const QString& value) {
  changeFields([&] { m_Value = value; });
}

void FilterItem::setHostCondition(const QVariant& value) {
  setCondition(settings_conversion::VariantToInt32(value));
}

void FilterItem::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"FilterItem::AppendXMLTo", [&] {
    const platform::xml::Node element =
        settings_xml::appendElement(node, QStringLiteral("FilterItem"));
    settings_xml::appendTextElement(element, QStringLiteral("ColumnName"), ColumnName);
    settings_xml::appendTextElement(element, QStringLiteral("Condition"),
                                    QString::number(Condition));
    settings_xml::appendTextElement(element, QStringLiteral("Value"), Value);
  });
}

void FilterItem::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"FilterItem::GetFromXML", [&] {
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      const QString name = child.nodeName();
      if (name == u"ColumnName")
        setColumnName(child.text());
      else if (name == u"Condition")
        setCondition(settings_conversion::TextToInt32(child.text()));
      else if (name == u"Value")
        setValue(child.text());
    });
  });
}
