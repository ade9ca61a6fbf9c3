#include "listcontrols/VEZSafeDropList.h"

#include "platform/forms/FormsComboBox.h"
#include "platform/stdcontrols/StdComboBox.h"

VEZSafeDropList::VEZSafeDropList(QWidget* parent)
    : VEZSafeListBase(QStringLiteral("VEZSafeDropList"), platform::StdComboBox::kStyleDropDownList,
                      QString(), parent) {}

void VEZSafeDropList::prepareFormsCombo(platform::FormsComboBox& forms) {
  forms.setStyle(platform::FormsComboBox::kStyleDropDownList);
  forms.setMatchEntry(platform::FormsComboBox::kMatchEntryNone);
}
