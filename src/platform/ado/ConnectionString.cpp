#include "platform/ado/ConnectionString.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "platform/ado/AdoErrors.h"

namespace ado {

namespace {

const QString kMask = QStringLiteral("********");

bool keyIs(const ConnectionStringPart& part, QLatin1String key) {
  return part.key.compare(key, Qt::CaseInsensitive) == 0;
}

// A value for an ODBC string: braced when it could be read otherwise.
QString odbcValue(const QString& value) {
  static const QRegularExpression special(QStringLiteral("[;{}=]|^\\s|\\s$"));
  if (!value.contains(special)) return value;
  QString braced = value;
  braced.replace(QLatin1String("}"), QLatin1String("}}"));
  return u'{' + braced + u'}';
}

bool isSqlServerProvider(const QString& provider) {
  static const QRegularExpression names(
      QStringLiteral("^(SQLOLEDB(\\.\\d+)?|SQLNCLI.*|MSOLEDBSQL.*)$"),
      QRegularExpression::CaseInsensitiveOption);
  return names.match(provider).hasMatch();
}

bool isTrue(const QString& value) {
  return value.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0 ||
         value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
         value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// The provider's login time-out when the string gives none, in seconds.
constexpr qint32 kDefaultLoginTimeout = 15;

// The seconds a Connect Timeout part gives. Raises ProviderError for anything but a whole number
// from 0 to 2147483647 written in digits (blanks around it were dropped by the parser).
qint32 loginTimeoutOf(const ConnectionStringPart& part) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
  bool ok = digits.match(part.value).hasMatch();
  const qint64 seconds = ok ? part.value.toLongLong(&ok) : -1;
  if (!ok || seconds > std::numeric_limits<qint32>::max())
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("Invalid value for key '%1': the login time-out is a whole "
                                 "number of seconds (0 for none).")
                      .arg(part.key));
  return qint32(seconds);
}

// FreeTDS by the driver's name (a registered name or the library's path).
bool isFreeTds(const QString& driver) {
  return driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
         driver.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

QString sqlServerString(const QList<ConnectionStringPart>& parts, const QString& userId,
                        const QString& password, RoadChoice& choice) {
  QString server, database, uid, pwd;
  bool trusted = false;
  const ConnectionStringPart* timeout = nullptr;  // the last Connect Timeout part
  for (const ConnectionStringPart& part : parts) {
    if (keyIs(part, QLatin1String("Data Source")) || keyIs(part, QLatin1String("Server")) ||
        keyIs(part, QLatin1String("Address")) || keyIs(part, QLatin1String("Addr")) ||
        keyIs(part, QLatin1String("Network Address")))
      server = part.value;
    else if (keyIs(part, QLatin1String("Initial Catalog")) ||
             keyIs(part, QLatin1String("Database")))
      database = part.value;
    else if (keyIs(part, QLatin1String("Integrated Security")) ||
             keyIs(part, QLatin1String("Trusted_Connection")))
      trusted = isTrue(part.value);
    else if (keyIs(part, QLatin1String("User ID")) || keyIs(part, QLatin1String("UID")) ||
             keyIs(part, QLatin1String("User")))
      uid = part.value;
    else if (keyIs(part, QLatin1String("Password")) || keyIs(part, QLatin1String("PWD")))
      pwd = part.value;
    else if (keyIs(part, QLatin1String("Connect Timeout")) ||
             keyIs(part, QLatin1String("Connection Timeout")))
      timeout = &part;
  }
  choice.loginTimeout = timeout ? loginTimeoutOf(*timeout) : kDefaultLoginTimeout;
  if (!userId.isEmpty()) uid = userId;
  if (!password.isEmpty()) pwd = password;
  choice.password = pwd;

  QString driver = qEnvironmentVariable("QUARLEX_SQLSERVER_DRIVER");
  if (driver.isEmpty()) driver = QStringLiteral("FreeTDS");
  QString odbc = QLatin1String("Driver={") + driver + QLatin1String("}");
  if (!server.isEmpty()) odbc += QLatin1String(";Server=") + odbcValue(server);
  if (!database.isEmpty()) odbc += QLatin1String(";Database=") + odbcValue(database);
  if (trusted) odbc += QLatin1String(";Trusted_Connection=Yes");
  if (!uid.isEmpty()) odbc += QLatin1String(";UID=") + odbcValue(uid);
  if (!pwd.isEmpty()) odbc += QLatin1String(";PWD=") + odbcValue(pwd);
  // Keeps FreeTDS on SQL Server's protocol, where it honours the login time-out (see the header).
  if (isFreeTds(driver)) odbc += QLatin1String(";TDS_Version=7.4");
  return odbc;
}

bool isNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A password value in a text: [begin, end) of the value as written (quotes included) and the
// value unquoted.
struct PasswordSpan {
  qsizetype begin = 0, end = 0;
  QString value;
};

// Every value given to a key "Password" or "PWD" (any case, also as the end of a longer name,
// blanks allowed around "=") anywhere in text, also inside another part's value (a ";" left out): the
// value runs to the next ";" or the end; a quoted or braced value to its closing mark (a doubled
// mark stands for itself) and on to the next ";", or to the end when the mark never closes.
QList<PasswordSpan> passwordSpans(QStringView text) {
  QList<PasswordSpan> spans;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype keyLength = 0;
    // Also at the end of a longer name: a ";" left out before the key, or a key such as
    // "DbPassword", still names a password.
    if (text.mid(i, 8).compare(u"password", Qt::CaseInsensitive) == 0)
      keyLength = 8;
    else if (text.mid(i, 3).compare(u"pwd", Qt::CaseInsensitive) == 0)
      keyLength = 3;
    if (keyLength == 0 || (i + keyLength < n && isNameCharacter(text[i + keyLength]))) {
      ++i;
      continue;
    }
    qsizetype j = i + keyLength;
    while (j < n && text[j].isSpace()) ++j;
    if (j >= n || text[j] != u'=') {
      i = j > i + keyLength ? j : i + keyLength;
      continue;
    }
    ++j;
    while (j < n && text[j].isSpace() && text[j] != u';') ++j;
    PasswordSpan span;
    span.begin = j;
    const QChar open = j < n ? text[j] : QChar();
    if (open == u'"' || open == u'\'' || open == u'{') {
      const QChar close = open == u'{' ? QChar(u'}') : open;
      qsizetype k = j + 1;
      bool closed = false;
      while (k < n) {
        if (text[k] == close) {
          if (k + 1 < n && text[k + 1] == close) {
            span.value += close;
            k += 2;
            continue;
          }
          closed = true;
          ++k;
          break;
        }
        span.value += text[k++];
      }
      if (closed)
        while (k < n && text[k] != u';') ++k;
      span.end = k;
    } else {
      qsizetype k = j;
      while (k < n && text[k] != u';') ++k;
      span.end = k;
      span.value = text.mid(j, k - j).trimmed().toString();
    }
    spans.append(span);
    i = span.end > i ? span.end : i + 1;
  }
  return spans;
}

}  // namespace

QList<ConnectionStringPart> parseConnectionString(const QString& connectionString) {
  QList<ConnectionStringPart> parts;
  const qsizetype n = connectionString.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype begin = i;
    ConnectionStringPart part;
    // The key runs to "=" or ";".
    while (i < n && connectionString[i] != u'=' && connectionString[i] != u';') ++i;
    part.key = connectionString.mid(begin, i - begin).trimmed();
    if (i < n && connectionString[i] == u'=') {
      ++i;
      while (i < n && connectionString[i].isSpace() && connectionString[i] != u';') ++i;
      const QChar open = i < n ? connectionString[i] : QChar();
      if (open == u'"' || open == u'\'' || open == u'{') {
        const QChar close = open == u'{' ? QChar(u'}') : open;
        ++i;
        QString value;
        while (i < n) {
          if (connectionString[i] == close) {
            if (i + 1 < n && connectionString[i + 1] == close) {
              value += close;
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          value += connectionString[i++];
        }
        part.value = value;
        while (i < n && connectionString[i] != u';') ++i;  // blanks after the closing quote
      } else {
        const qsizetype valueBegin = i;
        while (i < n && connectionString[i] != u';') ++i;
        part.value = connectionString.mid(valueBegin, i - valueBegin).trimmed();
      }
    }
    part.raw = connectionString.mid(begin, i - begin);
    if (i < n) ++i;  // the ";"
    if (!part.key.isEmpty()) parts.append(part);
  }
  return parts;
}

QString connectionStringValue(const QList<ConnectionStringPart>& parts, QLatin1String key) {
  QString value;
  for (const ConnectionStringPart& part : parts)
    if (keyIs(part, key)) value = part.value.isNull() ? QStringLiteral("") : part.value;
  return value;
}

RoadChoice chooseRoad(const QString& connectionString, const QString& userId,
                      const QString& password) {
  const QList<ConnectionStringPart> parts = parseConnectionString(connectionString);
  const QString provider = connectionStringValue(parts, QLatin1String("Provider"));
  RoadChoice choice;

  if (provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
    choice.road = RoadChoice::Sqlite;
    choice.target = connectionStringValue(parts, QLatin1String("Data Source"));
    if (choice.target.isEmpty())
      raiseAdoError(errors::ProviderError,
                    QStringLiteral("The connection string names no archive file (Data Source)."));
    return choice;
  }

  choice.road = RoadChoice::Odbc;
  if (isSqlServerProvider(provider)) {
    choice.target = sqlServerString(parts, userId, password, choice);
    return choice;
  }

  const bool msdasql = provider.compare(QLatin1String("MSDASQL"), Qt::CaseInsensitive) == 0 ||
                       provider.startsWith(QLatin1String("MSDASQL."), Qt::CaseInsensitive);
  if (!provider.isNull() && !msdasql)
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("Provider cannot be found. It may not be properly installed: %1")
                      .arg(hidePasswords(provider, passwordsOf(connectionString))));
  bool namesDriver = false;
  QStringList kept;
  for (const ConnectionStringPart& part : parts) {
    if (keyIs(part, QLatin1String("Provider"))) continue;
    if (keyIs(part, QLatin1String("Driver")) || keyIs(part, QLatin1String("DSN")) ||
        keyIs(part, QLatin1String("FILEDSN")))
      namesDriver = true;
    if (keyIs(part, QLatin1String("PWD")) || keyIs(part, QLatin1String("Password")))
      choice.password = part.value;
    if (!userId.isEmpty() && keyIs(part, QLatin1String("UID"))) continue;
    if (!password.isEmpty() && keyIs(part, QLatin1String("PWD"))) continue;
    kept.append(part.raw.trimmed());
  }
  if (!namesDriver)
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("The connection string names no provider, ODBC driver or data "
                                 "source."));
  if (!userId.isEmpty()) kept.append(QLatin1String("UID=") + odbcValue(userId));
  if (!password.isEmpty()) {
    kept.append(QLatin1String("PWD=") + odbcValue(password));
    choice.password = password;
  }
  choice.target = kept.join(u';');
  return choice;
}

QString maskPasswords(const QString& connectionString) {
  QString out;
  qsizetype done = 0;
  for (const PasswordSpan& span : passwordSpans(connectionString)) {
    out += QStringView(connectionString).mid(done, span.begin - done);
    out += kMask;
    done = span.end;
  }
  out += QStringView(connectionString).mid(done);
  return out;
}

QStringList passwordsOf(const QString& connectionString) {
  QStringList passwords;
  auto add = [&](const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return;
    for (const QString& form : {value, trimmed, odbcValue(trimmed)})
      if (!form.isEmpty() && !passwords.contains(form)) passwords.append(form);
    // A ";" left out after the password runs the next part into the value: its first word is
    // the password as meant.
    const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (blank > 0 && !passwords.contains(trimmed.left(blank)))
      passwords.append(trimmed.left(blank));
  };
  for (const ConnectionStringPart& part : parseConnectionString(connectionString))
    if (keyIs(part, QLatin1String("Password")) || keyIs(part, QLatin1String("PWD")))
      add(part.value);
  for (const PasswordSpan& span : passwordSpans(connectionString)) {
    add(connectionString.mid(span.begin, span.end - span.begin));
    add(span.value);
  }
  return passwords;
}

QString hidePasswords(const QString& text, QStringList passwords) {
  QString out = maskPasswords(text);
  // Longer first, so that a password that holds a shorter one is hidden whole.
  std::sort(passwords.begin(), passwords.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& password : passwords) out = hidePassword(out, password);
  return out;
}

QString hidePassword(const QString& text, const QString& password) {
  if (password.isEmpty()) return text;
  QString out = text;
  if (password.size() >= 4) {
    out.replace(password, kMask);
  } else {
    const QRegularExpression asValue(
        QStringLiteral("((?:PWD|Password)\\s*=\\s*)") + QRegularExpression::escape(password) +
            QStringLiteral("(?=;|$|\\s)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(asValue, QStringLiteral("\\1") + kMask);
  }
  return out;
}

}  // namespace ado
