// The five trail kinds. Every procedure of the library names its kind in one line at its top:
//
//   return trail::passOn(u"Columns::Item[Get]", [&] { ... });
//   trail::logAndPassOn(u"Columns::Add", [&] { ... });
//   trail::onlyLog(u"Columns::Class_Terminate", [&] { ... });
//   trail::endTrail(this, u"AlarmList::cmdRefresh_Click", [&](QString& sLocation) { ... });
//   trail::ignore([&] { ... });   // one statement whose error is skipped
//
// The name is the object's name, "::", the procedure's name and, for a property procedure, "[Get]",
// "[Let]" or "[Set]". The body may take a QString& step text (sLocation, empty at the start); the
// entry is the name, "(", the step text at the moment of the error, and ")". Every kind but
// *ignores errors* passes platform::ControlDestroyed on untouched (platform/HostBoundary.h).
#pragma once

#include <QString>
#include <type_traits>
#include <utility>

#include "foundation/CErrHandler.h"
#include "foundation/modQuarlex.h"
#include "platform/HostBoundary.h"

namespace trail {

// The entry text of a procedure: name + "(" + step + ")".
inline QString entry(QStringView name, const QString& step) {
  return name.toString() + u'(' + step + u')';
}

namespace detail {
template <class Body>
decltype(auto) run(Body& body, QString& step) {
  if constexpr (std::is_invocable_v<Body&, QString&>)
    return body(step);
  else
    return body();
}
template <class Body>
using Result = decltype(run(std::declval<Body&>(), std::declval<QString&>()));
}  // namespace detail

// *passes the error on*: an error leaves with the entry in front of its description.
template <class Body>
detail::Result<Body> passOn(QStringView name, Body&& body) {
  QString step;
  try {
    return detail::run(body, step);
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    CErrHandler handler;
    handler.SaveError();
    handler.PassOnError(entry(name, step));
    throw;  // not reached: something was saved
  }
}

// *logs the error and passes it on*: "Error: " + entry + " " + description goes to the log first.
template <class Body>
detail::Result<Body> logAndPassOn(QStringView name, Body&& body) {
  QString step;
  try {
    return detail::run(body, step);
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    CErrHandler handler;
    handler.SaveError();
    const QString text = entry(name, step);
    modQuarlex::LogError(text + u' ' + handler.Description);
    handler.PassOnError(text);
    throw;  // not reached
  }
}

// *only logs the error*: the procedure ends normally; a result it was building keeps whatever
// value it had, so the body writes results to variables of the caller.
template <class Body>
void onlyLog(QStringView name, Body&& body) {
  QString step;
  try {
    detail::run(body, step);
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    CErrHandler handler;
    handler.SaveError();
    modQuarlex::LogError(entry(name, step) + u' ' + handler.Description);
  }
}

// *ends the trail*: logs "HandleError: " + text and shows "Error: " + text in the error box; the
// procedure ends normally once the operator has closed the box. self is the handler's object: the
// handler is an entry of the library (platform::eventHandler), where the destruction of its
// control inside it ends quietly.
template <class Body>
void endTrail(const QObject* self, QStringView name, Body&& body) {
  platform::eventHandler(self, [&] {
    QString step;
    try {
      detail::run(body, step);
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      CErrHandler handler;
      handler.SaveError();
      modQuarlex::HandleError(entry(name, step) + u' ' + handler.Description);
    }
  });
}

// *passes the error on* and *logs the error and passes it on* for a member that a host reaches by
// name through the meta-object (self is its object): the error leaves the member to the host as
// platform/HostBoundary.h says, a QxError for a C++ caller, a script Error for a script.
template <class Body>
detail::Result<Body> passOnToHost(const QObject* self, QStringView name, Body&& body) {
  return platform::hostMember(self, [&] { return passOn(name, body); });
}
template <class Body>
detail::Result<Body> logAndPassOnToHost(const QObject* self, QStringView name, Body&& body) {
  return platform::hostMember(self, [&] { return logAndPassOn(name, body); });
}

// *ignores errors*: one statement whose error is skipped; execution goes on with the next.
template <class Statement>
void ignore(Statement&& statement) noexcept {
  try {
    statement();
  } catch (...) {
  }
}

}  // namespace trail
