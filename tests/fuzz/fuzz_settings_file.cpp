// Settings files as a user could write them: parse the text, read every element the control
// reads into the column widths and the database object, write the result, read that again and
// write it once more. Whatever was read before an error must survive: the two written documents
// are the same text.
#include <QString>

#include "FuzzSupport.h"
#include "database/CAlarmDatabase.h"
#include "platform/QxError.h"
#include "platform/Xml.h"
#include "settings/ColumnWidths.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

struct Settings {
  CAlarmDatabase database;
  ColumnWidths widths;
};

// Reads the children of root into settings as a settings file is applied; stops at the first
// error, keeping what was read.
void readInto(Settings& settings, const Node& root) {
  try {
    for (const Node& child : root.childNodes()) {
      if (child.nodeName() == u"ColumnWidths")
        settings.widths.GetFromXML(child);
      else
        settings.database.GetFromXML(child);
    }
  } catch (const QxError&) {
  }
}

// The settings written under a new SETTINGS root, as text; a null text when writing refused a
// value (a character no XML document can hold), which is a clean refusal, not a fault.
QString written(Settings& settings) {
  try {
    Document document;
    Node root = document.appendChild(document.createElement(QStringLiteral("SETTINGS")));
    settings.widths.AppendXMLTo(root);
    settings.database.AppendXMLTo(root);
    return document.xml();
  } catch (const QxError&) {
    return QString();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startApplication();
  Document document;
  try {
    document.loadXML(fuzz::inputText(data, size));
  } catch (const QxError&) {
    return 0;
  }
  Settings first;
  readInto(first, document.documentElement());
  const QString once = written(first);
  if (once.isNull()) return 0;

  Document again;
  try {
    again.loadXML(once);
  } catch (const QxError& e) {
    fuzz::fail("a written settings file loads", e.description() + u'\n' + once);
  }
  Settings second;
  readInto(second, again.documentElement());
  const QString twice = written(second);
  if (twice != once) fuzz::fail("reading what was written gives it back", once + u'\n' + twice);
  return 0;
}
