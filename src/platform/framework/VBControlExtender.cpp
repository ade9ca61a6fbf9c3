#include "platform/framework/VBControlExtender.h"

#include "platform/QxError.h"
#include "platform/framework/Twips.h"

namespace platform {

VBControlExtender::VBControlExtender(const QString& name, QObject* parent)
    : QObject(parent), name_(name) {}

QWidget& VBControlExtender::child() const {
  if (!object_) raiseError(ErrorNumber::ObjectNotSet);
  return *object_;
}

bool VBControlExtender::Visible() const { return !child().isHidden(); }
void VBControlExtender::setVisible(bool New_Visible) { child().setVisible(New_Visible); }

qint32 VBControlExtender::Left() const { return twips::fromPixelsX(&child(), child().x()); }
void VBControlExtender::setLeft(qint32 twips) {
  child().move(twips::toPixelsX(&child(), twips), child().y());
}
qint32 VBControlExtender::Top() const { return twips::fromPixelsY(&child(), child().y()); }
void VBControlExtender::setTop(qint32 twips) {
  child().move(child().x(), twips::toPixelsY(&child(), twips));
}
qint32 VBControlExtender::Width() const { return twips::fromPixelsX(&child(), child().width()); }
void VBControlExtender::setWidth(qint32 twips) {
  child().resize(twips::toPixelsX(&child(), twips), child().height());
}
qint32 VBControlExtender::Height() const {
  return twips::fromPixelsY(&child(), child().height());
}
void VBControlExtender::setHeight(qint32 twips) {
  child().resize(child().width(), twips::toPixelsY(&child(), twips));
}

void VBControlExtender::raiseObjectEvent(const QString& EventName, QVariantList& Parameters) {
  emit ObjectEvent(EventName, Parameters);
}

}  // namespace platform
