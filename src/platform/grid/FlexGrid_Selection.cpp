// FlexGrid: the current cell, the selection and scrolling.
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridModel.h"

namespace platform {

void FlexGrid::checkRow(qint32 row, const char* what) const {
  if (row < 0 || row >= rows_) raiseError(kSubscriptOutOfRange, QString::fromLatin1(what));
}

void FlexGrid::checkCol(qint32 col, const char* what) const {
  if (col < 0 || col >= cols_) raiseError(kSubscriptOutOfRange, QString::fromLatin1(what));
}

void FlexGrid::setRow(qint32 New_Row) {
  checkRow(New_Row, "Invalid Row value");
  row_ = rowSel_ = New_Row;
  colSel_ = col_;
  viewport()->update();
}

void FlexGrid::setCol(qint32 New_Col) {
  checkCol(New_Col, "Invalid Col value");
  col_ = colSel_ = New_Col;
  rowSel_ = row_;
  viewport()->update();
}

void FlexGrid::setRowSel(qint32 New_RowSel) {
  checkRow(New_RowSel, "Invalid Row value");
  rowSel_ = New_RowSel;
  viewport()->update();
}

void FlexGrid::setColSel(qint32 New_ColSel) {
  checkCol(New_ColSel, "Invalid Col value");
  colSel_ = New_ColSel;
  viewport()->update();
}

bool FlexGrid::isSelected(qint32 row, qint32 col) const {
  if (row == row_ && col == col_) return false;  // the current cell shows the focus instead
  return row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_) &&
         col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
}

void FlexGrid::moveCurrent(qint32 row, qint32 col, bool extend) {
  if (extend) {
    rowSel_ = row;
    colSel_ = col;
  } else {
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
  }
  viewport()->update();
}

// Scroll ranges and positions follow model changes only after the view's delayed layout.
void FlexGrid::layOut() const {
  auto* self = const_cast<FlexGrid*>(this);
  self->executeDelayedItemsLayout();
  self->updateGeometries();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  alignScrolledEnds();
}

void FlexGrid::updateGeometries() {
  QTableView::updateGeometries();
  alignScrolledEnds();
}

void FlexGrid::alignScrolledEnds() {
  bool moved = false;
  for (auto [header, bar] : {std::pair{horizontalHeader(), horizontalScrollBar()},
                             std::pair{verticalHeader(), verticalScrollBar()}}) {
    if (bar->maximum() <= 0 || bar->value() != bar->maximum()) continue;
    const int offset = header->offset();
    header->setOffsetToSectionPosition(bar->value());  // counts the sections not hidden
    moved = moved || header->offset() != offset;
  }
  if (moved) viewport()->update();
}

qint32 FlexGrid::TopRow() const {
  layOut();
  const int row = rowAt(0);
  return row < 0 ? fixedRows_ : row + model_->headerRows();
}

void FlexGrid::setTopRow(qint32 New_TopRow) {
  checkRow(New_TopRow, "Invalid Row value");
  layOut();
  verticalScrollBar()->setValue(std::max(New_TopRow - model_->headerRows(), 0));
}

qint32 FlexGrid::LeftCol() const {
  layOut();
  const int col = columnAt(0);
  return col < 0 ? fixedCols_ : col + model_->headerCols();
}

void FlexGrid::setLeftCol(qint32 New_LeftCol) {
  checkCol(New_LeftCol, "Invalid Col value");
  layOut();
  // Scrolling by item counts the columns in view only: hidden ones do not take a step.
  const int section = std::max(New_LeftCol - model_->headerCols(), 0);
  int steps = 0;
  for (int i = 0; i < section && i < model_->columnCount(); ++i)
    if (!horizontalHeader()->isSectionHidden(i)) ++steps;
  horizontalScrollBar()->setValue(steps);
}

bool FlexGrid::RowIsVisible(qint32 Index) const {
  checkRow(Index, "Subscript out of range");
  layOut();
  if (Index < model_->headerRows()) return true;
  const int section = Index - model_->headerRows();
  if (section >= model_->rowCount()) return false;  // not shown yet (Redraw off)
  const int top = rowViewportPosition(section);
  return top + rowHeight(section) > 0 && top < viewport()->height();
}

}  // namespace platform
