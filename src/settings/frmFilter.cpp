#include "settings/frmFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "foundation/ErrorTrail.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/DialogLayout.h"
#include "settings/Filter.h"

using dialoglayout::newButton;
using dialoglayout::newLabel;
using dialoglayout::place;

frmFilter::frmFilter(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFilter"));
  setWindowTitle(QStringLiteral("Filter"));
  dialoglayout::applyDialogFont(this);
  dialoglayout::setClientSize(this, 7500, 3270);
  Label1 = newLabel(this, "Label1", "Column:");
  Label2 = newLabel(this, "Label2", "Condition:");
  Label3 = newLabel(this, "Label3", "Value:");
  place(Label1, 120, 60, 1875, 255);
  place(Label2, 2100, 60, 1875, 255);
  place(Label3, 4500, 60, 1875, 255);
  for (int i = 0; i < kRows; ++i)
    ctrlColumnFilter[i] = static_cast<ColumnFilter*>(
        dialoglayout::addControl(Controls, ColumnFilter::kClassId,
                                 QStringLiteral("ctrlColumnFilter%1").arg(i), 60, 300 + 360 * i,
                                 7335, 315));
  cmdClear = newButton(this, "cmdClear", "Clear");
  cmdOK = newButton(this, "cmdOK", "OK");
  cmdCancel = newButton(this, "cmdCancel", "Cancel");
  cmdOK->setDefault(true);
  place(cmdClear, 60, 2880, 795, 315);
  place(cmdOK, 5700, 2880, 795, 315);
  place(cmdCancel, 6600, 2880, 795, 315);
  QList<QWidget*> tabOrder;
  for (ColumnFilter* row : ctrlColumnFilter)
    tabOrder << row->cboColumn << row->cboCondition << row->txtValue;
  tabOrder << cmdClear << cmdOK << cmdCancel;
  dialoglayout::chainTabOrder(tabOrder);
  connect(cmdClear, &QPushButton::clicked, this, &frmFilter::cmdClear_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmFilter::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFilter::cmdCancel_Click);
}

bool frmFilter::Edit(const ColumnDetailsCollectionPtr& colColumns, Filter& objFilter,
                     QWidget* owner) {
  return trail::passOn(u"frmFilter::Edit", [&] {
    if (!colColumns) return false;
    // On the heap, watched: the owner's destruction inside the loop takes the dialog with it,
    // or leaves it for the event loop to delete.
    QPointer<frmFilter> dialog = new frmFilter(owner);
    const auto dispose = qScopeGuard([&] { delete dialog.data(); });
    for (int i = 0; i < kRows; ++i) {
      ColumnFilter& row = *dialog->ctrlColumnFilter[i];
      row.SetColumns(*colColumns);
      if (i < objFilter.Count()) {
        const FilterItemPtr item = objFilter.Item(i + 1);
        row.setColumnName(item->ColumnName);
        row.setCondition(item->Condition);
        row.setValue(item->Value);
      } else {
        row.setColumnName(QStringLiteral("-"));
        row.setCondition(-1);
        row.setValue(QString());
      }
    }
    dialog->bConfirmed = false;
    // Ends here when the owner went while the dialog was open; nothing of it is read then.
    platform::outside(owner, dialog, [&] { dialog->exec(); });
    if (!dialog) return false;
    if (dialog->bConfirmed) {
      // The conditions past the last row were never shown, so OK cannot mean to drop them.
      QList<FilterItemPtr> colNotShown;
      for (qint32 n = kRows + 1; n <= objFilter.Count(); ++n) colNotShown << objFilter.Item(n);
      objFilter.Clear();
      for (ColumnFilter* row : dialog->ctrlColumnFilter) {
        const QString sColumnName = row->ColumnName();
        if (sColumnName != u"-" && !sColumnName.isEmpty())
          objFilter.Add(sColumnName, row->Condition(), row->Value());
      }
      // Added as the rows are: one equal to a row's condition is that condition.
      if (!dialog->bCleared)
        for (const FilterItemPtr& item : colNotShown)
          objFilter.Add(item->ColumnName, item->Condition, item->Value);
    }
    return dialog->bConfirmed;
  });
}

void frmFilter::cmdClear_Click() {
  trail::endTrail(this, u"frmFilter::cmdClear_Click", [&] {
    bCleared = true;
    for (ColumnFilter* row : ctrlColumnFilter) {
      row->setColumnName(QStringLiteral("-"));
      row->setCondition(-1);
      row->setValue(QString());
    }
  });
}

void frmFilter::cmdOK_Click() {
  trail::endTrail(this, u"frmFilter::cmdOK_Click", [&] {
    bConfirmed = true;
    hide();
  });
}

void frmFilter::cmdCancel_Click() {
  trail::endTrail(this, u"frmFilter::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmFilter::reject() { cmdCancel_Click(); }
