#include "foundation/CErrHandler.h"

#include "platform/QxError.h"

#include <exception>

void CErrHandler::SaveError() {
  const QxError error = QxError::fromCurrentException();
  Number = error.number();
  Description = error.description();
}

void CErrHandler::PassOnError(const QString& sFuncNameAndLocation) const {
  if (Number != 0) throw QxError(Number, sFuncNameAndLocation + u' ' + Description);
  if (std::current_exception()) {
    const QxError pending = QxError::fromCurrentException();
    throw QxError(pending.number(), sFuncNameAndLocation + u' ' + pending.description());
  }
}
