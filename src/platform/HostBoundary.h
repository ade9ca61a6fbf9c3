// The boundary between the library and a host that calls one of its members by name through the
// meta-object: a C++ host (QObject::setProperty, QObject::property, QMetaObject::invokeMethod) or
// a display's script run by a script engine (QJSEngine).
//
// The two meet an error differently. A C++ host gets the QxError itself, raised out of the call.
// A script must never see a C++ exception: it would unwind through the engine's own frames and
// leave the engine broken (terminate, or a crash at its next evaluate). A script gets a script
// Error instead, whose message is the error's description and whose "number" property is the
// error's number; it can catch that Error, and the engine goes on.
//
// Which of the two a call gets: the caller is a script when the object is known to a script engine
// (qjsEngine) and that engine is running script code now that was not already running when the
// innermost enclosing host call of this thread began. So
// - a C++ host that calls a member, also one that a script can reach and also from a slot of a
//   signal that a script's call sent, gets the QxError;
// - a member that the library calls inside another member (the same script code still running)
//   raises the QxError to the library's own handler, which passes it on along the error trail;
// - a script's call gets the script Error, also a script function run by a signal in the middle
//   of another member.
// One case is read as a script's call: a C++ function that a script called directly (no member
// of the library in between) and that calls a member of the library.
//
// Everything runs on the user-interface thread; the enclosing calls are kept per thread.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/QxError.h"

class QJSEngine;
class QObject;

namespace platform {

// One call of a member through the boundary, from its start to its end (keep it on the stack).
class HostCall {
 public:
  explicit HostCall(const QObject* self);
  ~HostCall();
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  // Reports error to the caller as the top of this header says: throws it again for a C++
  // caller; for a script, sets the script Error and returns, after which the member returns at
  // once with an empty result (the engine reads the Error, not the result).
  void report(const QxError& error) const;

 private:
  const void* scriptCode_;     // the script code running at the start (null: none known)
  const HostCall* enclosing_;  // the call this one runs inside, on this thread (null: none)
  QJSEngine* scriptEngine_;    // the engine of the script that called (null: a C++ caller)
};

// Runs body, the whole of a member that a host reaches by name (self is the member's object),
// and reports its error as the top of this header says. Returns body's result, or an empty value
// of its type when a script got the error.
template <class Body>
auto hostMember(const QObject* self, Body&& body) -> std::invoke_result_t<Body&> {
  using Result = std::invoke_result_t<Body&>;
  HostCall call(self);
  try {
    return body();
  } catch (const QxError& error) {
    call.report(error);
  } catch (...) {
    call.report(QxError::fromCurrentException());
  }
  if constexpr (!std::is_void_v<Result>) return Result{};
}

}  // namespace platform
