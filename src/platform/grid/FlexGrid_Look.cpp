// FlexGrid: colours, font, row heights, column widths and the grid's own geometry.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/QxError.h"
#include "platform/framework/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/OleColor.h"

namespace platform {
namespace {

// Draws a cell with the colours the model gives, its grid lines and the focus frame on the
// current cell while the grid has the focus; the view's own selection and focus states are not
// used. The view draws no grid of
// its own (a style may take that colour from its own palette): each cell's last pixel column and
// row are its lines, in the colour of the fixed cells' lines where the cell is fixed.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(FlexGrid* grid, const GridModel* model)
      : QStyledItemDelegate(grid), grid_(grid), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const qint32 row = index.row() + model_->headerRows();
    const qint32 col = index.column() + model_->headerCols();
    QStyleOptionViewItem plain(option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    plain.rect.adjust(0, 0, -1, -1);
    QStyledItemDelegate::paint(painter, plain, index);
    const bool fixed = row < grid_->FixedRows() || col < grid_->FixedCols();
    const QColor line = olecolor::toColor(fixed ? grid_->GridColorFixed() : grid_->GridColor(),
                                          QApplication::palette(grid_));
    const QRect& r = option.rect;
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width() - 1, 1), line);
    if (row == grid_->Row() && col == grid_->Col() && grid_->hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(grid_);
      // Some styles draw a focus frame only after a keyboard focus change; the current cell is
      // marked however the grid got the focus, a mouse click included.
      focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
      focus.rect = plain.rect.adjusted(1, 1, -1, -1);
      grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, grid_);
    }
  }

 private:
  FlexGrid* grid_;
  const GridModel* model_;
};

QString cssColor(const QColor& color) { return color.name(QColor::HexRgb); }

}  // namespace

void FlexGrid::installCellDelegate() {
  setShowGrid(false);  // the delegate draws the lines
  setItemDelegate(new CellDelegate(this, model_));
}

QColor FlexGrid::color(ColorIndex index) const {
  return olecolor::toColor(colors_[index], QApplication::palette(this));
}

void FlexGrid::setColor(ColorIndex index, quint32 value) {
  if (!olecolor::isValid(value))
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  colors_[index] = value;
  applyLook();
}

void FlexGrid::applyLook() {
  // The area outside the cells: the viewport's base, and the headers' strips beyond their last
  // section (their own background, which the section rule covers where there are sections).
  const QString background = cssColor(color(kBackBkg));
  QPalette look = palette();
  look.setColor(QPalette::Base, color(kBackBkg));
  setPalette(look);
  const QString section =
      QStringLiteral("background-color: %1; color: %2; border: 0px; border-right: 1px solid %3;"
                     " border-bottom: 1px solid %3; padding-left: 2px; padding-right: 2px;")
          .arg(cssColor(color(kBackFixed)), cssColor(color(kForeFixed)),
               cssColor(color(kGridFixed)));
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
    header->setStyleSheet(QStringLiteral("QHeaderView { background-color: %1; border: 0px; }"
                                         " QHeaderView::section { %2 }")
                              .arg(background, section));
  if (auto* corner = findChild<QAbstractButton*>())
    corner->setStyleSheet(QStringLiteral("QTableCornerButton::section { %1 }").arg(section));
  viewport()->update();
}

void FlexGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) applyRowHeight();
}

void FlexGrid::applyRowHeight() {
  const int height = fontMetrics().height() + 4;
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height + 2);
}

// --- Widths ---------------------------------------------------------------------------------------

qint32 FlexGrid::defaultWidthTwips() const {
  return twips::fromPixelsX(this, horizontalHeader()->defaultSectionSize());
}

qint32 FlexGrid::ColWidth(qint32 Index) const {
  if (Index < 0 || Index >= cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  return widths_[Index] < 0 ? defaultWidthTwips() : widths_[Index];
}

void FlexGrid::setColWidth(qint32 Index, qint32 New_ColWidth) {
  if (Index < 0 || Index >= cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  if (New_ColWidth < -1)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  widths_[Index] = New_ColWidth;
  applyWidths();
}

// Puts the stored widths on the columns the view shows now; the header rows and columns show
// or hide with the fixed counts.
void FlexGrid::applyWidths() {
  applyingWidths_ = true;
  const int headerRows = model_->headerRows(), headerCols = model_->headerCols();
  horizontalHeader()->setVisible(headerRows > 0);
  QHeaderView* columns = horizontalHeader();
  const int shown = model_->columnCount();
  for (int section = 0; section < shown; ++section) {
    const qint32 col = section + headerCols;
    if (col >= cols_) break;
    const qint32 width = widths_[col];
    if (width == 0) {
      columns->hideSection(section);
      continue;
    }
    columns->showSection(section);
    columns->resizeSection(section, width < 0 ? columns->defaultSectionSize()
                                              : std::max(twips::toPixelsX(this, width), 1));
  }
  const bool rowHeader = headerCols > 0 && cols_ > 0 && widths_[0] != 0;
  verticalHeader()->setVisible(rowHeader);
  if (rowHeader)
    verticalHeader()->setFixedWidth(widths_[0] < 0 ? columns->defaultSectionSize()
                                                   : std::max(twips::toPixelsX(this, widths_[0]), 1));
  applyingWidths_ = false;
}

void FlexGrid::onSectionResized(int section, int, int newSize) {
  if (applyingWidths_) return;
  const qint32 col = section + model_->headerCols();
  if (col >= cols_) return;
  widths_[col] = twips::fromPixelsX(this, newSize);
  resizedDuringPress_ = true;
}

// --- Geometry --------------------------------------------------------------------------------------

qint32 FlexGrid::Left() const { return twips::fromPixelsX(this, x()); }
void FlexGrid::setLeft(qint32 twips) { move(twips::toPixelsX(this, twips), y()); }
qint32 FlexGrid::Top() const { return twips::fromPixelsY(this, y()); }
void FlexGrid::setTop(qint32 twips) { move(x(), twips::toPixelsY(this, twips)); }
qint32 FlexGrid::Width() const { return twips::fromPixelsX(this, width()); }
void FlexGrid::setWidth(qint32 twips) { resize(twips::toPixelsX(this, twips), height()); }
qint32 FlexGrid::Height() const { return twips::fromPixelsY(this, height()); }
void FlexGrid::setHeight(qint32 twips) { resize(width(), twips::toPixelsY(this, twips)); }

}  // namespace platform
