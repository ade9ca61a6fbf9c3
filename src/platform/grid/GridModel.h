// The item model between FlexGrid and its QTableView: it shows the grid's cells below fixed row
// 0 and right of fixed column 0 as items, and those two as the header texts. It answers from the
// grid's store at each request (no copies), and its counts change only when the grid tells it
// to, so while Redraw is off the view keeps a consistent picture of an unchanged model.
#pragma once

#include <QAbstractTableModel>

namespace platform {

class FlexGrid;

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridModel(const FlexGrid& grid);

  // Rows and columns of the grid above and left of the items (0 or 1 each).
  int headerRows() const { return headerRows_; }
  int headerCols() const { return headerCols_; }

  // Takes the grid's present shape, resetting the view.
  void reset();
  // A row was appended to the grid and the shape is otherwise as shown.
  void rowAppended();
  // Texts changed, the shape did not.
  void textsChanged();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const FlexGrid& grid_;
  int rows_ = 0, cols_ = 0;  // item counts shown
  int headerRows_ = 0, headerCols_ = 0;
};

}  // namespace platform
