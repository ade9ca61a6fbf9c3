#include "settings/frmColumnSelect.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "settings/Columns.h"
#include "settings/DialogLayout.h"

using dialoglayout::newButton;
using dialoglayout::newLabel;
using dialoglayout::place;

namespace {
QListWidget* list(QWidget* parent, const char* name) {
  auto* widget = new QListWidget(parent);
  widget->setObjectName(QString::fromUtf8(name));
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  return widget;
}
// The list's selected entry, -1 when none is selected.
int selectedIndex(const QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->row(items.first());
}
void selectIndex(QListWidget* list, int index) {
  list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}
}  // namespace

frmColumnSelect::frmColumnSelect(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmColumnSelect"));
  setWindowTitle(QStringLiteral("Columns"));
  dialoglayout::applyDialogFont(this);
  dialoglayout::setClientSize(this, 6690, 5010);
  // Made in tab order.
  lstColsAvail = list(this, "lstColsAvail");
  cmdSelOne = newButton(this, "cmdSelOne", ">");
  cmdSelAll = newButton(this, "cmdSelAll", ">>");
  cmdDeSelOne = newButton(this, "cmdDeSelOne", "<");
  cmdDeSelAll = newButton(this, "cmdDeSelAll", "<<");
  lstColsSel = list(this, "lstColsSel");
  cmdUp = newButton(this, "cmdUp", "Up");
  cmdDown = newButton(this, "cmdDown", "Down");
  cmdOK = newButton(this, "cmdOK", "OK");
  cmdCancel = newButton(this, "cmdCancel", "Cancel");
  Label1 = newLabel(this, "Label1", "Available columns:");
  Label2 = newLabel(this, "Label2", "Selected columns:");
  cmdOK->setDefault(true);
  place(lstColsAvail, 60, 300, 2475, 4155);
  place(cmdSelOne, 2760, 1500, 435, 375);
  place(cmdSelAll, 2760, 1920, 435, 375);
  place(cmdDeSelOne, 2760, 2460, 435, 375);
  place(cmdDeSelAll, 2760, 2880, 435, 375);
  place(lstColsSel, 3420, 300, 2475, 4155);
  place(cmdUp, 6000, 1920, 615, 375);
  place(cmdDown, 6000, 2460, 615, 375);
  place(cmdOK, 4920, 4620, 795, 315);
  place(cmdCancel, 5820, 4620, 795, 315);
  place(Label1, 120, 60, 2415, 255);
  place(Label2, 3420, 60, 2415, 255);
  connect(cmdSelOne, &QPushButton::clicked, this, &frmColumnSelect::cmdSelOne_Click);
  connect(cmdSelAll, &QPushButton::clicked, this, &frmColumnSelect::cmdSelAll_Click);
  connect(cmdDeSelOne, &QPushButton::clicked, this, &frmColumnSelect::cmdDeSelOne_Click);
  connect(cmdDeSelAll, &QPushButton::clicked, this, &frmColumnSelect::cmdDeSelAll_Click);
  connect(cmdUp, &QPushButton::clicked, this, &frmColumnSelect::cmdUp_Click);
  connect(cmdDown, &QPushButton::clicked, this, &frmColumnSelect::cmdDown_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmColumnSelect::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmColumnSelect::cmdCancel_Click);
  connect(lstColsAvail, &QListWidget::itemDoubleClicked, this,
          &frmColumnSelect::lstColsAvail_DblClick);
  connect(lstColsSel, &QListWidget::itemDoubleClicked, this,
          &frmColumnSelect::lstColsSel_DblClick);
}

bool frmColumnSelect::Edit(const ColumnDetailsCollectionPtr& colColsAvail,
                           Columns& ColumnsSelected, QWidget* owner) {
  return trail::passOn(u"frmColumnSelect::Edit", [&] {
    if (!colColsAvail) return false;
    // On the heap, watched: the owner's destruction inside the loop takes the dialog with it,
    // or leaves it for the event loop to delete.
    QPointer<frmColumnSelect> dialog = new frmColumnSelect(owner);
    const auto dispose = qScopeGuard([&] { delete dialog.data(); });
    dialog->lstColsAvail->clear();
    for (const CColumnDetailsPtr& details : *colColsAvail)
      dialog->lstColsAvail->addItem(details->Name);
    dialog->lstColsSel->clear();
    for (const ColumnPtr& column : ColumnsSelected) dialog->lstColsSel->addItem(column->Name);
    dialog->bConfirmed = false;
    // Ends here when the owner went while the dialog was open; nothing of it is read then.
    platform::outside(owner, dialog, [&] { dialog->exec(); });
    if (!dialog) return false;
    if (dialog->bConfirmed) {
      ColumnsSelected.Clear();
      for (int i = 0; i < dialog->lstColsSel->count(); ++i) {
        const QString name = dialog->lstColsSel->item(i)->text();
        // The list compares names exactly, the collection's keys ignore case: a name read from a
        // file in another case than the database spells it may stand beside the offered one.
        // The first keeps its place rather than the write failing half-way.
        bool present = false;
        trail::ignore([&] { present = ColumnsSelected.Item(name) != nullptr; });
        if (!present) ColumnsSelected.Add(name);
      }
    }
    return dialog->bConfirmed;
  });
}

void frmColumnSelect::AddColumn(const QString& name) {
  trail::passOn(u"frmColumnSelect::AddColumn", [&] {
    int nAvail = 0;
    for (int i = 0; i < lstColsAvail->count(); ++i)
      if (lstColsAvail->item(i)->text() == name) nAvail = i;
    auto availableAfter = [&](const QString& text) {
      for (int i = nAvail + 1; i < lstColsAvail->count(); ++i)
        if (lstColsAvail->item(i)->text() == text) return true;
      return false;
    };
    int nInsert = -1;
    for (int i = 0; i < lstColsSel->count(); ++i) {
      const QString text = lstColsSel->item(i)->text();
      if (text == name) return;
      if (nInsert < 0 && availableAfter(text)) nInsert = i;
    }
    if (nInsert < 0)
      lstColsSel->addItem(name);
    else
      lstColsSel->insertItem(nInsert, name);
  });
}

void frmColumnSelect::cmdSelOne_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdSelOne_Click", [&] {
    const int index = selectedIndex(lstColsAvail);
    if (index < 0) return;
    const QString name = lstColsAvail->item(index)->text();
    AddColumn(name);
    for (int i = 0; i < lstColsSel->count(); ++i)
      if (lstColsSel->item(i)->text() == name) {
        selectIndex(lstColsSel, i);
        break;
      }
  });
}

void frmColumnSelect::lstColsAvail_DblClick() {
  trail::endTrail(this, u"frmColumnSelect::lstColsAvail_DblClick", [&] { cmdSelOne_Click(); });
}

void frmColumnSelect::cmdSelAll_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdSelAll_Click", [&] {
    for (int i = 0; i < lstColsAvail->count(); ++i) AddColumn(lstColsAvail->item(i)->text());
  });
}

void frmColumnSelect::cmdDeSelOne_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdDeSelOne_Click", [&] {
    const int index = selectedIndex(lstColsSel);
    if (index < 0) return;
    delete lstColsSel->takeItem(index);
    lstColsSel->clearSelection();
    lstColsSel->setCurrentRow(-1);
  });
}

void frmColumnSelect::lstColsSel_DblClick() {
  trail::endTrail(this, u"frmColumnSelect::lstColsSel_DblClick", [&] { cmdDeSelOne_Click(); });
}

void frmColumnSelect::cmdDeSelAll_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdDeSelAll_Click", [&] { lstColsSel->clear(); });
}

void frmColumnSelect::cmdUp_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdUp_Click", [&] {
    const int index = selectedIndex(lstColsSel);
    if (index < 1) return;
    QListWidgetItem* item = lstColsSel->takeItem(index);
    lstColsSel->insertItem(index - 1, item);
    selectIndex(lstColsSel, index - 1);
  });
}

void frmColumnSelect::cmdDown_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdDown_Click", [&] {
    const int index = selectedIndex(lstColsSel);
    if (index < 0 || index >= lstColsSel->count() - 1) return;
    QListWidgetItem* item = lstColsSel->takeItem(index);
    lstColsSel->insertItem(index + 1, item);
    selectIndex(lstColsSel, index + 1);
  });
}

void frmColumnSelect::cmdOK_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdOK_Click", [&] {
    if (lstColsSel->count() == 0) {
      modMsgBoxCenter::MsgBoxCenter(this, QStringLiteral("You have to select at least one column!"),
                                    48, QStringLiteral("Select Columns"));
      return;
    }
    bConfirmed = true;
    hide();
  });
}

void frmColumnSelect::cmdCancel_Click() {
  trail::endTrail(this, u"frmColumnSelect::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmColumnSelect::reject() { cmdCancel_Click(); }
