// FlexGrid: construction, counts and cell texts.
#include "platform/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <new>

#include "platform/QxError.h"
#include "platform/grid/GridModel.h"

namespace platform {
namespace {
// Runs a change of the store and turns a memory failure into the grid's error 7.
template <class Change>
void storing(Change&& change) {
  try {
    change();
  } catch (const std::bad_alloc&) {
    raiseError(ErrorNumber::OutOfMemory);
  }
}
}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(*this)) {
  model_->setParent(this);
  colors_[kGrid] = 0x00C0C0C0u;
  colors_[kGridFixed] = 0x00000000u;
  colors_[kBackBkg] = 0x8000000Cu;    // application workspace
  colors_[kFore] = 0x80000008u;       // window text
  colors_[kBack] = 0x80000005u;       // window
  colors_[kForeFixed] = 0x80000012u;  // button text
  colors_[kBackFixed] = 0x8000000Fu;  // button face
  colors_[kForeSel] = 0x8000000Eu;    // highlighted text
  colors_[kBackSel] = 0x8000000Du;    // highlight

  setModel(model_);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setFocusPolicy(Qt::StrongFocus);

  QHeaderView* columns = horizontalHeader();
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setStretchLastSection(false);
  columns->setMinimumSectionSize(1);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(columns, &QHeaderView::sectionResized, this, &FlexGrid::onSectionResized);
  QHeaderView* rows = verticalHeader();
  rows->setSectionsClickable(false);
  rows->setHighlightSections(false);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(1);
  rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // Mouse events of the headers and the corner are the grid's too.
  viewport()->setMouseTracking(true);
  for (QHeaderView* header : {columns, rows}) {
    header->viewport()->setMouseTracking(true);
    header->viewport()->installEventFilter(this);
  }
  if (auto* corner = findChild<QAbstractButton*>()) {
    corner->setMouseTracking(true);  // the cursor over the row labels' border
    corner->installEventFilter(this);
  }

  installCellDelegate();
  rows_ = cols_ = 2;
  fixedRows_ = fixedCols_ = 1;
  row_ = col_ = rowSel_ = colSel_ = 1;
  store_.setRowCount(rows_);
  widths_.assign(cols_, -1);
  applyLook();
  applyRowHeight();
  model_->reset();
  applyWidths();
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::checkCapacity(qint64 rows, qint64 cols) const {
  if (rows * cols > cellCapacity_) raiseError(ErrorNumber::OutOfMemory);
}

// The view follows at once while Redraw is on; otherwise when it is turned on.
void FlexGrid::changed(bool structure) {
  if (!redraw_) {
    pending_ = true;
    return;
  }
  if (structure) {
    model_->reset();
    applyWidths();
  } else {
    model_->textsChanged();
  }
  viewport()->update();
}

void FlexGrid::clampSelection() {
  const qint32 lastRow = std::max(rows_ - 1, 0), lastCol = std::max(cols_ - 1, 0);
  row_ = std::clamp(row_, 0, lastRow);
  rowSel_ = std::clamp(rowSel_, 0, lastRow);
  col_ = std::clamp(col_, 0, lastCol);
  colSel_ = std::clamp(colSel_, 0, lastCol);
}

// --- Counts --------------------------------------------------------------------------------------

void FlexGrid::Clear() {
  storing([&] {
    GridStore empty;
    empty.setRowCount(rows_);  // allocated first: a failure leaves the texts as they were
    store_.swap(empty);
  });
  changed(false);
}

void FlexGrid::setRows(qint32 New_Rows) {
  if (New_Rows < 0) raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  checkCapacity(New_Rows, cols_);
  storing([&] { store_.setRowCount(New_Rows); });
  rows_ = New_Rows;
  fixedRows_ = std::min(fixedRows_, rows_);
  clampSelection();
  if (rows_ == 0) {
    // With Redraw off the view still holds the old rows; its scroll bars keep only what the
    // next reset of the model clamps, which would open a new fill where the old one was left.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
  }
  changed(true);
}

void FlexGrid::setCols(qint32 New_Cols) {
  if (New_Cols < 0) raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  checkCapacity(rows_, New_Cols);
  storing([&] { widths_.resize(New_Cols, -1); });
  if (New_Cols < cols_) store_.limitFields(New_Cols);
  cols_ = New_Cols;
  fixedCols_ = std::min(fixedCols_, cols_);
  clampSelection();
  changed(true);
}

void FlexGrid::setFixedRows(qint32 New_FixedRows) {
  if (New_FixedRows < 0 || New_FixedRows > rows_)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  fixedRows_ = New_FixedRows;
  if (fixedRows_ < rows_) {
    row_ = std::max(row_, fixedRows_);
    rowSel_ = std::max(rowSel_, fixedRows_);
  }
  changed(true);
}

void FlexGrid::setFixedCols(qint32 New_FixedCols) {
  if (New_FixedCols < 0 || New_FixedCols > cols_)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  fixedCols_ = New_FixedCols;
  if (fixedCols_ < cols_) {
    col_ = std::max(col_, fixedCols_);
    colSel_ = std::max(colSel_, fixedCols_);
  }
  changed(true);
}

void FlexGrid::AddItem(const QString& Item) { AddItem(Item, rows_); }

void FlexGrid::AddItem(const QString& Item, qint32 Index) {
  if (Index < 0 || Index > rows_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  checkCapacity(static_cast<qint64>(rows_) + 1, cols_);
  storing([&] { store_.insertRow(Index, Item, cols_); });
  ++rows_;
  // Appending below rows that the view already shows needs no reset.
  const bool appendsShown = redraw_ && !pending_ && Index == rows_ - 1 &&
                            model_->headerRows() == std::min(fixedRows_, 1) &&
                            model_->headerCols() == std::min(fixedCols_, 1) &&
                            model_->rowCount() + model_->headerRows() == rows_ - 1 &&
                            Index >= model_->headerRows();
  if (appendsShown) {
    model_->rowAppended();
    viewport()->update();
  } else {
    changed(true);
  }
}

void FlexGrid::setRedraw(bool New_Redraw) {
  redraw_ = New_Redraw;
  if (!New_Redraw) {
    setUpdatesEnabled(false);
    return;
  }
  if (pending_) {
    pending_ = false;
    model_->reset();
    applyWidths();
  }
  setUpdatesEnabled(true);
  viewport()->update();
}

// --- Texts ---------------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(qint32 Row, qint32 Col) const {
  if (Row < 0 || Row >= rows_ || Col < 0 || Col >= cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  return store_.cell(Row, Col).toString();
}

void FlexGrid::setTextMatrix(qint32 Row, qint32 Col, const QString& New_Text) {
  if (Row < 0 || Row >= rows_ || Col < 0 || Col >= cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  storing([&] { store_.setCell(Row, Col, New_Text); });
  changed(false);
}

QString FlexGrid::TextArray(qint32 Index) const {
  if (Index < 0 || cols_ == 0 || static_cast<qint64>(Index) >= static_cast<qint64>(rows_) * cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  return TextMatrix(Index / cols_, Index % cols_);
}

QStringView FlexGrid::TextArrayView(qint32 Index) const {
  if (Index < 0 || cols_ == 0 || static_cast<qint64>(Index) >= static_cast<qint64>(rows_) * cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  return store_.cell(Index / cols_, Index % cols_);
}

void FlexGrid::setTextArray(qint32 Index, const QString& New_Text) {
  if (Index < 0 || cols_ == 0 || static_cast<qint64>(Index) >= static_cast<qint64>(rows_) * cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  setTextMatrix(Index / cols_, Index % cols_, New_Text);
}

QString FlexGrid::Text() const {
  if (row_ >= rows_ || col_ >= cols_) return QString();
  return store_.cell(row_, col_).toString();
}

void FlexGrid::setText(const QString& New_Text) {
  if (row_ >= rows_ || col_ >= cols_)
    raiseError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
  setTextMatrix(row_, col_, New_Text);
}

}  // namespace platform
