// Making and placing the editing dialogs' controls by their design positions in twips, converted
// at the widget's own logical DPI (platform/framework/Twips.h), so a dialog has the same physical
// size on every screen.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QLabel;
class QPushButton;
class QWidget;
namespace platform {
class ControlCollection;
}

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

// A label named name showing caption, a child of parent.
QLabel* newLabel(QWidget* parent, const char* name, const char* caption);

// A push button named name showing caption, a child of parent. Enter presses it while it has the
// focus; otherwise Enter presses the button made the dialog's default.
QPushButton* newButton(QWidget* parent, const char* name, const char* caption);

// Creates a child control of the registered class classId named name through controls, places it
// at the twips rectangle, shows it and returns the control (the wrapper stays with controls).
// Errors of the collection (711, 727, the control's creation) pass on.
QWidget* addControl(platform::ControlCollection& controls, const QString& classId,
                    const QString& name, qint32 left, qint32 top, qint32 width, qint32 height);

// Tab moves through widgets in the order given.
void chainTabOrder(const QList<QWidget*>& widgets);

// The 16-bit value that a list index is taken as; raises 6 outside -32768..32767.
qint16 toListIndex(qint32 nValue);

}  // namespace dialoglayout
