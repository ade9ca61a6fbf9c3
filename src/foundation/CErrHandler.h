// The error-trail object: one instance per run of a procedure's handler, holding the error that the
// handler caught so that it can log it, show it, or raise it again with its own entry in front.
#pragma once

#include <QString>

class CErrHandler {
 public:
  qint32 Number = 0;    // the saved error number (0 = nothing saved)
  QString Description;  // the saved description

  // Copies the error in flight into Number and Description. After it the handler owns the error:
  // nothing is pending any more.
  // REQUIRES: called inside a catch block.
  void SaveError();

  // When an error was saved: raises QxError(Number, entry + " " + Description), so the trail
  // reads outermost first. Otherwise, inside a catch block, raises the error in flight with the
  // entry in front of its description. Otherwise returns without effect.
  void PassOnError(const QString& sFuncNameAndLocation) const;
};
