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
// The interface for hosts. Every member of the public interface is reachable by name through the
// meta-object, as a host script drives the control:
//   - properties (QObject::property / setProperty) are of type QVariant, so that a host may pass
//     any value; the setter converts it as a dispatch call converts its arguments
//     (HostArguments.h: 94 null, 13 wrong type, 6 out of range) and then applies it. A refused
//     value raises QxError out of setProperty, after the trail logged it ("AlarmList::Row[Let]()"),
//     and changes nothing. Reading gives the value in its own type (qint16, float, bool, quint32
//     colours, QString, QFont, AEViews, QObject* for the settings objects; for ColumnWidths a new
//     handle that the reader owns, see ColumnWidthsObject below);
//   - methods are Q_INVOKABLE (QMetaObject::invokeMethod); TextMatrix takes its two indexes by
//     reference, as QVariant& (Q_ARG(QVariant&, row), Q_ARG(QVariant&, column)); it reads them and
//     leaves them as they are;
//   - the events are the signals GridClick, GridDblClick and NewData, without parameters.
// The C++ members of the same names take and return the interface's types directly.
//
// Font "by reference": the original hands the grid the host's font object itself. A QFont is a
// value, so here the grid takes the font given at that moment; a host that changes its copy
// afterwards sets Font again to show the change (which reports "Font" as the first setting did).
// Reading Font gives the grid's font. The toolbar keeps its own font throughout.
//
// Everything runs on the user-interface thread; nothing is locked.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <QStringList>

#include "platform/DateTime.h"
#include "platform/framework/UserControl.h"
#include "settings/ColumnWidths.h"
#include "settings/Columns.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"
#include "settings/Enums.h"

class CAlarmDatabase;
class CBackMem;
class QFrame;
struct AlarmListPrintFields;
class QLabel;
class QAction;
class QMenu;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class VEZSafeCombo;
class VEZSafeDropList;
namespace platform {
class FlexGrid;
namespace printer {
class Printer;
}
}

// One Back entry, shared by the list and whoever holds it while filling it.
using CBackMemPtr = std::shared_ptr<CBackMem>;
// Result lines as the grid takes them (header first; none when the query ended without data).
using ResultLinesForGrid = std::optional<QStringList>;

class AlarmList : public platform::UserControl {
  Q_OBJECT
  // The public interface, in its order (see the top of this header for the types).
  Q_PROPERTY(QVariant ColumnWidths READ ColumnWidthsObject WRITE setColumnWidthsObject)
  Q_PROPERTY(QVariant Row READ Row WRITE setRow)
  Q_PROPERTY(QVariant Column READ Column WRITE setColumn)
  Q_PROPERTY(QVariant ShowToolbar READ ShowToolbar WRITE setShowToolbar)
  Q_PROPERTY(QObject* SortOrder READ SortOrderObject)
  Q_PROPERTY(QObject* Filter READ FilterObject)
  Q_PROPERTY(QObject* Columns READ ColumnsObject)
  Q_PROPERTY(QVariant View READ ViewValue WRITE setView)
  Q_PROPERTY(QVariant Font READ Font WRITE setFont)
  Q_PROPERTY(QVariant PrintMarginTop READ PrintMarginTop WRITE setPrintMarginTop)
  Q_PROPERTY(QVariant PrintMarginLeft READ PrintMarginLeft WRITE setPrintMarginLeft)
  Q_PROPERTY(QVariant PrintMarginRight READ PrintMarginRight WRITE setPrintMarginRight)
  Q_PROPERTY(QVariant PrintMarginBottom READ PrintMarginBottom WRITE setPrintMarginBottom)
  Q_PROPERTY(QVariant PrintLandscape READ PrintLandscape WRITE setPrintLandscape)
  Q_PROPERTY(QVariant AutoRefresh READ AutoRefresh WRITE setAutoRefresh)
  Q_PROPERTY(QVariant BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(QVariant ConnectionTimeout READ ConnectionTimeout WRITE setConnectionTimeout)
  Q_PROPERTY(QVariant ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(QVariant ShowOldActiveAlarms READ ShowOldActiveAlarms WRITE setShowOldActiveAlarms)
  Q_PROPERTY(QVariant GridLineColor READ GridLineColor WRITE setGridLineColor)
  Q_PROPERTY(QVariant GridBackColor READ GridBackColor WRITE setGridBackColor)
  Q_PROPERTY(QVariant CellForeColor READ CellForeColor WRITE setCellForeColor)
  Q_PROPERTY(QVariant CellBackColor READ CellBackColor WRITE setCellBackColor)
  Q_PROPERTY(QVariant HeaderForeColor READ HeaderForeColor WRITE setHeaderForeColor)
  Q_PROPERTY(QVariant HeaderBackColor READ HeaderBackColor WRITE setHeaderBackColor)
  Q_PROPERTY(QVariant SelectedForeColor READ SelectedForeColor WRITE setSelectedForeColor)
  Q_PROPERTY(QVariant SelectedBackColor READ SelectedBackColor WRITE setSelectedBackColor)

 public:
  // Builds the surface (see the top of this header); the fields stay zero, empty or false until
  // UserControl_Initialize runs.
  explicit AlarmList(QWidget* parent = nullptr);
  // Runs UserControl_Terminate unless Destroy() ran it already.
  ~AlarmList() override;
  AlarmList(const AlarmList&) = delete;
  AlarmList& operator=(const AlarmList&) = delete;

  // --- Properties of the public interface --------------------------------------------------------
  // Every member logs its error and passes it on (entries "AlarmList::<name>[Get]",
  // "...[Let]", "...[Set]" or "AlarmList::<name>" for methods); a failing step ends the member
  // and the steps after it, the report to the container included, do not happen. "Reported"
  // setters tell the container (PropertyChanged) under the property's name as their last step.

  // The number of data rows: the grid's Rows less the header row and the empty last row. Raises
  // 6 beyond 32767.
  Q_INVOKABLE qint16 Rows() const;
  // The grid's cell (row 0 holds the column names, column 0 the row labels); the grid's 381
  // outside it. The by-name form takes its indexes by reference (see the top of this header)
  // and raises 13/6/94 for indexes that are no 16-bit integers.
  QString TextMatrix(qint16 Row, qint16 Column) const;
  Q_INVOKABLE QString TextMatrix(QVariant& Row, QVariant& Column) const;
  // The current cell's text.
  Q_INVOKABLE QString Text() const;
  // Gives the grid the keyboard focus. The focus leaving a time box applies the box's typed
  // time, which may refresh and so reach the host: raises platform::ControlDestroyed when the
  // control was destroyed there.
  void FocusGrid();

  // The grid's current row. Setting 1 or more makes it current and scrolls it to the top unless
  // some of it is in view; less than 1 makes row 1 current, scrolls to the top and selects down to
  // the grid's last row (the empty last row included). Raises the grid's 381 for a row outside
  // the grid; getting raises 6 past 32767. Not reported.
  qint16 Row() const;
  void setRow(qint16 nNewRow);
  void setRow(const QVariant& nNewRow);
  // The grid's current column. Setting 1 or more makes it current; less than 1 makes column 1
  // current and selects to the last column. Not reported.
  qint16 Column() const;
  void setColumn(qint16 nNewColumn);
  void setColumn(const QVariant& nNewColumn);

  // Whether the toolbar is shown. Setting stores the flag and lays the control out again (a layout
  // error ends its own trail there); the container is not told of the change.
  bool ShowToolbar() const;
  void setShowToolbar(bool bNewShowToolbar);
  void setShowToolbar(const QVariant& bNewShowToolbar);

  // The current view's own settings objects (the database object's Current... references): a
  // script's edits change that view's settings and show at the next refresh.
  ColumnsPtr Columns() const;
  FilterPtr Filter() const;
  SortOrderPtr SortOrder() const;

  // The database object's current view (-1 for no view). Setting moves cboView first: when that
  // selects another item the view-list click runs inside this call (it records the state shown in
  // the newest Back entry, sets the view and refreshes when AutoRefresh is on outside a loading
  // phase); then the database object's view is set and "View" is reported to the container.
  // Raises 6 for a value outside 16 bits and the list's 380 for one outside -1..5, before anything
  // changed.
  Quarlex::AEViews View() const;
  void setView(Quarlex::AEViews nNewView);
  void setView(const QVariant& nNewView);

  // Runs the current view's query and refills the grid: the wait cursor over the control; unless
  // Back is restoring a state, a new Back entry (two on an empty list, at most 11 kept) and
  // cmdBack enabled; the grid cleared and filled from the result lines, repaint off meanwhile:
  // row 0 the header line, one row per data line, an empty last row, the header row and the row
  // labels fixed, widths from ColumnWidths (1500 twips for a new name, 0 for "AlmIdx"). No result
  // gives two empty rows of two columns; View -1 gives the single line of one tab. Then the
  // newest Back entry records the new state and NewData is emitted. When the grid cannot take
  // all cells (error 7) the box "Too much data to display!" titled "Refresh Data" is shown and
  // the call returns normally with the rows that fitted, without the empty last row, the record
  // or NewData. Any other error makes the grid usable again and is raised.
  Q_INVOKABLE void RefreshData();

  // The grid's font (see the top of this header: by reference). Reported.
  QFont Font() const;
  void setFont(const QFont& New_Font);
  void setFont(const QVariant& New_Font);

  // Print margins in twips and the page orientation for printing. Reported.
  float PrintMarginTop() const;
  void setPrintMarginTop(float New_PrintMarginTop);
  void setPrintMarginTop(const QVariant& New_PrintMarginTop);
  float PrintMarginLeft() const;
  void setPrintMarginLeft(float New_PrintMarginLeft);
  void setPrintMarginLeft(const QVariant& New_PrintMarginLeft);
  float PrintMarginRight() const;
  void setPrintMarginRight(float New_PrintMarginRight);
  void setPrintMarginRight(const QVariant& New_PrintMarginRight);
  float PrintMarginBottom() const;
  void setPrintMarginBottom(float New_PrintMarginBottom);
  void setPrintMarginBottom(const QVariant& New_PrintMarginBottom);
  bool PrintLandscape() const;
  void setPrintLandscape(bool New_PrintLandscape);
  void setPrintLandscape(const QVariant& New_PrintLandscape);

  // Automatic refresh: a refresh right after each change. Setting stores the flag and shows the
  // matching faces of the Run and Stop buttons; it does not refresh. Reported.
  bool AutoRefresh() const;
  void setAutoRefresh(bool New_AutoRefresh);
  void setAutoRefresh(const QVariant& New_AutoRefresh);

  // The control's background, also the toolbar's: an OLE colour (system colours follow the
  // palette). Raises 380 for a value that is no OLE colour. Reported.
  quint32 BackColor() const;
  void setBackColor(quint32 New_BackColor);
  void setBackColor(const QVariant& New_BackColor);

  // The database object's connection settings and ShowOldActiveAlarms. Reported.
  qint32 ConnectionTimeout() const;
  void setConnectionTimeout(qint32 New_ConnectionTimeout);
  void setConnectionTimeout(const QVariant& New_ConnectionTimeout);
  QString ConnectionString() const;
  void setConnectionString(const QString& New_ConnectionString);
  void setConnectionString(const QVariant& New_ConnectionString);
  void setConnectionString(const char* New_ConnectionString) {
    setConnectionString(QString::fromUtf8(New_ConnectionString));
  }
  bool ShowOldActiveAlarms() const;
  void setShowOldActiveAlarms(bool New_ShowOldActiveAlarms);
  void setShowOldActiveAlarms(const QVariant& New_ShowOldActiveAlarms);

  // The grid's colours, OLE colours; the grid raises 380 for a value that is no OLE colour.
  // GridLineColor reads the data-cell lines and sets both line colours. Reported.
  quint32 GridLineColor() const;
  void setGridLineColor(quint32 New_GridLineColor);
  void setGridLineColor(const QVariant& New_GridLineColor);
  quint32 GridBackColor() const;  // the area outside the cells
  void setGridBackColor(quint32 New_GridBackColor);
  void setGridBackColor(const QVariant& New_GridBackColor);
  quint32 CellForeColor() const;
  void setCellForeColor(quint32 New_CellForeColor);
  void setCellForeColor(const QVariant& New_CellForeColor);
  quint32 CellBackColor() const;
  void setCellBackColor(quint32 New_CellBackColor);
  void setCellBackColor(const QVariant& New_CellBackColor);
  quint32 HeaderForeColor() const;  // header row and label column
  void setHeaderForeColor(quint32 New_HeaderForeColor);
  void setHeaderForeColor(const QVariant& New_HeaderForeColor);
  quint32 HeaderBackColor() const;
  void setHeaderBackColor(quint32 New_HeaderBackColor);
  void setHeaderBackColor(const QVariant& New_HeaderBackColor);
  quint32 SelectedForeColor() const;
  void setSelectedForeColor(quint32 New_SelectedForeColor);
  void setSelectedForeColor(const QVariant& New_SelectedForeColor);
  quint32 SelectedBackColor() const;
  void setSelectedBackColor(quint32 New_SelectedBackColor);
  void setSelectedBackColor(const QVariant& New_SelectedBackColor);

  // Replaces the Back list by an empty one and disables cmdBack (the end of the property phase).
  void RenewBackMem();

  // --- Copy and print (AlarmList_Copy.cpp, AlarmList_Print.cpp) ---------------------------------
  // The copied range: the selected cells, or every grid row from 1 (the empty last row
  // included) and every column from 1 when a single cell is selected; a last column "AlmIdx" at
  // the range's end is left out. Row and column numbers and the cell index row x Cols + column
  // are 16-bit: beyond 32767 a copy or print stops there (error 6).
  //
  // Puts the range on the clipboard as text: the header line (row 0's texts), then one line per
  // row, fields joined by tabs, every line ended by CR LF. Yields to the event loop after each
  // row (a pass at most once a millisecond after the first row). At the 16-bit limit it shows "Too much data to copy!" (box 48, "Copy Data") and puts the
  // header and the rows completed before the limit on the clipboard (an empty text when the range
  // itself cannot be held). Any other error logs and is raised, the clipboard untouched.
  Q_INVOKABLE void CopyData();
  // Prints the range on the printer (platform/printer): per page a bold heading "Quarlex: "
  // with the date and time and "     Page: " n, an empty line, the bold header row, then one line
  // a row, within the print margins and in the print orientation; columns keep the grid's widths
  // and are cut at the right margin. Any error ends the document (the pages so far come out),
  // logs and is raised (482 when there is no printer).
  Q_INVOKABLE void PrintData();

  // Read-only access for the container and tests.
  CAlarmDatabase* alarmDatabase() const { return objAlarmDatabase.get(); }
  const QList<CBackMemPtr>& backMem() const { return colBackMem; }
  bool autoRefresh() const { return bAutoRefresh; }
  bool loading() const { return bLoading; }
  qint32 shownView() const { return nShownView; }

 signals:
  // The grid reported a click, a double click; a refresh ended without failing.
  void GridClick();
  void GridDblClick();
  void NewData();

 public:
  // --- Time range (AlarmList_TimeRange.cpp) ------------------------------------------------------
  // The query's time range in local time; the database object holds it in UTC. The boxes
  // txtStartTime/txtEndTime show it in the general date format (platform/Locale.h); Enter in a
  // box, or leaving a box that was edited, applies its text and refreshes when AutoRefresh is on
  // outside a loading phase; a text that is no date-time (or a failing setter or refresh) shows
  // "Invalid time entered!" titled "Start Time" or "End Time" and the box keeps its text and the
  // focus. The "..." buttons open frmTimeSelect on the value in force.
  // By name they read as DateTime and take any form of a date a host holds (HostArguments.h).
  Q_PROPERTY(QVariant StartTime READ StartTimeValue WRITE setStartTime)
  Q_PROPERTY(QVariant EndTime READ EndTimeValue WRITE setEndTime)

 public:
  // get: the database object's StartTimeClient / EndTimeClient. set: records the state shown in
  // the newest Back entry, stores the value (to the whole second, after its trip through UTC),
  // rewrites the box with the value read back, marks the box unedited and reports "StartTime" /
  // "EndTime". Never refreshes; no order between start and end is enforced here. Log and raise
  // errors ("AlarmList::StartTime[Get](" ...).
  DateTime StartTime() const;
  Q_INVOKABLE void setStartTime(DateTime New_StartTime);
  DateTime EndTime() const;
  Q_INVOKABLE void setEndTime(DateTime New_EndTime);
  // The by-name forms: a value that is no date raises 13 (94 for null, 6 beyond the date range)
  // under the setter's entry, logged, before anything changed.
  void setStartTime(const QVariant& New_StartTime);
  void setEndTime(const QVariant& New_EndTime);
  QVariant StartTimeValue() const;
  QVariant EndTimeValue() const;

 private:
  // Connects the two boxes and the two buttons to their handlers (called by the constructor).
  void ConnectTimeRange();
  void txtStartTime_Change();
  void txtStartTime_KeyPress(qint16& KeyAscii);
  void txtStartTime_LostFocus();
  void cmdStartTime_Click();
  void txtEndTime_Change();
  void txtEndTime_KeyPress(qint16& KeyAscii);
  void txtEndTime_LostFocus();
  void cmdEndTime_Click();
  // Applies the text of one box through its setter, then CheckRefresh; shows the message on
  // any error and keeps the box focused and marked as edited.
  void ApplyTimeBox(QLineEdit* box, bool& bChanged, void (AlarmList::*setter)(DateTime),
                    const QString& sTitle);
  friend class AlarmListTimeRangeTest;  // sets the refresh flags in tests

 public:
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

 private:
  // The Filter, Sorting and Columns buttons: the method, a refresh after OK (CheckRefresh), then
  // the grid gets the focus. They end the trail.
  void ConnectEditButtons();
  void cmdFilter_Click();
  void cmdSortOrder_Click();
  void cmdSelectColumns_Click();

 public:
  // --- Grid mouse events, popup menus and drill-down (AlarmList_Mouse.cpp, AlarmList_Menus.cpp) ---
  // A right press on the grid opens one popup menu at the pointer, modal while open:
  //   - inside a selection of more than one cell: mnuPopupSelection; the selection stays;
  //   - otherwise the pressed cell becomes current (Col, then Row: the selection ends) and
  //     - on a row label (column 0) of a line of a statistics view: mnuPopupRow; on any other
  //       row label, the header corner included, and on the empty last row's label: none;
  //     - on a header cell: mnuPopupHeader; on a data cell, the empty last row included:
  //       mnuPopupCell.
  // Before a menu opens its items are enabled or disabled by the view shown (nShownView), the
  // clicked column's header text and whether the current view's Columns holds a column of that
  // name (case ignored); the states stay until the next right press. Every handler (the grid's
  // events and every item) ends the trail: an error is logged and shown in the error box.
  //
  // The menus are top-level popups of the control (QMenu, title "PopupHeader", "PopupCell",
  // "PopupSelection", "PopupRow") with their items as actions named as below, in order:
  //   header:    mnuColumns, -, mnuSortASC, mnuSortDESC, -, mnuSortEdit, mnuSortClear, -,
  //              mnuShowStatsHeader, -, mnuRefresh1
  //   cell:      mnuCopyCell, -, mnuFilterAdd, mnuFilterExclude, -, mnuFilterEdit, mnuFilterClear,
  //              -, mnuShowStats, mnuShowHistory, -, mnuRefresh2
  //   selection: mnuCopyData, mnuPrintData, -, mnuRefresh3
  //   row:       mnuShowHistoryRow
  // The items' actions work on the current cell: its column's header text (the name) and its
  // text (the value). Sorting and filtering items record the state shown in the newest Back
  // entry first and refresh when AutoRefresh is on outside a loading phase; the edit items open
  // the dialogs of the current view and refresh after OK in the same way; the Refresh items
  // always refresh. The drill-downs (Show History, Show Statistics) hold bLoading while they
  // change view and filter, then always refresh: the entry before the newest then holds the
  // state before the drill-down, which Back returns to. A drill-down that fails clears
  // bLoading, keeps what it changed so far and does not refresh.
  //
  // Moving the mouse over the header row stores the grid's widths in ColumnWidths; a column
  // wider than an entry holds (32767 twips) is first narrowed to that width.
  QMenu* mnuPopupHeader = nullptr;
  QAction* mnuColumns = nullptr;          // "Edit Columns"
  QAction* mnuSortASC = nullptr;          // "Sort Ascending (A-Z)"
  QAction* mnuSortDESC = nullptr;         // "Sort Descending (Z-A)"
  QAction* mnuSortEdit = nullptr;         // "Edit Sort Order"
  QAction* mnuSortClear = nullptr;        // "Clear Sort Order"
  QAction* mnuShowStatsHeader = nullptr;  // "Show Statistics"
  QAction* mnuRefresh1 = nullptr;         // "Refresh"
  QMenu* mnuPopupCell = nullptr;
  QAction* mnuCopyCell = nullptr;         // "Copy"
  QAction* mnuFilterAdd = nullptr;        // "Select with Filter"
  QAction* mnuFilterExclude = nullptr;    // "Deselect with Filter"
  QAction* mnuFilterEdit = nullptr;       // "Edit Filter"
  QAction* mnuFilterClear = nullptr;      // "Clear Filter"
  QAction* mnuShowStats = nullptr;        // "Show Statistics"
  QAction* mnuShowHistory = nullptr;      // "Show History"
  QAction* mnuRefresh2 = nullptr;         // "Refresh"
  QMenu* mnuPopupSelection = nullptr;
  QAction* mnuCopyData = nullptr;         // "Copy Data"
  QAction* mnuPrintData = nullptr;        // "Print Data"
  QAction* mnuRefresh3 = nullptr;         // "Refresh"
  QMenu* mnuPopupRow = nullptr;
  QAction* mnuShowHistoryRow = nullptr;   // "Show History"

 private:
  // Builds the four menus (called by the constructor) and connects the grid's events and the
  // items to their handlers.
  void BuildPopupMenus();
  void ConnectGridMouse();
  void grdAlarmList_Click();
  void grdAlarmList_DblClick();
  void grdAlarmList_MouseDown(qint16 Button, qint16 Shift, float X, float Y);
  void grdAlarmList_MouseMove(qint16 Button, qint16 Shift, float X, float Y);
  // Opens menu at the grid position X, Y (twips) and returns when it has closed.
  void ShowPopup(QMenu* menu, float X, float Y);
  void mnuColumns_Click();
  void mnuSortASC_Click();
  void mnuSortDESC_Click();
  void mnuSortEdit_Click();
  void mnuSortClear_Click();
  void mnuShowStatsHeader_Click();
  void mnuRefresh_Click(const char* sHandler);
  void mnuCopyCell_Click();
  void mnuFilterAdd_Click();
  void mnuFilterExclude_Click();
  void mnuFilterEdit_Click();
  void mnuFilterClear_Click();
  void mnuShowStats_Click();
  void mnuShowHistory_Click();
  void mnuCopyData_Click();
  void mnuPrintData_Click();
  void mnuShowHistoryRow_Click();
  // The current column's header text and the current cell's text.
  QString CurrentName() const;
  // The sort items: the first sort key on the current column takes the direction, or the column
  // becomes the last key.
  void SortByCurrentColumn(qint32 nDirection);
  // The drill-downs: history of the clicked value (or of the clicked alarm), history of a
  // statistics line, statistics of the clicked column with or without the clicked value.
  void ShowHistoryOfCell();
  void ShowHistoryOfRow();
  void ShowStatisticsOfColumn(bool bWithValue);
  // --- Settings files (AlarmList_SettingsFiles.cpp) ---------------------------------------------
  // A settings name keeps the view, the time range, the column widths and the columns, filter and
  // sort order of all six views in one XML file "<name>.xml" of the settings folder
  // "QLXSettings" in the library's folder (platform/Files.h libraryDir, QUARLEX_LIBRARY_DIR
  // overrides it). A name ending in ".xml" (any case) loses those four characters; a name that
  // then holds any "." is refused ("Invalid file name!"); a name holding "\" or "/" (both
  // separate folders) is a path: the file is the path followed by ".xml" and the settings name the
  // part after the last separator. cboFileName lists the settings folder's files; its text is
  // FileName.
 public:
  Q_PROPERTY(QVariant FileName READ FileName WRITE setFileName)
  // The current settings name (empty for a new control). Setting stores it, writes it into
  // cboFileName without running the list's handlers and reports "FileName"; it loads nothing.
  // By name the value converts as a text (HostArguments.h ToText). Log and raise errors
  // ("AlarmList::FileName[Get](" / "[Let](").
  QString FileName() const;
  void setFileName(const QString& sNewFileName);
  void setFileName(const QVariant& sNewFileName);
  // Writes the settings file and refills cboFileName; true when it was written. An empty name
  // opens frmFileNameSelect in save mode proposing FileName (cancelled: false). Creates the
  // settings folder when missing, and for a path one missing last folder level ("Error creating
  // path: " + the reason, box 48 "Save settings", false, when that fails); a write that fails
  // shows the reason alone and returns false. Then FileName is the settings name. Records no Back
  // state and does not refresh. The by-reference forms leave the adjusted name (picked, ".xml"
  // removed) in the caller's variable; by name: invokeMethod(c, "Save", Q_RETURN_ARG(bool, ok),
  // Q_ARG(QVariant&, name)), or no argument for the picker. Logs and raises other errors
  // ("AlarmList::Save(<step>)").
  Q_INVOKABLE bool Save();
  Q_INVOKABLE bool Save(QVariant& sFileName);
  bool Save(QString& sFileName);
  bool Save(const QString& sFileName);
  // Reads a settings file and refreshes (whatever AutoRefresh is, at design time too); true
  // when a file was read. An empty name opens the picker in load mode. A missing file shows
  // "Settings file '<name>' not found!" (box 48 "Load settings") unless the name is exactly
  // "Default", and returns false. While it reads, bLoading is set; each element of the root
  // takes effect in file order (View, StartTime and EndTime through their setters when they
  // differ from the values in force, ColumnWidths then the grid's widths, every other name to
  // the database object). An error (a file that does not parse: 91; a View that is no number, a
  // time that is no date-time, a root child that is no element: 13; a reader's or setter's
  // error) stops the reading there: what was read stays, FileName is unchanged, no Back state,
  // no refresh, bLoading cleared; the error is logged and raised ("AlarmList::Load()"). On
  // success FileName is the settings name, the newest Back entry records the loaded state and
  // the grid is refreshed. Does not refill cboFileName. Forms as with Save.
  Q_INVOKABLE bool Load();
  Q_INVOKABLE bool Load(QVariant& sFileName);
  bool Load(QString& sFileName);
  bool Load(const QString& sFileName);

 private:
  // The settings folder (without a trailing "/").
  static QString SettingsFolder();
  // Connects cboFileName and cmdSave to their handlers (called by the constructor).
  void ConnectSettingsFiles();
  // Deletes "<name>.xml" of the settings folder; false after a message (a name with "." or
  // beginning with a separator, a missing file, a delete that fails). Passes other errors on.
  bool DeleteSettings(const QString& sFileName);
  // Refills cboFileName with the settings folder's names, then writes FileName as its text (the
  // Change this raises sets FileName again and reports it). Passes errors on.
  void ReadSettingFiles();
  // The list's handlers and the Save button; each ends the trail. Change: FileName follows the
  // text. Click (and Enter in KeyDown): records the state shown, loads the list's text, focuses
  // the grid on success. Ctrl+Delete (Shift exactly 2) takes the key and, after Yes to the
  // question, deletes the settings of the list's text, empties FileName and refills the list.
  void cboFileName_Change();
  void cboFileName_Click();
  void cboFileName_KeyDown(qint16& KeyCode, qint16& Shift);
  void cmdSave_Click();
  // The body of Click and Enter.
  void LoadListedSettings();

  // --- Back button (AlarmList_Back.cpp) -----------------------------------------------------------
  // Returns to the state before the last refresh: takes the entry before the newest (removing the
  // newest while more than two are kept), sets FileName, StartTime, EndTime and View from it,
  // recalls the six views' settings, refreshes without recording, then restores the grid's
  // current cell, selection and scroll position where the new grid has them. Ends the trail,
  // bLoading and bGoingBack cleared first.
  void cmdBack_Click();

  // --- Stored properties and start-up (AlarmList_StoredProperties.cpp) --------------------------
  // The container's property phase. Stored keys, in the order read and written: "View",
  // "FileName", "Font", the four "PrintMargin..." keys, "PrintLandscape", "AutoRefresh",
  // "BackColor", "GridLineColor" (read a second time for the header lines, default black),
  // "GridBackColor", "CellForeColor", "CellBackColor", "HeaderForeColor", "HeaderBackColor",
  // "SelectedForeColor", "SelectedBackColor", "StartTime", "EndTime", "ConnectionString",
  // "ConnectionTimeout", "ShowOldActiveAlarms", "ShowToolbar". A stored value that does not
  // convert to its key's type stops the phase at that key (the error box names it; the later
  // keys and the end of the phase do not run). The end of the phase loads the settings named by
  // FileName, or "Default" (silently skipped when missing) leaving FileName empty; in run mode
  // it arms the first refresh (the next timer tick) and starts the timer, at design time it stops
  // it; it fills cboFileName and empties the Back list. An ambient change in run mode arms the
  // first refresh again. All four end the trail ("AlarmList::UserControl_...").
 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertyBag& PropBag) override;
  void UserControl_WriteProperties(platform::PropertyBag& PropBag) override;
  void UserControl_AmbientChanged(const QString& PropertyName) override;

 private:
  // The end of the property phase, shared by both starts.
  void EndPropertyPhase();

 protected:
  void UserControl_Initialize() override;
  void UserControl_Resize() override;
  void UserControl_Terminate() override;

 private:
  // Surface (AlarmList_Surface.cpp).
  void BuildSurface();
  // Shows the one face of each Run/Stop pair that belongs to the automatic-refresh state given.
  void ShowAutoRefreshFaces(bool bOn);

  // The by-name forms of the properties that hold objects or enumerations.
  // ColumnWidths reads as a QObject*: every read hands out a new handle of the collection in use
  // (HostColumnWidths, settings/HostItem.h), which holds that collection alive for as long as the
  // handle lives, whatever collection the control takes afterwards. The reader owns the handle:
  // a script engine (QJSEngine) collects it once no script reaches it; a C++ host deletes it (a
  // std::unique_ptr ...) when done, or it is never freed. Compare handles by widths(). The
  // setter takes such a handle (the collection it holds; so setting back a kept handle restores
  // its widths) or a ColumnWidths shared by reference (a control's, or one made by
  // ColumnWidthsPtr::create): 91 for none (a null variant or pointer), 13 for another object or a
  // value that is no object.
  QVariant ColumnWidthsObject() const;
  void setColumnWidthsObject(const QVariant& New_ColumnWidths);
  QObject* ColumnsObject() const;
  QObject* FilterObject() const;
  QObject* SortOrderObject() const;
  QVariant ViewValue() const;

  // Refresh and Back list (AlarmList_Refresh.cpp).
  // Records the state shown (grid position, settings name, time range, view and the six views'
  // settings) in the newest Back entry, appending one when the list is empty; nothing while
  // going back. Passes errors on.
  void UpdateBackMem();
  // Refreshes (after yielding to the event loop) and focuses the grid when AutoRefresh is on and
  // no loading phase runs; otherwise nothing. Passes errors on.
  void CheckRefresh();
  // The query of the current view: the result lines, none, or the one tab line of no view.
  ResultLinesForGrid QueryCurrentView();
  // Fills the grid from the result lines (or none), as RefreshData describes.
  void FillGrid(const ResultLinesForGrid& lines);
  // ColumnWidths from the grid's widths (by header text), from the last column to the first;
  // raises 6 for a width past 16 bits. The grid's widths from ColumnWidths, first to last.
  // Both pass errors on.
  void SaveColumnWidths();
  void UpdateColumnWidths();

  // Handlers of the child widgets.
  void cboView_Click();
  void cmdRefresh_Click(qint16 Index);
  void cmdStop_Click(qint16 Index);
  void cmdRefreshNow_Click();
  // Every 100 ms while the timer is on: the first refresh when it is pending, then "AlmIdx", when
  // it is the last column and has a width, gives that width to its neighbour and hides again. An
  // error ends the tick quietly.
  void tmrHideAlmIdx_Timer();

  // Copy and print.
  struct CopyRange {
    qint16 nFirstRow, nLastRow, nFirstCol, nLastCol;
  };
  // The copied range of the grid as it stands; raises 6 when a bound passes 16 bits.
  CopyRange CopiedRange() const;
  // sText shortened, one character at a time (the first when bRightAlign, else the last), until
  // it is narrower than nWidth twips in the printer's font; empty for a width of 0 or less.
  QString AdaptPrintWidth(const QString& sText, qint16 nWidth, bool bRightAlign) const;
  void cmdCopy_Click();
  void cmdPrint_Click();
  std::shared_ptr<platform::printer::Printer> printer_;  // the printer of the run in progress
  friend struct ::AlarmListPrintFields;  // tests set the print margins and orientation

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
  // The control's own background colour (the framework's control property behind BackColor).
  quint32 nBackColor = 0x8000000Fu;

  friend struct AlarmListInternals;  // tests reach the private procedures through it
};
