// Connection strings: reading "key=value;..." and choosing the road a string names.
//
//   Provider=SQLite;Data Source=FILE            the embedded archive FILE, read-only (SQLite)
//   Provider=SQLOLEDB[.n] | SQLNCLI* | MSOLEDBSQL*
//                                               SQL Server through unixODBC: Driver={D};
//                                               Server=<Data Source>;Database=<Initial Catalog>;
//                                               Trusted_Connection=Yes for Integrated
//                                               Security=SSPI; UID/PWD for User ID/Password.
//                                               D is $QUARLEX_SQLSERVER_DRIVER, else FreeTDS.
//   Driver=... | DSN=... | FILEDSN=... (no provider, or Provider=MSDASQL)
//                                               unixODBC with the string as it stands (less a
//                                               Provider=MSDASQL part)
//
// Keys are matched without regard to case and blanks around keys and values are dropped. A value
// may be quoted with "..." or '...' (a doubled quote inside stands for itself) or, as ODBC writes
// it, braced {...} (a doubled "}" inside stands for itself); quoted values may hold ";".
// Passwords: a string or a description made from one goes through maskPasswords before it is
// shown or logged; no error of the layer carries a connection string.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ado {

struct ConnectionStringPart {
  QString key;    // as written, blanks dropped
  QString value;  // unquoted
  QString raw;    // the part's text as it stands in the string, without its ";"
};

// The parts in order; empty segments (";;") are skipped, a segment without "=" has an empty
// value.
QList<ConnectionStringPart> parseConnectionString(const QString& connectionString);

// The value of the last part named key (case ignored), or a null QString when none is there.
QString connectionStringValue(const QList<ConnectionStringPart>& parts, QLatin1String key);

struct RoadChoice {
  enum Road { Sqlite, Odbc } road = Sqlite;
  QString target;    // Sqlite: the archive file; Odbc: the ODBC connection string
  QString password;  // the password the target holds (to keep out of messages), may be empty
};

// The road the string names, with userId and password (when not empty) in place of the string's
// own user and password on the ODBC roads (ignored on the SQLite road).
// Raises QxError(-2147467259) for a string that names no supported provider or driver, or a
// SQLite string without Data Source; the description never holds the string.
RoadChoice chooseRoad(const QString& connectionString, const QString& userId,
                      const QString& password);

// The text with every value of a key Password or PWD (any case, also ending a longer name such
// as "DbPassword", blanks around "=" allowed)
// replaced by "********", wherever it stands: as a part of its own, or run into another part's
// value by a ";" left out ("Provider=X Password=p;..."). A quoted or braced value is replaced with
// its marks. Works on any text, not only on connection strings.
QString maskPasswords(const QString& connectionString);

// Every text that can be a password of the string, whatever its shape: the values of its
// Password and PWD parts, those run into other values, each also trimmed, in its ODBC braced
// form and cut at its first blank. Empty for a string without a password.
QStringList passwordsOf(const QString& connectionString);

// text through maskPasswords, then with each of passwords hidden as hidePassword hides it. Every
// message or log text built from a connection string or its parts goes through this.
QString hidePasswords(const QString& text, QStringList passwords);

// text with every occurrence of the password replaced by "********" (passwords shorter than
// four characters are replaced only where they stand as a whole "PWD=" or "Password=" value).
QString hidePassword(const QString& text, const QString& password);

}  // namespace ado
