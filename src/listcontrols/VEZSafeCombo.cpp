#include "listcontrols/VEZSafeCombo.h"

#include "foundation/ErrorTrail.h"
#include "platform/forms/FormsComboBox.h"
#include "platform/stdcontrols/StdComboBox.h"

VEZSafeCombo::VEZSafeCombo(QWidget* parent)
    : VEZSafeListBase(QStringLiteral("VEZSafeCombo"), platform::StdComboBox::kStyleDropDownCombo,
                      QStringLiteral("Combo1"), parent) {}

void VEZSafeCombo::setText(const QString& New_Text) {
  trail::passOn(u"VEZSafeCombo::Text[Let]", [&] { writeText(New_Text); });
}

void VEZSafeCombo::prepareFormsCombo(platform::FormsComboBox& forms) {
  forms.setMatchEntry(platform::FormsComboBox::kMatchEntryNone);
  forms.setEnterFieldBehavior(platform::FormsComboBox::kEnterFieldRecallSelection);
}
