#include "platform/framework/Container.h"

#include <QApplication>
#include <utility>

#include "platform/framework/PropertyBag.h"
#include "platform/framework/UserControl.h"

namespace platform {

Container::Container(QObject* parent) : QObject(parent) { ambient_.Font = QApplication::font(); }

void Container::setUserMode(bool bUserMode) {
  ambient_.UserMode = bUserMode;
  notify(QStringLiteral("UserMode"));
}

void Container::setFont(const QFont& font) {
  ambient_.Font = font;
  notify(QStringLiteral("Font"));
}

void Container::attach(UserControl* control) {
  if (!controls_.contains(control)) controls_.append(control);
}

void Container::detach(UserControl* control) { controls_.removeAll(control); }

bool Container::InitNew(UserControl& control) {
  phaseStopped_ = false;
  control.UserControl_InitProperties();
  return !std::exchange(phaseStopped_, false);
}

bool Container::Load(UserControl& control, const PropertyBag& bag) {
  phaseStopped_ = false;
  control.UserControl_ReadProperties(bag);
  return !std::exchange(phaseStopped_, false);
}

void Container::Save(UserControl& control, PropertyBag& bag) { control.UserControl_WriteProperties(bag); }

void Container::notify(const QString& name) {
  controls_.removeAll(nullptr);
  const auto controls = controls_;  // a handler may attach or detach controls
  for (const QPointer<UserControl>& control : controls)
    if (control) control->UserControl_AmbientChanged(name);
}

}  // namespace platform
