// frmFileNameSelect: the modal dialog in which the operator names a settings file to save to or
// to load from. It lists the settings files of a folder and proposes a name; it checks nothing
// about the name confirmed, the caller applies its own rules.
//
// A fixed window (no minimize or maximize button), client area 4605 x 4185 twips, with the list
// lstFiles, the label "File name:", the box txtFileName and the buttons cmdOK (the default
// button: Enter; "Save" or "Load") and cmdCancel ("Cancel", the cancel button: Esc). Tab order:
// txtFileName, cmdOK, cmdCancel, lstFiles; the box has the focus when the dialog opens.
//
// Errors travel along the error trail with entries "frmFileNameSelect::<member>(...)".
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmFileNameSelect : public QDialog {
  Q_OBJECT

 public:
  // Opens a new dialog modally over owner's window (may be null), waits until the operator ends
  // it and destroys it.
  //  nFileSelect: 0 for saving (button "Save", caption "Save settings to file"), 1 for loading
  //    ("Load", "Load settings from file"); any other value raises 5 before anything is shown.
  //  sStartPath: the folder whose files matching "*.xml" (without regard to case, hidden files
  //    left out) are listed, each without its last four characters; a missing folder lists
  //    nothing.
  //  sDefaultFileName: the proposed name, written into the box wholly selected.
  // Returns the box's text, unchanged, when the operator confirmed with OK (or a double click
  // on a listed name); the empty text after Cancel, Esc or the close box. Passes errors on
  // ("frmFileNameSelect::Result()").
  static QString Result(qint16 nFileSelect, const QString& sStartPath,
                        const QString& sDefaultFileName, QWidget* owner = nullptr);

  // A dialog laid out as designed, empty and not shown; Result builds its own.
  explicit frmFileNameSelect(QWidget* owner = nullptr);

  // Esc and the close box end the dialog as Cancel does.
  void reject() override;

  // --- Controls, owned by the dialog ----------------------------------------------------------
  QListWidget* lstFiles = nullptr;
  QLabel* Label1 = nullptr;  // "File name:"
  QLineEdit* txtFileName = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:

 private:
  // Each handler ends the trail.
  void cmdOK_Click();      // confirmed; hidden
  void cmdCancel_Click();  // not confirmed; hidden
  void lstFiles_Click();   // an item selected: its text into the box
  void lstFiles_DblClick();  // as OK (the click before it has copied the item)

  bool bConfirmed = false;  // OK ended the showing
};
