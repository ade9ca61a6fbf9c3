// The grid's look on the screen: the line colours between data cells and between fixed cells and
// the colour of the area outside the cells, read from the pixels of a grabbed image under the
// styles a desktop may give the application.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/grid/FlexGrid.h"

using platform::FlexGrid;

namespace {

constexpr quint32 kRed = 0x000000FFu;    // OLE colours: 0x00BBGGRR
constexpr quint32 kGreen = 0x0000FF00u;
constexpr quint32 kBlue = 0x00FF0000u;

using testing_support::StyleScope;

// A shown grid of 3 x 4 cells with a header row and a label column, smaller than its window so
// that area outside the cells shows right of and below them.
class FlexGridLook : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QStyleFactory::keys().contains(GetParam(), Qt::CaseInsensitive));
    grid_.resize(420, 260);
    grid_.setRows(4);
    grid_.setCols(4);
    for (qint32 row = 0; row < 4; ++row)
      for (qint32 col = 0; col < 4; ++col)
        grid_.setTextMatrix(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
    for (qint32 col = 0; col < 4; ++col) grid_.setColWidth(col, 900);
    grid_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  }

  // The grid as it is on the screen now.
  QImage grab() {
    QApplication::processEvents();
    return grid_.grab().toImage();
  }
  // The colour of the image at a point of one of the grid's child widgets.
  static QColor at(const QImage& image, const QWidget* child, const FlexGrid& grid, QPoint point) {
    return image.pixelColor(child->mapTo(&grid, point));
  }

  StyleScope style_{QString::fromLatin1(GetParam())};
  FlexGrid grid_;
};

TEST_P(FlexGridLook, LinesTakeTheGridColours) {
  grid_.setGridColor(kRed);
  grid_.setGridColorFixed(kBlue);
  const QImage image = grab();
  QWidget* cells = grid_.viewport();
  QHeaderView* header = grid_.horizontalHeader();
  QHeaderView* labels = grid_.verticalHeader();
  const QColor red(255, 0, 0), blue(0, 0, 255);

  // Between data cells: the last pixel column of a cell and the last pixel row.
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(testing::Message() << "data cell " << row << ", " << col);
      const int right = grid_.columnViewportPosition(col) + grid_.columnWidth(col) - 1;
      const int bottom = grid_.rowViewportPosition(row) + grid_.rowHeight(row) - 1;
      const int middleX = grid_.columnViewportPosition(col) + grid_.columnWidth(col) / 2;
      const int middleY = grid_.rowViewportPosition(row) + grid_.rowHeight(row) / 2;
      EXPECT_EQ(at(image, cells, grid_, QPoint(right, middleY)), red);
      EXPECT_EQ(at(image, cells, grid_, QPoint(middleX, bottom)), red);
    }
  }
  // Between fixed cells: the column titles and the row labels.
  for (int section = 0; section < 2; ++section) {
    SCOPED_TRACE(testing::Message() << "fixed section " << section);
    const int right = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
    EXPECT_EQ(at(image, header->viewport(), grid_, QPoint(right, header->height() / 2)), blue);
    const int bottom = labels->sectionViewportPosition(section) + labels->sectionSize(section) - 1;
    EXPECT_EQ(at(image, labels->viewport(), grid_, QPoint(labels->width() / 2, bottom)), blue);
  }

  // A further fixed column scrolls with the cells but keeps the lines of the fixed cells.
  grid_.setFixedCols(2);
  const QImage fixedImage = grab();
  const int right = grid_.columnViewportPosition(0) + grid_.columnWidth(0) - 1;
  const int middleY = grid_.rowViewportPosition(1) + grid_.rowHeight(1) / 2;
  EXPECT_EQ(at(fixedImage, cells, grid_, QPoint(right, middleY)), blue);
  const int dataRight = grid_.columnViewportPosition(1) + grid_.columnWidth(1) - 1;
  EXPECT_EQ(at(fixedImage, cells, grid_, QPoint(dataRight, middleY)), red);
}

TEST_P(FlexGridLook, TheAreaOutsideTheCellsTakesBackColorBkg) {
  grid_.setBackColorBkg(kGreen);
  const QImage image = grab();
  const QColor green(0, 255, 0);
  QHeaderView* header = grid_.horizontalHeader();
  QHeaderView* labels = grid_.verticalHeader();
  const int cellsRight = grid_.columnViewportPosition(2) + grid_.columnWidth(2);
  const int cellsBottom = grid_.rowViewportPosition(2) + grid_.rowHeight(2);
  ASSERT_LT(cellsRight + 10, grid_.viewport()->width());
  ASSERT_LT(cellsBottom + 10, grid_.viewport()->height());
  struct Spot {
    const char* name;
    const QWidget* widget;
    QPoint point;
  };
  const Spot spots[] = {
      {"header strip right of the last column", header->viewport(),
       QPoint(cellsRight + 10, header->height() / 2)},
      {"header strip at the window's right edge", header->viewport(),
       QPoint(header->viewport()->width() - 2, 2)},
      {"strip below the row labels", labels->viewport(), QPoint(labels->width() / 2, cellsBottom + 10)},
      {"strip below the row labels at the bottom", labels->viewport(),
       QPoint(1, labels->viewport()->height() - 2)},
      {"right of the cells", grid_.viewport(), QPoint(cellsRight + 10, cellsBottom / 2)},
      {"below the cells", grid_.viewport(), QPoint(cellsRight / 2, cellsBottom + 10)},
      {"below and right", grid_.viewport(), QPoint(cellsRight + 10, cellsBottom + 10)},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.name);
    EXPECT_EQ(at(image, spot.widget, grid_, spot.point), green);
  }
  // The cells keep their own colours.
  const QPoint inCell(grid_.columnViewportPosition(1) + 3, grid_.rowViewportPosition(1) + 3);
  EXPECT_EQ(at(image, grid_.viewport(), grid_, inCell),
            QApplication::palette(&grid_).color(QPalette::Base));
}

INSTANTIATE_TEST_SUITE_P(Styles, FlexGridLook, ::testing::Values("Fusion", "Windows"));

}  // namespace
