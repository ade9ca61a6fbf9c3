// A user control's collection of child controls created at run time: add a child by class
// identifier and name, which yields the child's wrapper; remove a child by name. The children
// are widgets of the user control, created hidden at its top-left corner; the collection owns
// their wrappers.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace platform {

class VBControlExtender;

class ControlCollection {
 public:
  static constexpr qint32 kInvalidClassString = 711;
  static constexpr qint32 kNameInUse = 727;
  static constexpr qint32 kControlNotFound = 730;

  explicit ControlCollection(QWidget* owner) : owner_(owner) {}
  ~ControlCollection();
  ControlCollection(const ControlCollection&) = delete;
  ControlCollection& operator=(const ControlCollection&) = delete;

  // Creates a child of the registered class ProgID (controlregistry) named Name and returns its
  // wrapper. Raises 711 for a class that cannot be created, 727 for a Name already in use (names
  // compare without regard to case), or the creator's own error; nothing is added then.
  VBControlExtender* Add(const QString& ProgID, const QString& Name);

  // Destroys the child named Name and its wrapper. Raises 730 when there is none.
  void Remove(const QString& Name);

  // The wrapper of the child named Name, or null.
  VBControlExtender* Item(const QString& Name) const;
  qint32 Count() const { return static_cast<qint32>(children_.size()); }

 private:
  QWidget* owner_;                      // the user control
  QList<VBControlExtender*> children_;  // in the order added; owned
};

}  // namespace platform
