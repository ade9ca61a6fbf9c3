// The Forms combo box, the combo that a user control creates at run time under the class
// identifier "Forms.ComboBox.1" (ControlCollection::Add). It is the combo core
// (stdcontrols/ComboBoxCore.h) with the members of the Forms combo and its events raised through
// the wrapper's generic event (VBControlExtender::ObjectEvent), synchronously:
//
//   "Click"     ()                   a new selection, by the operator or by code
//   "Change"    ()                   a new text: typed, set by code, or brought by a new
//                                     selection (then raised before "Click")
//   "KeyDown"   (KeyCode, Shift)     parameter 0 is read back: set to 0, the key is swallowed
//   "KeyPress"  (KeyAscii)           parameter 0 is read back: 0 swallows the character, another
//                                     value replaces it
//   "KeyUp"     (KeyCode, Shift)     then the release goes on to the widget that holds the combo
//                                     (the user control's own KeyUp)
// Parameters are 16-bit integers in the QVariantList, by position.
//
// Style: 0 (fmStyleDropDownCombo, the default) or 2 (fmStyleDropDownList).
// MatchEntry: 0 first letter and 1 complete (the default) complete typed text from the list; in
//   the drop-down list style typing selects the next matching item; 2 (none) does neither.
// EnterFieldBehavior: 0 (the default) selects all text when the field gets the focus; 1 keeps
//   the selection the field had when it lost the focus.
// Errors: those of the combo core; MatchEntry or EnterFieldBehavior outside their values raise
// 380.
#pragma once

#include <QPointer>

#include "platform/stdcontrols/ComboBoxCore.h"

namespace platform {

class VBControlExtender;

class FormsComboBox : public ComboBoxCore {
  Q_OBJECT

 public:
  static constexpr qint32 kMatchEntryFirstLetter = 0;
  static constexpr qint32 kMatchEntryComplete = 1;
  static constexpr qint32 kMatchEntryNone = 2;
  static constexpr qint32 kEnterFieldSelectAll = 0;
  static constexpr qint32 kEnterFieldRecallSelection = 1;

  // An empty combo in style 0 that raises its events through extender (may be null: no events).
  explicit FormsComboBox(QWidget* parent = nullptr, VBControlExtender* extender = nullptr);

  qint32 MatchEntry() const { return matchEntry_; }
  void setMatchEntry(qint32 New_MatchEntry);
  qint32 EnterFieldBehavior() const { return enterFieldBehavior_; }
  void setEnterFieldBehavior(qint32 New_EnterFieldBehavior);

 protected:
  void reportSelection(qint32 newIndex, bool textChanged) override;
  void reportTextChange() override;
  void reportKeyDown(qint16& KeyCode, qint16& Shift) override;
  void reportKeyPress(qint16& KeyAscii) override;
  void reportKeyUp(qint16& KeyCode, qint16& Shift) override;
  bool keyUpReachesParent() const override { return true; }
  bool typingSelects() const override { return matchEntry_ != kMatchEntryNone; }
  void prepareLineEdit() override;

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void raise(const QString& name, QVariantList& parameters);
  void applyMatchEntry();

  QPointer<VBControlExtender> extender_;
  qint32 matchEntry_ = kMatchEntryComplete;
  qint32 enterFieldBehavior_ = kEnterFieldSelectAll;
  qint32 savedSelectionStart_ = -1;  // the editor's selection when the field lost the focus
  qint32 savedSelectionLength_ = 0;
  qint32 savedCursor_ = 0;
};

}  // namespace platform
