#include "settings/SqlName.h"

namespace {

bool isPlainIdentifier(const QString& sName) {
  if (sName.isEmpty()) return false;
  for (qsizetype i = 0; i < sName.size(); ++i) {
    const char16_t c = sName.at(i).unicode();
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    const bool digit = c >= u'0' && c <= u'9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

}  // namespace

QString SqlName(const QString& sName) {
  if (isPlainIdentifier(sName)) return sName;
  QString quoted = sName;
  quoted.replace(u']', QStringLiteral("]]"));
  return QChar(u'[') + quoted + QChar(u']');
}
