#include "platform/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace platform::windows {

namespace {

constexpr char kTimerIdProperty[] = "windowTimerId";

QObject* timerParent(QWidget* owner) {
  return owner ? static_cast<QObject*>(owner) : static_cast<QObject*>(QCoreApplication::instance());
}

QTimer* findTimer(QObject* parent, quint32 id) {
  if (!parent) return nullptr;
  for (QTimer* timer : parent->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
    const QVariant value = timer->property(kTimerIdProperty);
    if (value.isValid() && value.toUInt() == id) return timer;
  }
  return nullptr;
}

quint32 tickCount() {
  using namespace std::chrono;
  return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void setStaysOnTop(QWidget* window, bool on) {
  const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  if (!window->isVisible()) {
    window->setWindowFlags(flags);
    return;
  }
  // Changing a shown widget's flags would hide it (and end a modal box's loop); tell the window
  // system directly and keep the widget's own record in step.
  window->overrideWindowFlags(flags);
  if (QWindow* handle = window->windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

}  // namespace

QString windowClassName(QWidget* hWnd) {
  if (!hWnd) return QString();
  const QVariant windowClass = hWnd->property("windowClass");
  if (windowClass.isValid() && !windowClass.toString().isEmpty()) return windowClass.toString();
  return QString::fromLatin1(hWnd->metaObject()->className());
}

QWidget* parentWindow(QWidget* hWnd) { return hWnd ? hWnd->parentWidget() : nullptr; }

QWidget* FindWindow(const QString& className, const QString& caption) {
  QWidget* hiddenMatch = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!className.isNull() && windowClassName(window) != className) continue;
    if (!caption.isNull() && window->windowTitle() != caption) continue;
    if (window->isVisible()) return window;
    if (!hiddenMatch) hiddenMatch = window;
  }
  return hiddenMatch;
}

bool GetWindowRect(QWidget* hWnd, RECT& rect) {
  if (!hWnd) return false;
  QRect area;
  if (hWnd->isWindow())
    area = hWnd->frameGeometry();
  else
    area = QRect(hWnd->mapToGlobal(QPoint(0, 0)), hWnd->size());
  rect.left = area.x();
  rect.top = area.y();
  rect.right = area.x() + area.width();
  rect.bottom = area.y() + area.height();
  return true;
}

bool GetWorkArea(QWidget* hWnd, RECT& rect) {
  if (!hWnd) return false;
  const QScreen* screen = hWnd->screen();
  if (!screen) return false;
  const QRect area = screen->availableGeometry();
  rect.left = area.x();
  rect.top = area.y();
  rect.right = area.x() + area.width();
  rect.bottom = area.y() + area.height();
  return true;
}

bool SetWindowPos(QWidget* hWnd, InsertAfter hWndInsertAfter, qint32 x, qint32 y, qint32 cx,
                  qint32 cy, quint32 flags) {
  if (!hWnd) return false;
  if (!(flags & SWP_NOMOVE)) hWnd->move(x, y);
  if (!(flags & SWP_NOSIZE)) hWnd->resize(cx, cy);
  if (!(flags & SWP_NOZORDER)) {
    switch (hWndInsertAfter) {
      case HWND_TOPMOST:
        if (hWnd->isWindow()) setStaysOnTop(hWnd, true);
        hWnd->raise();
        break;
      case HWND_NOTOPMOST:
        if (hWnd->isWindow()) setStaysOnTop(hWnd, false);
        break;
      case HWND_TOP: hWnd->raise(); break;
      case HWND_BOTTOM: hWnd->lower(); break;
    }
  }
  if (!(flags & SWP_NOACTIVATE) && hWnd->isWindow()) hWnd->activateWindow();
  return true;
}

quint32 SetTimer(QWidget* hWnd, quint32 idEvent, quint32 elapse, TimerProc callback) {
  if (!callback) return 0;
  QObject* parent = timerParent(hWnd);
  if (!parent) return 0;
  if (!hWnd) {
    idEvent = 1;
    while (findTimer(parent, idEvent)) ++idEvent;
  }
  KillTimer(hWnd, idEvent);
  auto* timer = new QTimer(parent);
  timer->setProperty(kTimerIdProperty, idEvent);
  timer->setInterval(int(qMin<quint32>(elapse, 0x7FFFFFFF)));
  QPointer<QWidget> owner(hWnd);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, owner, idEvent, callback] {
    if (!timer->isActive()) return;  // killed while this tick was queued
    try {
      callback(owner.data(), WM_TIMER, idEvent, tickCount());
    } catch (...) {
      // A callback's error has no caller to go to; the system's timer dispatch drops it too.
    }
  });
  timer->start();
  return hWnd ? 1 : idEvent;
}

bool KillTimer(QWidget* hWnd, quint32 idEvent) {
  QTimer* timer = findTimer(timerParent(hWnd), idEvent);
  if (!timer) return false;
  timer->stop();
  timer->setProperty(kTimerIdProperty, QVariant());
  timer->deleteLater();  // it may be the one whose tick is running
  return true;
}

}  // namespace platform::windows
