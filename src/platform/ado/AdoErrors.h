// The error numbers of the record access layer. They are the numbers the callers would see from
// the original data access components (HRESULTs as signed 32-bit values), so a log reads the same.
// Every error of the layer is a QxError with one of them and a description; a database's or
// driver's error carries that database's or driver's own message as its description.
#pragma once

#include <QString>

namespace ado::errors {

constexpr qint32 ProviderError = -2147467259;      // 0x80004005: the database or driver failed
constexpr qint32 QueryTimeout = -2147217871;       // 0x80040E31: the command time-out ran out
constexpr qint32 NoCurrentRecord = -2146825267;    // 3021: EOF is true, no record is current
constexpr qint32 InvalidArgument = -2146825287;    // 3001: an argument out of range
constexpr qint32 ItemNotFound = -2146825023;       // 3265: no field of that name or position
constexpr qint32 ObjectClosed = -2146824584;       // 3704: the object is not open
constexpr qint32 ObjectOpen = -2146824583;         // 3705: the object is open already
constexpr qint32 InvalidConnection = -2146824579;  // 3709: the connection is none or not open

}  // namespace ado::errors

namespace ado {

// Raises QxError(number, description).
[[noreturn]] void raiseAdoError(qint32 number, const QString& description);

}  // namespace ado
