#include "settings/frmFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/ErrorTrail.h"
#include "platform/framework/VBControlExtender.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/DialogLayout.h"
#include "settings/Filter.h"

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

frmFilter::frmFilter(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFilter"));
  setWindowTitle(QStringLiteral("Filter"));
  dialoglayout::applyDialogFont(this);
  dialoglayout::setClientSize(this, 7500, 3270);
  Label1 = label(this, "Label1", "Column:");
  Label2 = label(this, "Label2", "Condition:");
  Label3 = label(this, "Label3", "Value:");
  place(Label1, 120, 60, 1875, 255);
  place(Label2, 2100, 60, 1875, 255);
  place(Label3, 4500, 60, 1875, 255);
  for (int i = 0; i < kRows; ++i) {
    platform::VBControlExtender* row =
        Controls.Add(ColumnFilter::kClassId, QStringLiteral("ctrlColumnFilter%1").arg(i));
    row->setLeft(60);
    row->setTop(300 + 360 * i);
    row->setWidth(7335);
    row->setHeight(315);
    row->setVisible(true);
    ctrlColumnFilter[i] = static_cast<ColumnFilter*>(row->object());
  }
  cmdClear = button(this, "cmdClear", "Clear");
  cmdOK = button(this, "cmdOK", "OK");
  cmdCancel = button(this, "cmdCancel", "Cancel");
  cmdOK->setDefault(true);
  place(cmdClear, 60, 2880, 795, 315);
  place(cmdOK, 5700, 2880, 795, 315);
  place(cmdCancel, 6600, 2880, 795, 315);
  QWidget* previous = nullptr;
  auto chain = [&](QWidget* next) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  };
  for (ColumnFilter* row : ctrlColumnFilter) {
    chain(row->cboColumn);
    chain(row->cboCondition);
    chain(row->txtValue);
  }
  for (QWidget* next : {cmdClear, cmdOK, cmdCancel}) chain(next);
  connect(cmdClear, &QPushButton::clicked, this, &frmFilter::cmdClear_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmFilter::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFilter::cmdCancel_Click);
}

bool frmFilter::Edit(const ColumnDetailsCollectionPtr& colColumns, Filter& objFilter,
                     QWidget* owner) {
  return trail::passOn(u"frmFilter::Edit", [&] {
    if (!colColumns) return false;
    frmFilter dialog(owner);
    for (int i = 0; i < kRows; ++i) {
      ColumnFilter& row = *dialog.ctrlColumnFilter[i];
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
    dialog.bConfirmed = false;
    dialog.exec();
    if (dialog.bConfirmed) {
      objFilter.Clear();
      for (ColumnFilter* row : dialog.ctrlColumnFilter) {
        const QString sColumnName = row->ColumnName();
        if (sColumnName != u"-" && !sColumnName.isEmpty())
          objFilter.Add(sColumnName, row->Condition(), row->Value());
      }
    }
    return dialog.bConfirmed;
  });
}

void frmFilter::cmdClear_Click() {
  trail::endTrail(u"frmFilter::cmdClear_Click", [&] {
    for (ColumnFilter* row : ctrlColumnFilter) {
      row->setColumnName(QStringLiteral("-"));
      row->setCondition(-1);
      row->setValue(QString());
    }
  });
}

void frmFilter::cmdOK_Click() {
  trail::endTrail(u"frmFilter::cmdOK_Click", [&] {
    bConfirmed = true;
    hide();
  });
}

void frmFilter::cmdCancel_Click() {
  trail::endTrail(u"frmFilter::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmFilter::reject() { cmdCancel_Click(); }
