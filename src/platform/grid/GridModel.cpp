#include "platform/grid/GridModel.h"

#include <algorithm>

#include "platform/grid/FlexGrid.h"

namespace platform {

GridModel::GridModel(const FlexGrid& grid) : QAbstractTableModel(nullptr), grid_(grid) {}

void GridModel::reset() {
  beginResetModel();
  headerRows_ = std::min(grid_.fixedRows_, 1);
  headerCols_ = std::min(grid_.fixedCols_, 1);
  rows_ = grid_.rows_ - headerRows_;
  cols_ = grid_.cols_ - headerCols_;
  endResetModel();
}

void GridModel::rowAppended() {
  beginInsertRows(QModelIndex(), rows_, rows_);
  ++rows_;
  endInsertRows();
}

void GridModel::textsChanged() {
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
  if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  const qint32 row = index.row() + headerRows_;
  const qint32 col = index.column() + headerCols_;
  if (row >= grid_.rows_ || col >= grid_.cols_) return QVariant();
  const bool fixed = row < grid_.fixedRows_ || col < grid_.fixedCols_;
  const bool selected = !fixed && grid_.isSelected(row, col);
  switch (role) {
    case Qt::DisplayRole:
      return grid_.store_.cell(row, col).toString();
    case Qt::BackgroundRole:
      return grid_.color(fixed ? FlexGrid::kBackFixed
                             : selected ? FlexGrid::kBackSel
                                        : FlexGrid::kBack);
    case Qt::ForegroundRole:
      return grid_.color(fixed ? FlexGrid::kForeFixed
                             : selected ? FlexGrid::kForeSel
                                        : FlexGrid::kFore);
    default:
      return QVariant();
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  const qint32 row = orientation == Qt::Horizontal ? 0 : section + headerRows_;
  const qint32 col = orientation == Qt::Horizontal ? section + headerCols_ : 0;
  if (row >= grid_.rows_ || col >= grid_.cols_) return QVariant();
  return grid_.store_.cell(row, col).toString();
}

}  // namespace platform
