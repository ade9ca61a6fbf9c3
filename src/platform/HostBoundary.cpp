#include "platform/HostBoundary.h"

#include <private/qv4engine_p.h>

#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

// The innermost frame of this thread that has not ended yet.
thread_local const BoundaryFrame* innermost = nullptr;

// The frame of the script code that the engine is running now (null: none). The engine keeps
// it for as long as that code runs, so two calls that see the same frame were made by the same
// script code, with no other script started in between.
const void* runningScriptCode(QJSEngine* engine) {
  return engine ? engine->handle()->currentStackFrame : nullptr;
}

}  // namespace

BoundaryFrame::BoundaryFrame(Kind kind, const QObject* self, QWidget* window)
    : kind_(kind),
      self_(self),
      window_(window),
      scriptCode_(nullptr),
      scriptCaller_(nullptr),
      enclosing_(innermost) {
  const void* enclosingCode = enclosing_ ? enclosing_->scriptCode_ : nullptr;
  QJSEngine* engine = kind == Kind::Entry && self ? qjsEngine(self) : nullptr;
  const void* running = runningScriptCode(engine);
  if (running && running != enclosingCode) scriptCaller_ = engine;
  // An object that no running script knows, and outside code, leave the enclosing frame's script
  // code in force, so the members called inside still compare with that code.
  scriptCode_ = running ? running : enclosingCode;
  innermost = this;
}

BoundaryFrame::~BoundaryFrame() { innermost = enclosing_; }

bool BoundaryFrame::isRunning(const QObject* self) {
  for (const BoundaryFrame* frame = innermost; frame; frame = frame->enclosing_)
    if (frame->kind_ == Kind::Entry && frame->self_ == self) return true;
  return false;
}

QList<QWidget*> BoundaryFrame::windowsOpenFor(const QObject* self) {
  QList<QWidget*> windows;
  for (const BoundaryFrame* frame = innermost; frame; frame = frame->enclosing_)
    if (frame->kind_ == Kind::Outside && frame->self_ == self && frame->window_)
      windows.append(frame->window_);
  return windows;
}

void HostCall::report(const QxError& error) const {
  QJSEngine* engine = frame_.scriptCaller();
  if (!engine) throw error;
  QJSValue scriptError = engine->newErrorObject(QJSValue::GenericError, error.description());
  scriptError.setProperty(QStringLiteral("number"), error.number());
  engine->throwError(scriptError);
}

Watch::Watch(const QObject* watched) : watched_(watched) {
  for (const QObject* object = watched; object; object = object->parent())
    objects_.append(const_cast<QObject*>(object));
}

void Watch::raiseIfGone() const {
  for (const QPointer<QObject>& object : objects_)
    if (!object) throw ControlDestroyed{};
}

}  // namespace platform
