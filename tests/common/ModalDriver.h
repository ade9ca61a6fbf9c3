// Drives modal dialogs from inside their own event loops, so no test blocks on one, and the
// mouse and keyboard helpers that such drivers use. Two forms:
//  - ModalDriver, a scoped driver: a zero-delay timer, armed before the call that opens the
//    dialog, looks for QApplication::activeModalWidget() on every pass of the loop and runs the
//    action on it once; ran() tells whether it did. Destroying the driver disarms it, so a dialog
//    that never opened leaves nothing behind.
//  - whenModal<T>, a checking one-shot: the action runs on the next modal widget of type T; the
//    test fails when none opens within about a second or when the action leaves it open (it is
//    then rejected, so a failing test never hangs).
#pragma once

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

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

// Runs action on the next modal widget of type T that opens (checked every 0 ms from the event
// loop, at most attempts times). When the action leaves it open, it is rejected afterwards.
template <class T>
void whenModal(std::function<void(T*)> action, int attempts = 200) {
  QTimer::singleShot(0, [action, attempts] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (attempts > 0)
        whenModal<T>(action, attempts - 1);
      else
        ADD_FAILURE() << "no modal dialog opened";
      return;
    }
    action(dialog);
    if (QApplication::activeModalWidget() == dialog && dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open after the test's action";
      dialog->reject();
    }
  });
}

// The child of dialog named name, of type T; a null pointer when there is none.
template <class T>
T* child(QWidget* dialog, const char* name) {
  return dialog->findChild<T*>(QString::fromUtf8(name));
}

// Clicks the day of the shown month with the number given, as the mouse does; the number must
// stand once on the page (10 to 20 always do).
inline bool clickDay(QCalendarWidget* calendar, int day) {
  auto* view = calendar->findChild<QTableView*>();
  if (!view) return false;
  QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column) {
      const QModelIndex index = model->index(row, column);
      if (model->data(index).toString() != QString::number(day)) continue;
      const QPoint centre = view->visualRect(index).center();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
      return true;
    }
  return false;
}

// A double click as the mouse gives it: press, release, then the second press as a double click
// and its release.
inline void doubleClick(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// The controls that Tab visits from first on, once round its window: each widget that takes the
// focus by Tab, a compound control (a calendar, a list) counted once by its outermost widget.
inline QList<QWidget*> tabOrder(QWidget* first) {
  QList<QWidget*> order;
  QWidget* window = first->window();
  QWidget* widget = first;
  do {
    const bool inside = std::any_of(order.begin(), order.end(),
                                    [&](QWidget* w) { return w->isAncestorOf(widget); });
    const bool tabs = (widget->focusPolicy() & Qt::TabFocus) && widget != window;
    QWidget* outer = widget;
    // The compound control whose inner widget this is: its outermost ancestor below the window
    // that takes the focus.
    for (QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
      if (p->focusPolicy() != Qt::NoFocus || p->focusProxy()) outer = p;
    if (tabs && !inside && !order.contains(outer)) order << outer;
    widget = widget->nextInFocusChain();
  } while (widget && widget != first);
  return order;
}

}  // namespace testing_support
