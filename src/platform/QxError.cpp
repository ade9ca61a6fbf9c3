#include "platform/QxError.h"

#include <new>
#include <stdexcept>

QxError::QxError(qint32 number, QString description)
    : number_(number), description_(std::move(description)), what_(description_.toStdString()) {}

QString QxError::standardDescription(qint32 number) {
  switch (number) {
    case ErrorNumber::InvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow: return QStringLiteral("Overflow");
    case ErrorNumber::OutOfMemory: return QStringLiteral("Out of memory");
    case ErrorNumber::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorNumber::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorNumber::ObjectNotSet: return QStringLiteral("Object variable not set");
    case ErrorNumber::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case ErrorNumber::KeyAlreadyPresent:
      return QStringLiteral("This key is already associated with an element of this collection");
    default: return QStringLiteral("Application-defined or object-defined error");
  }
}

QxError QxError::fromCurrentException() {
  try {
    throw;
  } catch (const QxError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return QxError(ErrorNumber::OutOfMemory, standardDescription(ErrorNumber::OutOfMemory));
  } catch (const std::out_of_range& e) {
    return QxError(ErrorNumber::SubscriptOutOfRange, QString::fromUtf8(e.what()));
  } catch (const std::overflow_error& e) {
    return QxError(ErrorNumber::Overflow, QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    return QxError(ErrorNumber::InvalidArgument, QString::fromUtf8(e.what()));
  } catch (...) {
    return QxError(ErrorNumber::InvalidArgument, standardDescription(ErrorNumber::InvalidArgument));
  }
}

void raiseError(qint32 number) { throw QxError(number, QxError::standardDescription(number)); }

void raiseError(qint32 number, const QString& description) { throw QxError(number, description); }
