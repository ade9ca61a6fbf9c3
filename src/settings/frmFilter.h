// The filter dialog: the operator edits a view's filter in seven rows of column, condition and
// value (ColumnFilter rows created at run time through the dialog's child-control collection,
// "ctrlColumnFilter0" .. "ctrlColumnFilter6"). Caption "Filter", client area 7500 x 3270 twips,
// tab order rows 0 to 6, Clear, OK, Cancel. OK is the default button (Enter), Cancel the cancel
// button (Esc); closing the window counts as Cancel.
//
// The dialog exists only during Edit: made and filled, shown modally, destroyed before Edit
// returns.
#pragma once

#include <QDialog>
#include <array>

#include "platform/framework/ControlCollection.h"
#include "settings/CColumnDetails.h"

class ColumnFilter;
class Filter;
class QLabel;
class QPushButton;

class frmFilter : public QDialog {
  Q_OBJECT

 public:
  // Offers the names of colColumns in each row's column list and shows the first seven items of
  // objFilter in the rows, modally (owner: the window the dialog stays above; may be null).
  // Returns true when the operator confirmed with OK: objFilter is then rebuilt from the rows in
  // order (rows whose column is "-" or empty skipped), followed by the items past the seventh,
  // which no row shows, in their order (unless Clear was pressed: it empties the whole filter);
  // all through Filter::Add, so equal items give one (a row
  // made equal to an item past the seventh too). False for Cancel or the close box (objFilter
  // unchanged), and at once, showing nothing, when colColumns is null. An item whose condition
  // cannot be shown (outside -1..11: 380; outside 16 bits: 6) raises before the dialog opens and
  // leaves objFilter unchanged. Errors pass on with the entry "frmFilter::Edit()".
  static bool Edit(const ColumnDetailsCollectionPtr& colColumns, Filter& objFilter,
                   QWidget* owner = nullptr);

  static constexpr int kRows = 7;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  std::array<ColumnFilter*, kRows> ctrlColumnFilter{};
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  // Esc and the close box: Cancel.
  void reject() override;

 private:
  explicit frmFilter(QWidget* owner);

  void cmdClear_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  platform::ControlCollection Controls{this};  // the rows
  bool bConfirmed = false;                     // set by OK, cleared by Cancel
  bool bCleared = false;  // Clear pressed: the items past the last row go with the rows
};
