// The window functions of the system, on Qt widgets: a window handle is a QWidget* (null is 0).
//
// A widget's window class is its "windowClass" dynamic property when set (message boxes carry
// "#32770", the VEZ workspace "WorkSpaceClass"), otherwise its meta-object's class name. Window
// rectangles are in screen pixels, right and bottom exclusive (left + width, top + height), as
// the system gives them. Timers are QTimers on the UI thread, children of their owner, so a
// window's timers end with it.
#pragma once

#include <QString>

class QWidget;

namespace platform::windows {

struct RECT {
  qint32 left = 0, top = 0, right = 0, bottom = 0;
};

// The window class name of a widget (see above); empty for null.
QString windowClassName(QWidget* hWnd);

// The parent (for a child) or owner (for a top-level window) of a widget; null for none.
QWidget* parentWindow(QWidget* hWnd);

// The first top-level window whose class name and caption equal the ones given exactly; a null
// QString matches any. Shown windows are preferred over hidden ones. Null when there is none.
QWidget* FindWindow(const QString& className, const QString& caption);

// The window's frame in screen pixels (a child's own area, mapped to the screen). False, with
// rect untouched, for null.
bool GetWindowRect(QWidget* hWnd, RECT& rect);

// The work area (the screen less the panels that stay on it) of the screen that holds the window,
// in screen pixels. False, with rect untouched, for null or a window on no screen.
bool GetWorkArea(QWidget* hWnd, RECT& rect);

// Places in the z-order for SetWindowPos.
enum InsertAfter : int { HWND_TOP = 0, HWND_BOTTOM = 1, HWND_TOPMOST = -1, HWND_NOTOPMOST = -2 };
constexpr quint32 SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004,
                  SWP_NOACTIVATE = 0x0010;

// Moves (to x, y: the frame's top left, in screen pixels for a top-level window, in the parent's
// for a child) and sizes (cx, cy) the window, places it in the z-order (HWND_TOPMOST: the band
// of windows that stay on top, changed on a shown window without hiding it) and activates it,
// each unless the flags say otherwise. False for null.
bool SetWindowPos(QWidget* hWnd, InsertAfter hWndInsertAfter, qint32 x, qint32 y, qint32 cx,
                  qint32 cy, quint32 flags);

constexpr quint32 WM_TIMER = 0x0113;

// A timer callback: (owner window, WM_TIMER, timer identifier, milliseconds since the system
// started, modulo 2^32). An exception leaving it is swallowed by the timer's dispatch.
using TimerProc = void (*)(QWidget* hWnd, quint32 uMsg, quint32 idEvent, quint32 dwTime);

// Starts a repeating timer that calls callback every elapse milliseconds (0: whenever the event
// loop is idle) until it is killed or its owner is destroyed. A timer of the same owner and
// identifier is replaced. With a null owner the identifier is ignored and a new one chosen.
// Returns the identifier (owner null) or 1; 0 when callback is null.
quint32 SetTimer(QWidget* hWnd, quint32 idEvent, quint32 elapse, TimerProc callback);

// Stops the timer of that owner and identifier; it does not call back again, even when killed
// from inside its own callback. False when there is none.
bool KillTimer(QWidget* hWnd, quint32 idEvent);

}  // namespace platform::windows
