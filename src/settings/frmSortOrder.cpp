#include "settings/frmSortOrder.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "foundation/ErrorTrail.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnSortOrder.h"
#include "settings/DialogLayout.h"
#include "settings/SortOrder.h"

using dialoglayout::newButton;
using dialoglayout::newLabel;
using dialoglayout::place;

frmSortOrder::frmSortOrder(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmSortOrder"));
  setWindowTitle(QStringLiteral("Sort Order"));
  dialoglayout::applyDialogFont(this);
  dialoglayout::setClientSize(this, 4890, 2535);
  Label1 = newLabel(this, "Label1", "Column:");
  Label2 = newLabel(this, "Label2", "Order:");
  place(Label1, 120, 60, 1875, 255);
  place(Label2, 2520, 60, 1875, 255);
  for (int i = 0; i < kRows; ++i)
    ctrlSortOrder[i] = static_cast<ColumnSortOrder*>(
        dialoglayout::addControl(Controls, ColumnSortOrder::kClassId,
                                 QStringLiteral("ctrlSortOrder%1").arg(i), 60, 300 + 360 * i,
                                 4755, 315));
  cmdClear = newButton(this, "cmdClear", "Clear");
  cmdOK = newButton(this, "cmdOK", "OK");
  cmdCancel = newButton(this, "cmdCancel", "Cancel");
  cmdOK->setDefault(true);
  place(cmdClear, 60, 2160, 795, 315);
  place(cmdOK, 3120, 2160, 795, 315);
  place(cmdCancel, 4020, 2160, 795, 315);
  QList<QWidget*> tabOrder;
  for (ColumnSortOrder* row : ctrlSortOrder) tabOrder << row->cboColumn << row->cboOrder;
  tabOrder << cmdClear << cmdOK << cmdCancel;
  dialoglayout::chainTabOrder(tabOrder);
  connect(cmdClear, &QPushButton::clicked, this, &frmSortOrder::cmdClear_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmSortOrder::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSortOrder::cmdCancel_Click);
}

bool frmSortOrder::Edit(const ColumnDetailsCollectionPtr& colColumns, SortOrder& objSortOrder,
                        QWidget* owner) {
  return trail::passOn(u"frmSortOrder::Edit", [&] {
    if (!colColumns) return false;
    // On the heap, watched: the owner's destruction inside the loop takes the dialog with it,
    // or leaves it for the event loop to delete.
    QPointer<frmSortOrder> dialog = new frmSortOrder(owner);
    const auto dispose = qScopeGuard([&] { delete dialog.data(); });
    for (int i = 0; i < kRows; ++i) {
      ColumnSortOrder& row = *dialog->ctrlSortOrder[i];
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
    dialog->bConfirmed = false;
    // Ends here when the owner went while the dialog was open; nothing of it is read then.
    platform::outside(owner, dialog, [&] { dialog->exec(); });
    if (!dialog) return false;
    if (dialog->bConfirmed) {
      // The terms past the last row were never shown, so OK cannot mean to drop them.
      QList<SortOrderItemPtr> colNotShown;
      for (qint32 n = kRows + 1; n <= objSortOrder.Count(); ++n)
        colNotShown << objSortOrder.Item(n);
      objSortOrder.Clear();
      for (ColumnSortOrder* row : dialog->ctrlSortOrder) {
        const QString sColumnName = row->ColumnName();
        if (sColumnName != u"-" && !sColumnName.isEmpty())
          objSortOrder.Add(sColumnName, row->OrderDirection());
      }
      if (!dialog->bCleared)
        for (const SortOrderItemPtr& item : colNotShown)
          objSortOrder.Add(item->ColumnName, item->OrderDirection);
    }
    return dialog->bConfirmed;
  });
}

void frmSortOrder::cmdClear_Click() {
  trail::endTrail(this, u"frmSortOrder::cmdClear_Click", [&] {
    bCleared = true;
    for (ColumnSortOrder* row : ctrlSortOrder) {
      row->setColumnName(QStringLiteral("-"));
      row->setOrderDirection(-1);
    }
  });
}

void frmSortOrder::cmdOK_Click() {
  trail::endTrail(this, u"frmSortOrder::cmdOK_Click", [&] {
    bConfirmed = true;
    hide();
  });
}

void frmSortOrder::cmdCancel_Click() {
  trail::endTrail(this, u"frmSortOrder::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmSortOrder::reject() { cmdCancel_Click(); }
