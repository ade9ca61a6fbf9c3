#include "platform/ado/Recordset.h"

#include <utility>

#include "platform/ado/AdoErrors.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Road.h"

namespace ado {

namespace {

[[noreturn]] void raiseClosed() {
  raiseAdoError(errors::ObjectClosed,
                QStringLiteral("Operation is not allowed when the object is closed."));
}

[[noreturn]] void raiseNoCurrentRecord() {
  raiseAdoError(errors::NoCurrentRecord,
                QStringLiteral("Either BOF or EOF is True, or the current record has been "
                               "deleted. Requested operation requires a current record."));
}

[[noreturn]] void raiseItemNotFound() {
  raiseAdoError(errors::ItemNotFound,
                QStringLiteral("Item cannot be found in the collection corresponding to the "
                               "requested name or ordinal."));
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::Open(const QString& source, const std::shared_ptr<Connection>& activeConnection,
                     qint32 cursorType, qint32 lockType, qint32 options) {
  Q_UNUSED(cursorType);
  Q_UNUSED(lockType);
  Q_UNUSED(options);
  if (cursor_)
    raiseAdoError(errors::ObjectOpen,
                  QStringLiteral("Operation is not allowed when the object is open."));
  if (!activeConnection || !activeConnection->session_)
    raiseAdoError(errors::InvalidConnection,
                  QStringLiteral("The connection cannot be used to perform this operation. It is "
                                 "either closed or invalid in this context."));
  if (statementObserver()) statementObserver()(source);
  std::shared_ptr<detail::Session> session = activeConnection->session_;
  std::unique_ptr<detail::Cursor> cursor =
      session->execute(source, activeConnection->CommandTimeout());
  const bool hasRecord = cursor->next();
  session_ = std::move(session);
  cursor_ = std::move(cursor);
  fieldCount_ = qint16(cursor_->count());
  eof_ = !hasRecord;
}

StatementObserver& Recordset::statementObserver() {
  static StatementObserver observer;
  return observer;
}

StatementObserver Recordset::setStatementObserver(StatementObserver observer) {
  return std::exchange(statementObserver(), std::move(observer));
}

void Recordset::requireOpen() const {
  if (!cursor_) raiseClosed();
}

void Recordset::MoveNext() {
  requireOpen();
  if (eof_) raiseNoCurrentRecord();
  eof_ = true;  // stays at the end when reading the next record fails
  eof_ = !cursor_->next();
}

void Recordset::Close() {
  requireOpen();
  cursor_.reset();
  session_.reset();
  eof_ = false;
  fieldCount_ = 0;
}

ado::Fields Recordset::Fields() const {
  requireOpen();
  return ado::Fields(this);
}

qint16 Fields::Count() const {
  recordset_->requireOpen();
  return recordset_->fieldCount_;
}

Field Fields::Item(qint16 position) const {
  // The count is 0 while closed, so a closed recordset has no field at any position.
  if (position < 0 || position >= recordset_->fieldCount_) {
    recordset_->requireOpen();
    raiseItemNotFound();
  }
  return Field(recordset_, position);
}

Field Fields::Item(const QString& name) const {
  const qint16 n = Count();
  for (qint16 i = 0; i < n; ++i)
    if (recordset_->cursor_->name(i).compare(name, Qt::CaseInsensitive) == 0)
      return Field(recordset_, i);
  raiseItemNotFound();
}

const QString& Field::Name() const {
  recordset_->requireOpen();
  return recordset_->cursor_->name(position_);
}

QVariant Field::Value() const {
  recordset_->requireOpen();
  if (recordset_->eof_) raiseNoCurrentRecord();
  return recordset_->cursor_->value(position_);
}

bool Field::TextValue(std::u16string& sText) const {
  recordset_->requireOpen();
  if (recordset_->eof_) raiseNoCurrentRecord();
  return recordset_->cursor_->textValue(position_, sText);
}

}  // namespace ado
