// FlexGrid: mouse and keyboard. The cells, the two headers and the corner all report to the
// grid, in the grid's coordinates.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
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
  const bool mouseInput = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                          type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
  if (mouseInput && !headerFirst_) {
    const Part part = partAt(watched);
    if (part != Part::None) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = static_cast<QWidget*>(watched);
      const QPoint at = widget->mapTo(this, mouse->position().toPoint());
      // The label column's border is a handle in the header row, as the other columns' borders
      // are, so that a move there reports row 0 with the new width.
      const bool labelBorder =
          (part != Part::RowHeader || labelDrag_) && dragLabelBorder(widget, type, mouse, at);
      // A move that drags a column border reports the width it leaves: the header takes the move
      // first, so that a handler of MouseMove reads the new width.
      if (!labelBorder && type == QEvent::MouseMove && part == Part::ColumnHeader &&
          pressedPart_ == Part::ColumnHeader && (mouse->buttons() & Qt::LeftButton)) {
        headerFirst_ = true;
        QCoreApplication::sendEvent(watched, event);
        headerFirst_ = false;
        mouseEvent(type, mouse, part, at);
        return true;
      }
      mouseEvent(type, mouse, part, at);
      if (labelBorder) return true;  // the header does not see the drag of the label column
    }
  }
  return QTableView::eventFilter(watched, event);  // the headers still resize their sections
}

// --- Hidden columns -------------------------------------------------------------------------------
// A column of width 0 has no pixels: the keys and the mouse pass over it.

qint32 FlexGrid::shownCol(qint32 from, int step, qint32 none) const {
  for (qint32 col = from; col >= fixedCols_ && col < cols_; col += step)
    if (widths_[col] != 0) return col;
  return none;
}

qint32 FlexGrid::lastShownCol() const {
  for (qint32 col = cols_ - 1; col >= 0; --col)
    if (widths_[col] != 0) return col;
  return cols_ - 1;
}

// --- The row-label column's border ----------------------------------------------------------------
// The row labels are the view's row header, which has no handle of its own for its width: its
// right border, through the header corner and at the start of the column titles, is dragged
// here. The width goes to column 0 as the operator's widths go to the others.

bool FlexGrid::onLabelBorder(QPoint at) const {
  const QHeaderView* labels = verticalHeader();
  if (labels->isHidden()) return false;
  const int border = labels->mapTo(this, QPoint(labels->width(), 0)).x();
  const int grip = std::max(style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this), 2);
  return at.x() >= border - grip && at.x() < border + grip;
}

void FlexGrid::showLabelCursor(QWidget* on) {
  if (labelCursorOn_ && labelCursorOn_ != on) labelCursorOn_->unsetCursor();
  if (on && labelCursorOn_ != on) on->setCursor(Qt::SplitHCursor);
  labelCursorOn_ = on;
}

bool FlexGrid::dragLabelBorder(QWidget* widget, QEvent::Type type, QMouseEvent* event,
                               QPoint at) {
  switch (type) {
    case QEvent::MouseMove:
      if (labelDrag_) {
        const int width = std::max(labelDragWidth_ + at.x() - labelDragStart_, 1);
        if (width != verticalHeader()->width()) {
          verticalHeader()->setFixedWidth(width);
          updateGeometries();  // the cells, the titles and the corner follow at once
          widths_[0] = twips::fromPixelsX(this, width);
          resizedDuringPress_ = true;
        }
        return true;
      }
      if (event->buttons() != Qt::NoButton) return false;
      showLabelCursor(onLabelBorder(at) ? widget : nullptr);
      return labelCursorOn_ != nullptr;
    case QEvent::MouseButtonPress:
      if (event->button() != Qt::LeftButton || !onLabelBorder(at)) return false;
      labelDrag_ = true;
      labelDragStart_ = at.x();
      labelDragWidth_ = verticalHeader()->width();
      return true;
    case QEvent::MouseButtonRelease:
      if (!labelDrag_ || event->button() != Qt::LeftButton) return labelDrag_;
      labelDrag_ = false;
      return true;
    default:
      return labelDrag_ || onLabelBorder(at);
  }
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
    col = section >= 0 ? section + headerCols : (local.x() < 0 ? LeftCol() : lastShownCol());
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
  switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Left: col = shownCol(col - 1, -1, col); break;
    case Qt::Key_Right: col = shownCol(col + 1, +1, col); break;
    case Qt::Key_Home: if (control) row = fixedRows_; else col = shownCol(fixedCols_, +1, col); break;
    case Qt::Key_End: if (control) row = rows_ - 1; else col = shownCol(cols_ - 1, -1, col); break;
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
