// The framework's standard combo box: the combo core (ComboBoxCore.h) with the events of the
// standard control, raised synchronously inside the write or the operator action that caused them:
//   Click    a new selection, by the operator or by code (ListIndex; Text in style 2); the text
//            that a selection puts into the editor raises no Change.
//   Change   a new text in the editable style, typed by the operator or set by code.
//   KeyDown(KeyCode, Shift), KeyPress(KeyAscii), KeyUp(KeyCode, Shift): the values are passed by
//            reference; a handler that sets KeyCode (KeyDown) or KeyAscii to 0 swallows the key or
//            character, another KeyAscii replaces the character. Connect with direct connections
//            only (the references live on the sender's stack).
// A released key stops at the combo; it does not reach the widget that holds it.
#pragma once

#include "platform/stdcontrols/ComboBoxCore.h"

namespace platform {

class StdComboBox : public ComboBoxCore {
  Q_OBJECT

 public:
  // An empty combo in the editable style (0).
  explicit StdComboBox(QWidget* parent = nullptr);

 signals:
  void Click();
  void Change();
  void KeyDown(qint16& KeyCode, qint16& Shift);
  void KeyPress(qint16& KeyAscii);
  void KeyUp(qint16& KeyCode, qint16& Shift);

 protected:
  void reportSelection(qint32 newIndex, bool textChanged) override;
  void reportTextChange() override;
  void reportKeyDown(qint16& KeyCode, qint16& Shift) override;
  void reportKeyPress(qint16& KeyAscii) override;
  void reportKeyUp(qint16& KeyCode, qint16& Shift) override;
};

}  // namespace platform
