// The behaviour that the framework's standard combo box and the Forms combo box share, on
// QComboBox: a list of text items, a selection, in the editable style a text of its own, and the
// rule that a selection or a text set by code is reported like the operator's.
//
// Reporting. Each change goes to one of the protected report hooks, synchronously, before the
// member that caused it returns; the derived class turns it into its own events:
//   - a new selection (the operator picks an item with the mouse, the arrow keys, the wheel or by
//     typing in the drop-down list style; code sets ListIndex to another item, or Text in the
//     drop-down list style): reportSelection; a pick from the open list is reported whatever item
//     it is, the selected one too;
//   - a new text that is not a selection (the operator types, cuts or pastes; code sets Text):
//     reportTextChange;
//   - keys: reportKeyDown, reportKeyPress, reportKeyUp, with the values by reference. A KeyDown
//     whose KeyCode the handler sets from a key's code to 0 swallows the key; a KeyPress whose
//     KeyAscii is set to 0 swallows the character, set to another character replaces it.
// Nothing is reported when code sets the selection or the text that is already there, for
// AddItem, RemoveItem, Clear and List, nor for ListIndex = -1 (which clears the selection, and in
// the editable style the text).
//
// ListIndex. In the drop-down list style (2) it is the selected item. In the editable style (0) it
// is the selected item while the text equals that item's text, else -1: typing over a selection
// leaves none, as the operator sees it.
//
// Sizes are in twips (see framework/Twips.h). The combo keeps the height that its font needs,
// whatever height it is given; a new font sets that height again.
//
// Errors (QxError): ListIndex outside -1..ListCount-1 and a Text that is not an item in the
// drop-down list style raise 380 "Invalid property value"; AddItem with an Index outside
// 0..ListCount and RemoveItem outside 0..ListCount-1 raise 5; List set outside 0..ListCount-1
// raises 381 "Invalid property array index"; Style other than 0 or 2 raises 380. A refused write
// changes nothing and reports nothing.
#pragma once

#include <QComboBox>
#include <QString>

namespace platform {

class ComboBoxCore : public QComboBox {
  Q_OBJECT

 public:
  static constexpr qint32 kInvalidPropertyValue = 380;
  static constexpr qint32 kInvalidPropertyArrayIndex = 381;
  static constexpr qint32 kStyleDropDownCombo = 0;  // text field and drop-down list
  static constexpr qint32 kStyleDropDownList = 2;   // the text is always the selected item's

  explicit ComboBoxCore(QWidget* parent = nullptr);

  // Appends Item, or inserts it at Index (0..ListCount). The selection and the text stay.
  void AddItem(const QString& Item);
  void AddItem(const QString& Item, qint32 Index);
  // Removes all items; the selection and, in the editable style, the text are cleared.
  void Clear();
  // Removes the item at Index (0..ListCount-1). Removing the selected item leaves no selection
  // (the editable style keeps its text).
  void RemoveItem(qint32 Index);

  // The item text at Index; empty for a position outside the list.
  QString List(qint32 Index) const;
  // Replaces the item text at Index (0..ListCount-1); the editable style keeps its own text.
  void setList(qint32 Index, const QString& New_List);
  qint32 ListCount() const { return count(); }

  qint32 ListIndex() const;
  void setListIndex(qint32 New_ListIndex);

  QString Text() const;
  // Editable style: the text. Drop-down list style: selects the first item with exactly that text.
  void setText(const QString& New_Text);

  qint32 Style() const { return style_; }
  void setStyle(qint32 New_Style);

  bool Enabled() const { return isEnabled(); }  // set with QWidget::setEnabled
  QFont Font() const { return font(); }          // set with QWidget::setFont

  // A locked combo shows its values but the operator cannot change them (no typing, no list, no
  // selection by keys or wheel); code still can. Key events are still reported.
  bool Locked() const { return locked_; }
  void setLocked(bool New_Locked);

  qint32 Width() const;
  void setWidth(qint32 twips);
  qint32 Height() const;
  void setHeight(qint32 twips);

 protected:
  // The report hooks (see the header comment). newIndex is the new ListIndex (-1 never reaches
  // reportSelection); textChanged tells whether Text differs from the text reported last.
  virtual void reportSelection(qint32 newIndex, bool textChanged) = 0;
  virtual void reportTextChange() = 0;
  virtual void reportKeyDown(qint16& KeyCode, qint16& Shift) = 0;
  virtual void reportKeyPress(qint16& KeyAscii) = 0;
  virtual void reportKeyUp(qint16& KeyCode, qint16& Shift) = 0;
  // Whether a released key goes on to the parent widget after KeyUp (the Forms combo's key-up
  // reaches the user control it sits on; the standard combo's does not).
  virtual bool keyUpReachesParent() const { return false; }
  // Whether typing a character in the drop-down list style selects the next matching item.
  virtual bool typingSelects() const { return true; }

  // The editor of the editable style, prepared once it exists (no completer, no insertion on
  // Enter). Null in the drop-down list style.
  virtual void prepareLineEdit();

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showPopup() override;

 private:
  void onActivated(int index);
  void onTextEdited(const QString& text);
  void passKeyOn(QKeyEvent* event);
  void applySelection(qint32 index);
  void restore(qint32 index, const QString& text);
  void keepFontHeight();
  void syncReported();

  qint32 style_ = -1;            // kStyleDropDownCombo or kStyleDropDownList once constructed
  bool locked_ = false;
  QString reportedText_;         // Text as the last report (or silent change) left it
};

}  // namespace platform
