#include "platform/stdcontrols/StdComboBox.h"

namespace platform {

StdComboBox::StdComboBox(QWidget* parent) : ComboBoxCore(parent) {}

void StdComboBox::reportSelection(qint32, bool) { emit Click(); }
void StdComboBox::reportTextChange() { emit Change(); }
void StdComboBox::reportKeyDown(qint16& KeyCode, qint16& Shift) { emit KeyDown(KeyCode, Shift); }
void StdComboBox::reportKeyPress(qint16& KeyAscii) { emit KeyPress(KeyAscii); }
void StdComboBox::reportKeyUp(qint16& KeyCode, qint16& Shift) { emit KeyUp(KeyCode, Shift); }

}  // namespace platform
