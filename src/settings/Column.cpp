#include "settings/Column.h"

#include "foundation/ErrorTrail.h"
#include "settings/XmlForm.h"

void Column::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"Column::AppendXMLTo", [&] {
    const platform::xml::Node element = settings_xml::appendElement(node, QStringLiteral("Column"));
    settings_xml::appendTextElement(element, QStringLiteral("Name"), Name);
  });
}

void Column::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"Column::GetFromXML", [&] {
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      if (child.nodeName() == u"Name") Name = child.text();
    });
  });
}
