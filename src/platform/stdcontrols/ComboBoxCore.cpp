#include "platform/stdcontrols/ComboBoxCore.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "platform/QxError.h"
#include "platform/framework/Twips.h"
#include "platform/stdcontrols/KeyCodes.h"

namespace platform {

ComboBoxCore::ComboBoxCore(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(8);
  // Only operator actions arrive here; code writes report for themselves.
  connect(this, &QComboBox::activated, this, &ComboBoxCore::onActivated);
  setStyle(kStyleDropDownCombo);
}

// --- Items -------------------------------------------------------------------------------------

void ComboBoxCore::AddItem(const QString& Item) { AddItem(Item, count()); }

void ComboBoxCore::AddItem(const QString& Item, qint32 Index) {
  if (Index < 0 || Index > count()) raiseError(ErrorNumber::InvalidArgument);
  const qint32 selected = ListIndex();
  const QString text = Text();
  insertItem(Index, Item);
  // QComboBox selects the first item put into an empty list; the selection must stay as it was.
  restore(selected >= Index ? selected + 1 : selected, text);
}

void ComboBoxCore::Clear() {
  clear();
  if (lineEdit()) lineEdit()->clear();
  syncReported();
}

void ComboBoxCore::RemoveItem(qint32 Index) {
  if (Index < 0 || Index >= count()) raiseError(ErrorNumber::InvalidArgument);
  const qint32 selected = ListIndex();
  const QString text = Text();
  removeItem(Index);
  restore(selected == Index ? -1 : (selected > Index ? selected - 1 : selected), text);
}

QString ComboBoxCore::List(qint32 Index) const {
  return (Index >= 0 && Index < count()) ? itemText(Index) : QString();
}

void ComboBoxCore::setList(qint32 Index, const QString& New_List) {
  if (Index < 0 || Index >= count())
    raiseError(kInvalidPropertyArrayIndex, QStringLiteral("Invalid property array index"));
  const qint32 selected = ListIndex();
  const QString text = Text();
  setItemText(Index, New_List);
  if (style_ == kStyleDropDownCombo) restore(selected == Index ? -1 : selected, text);
  syncReported();
}

// --- Selection and text ------------------------------------------------------------------------

qint32 ComboBoxCore::ListIndex() const {
  const qint32 current = currentIndex();
  if (style_ == kStyleDropDownList || current < 0) return current;
  return itemText(current) == lineEdit()->text() ? current : -1;
}

void ComboBoxCore::setListIndex(qint32 New_ListIndex) {
  if (New_ListIndex < -1 || New_ListIndex >= count())
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  if (New_ListIndex == ListIndex()) return;
  applySelection(New_ListIndex);
}

QString ComboBoxCore::Text() const {
  return lineEdit() ? lineEdit()->text() : currentText();
}

void ComboBoxCore::setText(const QString& New_Text) {
  if (style_ == kStyleDropDownList) {
    const qint32 index = findText(New_Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    setListIndex(index);
    return;
  }
  if (New_Text == lineEdit()->text()) return;
  lineEdit()->setText(New_Text);  // setText is not an edit: textEdited stays silent
  syncReported();
  reportTextChange();
}

void ComboBoxCore::applySelection(qint32 index) {
  setCurrentIndex(index);
  // With the same current item QComboBox has only put the item's text back into the editor.
  if (index >= 0 && lineEdit() && lineEdit()->text() != itemText(index))
    lineEdit()->setText(itemText(index));
  if (index < 0 && lineEdit()) lineEdit()->clear();
  const bool textChanged = Text() != reportedText_;
  syncReported();
  if (index >= 0) reportSelection(index, textChanged);
}

// Puts back a selection and an editor text that QComboBox changed on its own while the list
// changed; nothing is reported.
void ComboBoxCore::restore(qint32 index, const QString& text) {
  if (currentIndex() != index && (style_ == kStyleDropDownList || index >= 0))
    setCurrentIndex(index);
  if (lineEdit() && lineEdit()->text() != text) lineEdit()->setText(text);
  syncReported();
}

void ComboBoxCore::syncReported() {
  reportedText_ = Text();
}

// Keys and the wheel activate only another item; a pick from the open list activates whatever
// item it is, and picking the selected item again is the operator asking for it: reported too.
void ComboBoxCore::onActivated(int) {
  const qint32 index = ListIndex();
  const bool textChanged = Text() != reportedText_;
  syncReported();
  if (index >= 0) reportSelection(index, textChanged);
}

void ComboBoxCore::onTextEdited(const QString&) {
  syncReported();
  reportTextChange();
}

// --- Style, lock, size -------------------------------------------------------------------------

void ComboBoxCore::setStyle(qint32 New_Style) {
  if (New_Style != kStyleDropDownCombo && New_Style != kStyleDropDownList)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  if (New_Style == style_) return;
  style_ = New_Style;
  setEditable(New_Style == kStyleDropDownCombo);
  if (lineEdit()) prepareLineEdit();
  keepFontHeight();
  syncReported();
}

void ComboBoxCore::prepareLineEdit() {
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setReadOnly(locked_);
  connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBoxCore::onTextEdited,
          Qt::UniqueConnection);
}

void ComboBoxCore::setLocked(bool New_Locked) {
  locked_ = New_Locked;
  if (lineEdit()) lineEdit()->setReadOnly(New_Locked);
}

qint32 ComboBoxCore::Width() const { return twips::fromPixelsX(this, width()); }
void ComboBoxCore::setWidth(qint32 twips) { resize(twips::toPixelsX(this, twips), height()); }
qint32 ComboBoxCore::Height() const { return twips::fromPixelsY(this, height()); }
// The fixed height wins: the combo keeps its font's height.
void ComboBoxCore::setHeight(qint32 twips) { resize(width(), twips::toPixelsY(this, twips)); }

// The height the font needs: one line of it in the style's combo frame. QComboBox's own size hint
// never goes below a 14-pixel line, which makes a combo of a small font taller than its place.
void ComboBoxCore::keepFontHeight() {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QSize line(sizeHint().width(), qCeil(QFontMetricsF(font()).height()) + 2);
  setFixedHeight(style()->sizeFromContents(QStyle::CT_ComboBox, &option, line, this).height());
}

void ComboBoxCore::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    keepFontHeight();
}

void ComboBoxCore::showPopup() {
  if (!locked_) QComboBox::showPopup();
}

void ComboBoxCore::wheelEvent(QWheelEvent* event) {
  if (locked_) {
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}

// --- Keys --------------------------------------------------------------------------------------

void ComboBoxCore::keyPressEvent(QKeyEvent* event) {
  const qint16 keyCode = keys::vbKeyCode(event->key());
  qint16 KeyCode = keyCode;
  qint16 Shift = keys::vbShiftState(event->modifiers());
  reportKeyDown(KeyCode, Shift);
  if (keyCode != 0 && KeyCode == 0) {  // the handler took the key
    event->accept();
    return;
  }
  const QString text = event->text();
  if (text.size() == 1 && text.at(0).unicode() <= 0x7FFF) {
    const qint16 character = static_cast<qint16>(text.at(0).unicode());
    qint16 KeyAscii = character;
    reportKeyPress(KeyAscii);
    if (KeyAscii == 0) {
      event->accept();
      return;
    }
    if (KeyAscii != character) {
      QKeyEvent replaced(event->type(), event->key(), event->modifiers(),
                         QString(QChar(static_cast<char16_t>(KeyAscii))),
                         event->isAutoRepeat(), event->count());
      passKeyOn(&replaced);
      event->setAccepted(replaced.isAccepted());
      return;
    }
  }
  passKeyOn(event);
}

void ComboBoxCore::passKeyOn(QKeyEvent* event) {
  const int key = event->key();
  const bool list = style_ == kStyleDropDownList;
  const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown || key == Qt::Key_F4 ||
                     (list && (key == Qt::Key_Home || key == Qt::Key_End)) ||
                     key == Qt::Key_Return || key == Qt::Key_Enter;
  const bool searches = list && !event->text().isEmpty() && event->text().at(0).isPrint();
  if ((locked_ && (moves || searches)) || (searches && !typingSelects())) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ComboBoxCore::keyReleaseEvent(QKeyEvent* event) {
  qint16 KeyCode = keys::vbKeyCode(event->key());
  qint16 Shift = keys::vbShiftState(event->modifiers());
  reportKeyUp(KeyCode, Shift);
  QComboBox::keyReleaseEvent(event);
  event->setAccepted(!keyUpReachesParent());
}

}  // namespace platform
