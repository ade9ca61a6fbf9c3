// The sort-order dialog: the operator edits a view's sort order in five rows of column and
// direction, the first row the most significant key (ColumnSortOrder rows created at run time
// through the dialog's child-control collection, "ctrlSortOrder0" .. "ctrlSortOrder4"). Caption
// "Sort Order", client area 4890 x 2535 twips, tab order rows 0 to 4, Clear, OK, Cancel. OK is
// the default button (Enter), Cancel the cancel button (Esc); closing the window counts as Cancel.
//
// The dialog exists only during Edit: made and filled, shown modally, destroyed before Edit
// returns.
#pragma once

#include <QDialog>
#include <array>

#include "platform/framework/ControlCollection.h"
#include "settings/CColumnDetails.h"

class ColumnSortOrder;
class SortOrder;
class QLabel;
class QPushButton;

class frmSortOrder : public QDialog {
  Q_OBJECT

 public:
  // Offers the names of colColumns in each row's column list and shows the first five items of
  // objSortOrder in the rows, modally (owner: the window the dialog stays above; may be null).
  // An item on a column that is not offered shows "-". Returns true when the operator confirmed
  // with OK: objSortOrder is then rebuilt from the rows in order (rows whose column is "-" or
  // empty skipped; SortOrder::Add always appends), so items shown as "-" are dropped, followed by
  // the items past the fifth, which no row shows, in their order (unless Clear was pressed: it
  // empties the whole sort order). False for Cancel or the close
  // box (objSortOrder unchanged), and at once, showing nothing, when colColumns is null. An item
  // whose direction cannot be shown (outside -1..1: 380; outside 16 bits: 6) raises before the
  // dialog opens and leaves objSortOrder unchanged. Errors pass on with the entry
  // "frmSortOrder::Edit()".
  static bool Edit(const ColumnDetailsCollectionPtr& colColumns, SortOrder& objSortOrder,
                   QWidget* owner = nullptr);

  static constexpr int kRows = 5;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<ColumnSortOrder*, kRows> ctrlSortOrder{};
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  // Esc and the close box: Cancel.
  void reject() override;

 private:
  explicit frmSortOrder(QWidget* owner);

  void cmdClear_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  platform::ControlCollection Controls{this};  // the rows
  bool bConfirmed = false;                     // set by OK, cleared by Cancel
  bool bCleared = false;  // Clear pressed: the items past the last row go with the rows
};
