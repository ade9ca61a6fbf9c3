// Placing the editing dialogs' controls by their design positions in twips, converted at the
// widget's own logical DPI (platform/framework/Twips.h), so a dialog has the same physical size
// on every screen.
#pragma once

#include <QtGlobal>

class QWidget;

namespace dialoglayout {

// Moves and sizes widget to the twips rectangle, within its parent's client area. A widget that
// keeps a fixed height of its own (a combo box at its font's height) keeps it.
void place(QWidget* widget, qint32 left, qint32 top, qint32 width, qint32 height);

// Fixes the dialog's client area at width x height twips (the operator cannot resize it).
void setClientSize(QWidget* dialog, qint32 width, qint32 height);

// The font of the editing dialogs: the system's font family at the 8.25 points the layout was
// drawn for (never larger than the system's size), semi-condensed where the family has such a
// face, so the longest captions and condition texts fit the fixed control widths.
void applyDialogFont(QWidget* dialog);

// The 16-bit value that a list index is taken as; raises 6 outside -32768..32767.
qint16 toListIndex(qint32 nValue);

}  // namespace dialoglayout
