// Registry files as an administrator could drop them in: opening the archiver's key and reading
// its values from any file content never crashes, and takes time in proportion to the file.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include "FuzzSupport.h"
#include "platform/Registry.h"

namespace registry = platform::registry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = [] {
    const QString file = QDir::temp().filePath(
        QStringLiteral("quarlex-fuzz-registry-%1.reg").arg(QCoreApplication::applicationPid()));
    qputenv("QUARLEX_REGISTRY", file.toLocal8Bit());
    return file;
  }();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.close();

  static const char* const keys[] = {
      "SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver", "SOFTWARE", ""};
  for (const char* key : keys) {
    registry::HKEY opened = 0;
    if (registry::RegOpenKeyEx(registry::HKEY_LOCAL_MACHINE, QString::fromLatin1(key), 0,
                               registry::KEY_QUERY_VALUE, &opened) != registry::ERROR_SUCCESS)
      continue;
    for (const char* name : {"DbServerName", "DatabaseName", ""}) {
      quint32 type = 0;
      quint32 needed = 0;
      registry::RegQueryValueEx(opened, QString::fromLatin1(name), &type, nullptr, &needed);
      QByteArray buffer(static_cast<qsizetype>(needed) + 1, '\0');
      quint32 length = needed;
      registry::RegQueryValueEx(opened, QString::fromLatin1(name), &type,
                                reinterpret_cast<quint8*>(buffer.data()), &length);
    }
    registry::RegCloseKey(opened);
  }
  return 0;
}
