#include "platform/ado/ConnectionString.h"

#include <QRegularExpression>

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

QString sqlServerString(const QList<ConnectionStringPart>& parts, const QString& userId,
                        const QString& password, QString& usedPassword) {
  QString server, database, uid, pwd;
  bool trusted = false;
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
  }
  if (!userId.isEmpty()) uid = userId;
  if (!password.isEmpty()) pwd = password;
  usedPassword = pwd;

  QString driver = qEnvironmentVariable("QUARLEX_SQLSERVER_DRIVER");
  if (driver.isEmpty()) driver = QStringLiteral("FreeTDS");
  QString odbc = QLatin1String("Driver={") + driver + QLatin1String("}");
  if (!server.isEmpty()) odbc += QLatin1String(";Server=") + odbcValue(server);
  if (!database.isEmpty()) odbc += QLatin1String(";Database=") + odbcValue(database);
  if (trusted) odbc += QLatin1String(";Trusted_Connection=Yes");
  if (!uid.isEmpty()) odbc += QLatin1String(";UID=") + odbcValue(uid);
  if (!pwd.isEmpty()) odbc += QLatin1String(";PWD=") + odbcValue(pwd);
  return odbc;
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
    choice.target = sqlServerString(parts, userId, password, choice.password);
    return choice;
  }

  const bool msdasql = provider.compare(QLatin1String("MSDASQL"), Qt::CaseInsensitive) == 0 ||
                       provider.startsWith(QLatin1String("MSDASQL."), Qt::CaseInsensitive);
  if (!provider.isNull() && !msdasql)
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("Provider cannot be found. It may not be properly installed: %1")
                      .arg(provider));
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
  QStringList out;
  for (const ConnectionStringPart& part : parseConnectionString(connectionString)) {
    if (keyIs(part, QLatin1String("Password")) || keyIs(part, QLatin1String("PWD")))
      out.append(part.key + u'=' + kMask);
    else
      out.append(part.raw.trimmed());
  }
  return out.join(u';');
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
