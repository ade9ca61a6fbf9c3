#include "settings/ColumnWidth.h"

#include "foundation/ErrorTrail.h"
#include "settings/Conversion.h"
#include "settings/XmlForm.h"

void ColumnWidth::setHostWidth(const QVariant& value) {
  Width = settings_conversion::VariantToInt16(value);
}

QString ColumnWidth::ColumnName() const {
  return trail::passOn(u"ColumnWidth::ColumnName[Get]", [&] { return m_sColumnName; });
}

void ColumnWidth::setColumnName(const QString& New_ColumnName) {
  trail::passOn(u"ColumnWidth::ColumnName[Let]", [&] { m_sColumnName = New_ColumnName; });
}

void ColumnWidth::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"ColumnWidth::AppendXMLTo", [&] {
    const platform::xml::Node element =
        settings_xml::appendElement(node, QStringLiteral("ColumnWidth"));
    settings_xml::appendTextElement(element, QStringLiteral("ColumnName"), ColumnName());
    settings_xml::appendTextElement(element, QStringLiteral("Width"), QString::number(Width));
  });
}

void ColumnWidth::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"ColumnWidth::GetFromXML", [&] {
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      const QString name = child.nodeName();
      if (name == u"ColumnName")
        setColumnName(child.text());
      else if (name == u"Width")
        Width = settings_conversion::TextToInt16(child.text());
    });
  });
}
