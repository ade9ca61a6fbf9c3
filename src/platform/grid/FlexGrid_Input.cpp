// FlexGrid: mouse and keyboard. The cells, the two headers and the corner all report to the
// grid, in the grid's coordinates.
#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/framework/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/stdcontrols/KeyCodes.h"

namespace platform {

FlexGrid::Part FlexGrid::partAt(QObject* watched) const {
  if (watched == horizontalHeader()->viewport()) return Part::ColumnHeader;
  if (watched == verticalHeader()->viewport()) return Part::RowHeader;
  if (watched == findChild<QAbstractButton*>()) return Part::Corner;
  return Part::None;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
      type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
    const Part part = partAt(watched);
    if (part != Part::None) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
      mouseEvent(type, mouse, part, at);
    }
  }
  return QTableView::eventFilter(watched, event);  // the headers still resize their sections
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  mouseEvent(event->type(), event, Part::Cells, viewport()->mapTo(this, event->position().toPoint()));
}
void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  mouseEvent(event->type(), event, Part::Cells, viewport()->mapTo(this, event->position().toPoint()));
}
void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  mouseEvent(event->type(), event, Part::Cells, viewport()->mapTo(this, event->position().toPoint()));
}
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  mouseEvent(event->type(), event, Part::Cells, viewport()->mapTo(this, event->position().toPoint()));
}

// The cell under a point of the grid, kept inside the grid: beyond the last row or column the
// last one, above or left of the cells the first one in view.
std::pair<qint32, qint32> FlexGrid::cellAt(Part part, QPoint at) const {
  const int headerRows = model_->headerRows(), headerCols = model_->headerCols();
  qint32 row = 0, col = 0;
  if (part == Part::Cells || part == Part::RowHeader) {
    const QPoint local = viewport()->mapFrom(this, at);
    const int section = rowAt(local.y());
    row = section >= 0 ? section + headerRows : (local.y() < 0 ? TopRow() : rows_ - 1);
  }
  if (part == Part::Cells || part == Part::ColumnHeader) {
    const QPoint local = viewport()->mapFrom(this, at);
    const int section = columnAt(local.x());
    col = section >= 0 ? section + headerCols : (local.x() < 0 ? LeftCol() : cols_ - 1);
  }
  return {rows_ == 0 ? -1 : std::clamp(row, 0, rows_ - 1),
          cols_ == 0 ? -1 : std::clamp(col, 0, cols_ - 1)};
}

void FlexGrid::mouseEvent(QEvent::Type type, QMouseEvent* event, Part part, QPoint at) {
  const auto [row, col] = cellAt(part, at);
  mouseRow_ = row;
  mouseCol_ = col;
  const qint16 shift = keys::vbShiftState(event->modifiers());
  const float x = static_cast<float>(twips::fromPixelsXExact(this, at.x()));
  const float y = static_cast<float>(twips::fromPixelsYExact(this, at.y()));
  const bool left = event->button() == Qt::LeftButton;
  switch (type) {
    case QEvent::MouseButtonPress:
      if (left) {
        pressedPart_ = part;
        resizedDuringPress_ = false;
        if (part == Part::Cells && row >= 0 && col >= 0)
          moveCurrent(row, col, (shift & keys::kShiftMask) != 0);
      }
      emit MouseDown(keys::vbButtonMask(event->button()), shift, x, y);
      break;
    case QEvent::MouseMove:
      if ((event->buttons() & Qt::LeftButton) && pressedPart_ == Part::Cells &&
          part == Part::Cells && row >= 0 && col >= 0)
        moveCurrent(row, col, true);
      emit MouseMove(keys::vbButtonMask(event->buttons()), shift, x, y);
      break;
    case QEvent::MouseButtonRelease:
      if (left) {
        const bool click = pressedPart_ != Part::None && !resizedDuringPress_;
        pressedPart_ = Part::None;
        if (click) emit Click();
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (left) {
        pressedPart_ = Part::None;  // the release that ends a double click is no click
        emit DblClick();
      }
      break;
    default:
      break;
  }
  event->accept();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  qint32 row = extend ? rowSel_ : row_, col = extend ? colSel_ : col_;
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
  auto shownCol = [this](qint32 c, int step) {
    while (c + step >= fixedCols_ && c + step < cols_) {
      c += step;
      if (widths_[c] != 0) break;
    }
    return c;
  };
  switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Left: col = shownCol(col, -1); break;
    case Qt::Key_Right: col = shownCol(col, +1); break;
    case Qt::Key_Home: if (control) row = fixedRows_; else col = fixedCols_; break;
    case Qt::Key_End: if (control) row = rows_ - 1; else col = cols_ - 1; break;
    default:
      QWidget::keyPressEvent(event);  // other keys go on to the grid's parent
      return;
  }
  event->accept();
  if (rows_ <= fixedRows_ || cols_ <= fixedCols_) return;
  row = std::clamp(row, fixedRows_, rows_ - 1);
  col = std::clamp(col, fixedCols_, cols_ - 1);
  moveCurrent(row, col, extend);
  const int headerRows = model_->headerRows(), headerCols = model_->headerCols();
  if (row >= headerRows && col >= headerCols)
    scrollTo(model_->index(row - headerRows, col - headerCols));
}

}  // namespace platform
