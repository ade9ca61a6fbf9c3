#include "settings/ColumnSortOrder.h"

#include <algorithm>

#include "foundation/ErrorTrail.h"
#include "platform/framework/ControlRegistry.h"
#include "platform/framework/Twips.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/DialogLayout.h"

using platform::StdComboBox;

ColumnSortOrder::ColumnSortOrder(QWidget* parent) : UserControl(parent) {
  cboColumn = new StdComboBox(this);
  cboColumn->setObjectName(QStringLiteral("cboColumn"));
  cboColumn->setStyle(StdComboBox::kStyleDropDownList);
  cboOrder = new StdComboBox(this);
  cboOrder->setObjectName(QStringLiteral("cboOrder"));
  cboOrder->setStyle(StdComboBox::kStyleDropDownList);
  dialoglayout::place(cboColumn, 0, 0, 2355, 315);
  dialoglayout::place(cboOrder, 2400, 0, 2355, 315);
  const int rowHeight = std::max({platform::twips::toPixelsY(this, 315), cboColumn->height(),
                                  cboOrder->height()});
  resize(platform::twips::toPixelsX(this, 4755), rowHeight);
  setFixedHeight(rowHeight);
  connect(cboColumn, &StdComboBox::Click, this, &ColumnSortOrder::cboColumn_Click);
}

void ColumnSortOrder::UserControl_Initialize() {
  trail::logAndPassOn(u"ColumnSortOrder::UserControl_Initialize", [&] {
    cboOrder->AddItem(QStringLiteral("Ascending (A->Z)"));
    cboOrder->AddItem(QStringLiteral("Descending (Z->A)"));
  });
}

void ColumnSortOrder::SetColumns(const ColumnDetailsCollection& colColumnDetails) {
  trail::passOn(u"ColumnSortOrder::SetColumns", [&] {
    cboColumn->Clear();
    cboColumn->AddItem(QStringLiteral("-"));
    for (const CColumnDetailsPtr& details : colColumnDetails) cboColumn->AddItem(details->Name);
  });
}

QString ColumnSortOrder::ColumnName() const {
  return trail::passOn(u"ColumnSortOrder::ColumnName[Get]", [&] { return cboColumn->Text(); });
}

void ColumnSortOrder::setColumnName(const QString& sNewColumnName) {
  trail::passOn(u"ColumnSortOrder::ColumnName[Let]", [&] {
    trail::ignore([&] { cboColumn->setText(QStringLiteral("-")); });
    trail::ignore([&] { cboColumn->setText(sNewColumnName); });
  });
}

qint32 ColumnSortOrder::OrderDirection() const {
  return trail::passOn(u"ColumnSortOrder::OrderDirection[Get]",
                       [&] { return cboOrder->ListIndex(); });
}

void ColumnSortOrder::setOrderDirection(qint32 nNewOrderDirection) {
  trail::passOn(u"ColumnSortOrder::OrderDirection[Let]", [&] {
    cboOrder->setListIndex(dialoglayout::toListIndex(nNewOrderDirection));
  });
}

void ColumnSortOrder::cboColumn_Click() {
  trail::endTrail(this, u"ColumnSortOrder::cboColumn_Click", [&] {
    if (cboColumn->ListIndex() > 0 && cboOrder->ListIndex() == -1) cboOrder->setListIndex(0);
  });
}

namespace {
const bool registered = [] {
  platform::controlregistry::registerClass(
      ColumnSortOrder::kClassId, [](QWidget* parent, platform::VBControlExtender&) -> QWidget* {
        return platform::UserControl::create<ColumnSortOrder>(parent);
      });
  return true;
}();
}  // namespace
