// One row of the sort-order dialog (frmSortOrder), 4755 x 315 twips: a drop-down list of column
// names cboColumn (0, 0, 2355 wide; "-" and the offered names, only listed names can be chosen)
// and a drop-down list of directions cboOrder (2400, 0, 2355 wide; "Ascending (A->Z)" index 0,
// "Descending (Z->A)" index 1, -1 none). Choosing a column in a row without a direction presets
// Ascending. The combos keep their font's height; the row keeps the height they need, at least
// 315 twips.
//
// Private to the sort-order dialog, which creates its rows at run time through its child-control
// collection under the class identifier kClassId.
//
// Errors travel as QxError with entries "ColumnSortOrder::<member>()": the members below pass
// them on; creation logs and passes on; the column list's click ends its trail.
#pragma once

#include <QString>

#include "platform/framework/UserControl.h"
#include "settings/CColumnDetails.h"

namespace platform {
class StdComboBox;
}

class ColumnSortOrder : public platform::UserControl {
  Q_OBJECT

 public:
  static inline const QString kClassId = QStringLiteral("Quarlex.ColumnSortOrder");

  explicit ColumnSortOrder(QWidget* parent = nullptr);

  // Empties the column list, then lists "-" and the Name of every entry, in collection order.
  void SetColumns(const ColumnDetailsCollection& colColumnDetails);

  // The selected column's text. Setting selects "-" and then the entry with exactly that text;
  // a name that is not listed leaves "-" selected (errors of the two steps are skipped).
  QString ColumnName() const;
  void setColumnName(const QString& sNewColumnName);

  // The direction list's index, -1 when none is chosen. Setting takes the value as a 16-bit
  // index (6 outside) and selects that entry; outside -1..1 raises 380 and changes nothing.
  qint32 OrderDirection() const;
  void setOrderDirection(qint32 nNewOrderDirection);

  // The parts, owned by the row.
  platform::StdComboBox* cboColumn = nullptr;
  platform::StdComboBox* cboOrder = nullptr;

 protected:
  // Fills the direction list with its two texts.
  void UserControl_Initialize() override;

 private:
  // A column (not "-") chosen in a row without a direction: the direction becomes Ascending.
  void cboColumn_Click();
};
