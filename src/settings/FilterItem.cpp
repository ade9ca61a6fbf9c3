#include "settings/FilterItem.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/XmlForm.h"

void FilterItem::setHostCondition(const QVariant& value) {
  Condition = settings_conversion::VariantToInt32(value);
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
        ColumnName = child.text();
      else if (name == u"Condition")
        Condition = settings_conversion::TextToInt32(child.text());
      else if (name == u"Value")
        Value = child.text();
    });
  });
}
