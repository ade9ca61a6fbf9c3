// Drives a modal dialog from inside its own event loop, so no test blocks on it: a zero-delay
// timer, armed before the call that opens the dialog, looks for QApplication::activeModalWidget()
// on every pass of the loop and runs the action on it once. Destroying the driver disarms it, so
// a dialog that never opened leaves nothing behind.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testing_support {

class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(QWidget*)> action) : action_(std::move(action)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      timer_.stop();
      ran_ = true;
      action_(dialog);
    });
    timer_.start();
  }
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // Whether a modal dialog came up and the action ran on it.
  bool ran() const { return ran_; }

 private:
  std::function<void(QWidget*)> action_;
  QTimer timer_;
  bool ran_ = false;
};

// The child of dialog named name, of type T; a null pointer when there is none.
template <class T>
T* child(QWidget* dialog, const char* name) {
  return dialog->findChild<T*>(QString::fromUtf8(name));
}

}  // namespace testing_support
