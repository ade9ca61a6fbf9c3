// The grid control (the control names its instance grdAlarmList): rows and columns of text cells
// counted from 0, the first FixedRows rows and FixedCols columns fixed (drawn in the fixed
// colours and kept in view), a current cell with a selected rectangle, and the mouse and click
// events. Built on QTableView with a compact model (GridStore): rows are text with field offsets.
//
// Display. Fixed row 0 is the view's column header, fixed column 0 its row header (both stay in
// place while the cells scroll); further fixed rows and columns scroll with the cells but keep
// the fixed colours. The cell at fixed row 0, column 0 is the header corner and shows no text.
// In the header row the operator drags the column borders, the row labels' right border among
// them, to change widths; ColWidth reads them back, and a MouseMove of such a drag reports the
// width it leaves. Grid lines are drawn in GridColor between data cells and in GridColorFixed
// between fixed cells, whatever the style; BackColorBkg fills everything outside
// the cells, the header strips beyond the last column and below the last row label included.
//
// Units. Widths, positions and mouse coordinates are twips at the widget's logical DPI
// (framework/Twips.h); colours are OLE colours (OleColor.h).
//
// Errors (QxError):
//   7   "Out of memory": Rows x Cols would pass the cell capacity (setCellCapacity), or memory ran
//       out; the grid keeps what it held before the call.
//   380 "Invalid property value": a negative count, FixedRows above Rows, FixedCols above Cols,
//       a width below -1, a colour that is not an OLE colour.
//   381 "Subscript out of range" for TextMatrix, TextArray, ColWidth and RowIsVisible with an
//       index outside the grid; "Invalid Row value" / "Invalid Col value" for Row, RowSel,
//       TopRow / Col, ColSel, LeftCol outside 0..Rows-1 / 0..Cols-1.
// A refused call changes nothing.
//
// Events are raised synchronously inside the operator's action: MouseDown and MouseMove with
// the button mask (1 left, 2 right, 4 middle; for MouseDown the button pressed, for MouseMove the
// buttons held), the shift state (1 Shift, 2 Ctrl, 4 Alt) and the position in twips from the
// grid's top-left corner; MouseRow and MouseCol hold the cell under the pointer by then. Click
// follows a left press and release on the grid, DblClick a left double click. A left press on a
// cell makes it current (with Shift: extends the selection to it), dragging extends the
// selection; the keys move the current cell (with Shift: extend). Hidden columns (width 0) are
// passed over by the keys and never come under the mouse.
#pragma once

#include <QString>
#include <QEvent>
#include <QTableView>
#include <vector>

#include "platform/grid/GridStore.h"

namespace platform {

class GridModel;

class FlexGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr qint32 kInvalidPropertyValue = 380;
  static constexpr qint32 kSubscriptOutOfRange = 381;
  static constexpr qint64 kDefaultCellCapacity = 50'000'000;

  // Two rows and two columns, one of each fixed, all empty; Redraw on.
  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // --- Contents ---
  // Empties every cell; the counts, widths and selection stay.
  void Clear();
  // The row count. Fewer rows drop the last ones (FixedRows follows down); more add empty ones.
  // A grid emptied of its rows is scrolled back to its first row and column, so that the rows
  // it is filled with next are shown from their start.
  qint32 Rows() const { return rows_; }
  void setRows(qint32 New_Rows);
  // The column count. Fewer columns drop the last ones (FixedCols follows down).
  qint32 Cols() const { return cols_; }
  void setCols(qint32 New_Cols);
  // Fixed counts (0..Rows, 0..Cols). A current cell inside the new fixed area moves to the first
  // cell outside it where there is one.
  qint32 FixedRows() const { return fixedRows_; }
  void setFixedRows(qint32 New_FixedRows);
  qint32 FixedCols() const { return fixedCols_; }
  void setFixedCols(qint32 New_FixedCols);
  // Appends a row (or inserts it before row Index, 0..Rows) whose column i takes the i-th field
  // of Item split at each tab; fields beyond Cols are dropped, missing ones are empty.
  void AddItem(const QString& Item);
  void AddItem(const QString& Item, qint32 Index);
  // While off, the grid does not repaint; turning it on shows everything done meanwhile.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool New_Redraw);
  // A column's width in twips; 0 hides the column, -1 gives it the default width again.
  qint32 ColWidth(qint32 Index) const;
  void setColWidth(qint32 Index, qint32 New_ColWidth);
  // A cell's text by index Row x Cols + Col.
  QString TextArray(qint32 Index) const;
  // The same text without a copy, for readers of many cells; valid until the grid next changes.
  QStringView TextArrayView(qint32 Index) const;
  void setTextArray(qint32 Index, const QString& New_Text);
  QString TextMatrix(qint32 Row, qint32 Col) const;
  void setTextMatrix(qint32 Row, qint32 Col, const QString& New_Text);
  // The current cell's text (empty while the grid has no cells).
  QString Text() const;
  void setText(const QString& New_Text);

  // --- Current cell and selection ---
  // Setting Row or Col makes that the current cell and collapses the selection onto it; RowSel
  // and ColSel set the selection's opposite corner. Code never scrolls; see TopRow, LeftCol.
  qint32 Row() const { return row_; }
  void setRow(qint32 New_Row);
  qint32 Col() const { return col_; }
  void setCol(qint32 New_Col);
  qint32 RowSel() const { return rowSel_; }
  void setRowSel(qint32 New_RowSel);
  qint32 ColSel() const { return colSel_; }
  void setColSel(qint32 New_ColSel);
  // The first scrolling row and column in view. Setting scrolls as far as the grid allows
  // towards that row or column; a fixed one scrolls to the start.
  qint32 TopRow() const;
  void setTopRow(qint32 New_TopRow);
  qint32 LeftCol() const;
  void setLeftCol(qint32 New_LeftCol);
  // Whether some part of the row is in view (fixed rows always are).
  bool RowIsVisible(qint32 Index) const;
  // The cell under the pointer at the last mouse event: beyond the last row, the last one; beyond
  // the last column, the last one not hidden; -1 while the grid has no rows or columns.
  qint32 MouseRow() const { return mouseRow_; }
  qint32 MouseCol() const { return mouseCol_; }

  // --- Look ---
  QFont Font() const { return font(); }  // set with QWidget::setFont; rows follow its height
  quint32 GridColor() const { return colors_[kGrid]; }
  void setGridColor(quint32 New_Color) { setColor(kGrid, New_Color); }
  quint32 GridColorFixed() const { return colors_[kGridFixed]; }
  void setGridColorFixed(quint32 New_Color) { setColor(kGridFixed, New_Color); }
  quint32 BackColorBkg() const { return colors_[kBackBkg]; }
  void setBackColorBkg(quint32 New_Color) { setColor(kBackBkg, New_Color); }
  quint32 ForeColor() const { return colors_[kFore]; }
  void setForeColor(quint32 New_Color) { setColor(kFore, New_Color); }
  quint32 BackColor() const { return colors_[kBack]; }
  void setBackColor(quint32 New_Color) { setColor(kBack, New_Color); }
  quint32 ForeColorFixed() const { return colors_[kForeFixed]; }
  void setForeColorFixed(quint32 New_Color) { setColor(kForeFixed, New_Color); }
  quint32 BackColorFixed() const { return colors_[kBackFixed]; }
  void setBackColorFixed(quint32 New_Color) { setColor(kBackFixed, New_Color); }
  quint32 ForeColorSel() const { return colors_[kForeSel]; }
  void setForeColorSel(quint32 New_Color) { setColor(kForeSel, New_Color); }
  quint32 BackColorSel() const { return colors_[kBackSel]; }
  void setBackColorSel(quint32 New_Color) { setColor(kBackSel, New_Color); }

  // --- Layout and focus (twips, in the parent's coordinates) ---
  qint32 Left() const;
  void setLeft(qint32 twips);
  qint32 Top() const;
  void setTop(qint32 twips);
  qint32 Width() const;
  void setWidth(qint32 twips);
  qint32 Height() const;
  void setHeight(qint32 twips);
  void SetFocus() { setFocus(Qt::OtherFocusReason); }

  // --- Capacity and storage ---
  // The most cells (Rows x Cols) the grid takes; more raises error 7.
  qint64 cellCapacity() const { return cellCapacity_; }
  void setCellCapacity(qint64 cells) { cellCapacity_ = cells; }
  // Bytes that the cell texts take (GridStore::bytesUsed).
  qint64 storageBytes() const { return store_.bytesUsed(); }

 signals:
  void Click();
  void DblClick();
  void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
  void MouseMove(qint16 Button, qint16 Shift, float X, float Y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  friend class GridModel;
  enum ColorIndex { kGrid, kGridFixed, kBackBkg, kFore, kBack, kForeFixed, kBackFixed, kForeSel,
                    kBackSel, kColorCount };
  enum class Part { None, Cells, ColumnHeader, RowHeader, Corner };

  // Contents (FlexGrid.cpp)
  void checkCapacity(qint64 rows, qint64 cols) const;
  void changed(bool structure);
  void clampSelection();

  // Selection and scrolling (FlexGrid_Selection.cpp)
  void checkRow(qint32 row, const char* what) const;
  void checkCol(qint32 col, const char* what) const;
  void layOut() const;
  // Scrolled to the end, the view would end the last row and column at its edges and cut the
  // first ones in view; the grid keeps TopRow and LeftCol whole at the top and left instead.
  void alignScrolledEnds();
  bool isSelected(qint32 row, qint32 col) const;
  void moveCurrent(qint32 row, qint32 col, bool extend);

  // Look (FlexGrid_Look.cpp)
  QColor color(ColorIndex index) const;  // system colours from the application's palette
  void installCellDelegate();
  void setColor(ColorIndex index, quint32 value);
  void applyLook();
  void applyWidths();
  void applyRowHeight();
  qint32 defaultWidthTwips() const;
  void onSectionResized(int section, int oldSize, int newSize);

  // Input (FlexGrid_Input.cpp)
  void mouseEvent(QEvent::Type type, QMouseEvent* event, Part part, QPoint gridPosition);
  std::pair<qint32, qint32> cellAt(Part part, QPoint gridPosition) const;
  Part partAt(QObject* watched) const;
  // The first column from `from` on in steps of `step` (within the non-fixed columns) that is
  // not hidden; `none` when there is none. lastShownCol: the last column not hidden (any column
  // while all are).
  qint32 shownCol(qint32 from, int step, qint32 none) const;
  qint32 lastShownCol() const;
  // The row-label column's border, at a point in the grid's coordinates; and its drag, which
  // takes the mouse events of the headers and the corner while it lasts (true: consumed).
  bool onLabelBorder(QPoint at) const;
  bool dragLabelBorder(QWidget* widget, QEvent::Type type, QMouseEvent* event, QPoint at);
  void showLabelCursor(QWidget* on);

  GridStore store_;
  GridModel* model_;
  qint32 rows_ = 0, cols_ = 0;
  qint32 fixedRows_ = 0, fixedCols_ = 0;
  qint32 row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;  // current cell, opposite corner
  qint32 mouseRow_ = -1, mouseCol_ = -1;
  bool redraw_ = true;
  bool pending_ = false;               // changes made while Redraw was off
  bool applyingWidths_ = false;        // header resizes come from code, not the operator
  std::vector<qint32> widths_;         // twips per column; -1 default
  quint32 colors_[kColorCount];
  qint64 cellCapacity_ = kDefaultCellCapacity;
  Part pressedPart_ = Part::None;      // where the left button went down
  bool resizedDuringPress_ = false;    // a header border was dragged since the press
  bool headerFirst_ = false;           // a move is passed on to the header before it is reported
  bool labelDrag_ = false;             // the row-label column's border is being dragged
  int labelDragStart_ = 0;             // grid x where that drag began, pixels
  int labelDragWidth_ = 0;             // the row labels' width then, pixels
  QWidget* labelCursorOn_ = nullptr;   // the child showing the resize cursor for that border
};

}  // namespace platform
