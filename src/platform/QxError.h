// The one error type of the library: a 32-bit number and a description travel together from the
// statement that raised the error to the handler that ends its trail.
#pragma once

#include <QString>
#include <exception>
#include <string>

// Error numbers that the trail carries from collections, conversions and the platform layers.
namespace ErrorNumber {
constexpr qint32 InvalidArgument = 5;      // also a key that is not present
constexpr qint32 Overflow = 6;             // also a 16-bit position or counter past 32767
constexpr qint32 OutOfMemory = 7;          // also a grid fill past the grid's capacity
constexpr qint32 SubscriptOutOfRange = 9;  // a position outside 1 to the count
constexpr qint32 TypeMismatch = 13;
constexpr qint32 ObjectNotSet = 91;
constexpr qint32 InvalidUseOfNull = 94;
constexpr qint32 KeyAlreadyPresent = 457;
}  // namespace ErrorNumber

class QxError : public std::exception {
 public:
  QxError(qint32 number, QString description);

  qint32 number() const { return number_; }
  const QString& description() const { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

  // The error that is in flight inside a catch block, whatever its type: a QxError as it is, a
  // standard exception mapped to its number (bad_alloc 7, out_of_range 9, overflow_error 6,
  // invalid_argument 5, anything else 5) with its text as the description.
  // REQUIRES: called inside a catch block.
  static QxError fromCurrentException();

  // The usual description of one of the numbers above ("Subscript out of range", ...).
  static QString standardDescription(qint32 number);

 private:
  qint32 number_;
  QString description_;
  std::string what_;  // description in UTF-8 for what()
};

// Raises the error with the number's standard description, or with the description given.
[[noreturn]] void raiseError(qint32 number);
[[noreturn]] void raiseError(qint32 number, const QString& description);
