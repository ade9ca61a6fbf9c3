// The classes that a user control can create at run time by class identifier
// (ControlCollection::Add), such as "Forms.ComboBox.1". A class registers a creator once, usually
// from a static object in its own source file.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

class VBControlExtender;

namespace controlregistry {

// Makes the child widget under parent and connects its events to the extender
// (extender.raiseObjectEvent). May raise; the error reaches the caller of Add.
using Creator = std::function<QWidget*(QWidget* parent, VBControlExtender& extender)>;

// Registers (or replaces) the creator of a class identifier. Identifiers match exactly.
void registerClass(const QString& classId, Creator creator);
bool isRegistered(const QString& classId);

// Creates a child of the class. Raises 711 "Invalid class string" for a class that is not
// registered or whose creation is made to fail (below).
QWidget* create(const QString& classId, QWidget* parent, VBControlExtender& extender);

// For tests: while an object lives, creating the class fails with 711 as if it were missing.
class CreationFailure {
 public:
  explicit CreationFailure(QString classId);
  ~CreationFailure();
  CreationFailure(const CreationFailure&) = delete;
  CreationFailure& operator=(const CreationFailure&) = delete;

 private:
  QString classId_;
};

}  // namespace controlregistry
}  // namespace platform
