#include "settings/frmSortOrder.h"

#include <QLabel>
#include <QPushButton>

#include "foundation/ErrorTrail.h"
#include "platform/framework/VBControlExtender.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnSortOrder.h"
#include "settings/DialogLayout.h"
#include "settings/SortOrder.h"

using dialoglayout::place;

namespace {
QLabel* label(QWidget* parent, const char* name, const char* caption) {
  auto* widget = new QLabel(QString::fromUtf8(caption), parent);
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* widget = new QPushButton(QString::fromUtf8(caption), parent);
  widget->setObjectName(QString::fromUtf8(name));
  widget->setAutoDefault(false);
  return widget;
}
}  // namespace

frmSortOrder::frmSortOrder(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmSortOrder"));
  setWindowTitle(QStringLiteral("Sort Order"));
  dialoglayout::applyDialogFont(this);
  dialoglayout::setClientSize(this, 4890, 2535);
  Label1 = label(this, "Label1", "Column:");
  Label2 = label(this, "Label2", "Order:");
  place(Label1, 120, 60, 1875, 255);
  place(Label2, 2520, 60, 1875, 255);
  for (int i = 0; i < kRows; ++i) {
    platform::VBControlExtender* row =
        Controls.Add(ColumnSortOrder::kClassId, QStringLiteral("ctrlSortOrder%1").arg(i));
    row->setLeft(60);
    row->setTop(300 + 360 * i);
    row->setWidth(4755);
    row->setHeight(315);
    row->setVisible(true);
    ctrlSortOrder[i] = static_cast<ColumnSortOrder*>(row->object());
  }
  cmdClear = button(this, "cmdClear", "Clear");
  cmdOK = button(this, "cmdOK", "OK");
  cmdCancel = button(this, "cmdCancel", "Cancel");
  cmdOK->setDefault(true);
  place(cmdClear, 60, 2160, 795, 315);
  place(cmdOK, 3120, 2160, 795, 315);
  place(cmdCancel, 4020, 2160, 795, 315);
  QWidget* previous = nullptr;
  auto chain = [&](QWidget* next) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  };
  for (ColumnSortOrder* row : ctrlSortOrder) {
    chain(row->cboColumn);
    chain(row->cboOrder);
  }
  for (QWidget* next : {cmdClear, cmdOK, cmdCancel}) chain(next);
  connect(cmdClear, &QPushButton::clicked, this, &frmSortOrder::cmdClear_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmSortOrder::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSortOrder::cmdCancel_Click);
}

bool frmSortOrder::Edit(const ColumnDetailsCollectionPtr& colColumns, SortOrder& objSortOrder,
                        QWidget* owner) {
  return trail::passOn(u"frmSortOrder::Edit", [&] {
    if (!colColumns) return false;
    frmSortOrder dialog(owner);
    for (int i = 0; i < kRows; ++i) {
      ColumnSortOrder& row = *dialog.ctrlSortOrder[i];
      row.SetColumns(*colColumns);
      if (i < objSortOrder.Count()) {
        const SortOrderItemPtr item = objSortOrder.Item(i + 1);
        row.setColumnName(item->ColumnName);
        row.setOrderDirection(item->OrderDirection);
      } else {
        row.setColumnName(QStringLiteral("-"));
        row.setOrderDirection(-1);
      }
    }
    dialog.bConfirmed = false;
    dialog.exec();
    if (dialog.bConfirmed) {
      objSortOrder.Clear();
      for (ColumnSortOrder* row : dialog.ctrlSortOrder) {
        const QString sColumnName = row->ColumnName();
        if (sColumnName != u"-" && !sColumnName.isEmpty())
          objSortOrder.Add(sColumnName, row->OrderDirection());
      }
    }
    return dialog.bConfirmed;
  });
}

void frmSortOrder::cmdClear_Click() {
  trail::endTrail(u"frmSortOrder::cmdClear_Click", [&] {
    for (ColumnSortOrder* row : ctrlSortOrder) {
      row->setColumnName(QStringLiteral("-"));
      row->setOrderDirection(-1);
    }
  });
}

void frmSortOrder::cmdOK_Click() {
  trail::endTrail(u"frmSortOrder::cmdOK_Click", [&] {
    bConfirmed = true;
    hide();
  });
}

void frmSortOrder::cmdCancel_Click() {
  trail::endTrail(u"frmSortOrder::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmSortOrder::reject() { cmdCancel_Click(); }
