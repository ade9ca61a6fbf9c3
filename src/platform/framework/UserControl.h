// The base of the library's controls: a widget that a container hosts and that gets the
// container's notifications as virtual handlers, each called at its moment:
//
//   UserControl_Initialize       once, right after construction (create<T>() calls it)
//   UserControl_InitProperties   a new control gets its defaults (Container::InitNew)
//   UserControl_ReadProperties   a restored control reads its stored properties (Container::Load)
//   UserControl_WriteProperties  the container saves the control (Container::Save)
//   UserControl_AmbientChanged   an ambient property of the container changed
//   UserControl_Resize           after every change of the control's size (also while hidden,
//                                when the size is set through setWidth/setHeight/Move); a size
//                                change made inside the handler does not run it again
//   UserControl_Paint            on every paint event, and when the control is shown
//   UserControl_KeyUp            a key released on the control or on a child that lets the
//                                release go on
//   UserControl_Terminate        once, before the control is destroyed: Destroy() runs it; a
//                                derived class whose handler must also run on a plain delete
//                                calls runTerminate() in its destructor. Termination first
//                                disconnects every signal of the control's children from the
//                                control, so that from then on no child (a focused box left as
//                                it is destroyed, say) reaches one of the control's handlers.
//                                A control destroyed while code of its own still runs further
//                                down the stack (a host's slot of its signal, a window of it
//                                open: platform/HostBoundary.h) closes its open windows, so that
//                                their loops return, and lets its children live on, hidden and
//                                without a parent, until the event loop deletes them: that code
//                                returns through them, not through freed ones
//
// Handlers may raise; the error reaches whoever drove the step (create<T>() deletes the control
// and raises again when UserControl_Initialize fails). An error of a handler that a Qt event
// called (resize, paint, show, key release) cannot travel through Qt and is dropped there: such
// handlers end their own trail.
//
// Sizes are in twips (framework/Twips.h). The control's window handle is the widget itself.
#pragma once

#include <QWidget>
#include <memory>
#include <utility>

#include "platform/framework/Container.h"
#include "platform/framework/ControlCollection.h"

namespace platform {

class PropertyBag;

class UserControl : public QWidget {
  Q_OBJECT

 public:
  // Constructs a control and runs its UserControl_Initialize. On an error the control is deleted and the
  // error raised again.
  template <class T, class... Args>
  static T* create(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<UserControl*>(control.get())->UserControl_Initialize();
    return control.release();
  }

  explicit UserControl(QWidget* parent = nullptr);
  ~UserControl() override;

  // The container that supplies the ambient properties and hears the change reports; may be
  // null. The container is not owned.
  void setContainer(Container* container);
  Container* container() const { return container_; }
  AmbientProperties Ambient() const;

  // The control's window handle.
  QWidget* hWnd() { return this; }

  // The children created at run time.
  ControlCollection& Controls() { return controls_; }

  // Position and size in twips.
  qint32 Width() const;
  void setWidth(qint32 twips);
  qint32 Height() const;
  void setHeight(qint32 twips);
  void Move(qint32 left, qint32 top, qint32 width, qint32 height);

  // Runs UserControl_Terminate once and deletes the control.
  void Destroy();
  // Unless it ran already: disconnects the children's signals from the control, releases the
  // children for later when code of the control is running (see the top), then runs
  // UserControl_Terminate.
  void runTerminate();

 signals:
  // Emitted by PropertyChanged, and passed on to the container's signal of the same name.
  void PropertyChangedReported(const QString& PropertyName);

 protected:
  friend class Container;

  // Reports a change of the control's property to the container.
  void PropertyChanged(const QString& PropertyName);
  // Reports to the container that the property phase running now (UserControl_InitProperties or
  // UserControl_ReadProperties) stops before its end, its properties only partly applied: the
  // container's InitNew or Load then returns false.
  void PropertyPhaseStopped();

  virtual void UserControl_Initialize() {}
  virtual void UserControl_InitProperties() {}
  virtual void UserControl_ReadProperties(const PropertyBag&) {}
  virtual void UserControl_WriteProperties(PropertyBag&) {}
  virtual void UserControl_AmbientChanged(const QString&) {}
  virtual void UserControl_Resize() {}
  virtual void UserControl_Paint() {}
  virtual void UserControl_KeyUp(qint16& KeyCode, qint16& Shift);
  virtual void UserControl_Terminate() {}

  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void runResize();
  // Closes the open windows among the children and hands every child to the event loop to
  // delete, without a parent (see the top).
  void releaseChildrenForLater();
  void resizeTo(QSize size);
  template <class Handler>
  static void fromEvent(Handler&& handler) noexcept;

  QPointer<Container> container_;
  ControlCollection controls_{this};
  bool inResize_ = false;    // Resize is running: size changes do not re-enter it
  bool terminated_ = false;  // Terminate ran
};

}  // namespace platform
