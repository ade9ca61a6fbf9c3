#include "foundation/modRegistry.h"

#include <QByteArray>

#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"
#include "platform/Registry.h"

namespace modRegistry {

namespace {

[[noreturn]] void illegalName() { raiseError(-1, QStringLiteral("Illegal registry key name")); }

}  // namespace

bool ReadRegValue(const QString& sPath, QString& sValue) {
  return trail::passOn(u"modRegistry::ReadRegValue", [&] {
    quint32 hRoot = 0;
    QString sKeyPath;
    QString sValueName;
    if (SplitRegKeyName(sPath, hRoot, sKeyPath, sValueName))
      return GetKeyValue(hRoot, sKeyPath, sValueName, sValue);
    return false;
  });
}

bool SplitRegKeyName(const QString& sPath, quint32& hRoot, QString& sKeyPath,
                     QString& sValueName) {
  return trail::passOn(u"modRegistry::SplitRegKeyName", [&] {
    qsizetype nPos = sPath.indexOf(u'\\');
    if (nPos < 0) illegalName();
    hRoot = HKeyNameToHandle(sPath.left(nPos));
    if (hRoot == 0) illegalName();
    QString sRest = sPath;
    for (;;) {
      sRest = sRest.mid(nPos + 1);
      nPos = sRest.indexOf(u'\\');
      if (nPos < 0) break;
      sKeyPath += sRest.left(nPos) + u'\\';
    }
    sValueName = sRest;
    if (sKeyPath.isEmpty()) illegalName();
    sKeyPath.chop(1);
    return true;
  });
}

quint32 HKeyNameToHandle(const QString& sName) {
  return trail::passOn(u"modRegistry::HKeyNameToHandle", [&]() -> quint32 {
    static const struct {
      const char* name;
      quint32 handle;
    } roots[] = {
        {"HKEY_CLASSES_ROOT", 0x80000000}, {"HKEY_CURRENT_USER", 0x80000001},
        {"HKEY_LOCAL_MACHINE", 0x80000002}, {"HKEY_USERS", 0x80000003},
        {"HKEY_CURRENT_CONFIG", 0x80000005}, {"HKEY_DYN_DATA", 0x80000006},
    };
    const QString sUpper = sName.toUpper();
    for (const auto& root : roots)
      if (sUpper == QLatin1String(root.name)) return root.handle;
    return 0;
  });
}

bool GetKeyValue(quint32 hRoot, const QString& sKeyPath, const QString& sValueName,
                 QString& sValue) {
  namespace reg = platform::registry;
  // Each statement's error is skipped on its own; only the results of the calls decide.
  reg::HKEY hKey = 0;
  qint32 nResult = -1;
  trail::ignore([&] {
    nResult = reg::RegOpenKeyEx(hRoot, sKeyPath, 0,
                                reg::KEY_QUERY_VALUE | reg::KEY_ENUMERATE_SUB_KEYS | reg::KEY_NOTIFY,
                                &hKey);
  });
  if (nResult != reg::ERROR_SUCCESS) {
    trail::ignore([&] { sValue.clear(); });
    trail::ignore([&] { reg::RegCloseKey(hKey); });
    return false;
  }

  // The original limit: a value longer than 1024 bytes with its end is not read.
  QByteArray buffer(1024, '\0');
  quint32 nLength = 1024;
  quint32 nType = reg::REG_NONE;
  nResult = -1;
  trail::ignore([&] {
    nResult = reg::RegQueryValueEx(hKey, sValueName, &nType,
                                   reinterpret_cast<quint8*>(buffer.data()), &nLength);
  });
  if (nResult != reg::ERROR_SUCCESS) {
    trail::ignore([&] { sValue.clear(); });
    trail::ignore([&] { reg::RegCloseKey(hKey); });
    return false;
  }

  QString sText;
  trail::ignore([&] {
    const qsizetype n = qMin<qsizetype>(nLength, buffer.size());
    if (n > 0) sText = QString::fromUtf8(buffer.constData(), buffer[n - 1] == '\0' ? n - 1 : n);
  });
  trail::ignore([&] {
    if (nType == reg::REG_SZ) {
      sValue = sText;
    } else if (nType == reg::REG_DWORD) {
      quint32 nNumber = 0;
      for (int i = 3; i >= 0; --i) nNumber = nNumber << 8 | quint8(buffer[i]);
      sValue = QStringLiteral("&h") + QString::number(nNumber, 16).toUpper();
    }
  });
  trail::ignore([&] { reg::RegCloseKey(hKey); });
  return true;
}

}  // namespace modRegistry
