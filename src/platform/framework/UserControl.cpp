#include "platform/framework/UserControl.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/HostBoundary.h"
#include "platform/framework/Twips.h"
#include "platform/stdcontrols/KeyCodes.h"

namespace platform {

UserControl::UserControl(QWidget* parent) : QWidget(parent) {}

UserControl::~UserControl() {
  if (container_) container_->detach(this);
}

void UserControl::setContainer(Container* container) {
  if (container_) {
    container_->detach(this);
    disconnect(this, &UserControl::PropertyChangedReported, container_, nullptr);
  }
  container_ = container;
  if (container) {
    container->attach(this);
    connect(this, &UserControl::PropertyChangedReported, container,
            [this, container](const QString& name) { emit container->PropertyChanged(this, name); });
  }
}

AmbientProperties UserControl::Ambient() const {
  if (container_) return container_->Ambient();
  AmbientProperties ambient;
  ambient.Font = QApplication::font();
  return ambient;
}

void UserControl::PropertyChanged(const QString& PropertyName) {
  emit PropertyChangedReported(PropertyName);
}

void UserControl::PropertyPhaseStopped() {
  if (container_) container_->phaseStopped_ = true;
}

// --- Size ----------------------------------------------------------------------------------------

qint32 UserControl::Width() const { return twips::fromPixelsX(this, width()); }
qint32 UserControl::Height() const { return twips::fromPixelsY(this, height()); }
void UserControl::setWidth(qint32 twips) { resizeTo({twips::toPixelsX(this, twips), height()}); }
void UserControl::setHeight(qint32 twips) { resizeTo({width(), twips::toPixelsY(this, twips)}); }

void UserControl::Move(qint32 left, qint32 top, qint32 width, qint32 height) {
  move(twips::toPixelsX(this, left), twips::toPixelsY(this, top));
  resizeTo({twips::toPixelsX(this, width), twips::toPixelsY(this, height)});
}

void UserControl::resizeTo(QSize size) {
  if (size == this->size()) return;
  resize(size);
  // A hidden widget gets its resize event only when shown; the handler must run now.
  if (!isVisible()) runResize();
}

void UserControl::runResize() {
  if (inResize_) return;
  inResize_ = true;
  try {
    UserControl_Resize();
  } catch (...) {
    inResize_ = false;
    throw;
  }
  inResize_ = false;
}

// --- Life ----------------------------------------------------------------------------------------

void UserControl::Destroy() {
  runTerminate();
  delete this;
}

void UserControl::runTerminate() {
  if (terminated_) return;
  terminated_ = true;
  // From here on the control is going away: its children's signals (a focused box losing the
  // focus as it is destroyed, a list emptied, a grid cleared) must not reach a handler of the
  // control, whose members are destroyed before Qt deletes the children.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  if (BoundaryFrame::isRunning(this)) releaseChildrenForLater();
  UserControl_Terminate();
}

void UserControl::releaseChildrenForLater() {
  // Hiding a modal window ends its loop; the loops return once the destruction has returned.
  // The control's windows are its children, and the ones it opened on its top window.
  for (QWidget* window : BoundaryFrame::windowsOpenFor(this)) window->hide();
  for (QWidget* widget : findChildren<QWidget*>())
    if (widget->isWindow() && widget->isVisible()) widget->hide();
  for (QObject* child : children()) {
    if (auto* widget = qobject_cast<QWidget*>(child))
      widget->setParent(nullptr);  // hidden now, a window of its own
    else
      child->setParent(nullptr);
    child->deleteLater();
  }
}

// --- Events --------------------------------------------------------------------------------------

// No exception may cross a Qt event handler.
template <class Handler>
void UserControl::fromEvent(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
  }
}

void UserControl::UserControl_KeyUp(qint16&, qint16&) {}

void UserControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fromEvent([this] { runResize(); });
}

void UserControl::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  fromEvent([this] { UserControl_Paint(); });
}

void UserControl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fromEvent([this] { UserControl_Paint(); });
}

void UserControl::keyReleaseEvent(QKeyEvent* event) {
  qint16 KeyCode = keys::vbKeyCode(event->key());
  qint16 Shift = keys::vbShiftState(event->modifiers());
  fromEvent([&] { UserControl_KeyUp(KeyCode, Shift); });
  event->accept();
}

}  // namespace platform
