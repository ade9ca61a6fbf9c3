// Connection strings: reading "key=value;..." and choosing the road a string names.
//
//   Provider=SQLite;Data Source=FILE            the embedded archive FILE, read-only (SQLite)
//   Provider=SQLOLEDB[.n] | SQLNCLI* | MSOLEDBSQL*
//                                               SQL Server through unixODBC: Driver={D};
//                                               Server=<Data Source>;Database=<Initial Catalog>;
//                                               Trusted_Connection=Yes for Integrated
//                                               Security=SSPI; UID/PWD for User ID/Password.
//                                               D is $QUARLEX_SQLSERVER_DRIVER, else FreeTDS.
//                                               Connect Timeout / Connection Timeout: the
//                                               login time-out (below); no key of the string.
//   Driver=... | DSN=... | FILEDSN=... (no provider, or Provider=MSDASQL)
//                                               unixODBC with the string as it stands (less a
//                                               Provider=MSDASQL part)
//
// Keys are matched without regard to case and blanks around keys and values are dropped. A value
// may be quoted with "..." or '...' (a doubled quote inside stands for itself) or, as ODBC writes
// it, braced {...} (a doubled "}" inside stands for itself); quoted values may hold ";".
// Login time-out on the SQL Server road: how long the open may wait for the server, as the
// provider has it: the string's Connect Timeout (or Connection Timeout; the last one given wins),
// a whole number of seconds, 15 when the string gives none. 0 waits as long as the server takes,
// as the provider documents it. It becomes the ODBC login time-out (SQL_ATTR_LOGIN_TIMEOUT, set
// on the connection handle before the connect), which also bounds the TCP connect.
// FreeTDS honours that time-out only for the TDS 7 protocol that SQL Server speaks: left to
// choose the version itself it tries TDS 7.4 and then the Sybase protocol (TDS 5.0), whose login
// never gives up on a server that stays silent. So for a FreeTDS driver (a name holding "FreeTDS"
// or "tdsodbc") the road asks for TDS_Version=7.4, the version FreeTDS tries first on its own;
// a SQL Server that speaks an older TDS 7 answers with that version and FreeTDS takes it. A TDS
// version in freetds.conf or $TDSVER is therefore not in force on this road.
// The command time-out of the statements is apart from this (Connection::CommandTimeout).
// The other roads set no login time-out: a plain ODBC string keeps its driver's own.
//
// Passwords: a string or a description made from one goes through maskPasswords before it is
// shown or logged; no error of the layer carries a connection string.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
  // Odbc: the login time-out in seconds to set before the connect (0: none), or nullopt to leave
  // the driver's own; always set on the SQL Server road.
  std::optional<qint32> loginTimeout;
};

// The road the string names, with userId and password (when not empty) in place of the string's
// own user and password on the ODBC roads (ignored on the SQLite road).
// Raises QxError(-2147467259) for a string that names no supported provider or driver, a SQLite
// string without Data Source, or a SQL Server string whose Connect Timeout is no whole number of
// seconds from 0 to 2147483647; the description never holds the string.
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
