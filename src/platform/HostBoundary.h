// The boundaries between the library's code and the code around it: a member that a host calls
// by name through the meta-object (hostMember), a handler that Qt's event delivery or a signal
// runs (eventHandler), and code outside the library that the library waits on (outside: a modal
// loop, a signal to the host, the host's message loop, a write to a child control that runs the
// control's own handlers). Each keeps a frame on this thread's stack for as long as it runs.
//
// Errors to the host. A C++ host (QObject::setProperty, QObject::property,
// QMetaObject::invokeMethod) gets the QxError itself, raised out of the call. A script must never
// see a C++ exception: it would unwind through the engine's own frames and leave the engine broken
// (terminate, or a crash at its next evaluate). A script gets a script Error instead, whose message
// is the error's description and whose "number" property is the error's number; it can catch that
// Error, and the engine goes on.
//
// Which of the two a call gets: the caller is a script when the object is known to a script engine
// (qjsEngine) and that engine is running script code now that was not already running when the
// innermost enclosing frame of this thread began. So
// - a C++ host that calls a member, also one that a script can reach and also from a slot of a
//   signal that a script's call sent, gets the QxError;
// - a member that the library calls inside another member or a handler (the same script code
//   still running) raises the QxError to the library's own handler, which passes it on along the
//   error trail;
// - a script's call gets the script Error, also a script function run by a signal in the middle
//   of another member.
// One case is read as a script's call: a C++ function that a script called directly (no member
// of the library in between) and that calls a member of the library.
//
// A control destroyed while its code waits. A host may destroy a control in a slot of its signal,
// or while one of the control's windows is open (from a timer, or from another window). When
// outside code returns and the object it ran for is gone (or, for a window's owner, the owner or
// one of its ancestors), outside raises ControlDestroyed. It unwinds the library's frames of the
// destroyed objects, running nothing of theirs, up to the first member or handler whose caller is
// outside the library (nothing encloses it, or outside code does); that one returns quietly, a
// member with an empty result. The error trail passes ControlDestroyed on without logging it, and
// a handler that catches every error lets it through first.
//
// Everything runs on the user-interface thread; the frames are kept per thread.
#pragma once

#include <QList>
#include <QPointer>
#include <type_traits>
#include <utility>

#include "platform/QxError.h"

class QJSEngine;
class QObject;
class QWidget;

namespace platform {

// Raised where outside code returns to a destroyed object (see the top of this header). Not an
// error: it carries nothing and is never shown or logged.
struct ControlDestroyed {};

// One frame on this thread's stack, from its start to its end (keep it on the stack).
class BoundaryFrame {
 public:
  enum class Kind { Entry, Outside };
  // self: the object whose member or handler an entry is; the object that outside code runs
  // for. window: the modal window that outside code runs, when there is one.
  BoundaryFrame(Kind kind, const QObject* self, QWidget* window = nullptr);
  ~BoundaryFrame();
  BoundaryFrame(const BoundaryFrame&) = delete;
  BoundaryFrame& operator=(const BoundaryFrame&) = delete;

  // Whether ControlDestroyed ends at this entry: its caller is outside the library.
  bool endsDestruction() const { return !enclosing_ || enclosing_->kind_ == Kind::Outside; }
  // The engine of the script whose call began this frame (null: none began it).
  QJSEngine* scriptCaller() const { return scriptCaller_; }

  // Whether an entry of self is on this thread's stack (code of self is running).
  static bool isRunning(const QObject* self);
  // The modal windows that outside code for self runs on this thread's stack, innermost first.
  static QList<QWidget*> windowsOpenFor(const QObject* self);

 private:
  Kind kind_;
  const QObject* self_;             // see the constructor
  QPointer<QWidget> window_;        // see the constructor
  const void* scriptCode_;          // the script code running at the start (null: none known)
  QJSEngine* scriptCaller_;         // see scriptCaller()
  const BoundaryFrame* enclosing_;  // the frame this one runs inside (null: none)
};

// One call of a member through the boundary (keep it on the stack).
class HostCall {
 public:
  explicit HostCall(const QObject* self) : frame_(BoundaryFrame::Kind::Entry, self) {}

  // Reports error to the caller as the top of this header says: throws it again for a C++
  // caller; for a script, sets the script Error and returns, after which the member returns at
  // once with an empty result (the engine reads the Error, not the result).
  void report(const QxError& error) const;
  // Whether ControlDestroyed ends here (see BoundaryFrame).
  bool endsDestruction() const { return frame_.endsDestruction(); }

 private:
  BoundaryFrame frame_;
};

// Runs body, the whole of a member that a host reaches by name (self is the member's object),
// and reports its error as the top of this header says. Returns body's result, or an empty value
// of its type when a script got the error or the control was destroyed inside.
template <class Body>
auto hostMember(const QObject* self, Body&& body) -> std::invoke_result_t<Body&> {
  using Result = std::invoke_result_t<Body&>;
  HostCall call(self);
  try {
    return body();
  } catch (const ControlDestroyed&) {
    if (!call.endsDestruction()) throw;
  } catch (const QxError& error) {
    call.report(error);
  } catch (...) {
    call.report(QxError::fromCurrentException());
  }
  if constexpr (!std::is_void_v<Result>) return Result{};
}

// Runs body, the whole of a handler of self that Qt calls (an event, a signal's slot, a timer's
// tick, a container's call); ControlDestroyed ends here quietly when its caller is outside the
// library (see BoundaryFrame). Every other error leaves it as it came.
template <class Body>
void eventHandler(const QObject* self, Body&& body) {
  BoundaryFrame frame(BoundaryFrame::Kind::Entry, self);
  try {
    body();
  } catch (const ControlDestroyed&) {
    if (!frame.endsDestruction()) throw;
  }
}

// The objects outside code runs for: watched, and its parents up to the top window, as they are
// when the watch is made. One watch serves any number of runs (a loop that yields often).
class Watch {
 public:
  explicit Watch(const QObject* watched);
  const QObject* watched() const { return watched_; }
  // Raises ControlDestroyed when one of them has gone.
  void raiseIfGone() const;

 private:
  const QObject* watched_;
  QList<QPointer<QObject>> objects_;  // watched first
};

// Runs body, outside code that the library waits on, for watched (the control whose code waits,
// or the owner window of a modal window); window is the modal window that body runs, if any, so
// that the control's destruction can close it (UserControl). Returns body's result; raises
// ControlDestroyed when watched or one of its parents was destroyed meanwhile. The first form
// takes a watch made before, for a loop that goes outside again and again.
template <class Body>
auto outside(const Watch& watch, QWidget* window, Body&& body) -> std::invoke_result_t<Body&> {
  if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
    {
      BoundaryFrame frame(BoundaryFrame::Kind::Outside, watch.watched(), window);
      body();
    }
    watch.raiseIfGone();
  } else {
    auto result = [&] {
      BoundaryFrame frame(BoundaryFrame::Kind::Outside, watch.watched(), window);
      return body();
    }();
    watch.raiseIfGone();
    return result;
  }
}
template <class Body>
auto outside(const QObject* watched, QWidget* window, Body&& body) -> std::invoke_result_t<Body&> {
  return outside(Watch(watched), window, std::forward<Body>(body));
}
template <class Body>
auto outside(const QObject* watched, Body&& body) -> std::invoke_result_t<Body&> {
  return outside(Watch(watched), nullptr, std::forward<Body>(body));
}

}  // namespace platform
