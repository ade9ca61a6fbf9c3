// The host side of a user control: the ambient properties it offers its controls (UserMode,
// Font), the change reports it receives from them, and the steps of a control's life that it
// drives (a new control's defaults, restoring and saving the stored properties).
//
// A control without a container sees the default ambient: UserMode true and the application's
// font. Changing an ambient property calls UserControl_AmbientChanged(name) on every control attached.
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

class PropertyBag;
class UserControl;

struct AmbientProperties {
  bool UserMode = true;  // run mode (true) or design mode
  QFont Font;            // the container's font, the default of a control's font
};

class Container : public QObject {
  Q_OBJECT

 public:
  explicit Container(QObject* parent = nullptr);

  const AmbientProperties& Ambient() const { return ambient_; }
  // Sets an ambient property and reports "UserMode" or "Font" to each attached control.
  void setUserMode(bool bUserMode);
  void setFont(const QFont& font);

  // Attaches a control (UserControl::setContainer does this); the container does not own it.
  void attach(UserControl* control);
  void detach(UserControl* control);

  // The life steps: a new control gets its defaults (UserControl_InitProperties); a restored one
  // reads the store (UserControl_ReadProperties); saving writes it (UserControl_WriteProperties).
  // Errors of the handlers pass on.
  //
  // InitNew and Load return whether the control's property phase ran to its end: false when the
  // control reported, while its handler ran, that the phase stopped early
  // (UserControl::PropertyPhaseStopped). A control that ends the trail of its own error shows its
  // box and returns normally; the report is how the host learns that the properties are only
  // partly applied. A control that reports nothing counts as complete.
  bool InitNew(UserControl& control);
  bool Load(UserControl& control, const PropertyBag& bag);
  void Save(UserControl& control, PropertyBag& bag);

 signals:
  // A control reported a change of one of its properties (UserControl::PropertyChanged).
  void PropertyChanged(platform::UserControl* control, const QString& PropertyName);

 private:
  void notify(const QString& name);

  friend class UserControl;  // reports a stopped property phase

  AmbientProperties ambient_;
  QList<QPointer<UserControl>> controls_;  // attached, not owned
  bool phaseStopped_ = false;              // the running property phase was reported stopped
};

}  // namespace platform
