#include "alarmlist/frmFileNameSelect.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "alarmlist/FormDesign.h"
#include "foundation/ErrorTrail.h"
#include "platform/Files.h"
#include "platform/QxError.h"
#include "platform/framework/Twips.h"

namespace twips = platform::twips;
using FormDesign::Place;

frmFileNameSelect::frmFileNameSelect(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmFileNameSelect"));
  setFont(FormDesign::DialogFont());

  lstFiles = new QListWidget(this);
  lstFiles->setObjectName(QStringLiteral("lstFiles"));
  lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
  Place(lstFiles, 60, 120, 4455, 3180);
  Label1 = new QLabel(QStringLiteral("File name:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // 1080 twips wide rather than 1095, so that the label ends where the box begins instead of
  // reaching 15 twips under it.
  Place(Label1, 60, 3420, 1080, 195);
  txtFileName = new QLineEdit(this);
  txtFileName->setObjectName(QStringLiteral("txtFileName"));
  Place(txtFileName, 1140, 3360, 3375, 315);
  cmdOK = new QPushButton(QStringLiteral("Save"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  Place(cmdOK, 2640, 3780, 915, 315);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  Place(cmdCancel, 3600, 3780, 915, 315);

  setTabOrder(txtFileName, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, lstFiles);
  txtFileName->setFocus();

  connect(cmdOK, &QPushButton::clicked, this, &frmFileNameSelect::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFileNameSelect::cmdCancel_Click);
  connect(lstFiles, &QListWidget::itemSelectionChanged, this, &frmFileNameSelect::lstFiles_Click);
  connect(lstFiles, &QListWidget::itemDoubleClicked, this,
          &frmFileNameSelect::lstFiles_DblClick);

  // A fixed window: the operator cannot size it.
  setFixedSize(twips::toPixelsX(this, 4605), twips::toPixelsY(this, 4185));
}

QString frmFileNameSelect::Result(qint16 nFileSelect, const QString& sStartPath,
                                  const QString& sDefaultFileName, QWidget* owner) {
  return trail::passOn(u"frmFileNameSelect::Result", [&] {
    if (nFileSelect != 0 && nFileSelect != 1) raiseError(ErrorNumber::InvalidArgument);
    // A fresh dialog for every call: each showing starts unconfirmed. QPointer, since the
    // owner's destruction during the modal loop takes the dialog with it, or leaves it for the
    // event loop to delete; the call then ends there, reading nothing of either.
    QPointer<frmFileNameSelect> dialog = new frmFileNameSelect(owner);
    const auto dispose = qScopeGuard([&] { delete dialog.data(); });
    dialog->lstFiles->clear();
    for (const QString& name : platform::files::listFiles(sStartPath, QStringLiteral("*.xml")))
      dialog->lstFiles->addItem(name.chopped(4));
    if (nFileSelect == 0) {
      dialog->cmdOK->setText(QStringLiteral("Save"));
      dialog->setWindowTitle(QStringLiteral("Save settings to file"));
    } else {
      dialog->cmdOK->setText(QStringLiteral("Load"));
      dialog->setWindowTitle(QStringLiteral("Load settings from file"));
    }
    dialog->txtFileName->setText(sDefaultFileName);
    dialog->txtFileName->setSelection(0, int(sDefaultFileName.size()));
    dialog->bConfirmed = false;
    platform::outside(owner, dialog, [&] { dialog->exec(); });
    if (!dialog) return QString();
    return dialog->bConfirmed ? dialog->txtFileName->text() : QString();
  });
}

void frmFileNameSelect::cmdOK_Click() {
  trail::endTrail(this, u"frmFileNameSelect::cmdOK_Click", [&] {
    bConfirmed = true;
    accept();
  });
}

void frmFileNameSelect::cmdCancel_Click() {
  trail::endTrail(this, u"frmFileNameSelect::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmFileNameSelect::reject() {
  cmdCancel_Click();
  QDialog::reject();
}

void frmFileNameSelect::lstFiles_Click() {
  trail::endTrail(this, u"frmFileNameSelect::lstFiles_Click", [&] {
    const QList<QListWidgetItem*> selected = lstFiles->selectedItems();
    if (!selected.isEmpty()) txtFileName->setText(selected.first()->text());
  });
}

void frmFileNameSelect::lstFiles_DblClick() { cmdOK_Click(); }
