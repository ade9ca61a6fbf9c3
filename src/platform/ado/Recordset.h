// The record access layer's recordset, shaped like the ADO Recordset the database layer uses: one
// forward pass over the records of one statement.
//
//   ado::Recordset rs;
//   rs.Open(statement, connection, -1, -1, -1);     // stands on the first record
//   while (!rs.Eof()) { ... rs.Fields().Item(0).Value() ...; rs.MoveNext(); }
//   rs.Close();
//
// (Eof stands for ADO's EOF, a name the C library takes for a macro.) The recordset keeps the
// connection's database alive while it is open, so releasing the Connection first is safe.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ado/Field.h"

namespace ado {

class Connection;
namespace detail {
class Cursor;
class Session;
}  // namespace detail

using StatementObserver = std::function<void(const QString& statement)>;

class Recordset {
 public:
  Recordset();
  ~Recordset();  // releases an open recordset without further errors
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Runs the statement on the connection with the connection's CommandTimeout and moves to the
  // first record. cursorType, lockType and options are accepted and not used (-1): the recordset
  // always reads forward once.
  // Raises QxError: ObjectOpen when already open; InvalidConnection when the connection is none
  // or not open; ProviderError with the database's message when the statement is rejected or
  // fails; QueryTimeout when it runs past the time-out. After an error the recordset is closed.
  void Open(const QString& source, const std::shared_ptr<Connection>& activeConnection,
            qint32 cursorType = -1, qint32 lockType = -1, qint32 options = -1);

  // True when no record is current (after the last one, or for a statement without records).
  // Raises nothing; false while closed.
  bool Eof() const { return eof_; }

  // Moves to the next record. Raises QxError: NoCurrentRecord at the end; ObjectClosed while
  // closed; ProviderError or QueryTimeout when reading the next record fails (the recordset then
  // stands at its end).
  void MoveNext();

  // Ends the pass. Raises QxError(ObjectClosed) when not open.
  void Close();

  // The fields of the open recordset, in select order (names are known at the end too).
  // Raises QxError(ObjectClosed) when not open.
  ado::Fields Fields() const;

  bool IsOpen() const { return cursor_ != nullptr; }

  // Installs a function that sees every statement as Open receives it (before any compatibility
  // step), for tests and benchmarks that check or replay the statements; returns the previous
  // one. An empty function removes it.
  static StatementObserver setStatementObserver(StatementObserver observer);

 private:
  static StatementObserver& statementObserver();
  friend class ado::Field;
  friend class ado::Fields;

  void requireOpen() const;

  std::shared_ptr<detail::Session> session_;  // declared before cursor_: outlives it
  std::unique_ptr<detail::Cursor> cursor_;    // null while closed
  bool eof_ = false;
  qint16 fieldCount_ = 0;  // the cursor's field count while open, 0 while closed
};

}  // namespace ado
