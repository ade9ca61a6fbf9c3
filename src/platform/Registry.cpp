#include "platform/Registry.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QtDebug>
#include <cstring>
#include <optional>

namespace platform::registry {

namespace {

struct Value {
  quint32 type = REG_NONE;
  QByteArray bytes;
};
using Values = QHash<QString, Value>;  // by case-folded value name ("" = default value)

// The keys of one reading of the file, by canonical path: the root's handle in hexadecimal, then
// the case-folded key names, each behind "\".
struct Hive {
  qint32 error = ERROR_SUCCESS;  // ERROR_FILE_NOT_FOUND (no file) or ERROR_BADDB
  QHash<QString, Values> keys;
  bool exists(const QString& path) const {
    if (!path.contains(u'\\')) return true;  // a root
    if (keys.contains(path)) return true;
    const QString prefix = path + u'\\';
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
      if (it.key().startsWith(prefix)) return true;
    return false;
  }
};

struct OpenKey {
  QString path;
  Values values;
};

QHash<HKEY, OpenKey>& openKeys() {
  static QHash<HKEY, OpenKey> keys;
  return keys;
}

bool isRoot(HKEY hKey) { return hKey >= HKEY_CLASSES_ROOT && hKey <= HKEY_DYN_DATA; }

QString rootPath(HKEY hKey) { return QString::number(hKey, 16); }

std::optional<HKEY> rootOfName(const QString& name) {
  static const QHash<QString, HKEY> roots = {
      {QStringLiteral("HKEY_CLASSES_ROOT"), HKEY_CLASSES_ROOT},
      {QStringLiteral("HKCR"), HKEY_CLASSES_ROOT},
      {QStringLiteral("HKEY_CURRENT_USER"), HKEY_CURRENT_USER},
      {QStringLiteral("HKCU"), HKEY_CURRENT_USER},
      {QStringLiteral("HKEY_LOCAL_MACHINE"), HKEY_LOCAL_MACHINE},
      {QStringLiteral("HKLM"), HKEY_LOCAL_MACHINE},
      {QStringLiteral("HKEY_USERS"), HKEY_USERS},
      {QStringLiteral("HKU"), HKEY_USERS},
      {QStringLiteral("HKEY_PERFORMANCE_DATA"), HKEY_PERFORMANCE_DATA},
      {QStringLiteral("HKEY_CURRENT_CONFIG"), HKEY_CURRENT_CONFIG},
      {QStringLiteral("HKCC"), HKEY_CURRENT_CONFIG},
      {QStringLiteral("HKEY_DYN_DATA"), HKEY_DYN_DATA},
  };
  const auto it = roots.constFind(name.trimmed().toUpper());
  if (it == roots.cend()) return std::nullopt;
  return *it;
}

// base + the case-folded names of relative, empty names skipped.
QString joinPath(QString base, QStringView relative) {
  for (QStringView name : relative.split(u'\\')) {
    if (name.isEmpty()) continue;
    base += u'\\' + name.toString().toCaseFolded();
  }
  return base;
}

// The canonical path of a section name with its root, or nothing for an unknown root.
std::optional<QString> sectionPath(const QString& name) {
  const qsizetype slash = name.indexOf(u'\\');
  const std::optional<HKEY> root = rootOfName(slash < 0 ? name : name.left(slash));
  if (!root) return std::nullopt;
  return joinPath(rootPath(*root), slash < 0 ? QStringView() : QStringView(name).mid(slash + 1));
}

QString decode(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    const bool little = bytes.startsWith("\xFF\xFE");
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
      const auto lo = quint8(bytes[little ? i : i + 1]), hi = quint8(bytes[little ? i + 1 : i]);
      text += QChar(char16_t(lo | hi << 8));
    }
    return text;
  }
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  return QString::fromUtf8(bytes);
}

int hexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - '0';
  if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
  return -1;
}

// "01,02, ff" -> bytes; nothing for anything else.
std::optional<QByteArray> hexBytes(QStringView list) {
  QByteArray bytes;
  const QStringView trimmed = list.trimmed();
  if (trimmed.isEmpty()) return bytes;
  for (QStringView item : trimmed.split(u',')) {
    item = item.trimmed();
    if (item.size() < 1 || item.size() > 2) return std::nullopt;
    int value = 0;
    for (QChar c : item) {
      const int digit = hexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    bytes.append(char(value));
  }
  return bytes;
}

// Reads a quoted text starting at text[i] == '"'; i ends behind the closing quote.
std::optional<QString> quoted(QStringView text, qsizetype& i) {
  QString out;
  for (++i; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"') {
      ++i;
      return out;
    }
    if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'\\' || text[i + 1] == u'"')) {
      out += text[++i];
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

QByteArray textBytes(const QString& text) {
  QByteArray bytes = text.toUtf8();
  bytes.append('\0');
  return bytes;
}

// The value of the data after "=", or nothing for data that cannot be read. deleted is set for
// "-".
std::optional<Value> parseData(QStringView data, bool version5, bool& deleted) {
  deleted = false;
  data = data.trimmed();
  if (data == u"-") {
    deleted = true;
    return Value();
  }
  if (data.startsWith(u'"')) {
    qsizetype i = 0;
    const std::optional<QString> text = quoted(data, i);
    if (!text || !data.mid(i).trimmed().isEmpty()) return std::nullopt;
    return Value{REG_SZ, textBytes(*text)};
  }
  if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
    const QStringView digits = data.mid(6).trimmed();
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    quint32 number = 0;
    for (QChar c : digits) {
      const int digit = hexDigit(c);
      if (digit < 0) return std::nullopt;
      number = number * 16 + quint32(digit);
    }
    QByteArray bytes(4, '\0');
    for (int b = 0; b < 4; ++b) bytes[b] = char(number >> (8 * b) & 0xFF);
    return Value{REG_DWORD, bytes};
  }
  if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
    QStringView rest = data.mid(3);
    quint32 type = REG_BINARY;
    if (rest.startsWith(u'(')) {
      const qsizetype close = rest.indexOf(u')');
      if (close < 2) return std::nullopt;
      bool ok = false;
      type = rest.mid(1, close - 1).toUInt(&ok, 16);
      if (!ok) return std::nullopt;
      rest = rest.mid(close + 1);
    }
    if (!rest.startsWith(u':')) return std::nullopt;
    std::optional<QByteArray> bytes = hexBytes(rest.mid(1));
    if (!bytes) return std::nullopt;
    const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
    if (text && version5 && bytes->size() % 2 == 0) {
      // UTF-16 little-endian in the file; handed out as UTF-8 like every text.
      QString decoded;
      for (qsizetype i = 0; i + 1 < bytes->size(); i += 2)
        decoded += QChar(char16_t(quint8((*bytes)[i]) | quint8((*bytes)[i + 1]) << 8));
      *bytes = decoded.toUtf8();
    }
    return Value{type, *bytes};
  }
  return std::nullopt;
}

Hive parseHive(const QByteArray& bytes, const QString& fileName) {
  Hive hive;
  const QStringList rawLines = decode(bytes).split(u'\n');

  // Logical lines: a line ending in "\" continues on the next. Each piece is appended once, so
  // a value continued over many lines costs its length, not its length times its lines.
  QStringList lines;
  QList<int> lineNumbers;
  for (int n = 0; n < rawLines.size(); ++n) {
    QString line = rawLines[n];
    if (line.endsWith(u'\r')) line.chop(1);
    const int first = n + 1;
    QStringView piece = QStringView(line).trimmed();
    if (piece.endsWith(u'\\') && !piece.startsWith(u'[') && n + 1 < rawLines.size()) {
      QString joined = piece.chopped(1).toString();
      for (;;) {
        piece = QStringView(rawLines[++n]).trimmed();
        // A continued line that has become a key name (only blanks before it) ends there.
        const bool continues = piece.endsWith(u'\\') && n + 1 < rawLines.size() &&
                               !(QStringView(joined).trimmed().isEmpty() && piece.startsWith(u'['));
        if (!continues) {
          joined += piece;
          break;
        }
        joined += piece.chopped(1);
      }
      line = std::move(joined);
    }
    lines.append(line);
    lineNumbers.append(first);
  }

  qsizetype i = 0;
  while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
  const QString header = i < lines.size() ? lines[i].trimmed() : QString();
  const bool version5 = header == u"Windows Registry Editor Version 5.00";
  if (!version5 && header != u"REGEDIT4") {
    qWarning("registry file %s: not a registry file (no \"Windows Registry Editor Version 5.00\" "
             "or \"REGEDIT4\" line)", qPrintable(fileName));
    hive.error = ERROR_BADDB;
    return hive;
  }

  auto skipped = [&](qsizetype index, const char* why) {
    qWarning("registry file %s, line %d: %s; line skipped", qPrintable(fileName),
             lineNumbers[index], why);
  };

  std::optional<QString> current;
  for (++i; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.lastIndexOf(u']');
      if (close < 0) {
        skipped(i, "a key name without \"]\"");
        current.reset();
        continue;
      }
      QString name = line.mid(1, close - 1);
      const bool deletion = name.startsWith(u'-');
      if (deletion) name.remove(0, 1);
      current = sectionPath(name);
      if (!current) {
        skipped(i, "an unknown root key");
        continue;
      }
      if (deletion) {
        const QString prefix = *current + u'\\';
        hive.keys.removeIf([&](const auto& key) {
          return key.key() == *current || key.key().startsWith(prefix);
        });
        current.reset();
      } else {
        hive.keys[*current];  // the key exists even without values
      }
      continue;
    }
    if (!line.startsWith(u'"') && !line.startsWith(u'@')) {
      skipped(i, "neither a key nor a value");
      continue;
    }
    if (!current) continue;  // values of a key that could not be read or was deleted
    QString valueName;
    qsizetype at = 0;
    if (line.startsWith(u'@')) {
      at = 1;
    } else {
      const std::optional<QString> name = quoted(line, at);
      if (!name) {
        skipped(i, "a value name without its closing quote");
        continue;
      }
      valueName = *name;
    }
    const QStringView rest = QStringView(line).mid(at).trimmed();
    if (!rest.startsWith(u'=')) {
      skipped(i, "no \"=\" after the value name");
      continue;
    }
    bool deleted = false;
    const std::optional<Value> value = parseData(rest.mid(1), version5, deleted);
    if (!value) {
      skipped(i, "value data that cannot be read");
      continue;
    }
    Values& values = hive.keys[*current];
    if (deleted)
      values.remove(valueName.toCaseFolded());
    else
      values.insert(valueName.toCaseFolded(), *value);
  }
  return hive;
}

// The keys of the registry file as it is now. The file is read at every call, so that an edited
// file is seen at once (whatever its time stamps say); it is parsed again only when its path or
// its bytes differ from the last reading.
const Hive& readHive() {
  struct Reading {
    bool valid = false;
    QString path;
    QByteArray bytes;
    Hive hive;
  };
  static Reading last;
  const QString path = registryFilePath();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    last = Reading();
    last.hive.error = ERROR_FILE_NOT_FOUND;
    return last.hive;
  }
  QByteArray bytes = file.readAll();
  if (!last.valid || last.path != path || last.bytes != bytes) {
    last.hive = parseHive(bytes, path);
    last.path = path;
    last.bytes = std::move(bytes);
    last.valid = true;
  }
  return last.hive;
}

HKEY newHandle() {
  static HKEY next = 0;
  const QHash<HKEY, OpenKey>& keys = openKeys();
  do {
    next = next + 1 >= HKEY_CLASSES_ROOT ? 1 : next + 1;
  } while (keys.contains(next));
  return next;
}

}  // namespace

QString registryFilePath() {
  const QString path = qEnvironmentVariable("QUARLEX_REGISTRY");
  return path.isEmpty() ? QStringLiteral("/etc/quarlex/registry.reg") : path;
}

qint32 RegOpenKeyEx(HKEY hKey, const QString& subKey, quint32 /*options*/, quint32 samDesired,
                    HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = 0;
  constexpr quint32 kChangingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK |
                                      0x00010000 /*DELETE*/ | 0x00040000 /*WRITE_DAC*/ |
                                      0x00080000 /*WRITE_OWNER*/;
  QString base;
  if (isRoot(hKey)) {
    base = rootPath(hKey);
  } else {
    const auto it = openKeys().constFind(hKey);
    if (it == openKeys().cend()) return ERROR_INVALID_HANDLE;
    base = it->path;
  }
  if (samDesired & kChangingRights) return ERROR_ACCESS_DENIED;
  const Hive& hive = readHive();
  if (hive.error != ERROR_SUCCESS) return hive.error;
  const QString path = joinPath(base, subKey);
  if (!hive.exists(path)) return ERROR_FILE_NOT_FOUND;
  const HKEY handle = newHandle();
  openKeys().insert(handle, OpenKey{path, hive.keys.value(path)});
  *result = handle;
  return ERROR_SUCCESS;
}

qint32 RegQueryValueEx(HKEY hKey, const QString& valueName, quint32* type, quint8* data,
                       quint32* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Values rootValues;
  const Values* values = nullptr;
  if (isRoot(hKey)) {
    const Hive& hive = readHive();
    if (hive.error != ERROR_SUCCESS) return hive.error;
    rootValues = hive.keys.value(rootPath(hKey));
    values = &rootValues;
  } else {
    const auto it = openKeys().constFind(hKey);
    if (it == openKeys().cend()) return ERROR_INVALID_HANDLE;
    values = &it->values;
  }
  const auto value = values->constFind(valueName.toCaseFolded());
  if (value == values->cend()) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  const auto needed = quint32(value->bytes.size());
  if (!size) return ERROR_SUCCESS;
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed > 0) std::memcpy(data, value->bytes.constData(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

qint32 RegCloseKey(HKEY hKey) {
  if (isRoot(hKey)) return ERROR_SUCCESS;
  return openKeys().remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace platform::registry
