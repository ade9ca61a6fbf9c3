// What VEZSafeCombo and VEZSafeDropList have in common: a user control holding two combos kept in
// step, the framework's standard combo cboStandard (placed at design time) and a Forms combo
// created at run time as "Forms.ComboBox.1" named "cboFormsCombo". Outside the VEZ workspace
// cboStandard is shown; the first paint that finds the control inside the workspace (its own
// window or one above it has the window class "WorkSpaceClass", exactly) hides cboStandard and
// shows the Forms combo, for good. Without a Forms combo the control stays with cboStandard.
//
// Every write goes to the Forms combo (when it exists) first, then to cboStandard, and a setter
// then reports the change with the property's name; a member stops at its first error, so an
// error of the Forms combo leaves both combos as they were. Text and ListIndex are read from the
// active combo, everything else from cboStandard. Events reach the host only from the active
// combo, synchronously inside the write or the operator action that caused them, so a write
// reaches the host once although both combos receive it.
//
// Errors: every member passes its error on with the entry "<object>::<member>()" (property
// procedures with "[Get]", "[Let]" or "[Set]"); the combos' own errors (380 for a ListIndex
// outside -1..ListCount-1, 5 for an item position outside the list) travel inside. 16-bit values
// past 32767 raise 6.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "platform/framework/UserControl.h"
#include "platform/stdcontrols/ComboBoxCore.h"

namespace platform {
class FormsComboBox;
class StdComboBox;
class VBControlExtender;
}  // namespace platform

class VEZSafeListBase : public platform::UserControl {
  Q_OBJECT

 public:
  ~VEZSafeListBase() override;

  // Adds Item at the end of both lists, or at Index (0..ListCount) when given.
  void AddItem(const QString& Item);
  void AddItem(const QString& Item, qint16 Index);
  // Removes all items of both lists.
  void Clear();
  bool Enabled() const;
  void setEnabled(bool New_Enabled);
  // Setting the font also makes the control as tall as cboStandard keeps itself for that font.
  QFont Font() const;
  void setFont(const QFont& New_Font);
  // The item text at Index (empty outside the list) and its replacement.
  QString List(qint16 Index) const;
  void setList(qint16 Index, const QString& New_List);
  qint16 ListCount() const;
  qint16 ListIndex() const;
  void setListIndex(qint16 New_ListIndex);
  bool Locked() const;
  void setLocked(bool New_Locked);
  void RemoveItem(qint16 Index);
  QString Text() const;

  // The combo that is read and heard (cboStandard until the switch) and the two combos; for the
  // control's container and for tests.
  platform::ComboBoxCore* activeCombo() const { return m_objActive; }
  platform::StdComboBox* standardCombo() const { return cboStandard; }
  platform::FormsComboBox* formsCombo() const;  // null when it could not be created

 signals:
  void Click();
  void Change();
  void KeyDown(qint16& KeyCode, qint16& Shift);
  void KeyUp(qint16& KeyCode, qint16& Shift);
  void KeyPress(qint16& KeyAscii);

 protected:
  // objectName names the entries ("VEZSafeCombo"); style and text set up cboStandard.
  VEZSafeListBase(const QString& objectName, qint32 style, const QString& initialText,
                  QWidget* parent);

  // Creation, step 3: the settings the Forms combo gets right after it was created.
  virtual void prepareFormsCombo(platform::FormsComboBox& forms) = 0;
  // Whether the Forms combo's "Change" sets its MatchEntry to 2 again before it is forwarded.
  virtual bool formsChangeResetsMatchEntry() const = 0;
  // Whether the stored "Text" is read back.
  virtual bool readsStoredText() const = 0;

  // Writes a text to both combos and reports "Text" (the combo box's Text setter).
  void writeText(const QString& New_Text);
  QString entry(const char* procedure) const;

  void UserControl_Initialize() override;
  void UserControl_ReadProperties(const platform::PropertyBag& PropBag) override;
  void UserControl_WriteProperties(platform::PropertyBag& PropBag) override;
  void UserControl_Resize() override;
  void UserControl_Paint() override;
  void UserControl_KeyUp(qint16& KeyCode, qint16& Shift) override;
  void UserControl_Terminate() override;

 private:
  bool InVezWorkspace(QWidget* hWnd);
  platform::FormsComboBox& forms() const;  // m_cboForms' combo object; raises 91 without one
  platform::ComboBoxCore& active() const;  // raises 91 once the active combo is gone
  void cboStandard_Change();
  void cboStandard_Click();
  void cboStandard_KeyDown(qint16& KeyCode, qint16& Shift);
  void cboStandard_KeyPress(qint16& KeyAscii);
  void cboStandard_KeyUp(qint16& KeyCode, qint16& Shift);
  void m_cboForms_ObjectEvent(const QString& EventName, QVariantList& Parameters);

  QPointer<platform::ComboBoxCore> m_objActive;       // the active combo
  platform::VBControlExtender* m_cboForms = nullptr;  // the Forms combo's wrapper, or null
  platform::StdComboBox* cboStandard;                 // the design-time combo, a child widget
  QString objectName_;                                // the object name of the trail entries
};
