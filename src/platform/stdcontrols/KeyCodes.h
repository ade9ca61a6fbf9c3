// Keyboard values as the controls' key events carry them: a key code is the key's virtual-key
// number (65 for A, 13 for Enter, 46 for Delete, 40 for the down arrow, 112 for F1, ...), the
// shift state a bit mask (1 Shift, 2 Ctrl, 4 Alt), and a key-press value the character's code.
#pragma once

#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace platform::keys {

constexpr qint16 kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

// The virtual-key code of a Qt key; 0 for a key that has none.
qint16 vbKeyCode(int qtKey);

// The shift-state mask of Qt modifiers.
qint16 vbShiftState(Qt::KeyboardModifiers modifiers);

// The button mask of Qt mouse buttons: 1 left, 2 right, 4 middle.
qint16 vbButtonMask(Qt::MouseButtons buttons);

}  // namespace platform::keys
