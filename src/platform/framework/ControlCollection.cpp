#include "platform/framework/ControlCollection.h"

#include <QWidget>
#include <memory>

#include "platform/QxError.h"
#include "platform/framework/ControlRegistry.h"
#include "platform/framework/VBControlExtender.h"

namespace platform {

ControlCollection::~ControlCollection() {
  // The widgets die with the owner's widget tree; the wrappers are ours.
  qDeleteAll(children_);
}

VBControlExtender* ControlCollection::Add(const QString& ProgID, const QString& Name) {
  if (Item(Name))
    raiseError(kNameInUse,
               QStringLiteral("There is already a control with the name '%1'").arg(Name));
  auto extender = std::make_unique<VBControlExtender>(Name, nullptr);
  QWidget* child = controlregistry::create(ProgID, owner_, *extender);
  child->setObjectName(Name);
  child->hide();
  child->move(0, 0);
  extender->attach(child);
  children_.append(extender.get());
  return extender.release();
}

void ControlCollection::Remove(const QString& Name) {
  VBControlExtender* extender = Item(Name);
  if (!extender)
    raiseError(kControlNotFound, QStringLiteral("Control '%1' not found").arg(Name));
  children_.removeOne(extender);
  delete extender->object();
  delete extender;
}

VBControlExtender* ControlCollection::Item(const QString& Name) const {
  for (VBControlExtender* extender : children_)
    if (extender->Name().compare(Name, Qt::CaseInsensitive) == 0) return extender;
  return nullptr;
}

}  // namespace platform
