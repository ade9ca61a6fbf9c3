// One row of the filter dialog (frmFilter), 7350 x 315 twips: an editable combo of column names
// cboColumn (0, 0, 1935 wide), a drop-down list of the twelve conditions cboCondition (1980, 0,
// 2415 wide; list index = FilterCondition, -1 none) and a free-text value box txtValue (4440, 0,
// 2895 wide). The combos keep their font's height; the row keeps the height its parts need, at
// least 315 twips.
//
// Private to the filter dialog, which creates its rows at run time through its child-control
// collection under the class identifier kClassId.
//
// Errors travel as QxError with entries "ColumnFilter::<member>()": the members below pass them
// on; creation logs and passes on; the column list's click ends its trail.
#pragma once

#include <QString>

#include "platform/framework/UserControl.h"
#include "settings/CColumnDetails.h"

class QLineEdit;
namespace platform {
class StdComboBox;
}

class ColumnFilter : public platform::UserControl {
  Q_OBJECT

 public:
  static inline const QString kClassId = QStringLiteral("Quarlex.ColumnFilter");

  explicit ColumnFilter(QWidget* parent = nullptr);

  // Empties the column list, then lists "-" and the Name of every entry, in collection order.
  void SetColumns(const ColumnDetailsCollection& colColumnDetails);

  // The column box's text. Setting puts "-" and then the name into the box (the name need not
  // be listed; errors of the two steps are skipped).
  QString ColumnName() const;
  void setColumnName(const QString& sNewColumnName);

  // The condition list's index, -1 when none is chosen. Setting takes the value as a 16-bit
  // index (6 outside) and selects that entry (-1 clears the choice); an index outside -1..11
  // raises 380 and changes nothing.
  qint32 Condition() const;
  void setCondition(qint32 nNewCondition);

  // The value box's text.
  QString Value() const;
  void setValue(const QString& sNewValue);

  // The parts, owned by the row.
  platform::StdComboBox* cboColumn = nullptr;
  platform::StdComboBox* cboCondition = nullptr;
  QLineEdit* txtValue = nullptr;

 protected:
  // Fills the condition list with the twelve texts.
  void UserControl_Initialize() override;

 private:
  // The operator picked "-": the condition choice is cleared and the value emptied.
  void cboColumn_Click();
};
