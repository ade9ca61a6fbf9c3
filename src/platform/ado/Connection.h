// The record access layer's connection, shaped like the ADO Connection that the database layer
// uses: Open with a connection string, a command time-out, nothing else. The connection is shared
// by reference (std::shared_ptr<Connection>): the database object holds it and every recordset
// opened on it; it ends when the last reference is released. There is no Close.
//
// Roads (see ConnectionString.h): "Provider=SQLite;Data Source=FILE" opens the SQLite archive
// read-only; the SQL Server providers and plain ODBC strings go through unixODBC. Statements are
// written for SQL Server; on SQLite (also SQLite behind ODBC) the compatibility step of
// SqlCompatibility.h adapts them.
//
// Errors are QxError with the numbers of AdoErrors.h; no error or message of the layer holds a
// connection string or a password.
#pragma once

#include <QString>
#include <memory>

namespace ado {

namespace detail {
class Session;
}

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens the database the connection string names. userId and password, when not empty, take
  // the place of the string's own on the ODBC roads. options is accepted and not used (-1).
  // On the SQL Server road the open waits for the server at most the string's Connect Timeout
  // (15 seconds when it gives none; see ConnectionString.h).
  // Raises QxError: ObjectOpen when already open; ProviderError with the database's or driver's
  // message when the string names nothing supported, the archive file is missing or is no
  // database, the driver refuses the connection or the server does not answer within the login
  // time-out, or the Connect Timeout is no whole number. A failed Open leaves the connection
  // closed.
  void Open(const QString& connectionString, const QString& userId = QString(),
            const QString& password = QString(), qint32 options = -1);

  // The time in seconds that one statement run on the connection may work before it fails with a
  // QueryTimeout error: on SQLite the time the database may take to deliver the next record, on
  // ODBC the driver's query time-out. On SQLite it is also how long a statement waits for a lock
  // that another connection holds on the archive before it fails ("database is locked"; the
  // open waits up to 30 seconds). 0 means no limit. 30 until set. Applies to recordsets opened
  // after it is set.
  qint32 CommandTimeout() const { return commandTimeout_; }
  // Raises QxError(InvalidArgument) for a negative value.
  void setCommandTimeout(qint32 seconds);

  // Whether Open has succeeded.
  bool IsOpen() const { return session_ != nullptr; }

  // The database product behind the connection ("SQLite", "Microsoft SQL Server", ...), empty
  // while closed.
  QString DbmsName() const;

 private:
  friend class Recordset;

  std::shared_ptr<detail::Session> session_;  // null until a successful Open
  qint32 commandTimeout_ = 30;                // seconds, 0 = none
};

}  // namespace ado
