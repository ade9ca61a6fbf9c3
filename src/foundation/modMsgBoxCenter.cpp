#include "foundation/modMsgBoxCenter.h"

#include <QWidget>
#include <cmath>
#include <limits>

#include "foundation/ErrorTrail.h"
#include "foundation/modQuarlex.h"
#include "platform/MessageBox.h"
#include "platform/QxError.h"
#include "platform/Windows.h"

namespace modMsgBoxCenter {

QString sMsgBoxTitle;

namespace {

// A coordinate computed in floating point as a whole pixel, an exact half to the even neighbour.
qint32 toPixel(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<qint32>::min() &&
        rounded <= std::numeric_limits<qint32>::max()))
    raiseError(ErrorNumber::Overflow);
  return qint32(rounded);
}

}  // namespace

qint16 MsgBoxCenter(QWidget* owner, const QString& text, qint32 flags, const QString& title) {
  return trail::passOn(u"modMsgBoxCenter::MsgBoxCenter", [&]() -> qint16 {
    namespace windows = platform::windows;
    if (!owner)
      return qint16(platform::messagebox::MessageBox(nullptr, text, title, flags, false));
    sMsgBoxTitle = title;
    windows::SetTimer(owner, 0, 0, &NewTimerProc);
    const qint32 nAnswer = platform::messagebox::MessageBox(owner, text, title, flags, true);
    // A box answered before its first tick leaves the timer running; it must not move a later
    // box of the same title.
    windows::KillTimer(owner, 0);
    return qint16(nAnswer);
  });
}

void NewTimerProc(QWidget* hWnd, quint32 /*uMsg*/, quint32 idEvent, quint32 /*dwTime*/) noexcept {
  namespace windows = platform::windows;
  try {
    trail::passOn(u"modMsgBoxCenter::NewTimerProc", [&] {
      windows::KillTimer(hWnd, idEvent);
      QWidget* box = windows::FindWindow(QStringLiteral("#32770"), sMsgBoxTitle);
      if (!box) return;
      windows::RECT rcBox;
      windows::GetWindowRect(box, rcBox);
      qint32 x = rcBox.left;
      qint32 y = rcBox.top;
      if (hWnd) {
        windows::RECT rcOwner;
        windows::GetWindowRect(hWnd, rcOwner);
        x = toPixel(rcOwner.left + (double(rcOwner.right) - rcOwner.left) / 2 -
                    (double(rcBox.right) - rcBox.left) / 2);
        y = toPixel(rcOwner.top + (double(rcOwner.bottom) - rcOwner.top) / 2 -
                    (double(rcBox.bottom) - rcBox.top) / 2);
      }
      if (double(x) > 2.0 * rcBox.left) x = rcBox.left;
      if (double(y) > 2.0 * rcBox.top) y = rcBox.top;
      // The rule above keeps a box on the screen where the system centres boxes on the screen.
      // Here the system has placed the box over its owner and on the screen already, so the
      // rule compares with the work area itself: a box that would pass the right (bottom) edge
      // keeps the system's left (top), for that axis only.
      windows::RECT rcWork;
      if (windows::GetWorkArea(box, rcWork)) {
        if (double(x) + (double(rcBox.right) - rcBox.left) > rcWork.right) x = rcBox.left;
        if (double(y) + (double(rcBox.bottom) - rcBox.top) > rcWork.bottom) y = rcBox.top;
      }
      windows::SetWindowPos(box, windows::HWND_TOPMOST, x, y, 0, 0, windows::SWP_NOSIZE);
    });
  } catch (const QxError& error) {
    trail::ignore([&] { modQuarlex::LogError(error.description()); });
  } catch (...) {
  }
}

}  // namespace modMsgBoxCenter
