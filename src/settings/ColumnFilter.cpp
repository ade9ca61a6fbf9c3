#include "settings/ColumnFilter.h"

#include <QLineEdit>
#include <algorithm>

#include "foundation/ErrorTrail.h"
#include "platform/framework/ControlRegistry.h"
#include "platform/framework/Twips.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/DialogLayout.h"

using platform::StdComboBox;

ColumnFilter::ColumnFilter(QWidget* parent) : UserControl(parent) {
  cboColumn = new StdComboBox(this);
  cboColumn->setObjectName(QStringLiteral("cboColumn"));
  cboCondition = new StdComboBox(this);
  cboCondition->setObjectName(QStringLiteral("cboCondition"));
  cboCondition->setStyle(StdComboBox::kStyleDropDownList);
  txtValue = new QLineEdit(this);
  txtValue->setObjectName(QStringLiteral("txtValue"));
  dialoglayout::place(cboColumn, 0, 0, 1935, 315);
  dialoglayout::place(cboCondition, 1980, 0, 2415, 315);
  dialoglayout::place(txtValue, 4440, 0, 2895, 315);
  // The value box matches the combos, whose height their font decides.
  txtValue->setFixedHeight(std::max(txtValue->height(), cboColumn->height()));
  const int rowHeight = std::max({platform::twips::toPixelsY(this, 315), cboColumn->height(),
                                  cboCondition->height(), txtValue->height()});
  resize(platform::twips::toPixelsX(this, 7350), rowHeight);
  setFixedHeight(rowHeight);
  connect(cboColumn, &StdComboBox::Click, this, &ColumnFilter::cboColumn_Click);
}

void ColumnFilter::UserControl_Initialize() {
  trail::logAndPassOn(u"ColumnFilter::UserControl_Initialize", [&] {
    // The list index of each text is its FilterCondition value.
    for (const char* text :
         {"equals", "does not equal", "is greater than", "is greater than or equal to",
          "is less than", "is less than or equal to", "begins with", "does not begin with",
          "ends with", "does not end with", "contains", "does not contain"})
      cboCondition->AddItem(QString::fromUtf8(text));
  });
}

void ColumnFilter::SetColumns(const ColumnDetailsCollection& colColumnDetails) {
  trail::passOn(u"ColumnFilter::SetColumns", [&] {
    cboColumn->Clear();
    cboColumn->AddItem(QStringLiteral("-"));
    for (const CColumnDetailsPtr& details : colColumnDetails) cboColumn->AddItem(details->Name);
  });
}

QString ColumnFilter::ColumnName() const {
  return trail::passOn(u"ColumnFilter::ColumnName[Get]", [&] { return cboColumn->Text(); });
}

void ColumnFilter::setColumnName(const QString& sNewColumnName) {
  trail::passOn(u"ColumnFilter::ColumnName[Let]", [&] {
    trail::ignore([&] { cboColumn->setText(QStringLiteral("-")); });
    trail::ignore([&] { cboColumn->setText(sNewColumnName); });
  });
}

qint32 ColumnFilter::Condition() const {
  return trail::passOn(u"ColumnFilter::Condition[Get]", [&] { return cboCondition->ListIndex(); });
}

void ColumnFilter::setCondition(qint32 nNewCondition) {
  trail::passOn(u"ColumnFilter::Condition[Let]", [&] {
    cboCondition->setListIndex(dialoglayout::toListIndex(nNewCondition));
  });
}

QString ColumnFilter::Value() const {
  return trail::passOn(u"ColumnFilter::Value[Get]", [&] { return txtValue->text(); });
}

void ColumnFilter::setValue(const QString& sNewValue) {
  trail::passOn(u"ColumnFilter::Value[Let]", [&] { txtValue->setText(sNewValue); });
}

void ColumnFilter::cboColumn_Click() {
  trail::endTrail(this, u"ColumnFilter::cboColumn_Click", [&] {
    if (cboColumn->Text() == u"-") {
      cboCondition->setListIndex(-1);
      txtValue->setText(QString());
    }
  });
}

namespace {
const bool registered = [] {
  platform::controlregistry::registerClass(
      ColumnFilter::kClassId, [](QWidget* parent, platform::VBControlExtender&) -> QWidget* {
        return platform::UserControl::create<ColumnFilter>(parent);
      });
  return true;
}();
}  // namespace
