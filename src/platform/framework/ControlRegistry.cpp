#include "platform/framework/ControlRegistry.h"

#include <QHash>
#include <QSet>

#include "platform/QxError.h"

namespace platform::controlregistry {
namespace {
// Function-local statics: classes register from static initialisers in other files.
QHash<QString, Creator>& creators() {
  static QHash<QString, Creator> table;
  return table;
}
QHash<QString, int>& failing() {
  static QHash<QString, int> table;  // class -> number of live CreationFailure objects
  return table;
}
}  // namespace

void registerClass(const QString& classId, Creator creator) {
  creators().insert(classId, std::move(creator));
}

bool isRegistered(const QString& classId) { return creators().contains(classId); }

QWidget* create(const QString& classId, QWidget* parent, VBControlExtender& extender) {
  const auto found = creators().constFind(classId);
  if (found == creators().constEnd() || failing().value(classId) > 0)
    raiseError(711, QStringLiteral("Invalid class string"));
  return (*found)(parent, extender);
}

CreationFailure::CreationFailure(QString classId) : classId_(std::move(classId)) {
  ++failing()[classId_];
}

CreationFailure::~CreationFailure() {
  if (--failing()[classId_] <= 0) failing().remove(classId_);
}

}  // namespace platform::controlregistry
