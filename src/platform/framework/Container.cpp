#include "platform/framework/Container.h"

#include <QApplication>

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

void Container::InitNew(UserControl& control) { control.UserControl_InitProperties(); }
void Container::Load(UserControl& control, const PropertyBag& bag) { control.UserControl_ReadProperties(bag); }
void Container::Save(UserControl& control, PropertyBag& bag) { control.UserControl_WriteProperties(bag); }

void Container::notify(const QString& name) {
  controls_.removeAll(nullptr);
  const auto controls = controls_;  // a handler may attach or detach controls
  for (const QPointer<UserControl>& control : controls)
    if (control) control->UserControl_AmbientChanged(name);
}

}  // namespace platform
