// The inside of the record access layer: an open database (Session) and the forward-only result
// of one statement on it (Cursor). Each road (SQLite, ODBC) implements both; Connection and
// Recordset are the thin ADO-shaped front. Not for use outside src/platform/ado.
#pragma once

#include <QString>
#include <QVariant>
#include <string>
#include <memory>
#include <optional>

namespace ado::detail {

class Cursor {
 public:
  virtual ~Cursor() = default;

  // Moves to the next record (the first one on the first call). Returns false when there is none;
  // the cursor then stays at its end. Raises QxError for a database error or a time-out.
  virtual bool next() = 0;

  // The number of fields, and the name of the field at position (0 .. count-1) as the database
  // reports it (the column name, or the alias after AS). Known before the first next().
  virtual int count() const = 0;
  virtual const QString& name(int position) const = 0;

  // The value of the field at position in the current record: null QVariant for SQL NULL,
  // DateTime for date and time types, qint64 or double for numbers, QString for everything else.
  // REQUIRES: the last next() returned true; 0 <= position < count().
  virtual QVariant value(int position) = 0;

  // When the field's value in the current record is text (what value() would give as QString),
  // writes it into text, reusing text's storage, and returns true; otherwise returns false and
  // leaves text as it was. REQUIRES: as value().
  virtual bool textValue(int position, std::u16string& text) {
    QVariant v = value(position);
    if (v.metaType().id() != QMetaType::QString) return false;
    const QString s = v.toString();
    text = s.toStdU16String();
    return true;
  }
};

class Session {
 public:
  virtual ~Session() = default;

  // Runs the statement (in the T-SQL form the callers write) and returns its cursor before the
  // first record. timeoutSeconds: how long the database may work for one record (0: no limit).
  // Raises QxError with the database's message when the statement is rejected.
  // The session must outlive the cursor.
  virtual std::unique_ptr<Cursor> execute(const QString& statement, qint32 timeoutSeconds) = 0;

  // The database product's name ("SQLite", "Microsoft SQL Server", ...).
  virtual QString dbmsName() const = 0;
};

// Opens the SQLite archive file read-only. Raises QxError when the file is missing or is no
// SQLite database.
std::shared_ptr<Session> openSqlite(const QString& file);

// Connects through unixODBC with the ODBC connection string. loginTimeoutSeconds, when given,
// is set as the login time-out before the connect (0: none); without it the driver's own
// applies. Raises QxError with the driver manager's or driver's message, with password kept out
// of it; a login time-out that runs out is such an error.
std::shared_ptr<Session> openOdbc(const QString& connectionString, const QString& password,
                                  std::optional<qint32> loginTimeoutSeconds);

}  // namespace ado::detail
