// AlarmList: the library's public control. A container creates it, gives it defaults or its stored
// properties, places and sizes it and finally destroys it; in between an operator and the display's
// scripts look through it into the alarm and event records of the archive.
//
// Surface. Every child widget exists from the constructor on, at its design position in twips
// (converted at the control's logical DPI, platform/framework/Twips.h): a toolbar frame fraToolbar
// at 0, 0, 8055 x 675 holding the picture buttons, the settings-name list cboFileName, the view
// list cboView, the two time boxes with their "..." buttons and their labels; the grid grdAlarmList
// at 0, 720, 7935 x 3075 below it (font "MS Sans Serif" 8.25 pt, or the system's sans font where
// that family is missing; two empty rows and two columns, the first of each fixed); the 100 ms
// timer tmrHideAlmIdx, off. The control starts 11460 x 5970 twips. Of the button pairs
// cmdStop[0]/[1] and cmdRefresh[0]/[1] exactly one of each pair is shown at a time; a new control
// shows the faces of automatic refresh off (cmdRefresh[0] and cmdStop[1]).
//
// Life. Create the control with platform::UserControl::create<AlarmList>(parent), which runs
// UserControl_Initialize (construction below); a failing construction logs its error, deletes the
// control and raises the error again. The property phase follows (the container's InitNew or Load).
// Destroy() or a plain delete runs UserControl_Terminate once.
//
// Construction: ShowToolbar true; an empty ColumnWidths, a new database object with its defaults
// and an empty Back list; the database object's hWnd is the control; the six view names go into
// cboView in AEViews order and the first is selected, which runs the view-list click at once (a
// Back entry records the state shown, View becomes 0; no refresh, since AutoRefresh is still off);
// cmdBack is disabled.
//
// Layout (after every change of the control's size, and when ShowToolbar is set): the grid spans
// the control's width; with the toolbar shown it starts at 720 twips, without it at 0 with the
// toolbar hidden; it reaches down to the control's bottom when its top lies above that, otherwise
// it keeps its height. The toolbar never moves or changes size: a narrower control cuts it off.
//
// Errors travel as QxError along the error trail with entries "AlarmList::<member>(...)": the
// construction logs and raises, the layout ends the trail (log line and error box), the
// termination only logs; the public members log and raise; the view-list click ends the trail.
//
// Everything runs on the user-interface thread; nothing is locked.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "platform/framework/UserControl.h"
#include "settings/ColumnWidths.h"
#include "settings/Enums.h"

class CAlarmDatabase;
class CBackMem;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class VEZSafeCombo;
class VEZSafeDropList;
namespace platform {
class FlexGrid;
}

// One Back entry, shared by the list and whoever holds it while filling it.
using CBackMemPtr = std::shared_ptr<CBackMem>;

class AlarmList : public platform::UserControl {
  Q_OBJECT
  Q_PROPERTY(bool ShowToolbar READ ShowToolbar WRITE setShowToolbar)
  Q_PROPERTY(Quarlex::AEViews View READ View WRITE setView)

 public:
  // Builds the surface (see the top of this header); the fields stay zero, empty or false until
  // UserControl_Initialize runs.
  explicit AlarmList(QWidget* parent = nullptr);
  // Runs UserControl_Terminate unless Destroy() ran it already.
  ~AlarmList() override;
  AlarmList(const AlarmList&) = delete;
  AlarmList& operator=(const AlarmList&) = delete;

  // --- Properties of the public interface --------------------------------------------------------

  // Whether the toolbar is shown. Setting stores the flag and lays the control out again (a layout
  // error ends its own trail there); the container is not told of the change.
  bool ShowToolbar() const;
  void setShowToolbar(bool bNewShowToolbar);

  // The database object's current view (-1 for no view). Setting moves cboView first: when that
  // selects another item the view-list click runs inside this call (it records the state shown in
  // the newest Back entry, sets the view and refreshes when AutoRefresh is on outside a loading
  // phase); then the database object's view is set and "View" is reported to the container.
  // Raises 6 for a value outside 16 bits and the list's 380 for one outside -1..5, before anything
  // changed.
  Quarlex::AEViews View() const;
  void setView(Quarlex::AEViews nNewView);

  // Runs the current view's query and refills the grid; the refresh itself is not built yet and
  // the call does nothing.
  void RefreshData();

  // Read-only access for the container and tests.
  CAlarmDatabase* alarmDatabase() const { return objAlarmDatabase.get(); }
  const QList<CBackMemPtr>& backMem() const { return colBackMem; }
  bool autoRefresh() const { return bAutoRefresh; }
  bool loading() const { return bLoading; }

  // --- Editing the current view's columns, filter and sort order (AlarmList_Edit.cpp) ----------
  // Each records the state shown in the newest Back entry (before any dialog opens, so also when
  // it is then cancelled), then opens the database object's dialog for the view now assigned
  // (View; not the view of the data in the grid; the three history views share one). Returns
  // true when the operator confirmed with OK (the view's own object has been rewritten); false
  // for Cancel, when the dialog did not open for lack of column details, or for a view outside
  // 0..5. Never refreshes. Logs and raises errors ("AlarmList::EditColumns() ...").
  Q_INVOKABLE bool EditColumns();
  Q_INVOKABLE bool EditFilter();
  Q_INVOKABLE bool EditSortOrder();

 signals:
  // Raised by CheckRefresh each time it goes on to RefreshData (a seam for tests that tell a
  // refresh from none).
  void RefreshStarting();

 protected:
  // The flag behind AutoRefresh, for tests of the editing buttons (the setter does more).
  void setAutoRefreshFlag(bool bOn) { bAutoRefresh = bOn; }

 private:
  // The Filter, Sorting and Columns buttons: the method, a refresh after OK (CheckRefresh), then
  // the grid gets the focus. They end the trail.
  void ConnectEditButtons();
  void cmdFilter_Click();
  void cmdSortOrder_Click();
  void cmdSelectColumns_Click();

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_Terminate() override;

 private:
  // Surface (AlarmList_Surface.cpp).
  void BuildSurface();
  // Shows the one face of each Run/Stop pair that belongs to the automatic-refresh state given.
  void ShowAutoRefreshFaces(bool bOn);

  // Refresh and Back list (AlarmList_Refresh.cpp).
  // Records the state shown (grid position, settings name, time range, view and the six views'
  // settings) in the newest Back entry, appending one when the list is empty; nothing while
  // going back. Passes errors on.
  void UpdateBackMem();
  // Refreshes (after yielding to the event loop) and focuses the grid when AutoRefresh is on and
  // no loading phase runs; otherwise nothing. Passes errors on.
  void CheckRefresh();

  // Handlers of the child widgets.
  void cboView_Click();

  // The database object; raises 91 before construction created it.
  CAlarmDatabase& db() const;

 public:
  // --- Surface: the child widgets, owned by the control (pointers valid while it lives) ----------
  QFrame* fraToolbar = nullptr;
  std::array<QToolButton*, 2> cmdStop{};     // "Stop AutoRefresh", faces 0 and 1 on one spot
  std::array<QToolButton*, 2> cmdRefresh{};  // "Run AutoRefresh", faces 0 and 1 on one spot
  QToolButton* cmdRefreshNow = nullptr;
  QToolButton* cmdBack = nullptr;
  VEZSafeCombo* cboFileName = nullptr;
  QToolButton* cmdSave = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtStartTime = nullptr;
  QPushButton* cmdStartTime = nullptr;
  QToolButton* cmdFilter = nullptr;
  QToolButton* cmdSortOrder = nullptr;
  QToolButton* cmdSelectColumns = nullptr;
  QToolButton* cmdCopy = nullptr;
  QToolButton* cmdPrint = nullptr;
  VEZSafeDropList* cboView = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtEndTime = nullptr;
  QPushButton* cmdEndTime = nullptr;
  platform::FlexGrid* grdAlarmList = nullptr;
  QTimer* tmrHideAlmIdx = nullptr;

  // --- Fields, in declaration order --------------------------------------------------------------
  // Public: the grid's column widths by column name; the control keeps using whatever object this
  // points at.
  ColumnWidthsPtr ColumnWidths;

 private:
  std::unique_ptr<CAlarmDatabase> objAlarmDatabase;  // the views' settings, time range, queries
  QString sCurrentFileName;           // the settings name behind FileName
  bool bIgnoreFileNameChange = false; // code is filling or setting cboFileName
  bool bLoading = false;              // properties, a file, Back or a drill-down being applied
  qint32 nShownView = 0;              // AEViews of the data in the grid
  bool bStartTimeChanged = false;     // txtStartTime edited, not applied
  bool bEndTimeChanged = false;       // txtEndTime edited, not applied
  bool bFirstRefreshPending = false;  // the next timer tick refreshes
  QList<CBackMemPtr> colBackMem;      // the Back list, oldest first, at most 11
  bool bGoingBack = false;            // Back is restoring a state
  bool bShowToolbar = false;          // behind ShowToolbar
  bool bAutoRefresh = false;          // behind AutoRefresh
  float sngPrintMarginTop = 0;        // twips
  float sngPrintMarginLeft = 0;       // twips
  float sngPrintMarginRight = 0;      // twips
  float sngPrintMarginBottom = 0;     // twips
  bool bPrintLandscape = false;       // behind PrintLandscape
};
