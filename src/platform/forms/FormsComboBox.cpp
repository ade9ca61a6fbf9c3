#include "platform/forms/FormsComboBox.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>

#include "platform/QxError.h"
#include "platform/framework/ControlRegistry.h"
#include "platform/framework/VBControlExtender.h"

namespace platform {

FormsComboBox::FormsComboBox(QWidget* parent, VBControlExtender* extender)
    : ComboBoxCore(parent), extender_(extender) {
  // The core's constructor ran its own preparation; the completion of MatchEntry is ours.
  if (lineEdit()) prepareLineEdit();
}

void FormsComboBox::setMatchEntry(qint32 New_MatchEntry) {
  if (New_MatchEntry < kMatchEntryFirstLetter || New_MatchEntry > kMatchEntryNone)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  matchEntry_ = New_MatchEntry;
  applyMatchEntry();
}

void FormsComboBox::setEnterFieldBehavior(qint32 New_EnterFieldBehavior) {
  if (New_EnterFieldBehavior != kEnterFieldSelectAll &&
      New_EnterFieldBehavior != kEnterFieldRecallSelection)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  enterFieldBehavior_ = New_EnterFieldBehavior;
}

void FormsComboBox::prepareLineEdit() {
  ComboBoxCore::prepareLineEdit();
  applyMatchEntry();
}

void FormsComboBox::applyMatchEntry() {
  if (!lineEdit()) return;
  if (matchEntry_ == kMatchEntryNone) {
    setCompleter(nullptr);
    return;
  }
  auto* completer = new QCompleter(model(), this);
  completer->setCompletionMode(QCompleter::InlineCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  setCompleter(completer);
}

void FormsComboBox::focusInEvent(QFocusEvent* event) {
  ComboBoxCore::focusInEvent(event);
  if (!lineEdit()) return;
  if (enterFieldBehavior_ == kEnterFieldSelectAll) {
    lineEdit()->selectAll();
  } else if (savedSelectionStart_ >= 0) {
    lineEdit()->setSelection(savedSelectionStart_, savedSelectionLength_);
  } else {
    lineEdit()->setCursorPosition(savedCursor_);
  }
}

void FormsComboBox::focusOutEvent(QFocusEvent* event) {
  if (lineEdit()) {
    savedSelectionStart_ = lineEdit()->selectionStart();
    savedSelectionLength_ = lineEdit()->selectedText().size();
    savedCursor_ = lineEdit()->cursorPosition();
  }
  ComboBoxCore::focusOutEvent(event);
}

// --- Events --------------------------------------------------------------------------------------

void FormsComboBox::raise(const QString& name, QVariantList& parameters) {
  if (extender_) extender_->raiseObjectEvent(name, parameters);
}

void FormsComboBox::reportSelection(qint32, bool textChanged) {
  QVariantList none;
  if (textChanged) raise(QStringLiteral("Change"), none);
  raise(QStringLiteral("Click"), none);
}

void FormsComboBox::reportTextChange() {
  QVariantList none;
  raise(QStringLiteral("Change"), none);
}

void FormsComboBox::reportKeyDown(qint16& KeyCode, qint16& Shift) {
  QVariantList parameters{QVariant::fromValue(KeyCode), QVariant::fromValue(Shift)};
  raise(QStringLiteral("KeyDown"), parameters);
  KeyCode = static_cast<qint16>(parameters.value(0).toInt());
}

void FormsComboBox::reportKeyPress(qint16& KeyAscii) {
  QVariantList parameters{QVariant::fromValue(KeyAscii)};
  raise(QStringLiteral("KeyPress"), parameters);
  KeyAscii = static_cast<qint16>(parameters.value(0).toInt());
}

void FormsComboBox::reportKeyUp(qint16& KeyCode, qint16& Shift) {
  QVariantList parameters{QVariant::fromValue(KeyCode), QVariant::fromValue(Shift)};
  raise(QStringLiteral("KeyUp"), parameters);
}

// --- Registration --------------------------------------------------------------------------------

namespace {
const bool registered = [] {
  controlregistry::registerClass(
      QStringLiteral("Forms.ComboBox.1"),
      [](QWidget* parent, VBControlExtender& extender) -> QWidget* {
        return new FormsComboBox(parent, &extender);
      });
  return true;
}();
}  // namespace

}  // namespace platform
