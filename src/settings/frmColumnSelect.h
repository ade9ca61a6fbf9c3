// The column chooser: the operator chooses which columns a view shows and in which order, moving
// names between the available list lstColsAvail (the offered details, in collection order; fixed
// while the dialog is open) and the selected list lstColsSel (the view's order). Caption
// "Columns", client area 6690 x 5010 twips. OK is the default button (Enter), Cancel the cancel
// button (Esc); closing the window counts as Cancel. Name comparisons are exact.
//
// The dialog exists only during Edit: made and filled, shown modally, destroyed before Edit
// returns.
#pragma once

#include <QDialog>

#include "settings/CColumnDetails.h"

class Columns;
class QLabel;
class QListWidget;
class QPushButton;

class frmColumnSelect : public QDialog {
  Q_OBJECT

 public:
  // Lists the Name of every entry of colColsAvail as available and the names of ColumnsSelected
  // as selected (names that are not available included), modally (owner: the window the dialog
  // stays above; may be null). Returns true when the operator confirmed with OK: ColumnsSelected
  // then holds the selected list's names in its order (a name that another one already took in
  // another letter case is not added twice). False for Cancel or the close box, ColumnsSelected
  // untouched, and at once, showing nothing, when colColsAvail is null. Errors pass on with the
  // entry "frmColumnSelect::Edit()".
  static bool Edit(const ColumnDetailsCollectionPtr& colColsAvail, Columns& ColumnsSelected,
                   QWidget* owner = nullptr);

  QListWidget* lstColsAvail = nullptr;
  QPushButton* cmdSelOne = nullptr;    // ">"
  QPushButton* cmdSelAll = nullptr;    // ">>"
  QPushButton* cmdDeSelOne = nullptr;  // "<"
  QPushButton* cmdDeSelAll = nullptr;  // "<<"
  QListWidget* lstColsSel = nullptr;
  QPushButton* cmdUp = nullptr;
  QPushButton* cmdDown = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  // Esc and the close box: Cancel.
  void reject() override;

 private:
  explicit frmColumnSelect(QWidget* owner);

  // Inserts name into lstColsSel unless it is there: before the first selected name that stands
  // after it in lstColsAvail (after the last available entry equal to it; a name that is not
  // available counts from the first entry), else at the end. Selected names that are not
  // available are never an insertion point. Passes errors on.
  void AddColumn(const QString& name);

  void cmdSelOne_Click();
  void cmdSelAll_Click();
  void cmdDeSelOne_Click();
  void cmdDeSelAll_Click();
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void lstColsAvail_DblClick();
  void lstColsSel_DblClick();

  bool bConfirmed = false;  // set by OK, cleared by Cancel
};
