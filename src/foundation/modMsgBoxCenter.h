// Message boxes centred over a window of the library and kept above all other windows. The box
// is centred after it has been created: a zero-delay timer on the owner window fires from the
// box's own event loop, finds the box by its window class "#32770" and its title, and moves it.
#pragma once

#include <QString>

class QWidget;

namespace modMsgBoxCenter {

// The title of the box being shown: written by MsgBoxCenter before the box is shown, read by
// NewTimerProc. One value for the whole library; a later call overwrites it.
extern QString sMsgBoxTitle;

// Shows a box with the text (CR breaks lines), the system's message-box flags (buttons plus
// icon: 16 critical, 32 question, 48 exclamation, 64 information; 35 Yes/No/Cancel with a
// question mark) and the title, and returns the button chosen: 1 OK, 2 Cancel (also Esc or the
// close box where there is a Cancel button), 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No. With an
// owner the box is owned by it and centred over it; with owner null it is an ordinary box placed
// by the system. Passes errors on ("modMsgBoxCenter::MsgBoxCenter()").
qint16 MsgBoxCenter(QWidget* owner, const QString& text, qint32 flags, const QString& title);

// The timer callback (platform::windows::TimerProc): stops the timer (hWnd, idEvent), finds the
// box titled sMsgBoxTitle and moves it, centred over hWnd (halves to the even pixel), into the
// topmost band. Where the centred place would lie beyond twice the box's own left (or top) —
// the far side of the screen for a box the system centred on it — that axis keeps the box's own
// coordinate; there is no lower limit. Nothing happens when no such box is open. It raises
// nothing: it runs from the timer dispatch, where no procedure of the library could take an
// error, so an error (only possible at coordinates beyond 32 bits) is written to the log with
// its entry "modMsgBoxCenter::NewTimerProc()" and the box stays where it is.
void NewTimerProc(QWidget* hWnd, quint32 uMsg, quint32 idEvent, quint32 dwTime) noexcept;

}  // namespace modMsgBoxCenter
