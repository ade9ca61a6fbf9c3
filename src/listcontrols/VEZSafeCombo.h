// VEZSafeCombo: an editable combo box (a text field with a drop-down list) that behaves alike on
// a display of the VEZ HMI and in any other container (VEZSafeListBase.h has the two combos, the
// workspace switch and the rules for writes, reads and events). Stored layouts name its class
// "Quarlex.VEZSafeCombo".
//
// cboStandard is in the editable style, with the initial text "Combo1"; the Forms combo gets
// MatchEntry 2 (no completion of typed text) and EnterFieldBehavior 1 (entering the field keeps
// the previous selection). A Forms "Change" sets its MatchEntry to 2 again before it is
// forwarded.
//
// Stored properties, written from cboStandard and read back into both combos, Forms first:
// "Enabled" (default True), "Font" (the container's ambient font), "Locked" (False) and "Text"
// (empty). After the switch the operator types into the Forms combo, which cboStandard does not
// see: Text reads the typing, the stored "Text" does not hold it.
//
// Create it with platform::UserControl::create<VEZSafeCombo>(parent), which runs Initialize.
#pragma once

#include "listcontrols/VEZSafeListBase.h"

class VEZSafeCombo : public VEZSafeListBase {
  Q_OBJECT

 public:
  explicit VEZSafeCombo(QWidget* parent = nullptr);

  // Writes the text to both combos, Forms first, and reports "Text". With cboStandard active
  // the host hears one Change.
  void setText(const QString& New_Text);

 protected:
  void prepareFormsCombo(platform::FormsComboBox& forms) override;
  bool formsChangeResetsMatchEntry() const override { return true; }
  bool readsStoredText() const override { return true; }
};
