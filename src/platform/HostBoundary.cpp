#include "platform/HostBoundary.h"

#include <private/qv4engine_p.h>

#include <QJSEngine>
#include <QJSValue>
#include <QObject>

namespace platform {

namespace {

// The innermost call of this thread that has not ended yet.
thread_local const HostCall* innermost = nullptr;

// The frame of the script code that the engine is running now (null: none). The engine keeps
// it for as long as that code runs, so two calls that see the same frame were made by the same
// script code, with no other script started in between.
const void* runningScriptCode(QJSEngine* engine) {
  return engine ? engine->handle()->currentStackFrame : nullptr;
}

}  // namespace

HostCall::HostCall(const QObject* self)
    : scriptCode_(nullptr), enclosing_(innermost), scriptEngine_(nullptr) {
  QJSEngine* engine = qjsEngine(self);
  const void* running = runningScriptCode(engine);
  const void* enclosingCode = enclosing_ ? enclosing_->scriptCode_ : nullptr;
  if (running && running != enclosingCode) scriptEngine_ = engine;
  // An object that no running script knows leaves the enclosing call's script code in force, so
  // the members it calls in turn still compare with that code.
  scriptCode_ = running ? running : enclosingCode;
  innermost = this;
}

HostCall::~HostCall() { innermost = enclosing_; }

void HostCall::report(const QxError& error) const {
  if (!scriptEngine_) throw error;
  QJSValue scriptError =
      scriptEngine_->newErrorObject(QJSValue::GenericError, error.description());
  scriptError.setProperty(QStringLiteral("number"), error.number());
  scriptEngine_->throwError(scriptError);
}

}  // namespace platform
