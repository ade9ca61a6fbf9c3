// The control's life: construction, layout and termination, and the properties that steer them.
#include "alarmlist/AlarmList.h"

#include <QFrame>
#include <QTimer>
#include <QToolButton>

#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/QxError.h"
#include "platform/framework/Twips.h"
#include "platform/grid/FlexGrid.h"

AlarmList::AlarmList(QWidget* parent) : UserControl(parent) {
  BuildSurface();
  // A plain resize: the layout runs when the container first sizes or shows the control, by
  // which time construction has created the database object.
  resize(platform::twips::toPixelsX(this, 11460), platform::twips::toPixelsY(this, 5970));
  connect(cboView, &VEZSafeDropList::Click, this, &AlarmList::cboView_Click);
  for (qint16 index : {0, 1}) {
    connect(cmdRefresh[index], &QToolButton::clicked, this, [this, index] { cmdRefresh_Click(index); });
    connect(cmdStop[index], &QToolButton::clicked, this, [this, index] { cmdStop_Click(index); });
  }
  connect(cmdRefreshNow, &QToolButton::clicked, this, &AlarmList::cmdRefreshNow_Click);
  connect(tmrHideAlmIdx, &QTimer::timeout, this, &AlarmList::tmrHideAlmIdx_Timer);
  BuildPopupMenus();
  ConnectGridMouse();
  ConnectTimeRange();
  connect(cmdCopy, &QToolButton::clicked, this, &AlarmList::cmdCopy_Click);
  connect(cmdPrint, &QToolButton::clicked, this, &AlarmList::cmdPrint_Click);
  ConnectEditButtons();
  ConnectSettingsFiles();
  connect(cmdBack, &QToolButton::clicked, this, &AlarmList::cmdBack_Click);
}

AlarmList::~AlarmList() { runTerminate(); }

CAlarmDatabase& AlarmList::db() const {
  if (!objAlarmDatabase) raiseError(ErrorNumber::ObjectNotSet);
  return *objAlarmDatabase;
}

// --- Handlers of the container -------------------------------------------------------------------

void AlarmList::UserControl_Initialize() {
  trail::logAndPassOn(u"AlarmList::UserControl_Initialize", [&] {
    bShowToolbar = true;
    ColumnWidths = ColumnWidthsPtr::create();
    objAlarmDatabase = std::make_unique<CAlarmDatabase>();
    colBackMem = QList<CBackMemPtr>();
    objAlarmDatabase->hWnd = hWnd();
    // The list position of each name is its AEViews value.
    cboView->AddItem(QStringLiteral("Alarm List"));
    cboView->AddItem(QStringLiteral("Alarm History"));
    cboView->AddItem(QStringLiteral("Event History"));
    cboView->AddItem(QStringLiteral("Alarm & Event History"));
    cboView->AddItem(QStringLiteral("Alarm Statistics"));
    cboView->AddItem(QStringLiteral("Event Statistics"));
    // The list reports this selection as a click, so cboView_Click runs inside this call: it
    // records a Back entry and sets View to 0; AutoRefresh is still off, so nothing refreshes.
    cboView->setListIndex(0);
    cmdBack->setEnabled(false);
  });
}

void AlarmList::UserControl_Resize() {
  trail::endTrail(this, u"AlarmList::UserControl_Resize", [&] {
    db().hWnd = hWnd();
    grdAlarmList->setWidth(Width());
    if (bShowToolbar) {
      grdAlarmList->setTop(720);
      fraToolbar->setVisible(true);
    } else {
      grdAlarmList->setTop(0);
      fraToolbar->setVisible(false);
    }
    // A control no taller than the grid's top keeps the grid's height: a height of zero or less
    // cannot be set.
    if (grdAlarmList->Top() < Height()) grdAlarmList->setHeight(Height() - grdAlarmList->Top());
  });
}

void AlarmList::UserControl_Terminate() {
  trail::onlyLog(u"AlarmList::UserControl_Terminate", [&] { tmrHideAlmIdx->stop(); });
}

// --- Properties ----------------------------------------------------------------------------------

bool AlarmList::ShowToolbar() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::ShowToolbar[Get]",
                                   [&] { return bShowToolbar; });
}

void AlarmList::setShowToolbar(bool bNewShowToolbar) {
  trail::logAndPassOnToHost(this, u"AlarmList::ShowToolbar[Let]", [&] {
    bShowToolbar = bNewShowToolbar;
    UserControl_Resize();
  });
}

Quarlex::AEViews AlarmList::View() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::View[Get]",
                                   [&] { return static_cast<Quarlex::AEViews>(db().View()); });
}

void AlarmList::setView(Quarlex::AEViews nNewView) {
  trail::logAndPassOnToHost(this, u"AlarmList::View[Let]", [&] {
    const qint32 nView = nNewView;
    if (nView < -32768 || nView > 32767) raiseError(ErrorNumber::Overflow);
    // The list moves first, so a Back entry recorded by its click still holds the previous view.
    // Its click may refresh and so reach the host, which may destroy the control there.
    platform::outside(this, [&] { cboView->setListIndex(static_cast<qint16>(nView)); });
    db().setView(nView);
    PropertyChanged(QStringLiteral("View"));
  });
}

// --- Handlers of the child widgets ---------------------------------------------------------------

void AlarmList::cboView_Click() {
  trail::endTrail(this, u"AlarmList::cboView_Click", [&] {
    // The database object still has the previous view: the entry records the state shown.
    UpdateBackMem();
    setView(static_cast<Quarlex::AEViews>(cboView->ListIndex()));
    CheckRefresh();
  });
}
