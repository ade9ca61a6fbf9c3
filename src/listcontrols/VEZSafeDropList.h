// VEZSafeDropList: the drop-down list twin of VEZSafeCombo: the operator picks one item and can
// type no free text (VEZSafeListBase.h has the two combos, the workspace switch and the rules for
// writes, reads and events). Stored layouts name its class "Quarlex.VEZSafeDropList".
//
// cboStandard is in the drop-down list style with no initial text; the Forms combo gets Style 2
// (drop-down list) and MatchEntry 2 at creation and keeps them: a Forms "Change" is forwarded as
// it is. Text is read only: it is the selected item's text, empty without a selection; the text
// is chosen through ListIndex.
//
// Stored properties: "Enabled" (default True), "Font" (the container's ambient font), "Locked"
// (False) and "Text" (empty) are written, from cboStandard; only the first three are read back,
// so restoring a control selects nothing by text.
//
// Create it with platform::UserControl::create<VEZSafeDropList>(parent), which runs Initialize.
#pragma once

#include "listcontrols/VEZSafeListBase.h"

class VEZSafeDropList : public VEZSafeListBase {
  Q_OBJECT

 public:
  explicit VEZSafeDropList(QWidget* parent = nullptr);

 protected:
  void prepareFormsCombo(platform::FormsComboBox& forms) override;
  bool formsChangeResetsMatchEntry() const override { return false; }
  bool readsStoredText() const override { return false; }
};
