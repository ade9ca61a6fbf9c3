// The grid: the fill as the control does it, tab splitting, cell addressing, widths in twips,
// selection, scrolling, mouse events under real mouse input, capacity and range errors, colours.
#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "common/TestSupport.h"

#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

using platform::FlexGrid;

namespace {

using testing_support::errorOf;

class FlexGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.resize(400, 300);
    grid_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  }

  // Fills the grid as a refresh does: header line, data lines, one empty row.
  void fill(qint32 dataRows, qint32 cols) {
    grid_.setRedraw(false);
    grid_.Clear();
    grid_.setRows(0);
    grid_.setCols(2);
    grid_.setFixedCols(0);
    grid_.setCols(cols);
    QStringList header{""};
    for (int c = 1; c < cols; ++c) header << QStringLiteral("Col%1").arg(c);
    grid_.AddItem(header.join('\t'));
    for (int r = 1; r <= dataRows; ++r) {
      QStringList line{QString::number(r)};
      for (int c = 1; c < cols; ++c) line << QStringLiteral("r%1c%2").arg(r).arg(c);
      grid_.AddItem(line.join('\t'));
    }
    grid_.AddItem("");
    grid_.setFixedRows(1);
    grid_.setFixedCols(1);
    grid_.setRedraw(true);
  }

  // The centre of a cell in the viewport's coordinates.
  QPoint cellCentre(qint32 row, qint32 col) {
    return grid_.visualRect(grid_.model()->index(row - 1, col - 1)).center();
  }

  FlexGrid grid_;
};

TEST_F(FlexGridTest, StartsWithTwoByTwoOneFixed) {
  EXPECT_EQ(grid_.Rows(), 2);
  EXPECT_EQ(grid_.Cols(), 2);
  EXPECT_EQ(grid_.FixedRows(), 1);
  EXPECT_EQ(grid_.FixedCols(), 1);
  EXPECT_TRUE(grid_.Redraw());
}

TEST_F(FlexGridTest, FillReadsBackAsTheControlRelies) {
  grid_.setRedraw(false);
  grid_.Clear();
  grid_.setRows(0);
  grid_.setCols(2);
  grid_.setFixedCols(0);
  EXPECT_EQ(grid_.Rows(), 0);  // empty and unfixed
  EXPECT_EQ(grid_.Cols(), 2);
  EXPECT_EQ(grid_.FixedRows(), 0);
  EXPECT_EQ(grid_.FixedCols(), 0);
  fill(3, 4);
  EXPECT_EQ(grid_.Rows(), 5);  // header, 3 lines, the empty row
  EXPECT_EQ(grid_.Cols(), 4);
  EXPECT_EQ(grid_.TextMatrix(0, 1), "Col1");
  EXPECT_EQ(grid_.TextMatrix(2, 0), "2");
  EXPECT_EQ(grid_.TextMatrix(3, 3), "r3c3");
  EXPECT_EQ(grid_.TextMatrix(4, 1), "");
  for (qint32 row = 0; row < grid_.Rows(); ++row)
    for (qint32 col = 0; col < grid_.Cols(); ++col)
      ASSERT_EQ(grid_.TextArray(row * grid_.Cols() + col), grid_.TextMatrix(row, col));
  // The view shows the header line as column titles and the first fields as row labels.
  EXPECT_EQ(grid_.model()->headerData(0, Qt::Horizontal).toString(), "Col1");
  EXPECT_EQ(grid_.model()->headerData(1, Qt::Vertical).toString(), "2");
  EXPECT_EQ(grid_.model()->index(0, 0).data().toString(), "r1c1");
}

TEST_F(FlexGridTest, AddItemSplitsAtTabs) {
  struct Case {
    const char* name;
    QString line;
    QStringList cells;  // the three cells of the row
  };
  const Case cases[] = {
      {"three fields", "a\tb\tc", {"a", "b", "c"}},
      {"fewer fields", "a", {"a", "", ""}},
      {"more fields than columns", "a\tb\tc\td", {"a", "b", "c"}},
      {"empty fields", "\t\tc", {"", "", "c"}},
      {"trailing tab", "a\t", {"a", "", ""}},
      {"empty line", "", {"", "", ""}},
      {"other characters stay", "x y\r\n\tü", {"x y\r\n", "ü", ""}},
  };
  grid_.setRows(0);
  grid_.setCols(3);
  for (const Case& test : cases) grid_.AddItem(test.line);
  for (qint32 row = 0; row < grid_.Rows(); ++row) {
    SCOPED_TRACE(cases[row].name);
    for (qint32 col = 0; col < 3; ++col) EXPECT_EQ(grid_.TextMatrix(row, col), cases[row].cells[col]);
  }
  grid_.AddItem("first\tinserted", 0);
  EXPECT_EQ(grid_.TextMatrix(0, 1), "inserted");
  EXPECT_EQ(grid_.TextMatrix(1, 0), "a");
}

TEST_F(FlexGridTest, CountsCellsAndClear) {
  fill(3, 4);
  grid_.setTextMatrix(1, 1, "new\ttext");
  EXPECT_EQ(grid_.TextMatrix(1, 1), "new\ttext");
  EXPECT_EQ(grid_.TextMatrix(1, 2), "r1c2");
  grid_.setRow(2);
  grid_.setCol(3);
  EXPECT_EQ(grid_.Text(), "r2c3");
  grid_.setCols(2);  // dropped fields do not come back
  grid_.setCols(4);
  EXPECT_EQ(grid_.TextMatrix(2, 1), "r2c1");
  EXPECT_EQ(grid_.TextMatrix(2, 3), "");
  grid_.setRows(7);
  EXPECT_EQ(grid_.TextMatrix(6, 1), "");
  grid_.Clear();
  EXPECT_EQ(grid_.Rows(), 7);
  EXPECT_EQ(grid_.Cols(), 4);
  EXPECT_EQ(grid_.TextMatrix(0, 1), "");
}

TEST_F(FlexGridTest, RedrawOffHoldsTheViewBack) {
  fill(3, 4);
  const int shown = grid_.model()->rowCount();
  grid_.setRedraw(false);
  EXPECT_FALSE(grid_.updatesEnabled());
  grid_.AddItem("9\ta\tb\tc");
  grid_.AddItem("10\ta\tb\tc");
  EXPECT_EQ(grid_.model()->rowCount(), shown);
  grid_.setRedraw(true);
  EXPECT_TRUE(grid_.updatesEnabled());
  EXPECT_EQ(grid_.model()->rowCount(), shown + 2);
  grid_.AddItem("11\ta\tb\tc");  // with Redraw on the view follows at once
  EXPECT_EQ(grid_.model()->rowCount(), shown + 3);
}

TEST_F(FlexGridTest, WidthsInTwipsAndZeroHides) {
  fill(3, 4);
  const int dpi = grid_.logicalDpiX();
  grid_.setColWidth(1, 1500);
  grid_.setColWidth(2, 0);
  grid_.setColWidth(3, 2880);
  EXPECT_EQ(grid_.ColWidth(1), 1500);
  EXPECT_EQ(grid_.ColWidth(2), 0);
  EXPECT_EQ(grid_.horizontalHeader()->sectionSize(0), qRound(1500.0 * dpi / 1440));
  EXPECT_TRUE(grid_.isColumnHidden(1));
  EXPECT_EQ(grid_.horizontalHeader()->sectionSize(2), 2 * dpi);
  grid_.setColWidth(2, -1);  // the default again
  EXPECT_FALSE(grid_.isColumnHidden(1));
  EXPECT_GT(grid_.ColWidth(2), 0);
  grid_.setColWidth(0, 720);  // the row-label column
  EXPECT_EQ(grid_.verticalHeader()->width(), dpi / 2);
  grid_.setColWidth(0, 0);
  EXPECT_TRUE(grid_.verticalHeader()->isHidden());
  // Widths set while Redraw is off are there when it comes on.
  fill(2, 4);
  grid_.setRedraw(false);
  grid_.setColWidth(3, 0);
  grid_.setRedraw(true);
  EXPECT_TRUE(grid_.isColumnHidden(2));
}

TEST_F(FlexGridTest, OperatorDragsAColumnBorder) {
  fill(3, 4);
  grid_.setColWidth(1, 1500);
  QHeaderView* header = grid_.horizontalHeader();
  const int border = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
  const int y = header->height() / 2;
  QWidget* target = header->viewport();
  QTest::mouseMove(target, QPoint(border, y));
  QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
  QTest::mouseMove(target, QPoint(border + 30, y));
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(border + 30, y));
  EXPECT_EQ(grid_.ColWidth(1), 1500 + qRound(30 * 1440.0 / grid_.logicalDpiX()));
}

TEST_F(FlexGridTest, OperatorDragsTheRowLabelBorder) {
  fill(3, 4);
  grid_.setColWidth(0, 900);
  QHeaderView* labels = grid_.verticalHeader();
  const int labelWidth = labels->width();
  int clicks = 0;
  QObject::connect(&grid_, &FlexGrid::Click, [&] { ++clicks; });
  // Where the border is a handle: at the start of the column titles and through the header corner.
  struct Case {
    const char* name;
    QWidget* target;
    std::function<QPoint()> border;  // in the target's coordinates, where the border is now
    int dx;
  };
  QWidget* corner = grid_.findChild<QAbstractButton*>();
  ASSERT_NE(corner, nullptr);
  const QList<Case> cases = {
      {"at the start of the titles, wider", grid_.horizontalHeader()->viewport(),
       [&] { return QPoint(0, grid_.horizontalHeader()->height() / 2); }, 30},
      {"through the header corner, narrower", corner,
       [&] { return QPoint(corner->width() - 1, corner->height() / 2); }, -20},
  };
  qint32 expected = 900;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const int before = labels->width();
    const QPoint border = test.border();
    QTest::mouseMove(test.target, border);
    EXPECT_EQ(test.target->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(test.target, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(test.target, border + QPoint(test.dx, 0));
    QTest::mouseRelease(test.target, Qt::LeftButton, Qt::NoModifier, border + QPoint(test.dx, 0));
    expected += qRound(test.dx * 1440.0 / grid_.logicalDpiX());
    EXPECT_EQ(labels->width(), before + test.dx);
    EXPECT_EQ(grid_.ColWidth(0), expected);
    EXPECT_EQ(clicks, 0);  // a drag is no click
    // The titles start where the labels end.
    EXPECT_EQ(grid_.horizontalHeader()->x(), labels->x() + labels->width());
  }
  // Along the labels, below the header row, and away from the border, the labels are no handle
  // and the width stays.
  for (const QPoint inside : {QPoint(5, labels->sectionViewportPosition(1) + 3),
                              QPoint(labels->viewport()->width() - 1,
                                     labels->sectionViewportPosition(1) + 3)}) {
    SCOPED_TRACE(testing::Message() << "at " << inside.x());
    QTest::mouseMove(labels->viewport(), inside);
    EXPECT_NE(labels->viewport()->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(labels->viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(labels->viewport(), inside + QPoint(20, 0));
    QTest::mouseRelease(labels->viewport(), Qt::LeftButton, Qt::NoModifier, inside + QPoint(20, 0));
    EXPECT_EQ(grid_.ColWidth(0), expected);
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(labels->width(), labelWidth);
}

TEST_F(FlexGridTest, SettingRowOrColCollapsesTheSelection) {
  fill(10, 6);
  grid_.setCol(2);
  grid_.setRow(3);
  grid_.setColSel(5);
  grid_.setRowSel(8);  // the order Back uses restores the rectangle
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.Col(), 2);
  EXPECT_EQ(grid_.RowSel(), 8);
  EXPECT_EQ(grid_.ColSel(), 5);
  grid_.setRow(4);
  EXPECT_EQ(grid_.RowSel(), 4);
  EXPECT_EQ(grid_.ColSel(), 2);
  grid_.setColSel(4);
  grid_.setRowSel(6);
  grid_.setCol(1);
  EXPECT_EQ(grid_.ColSel(), 1);
  EXPECT_EQ(grid_.RowSel(), 4);
  // Selected cells take the selection colours, the current cell and the others do not.
  grid_.setColSel(3);
  grid_.setRowSel(5);
  const QColor selected = grid_.model()->index(4, 2).data(Qt::BackgroundRole).value<QColor>();
  const QColor current = grid_.model()->index(3, 0).data(Qt::BackgroundRole).value<QColor>();
  const QColor outside = grid_.model()->index(8, 4).data(Qt::BackgroundRole).value<QColor>();
  EXPECT_EQ(selected, QApplication::palette(&grid_).color(QPalette::Highlight));
  EXPECT_EQ(current, QApplication::palette(&grid_).color(QPalette::Base));
  EXPECT_EQ(outside, current);
}

TEST_F(FlexGridTest, TopRowLeftColAndRowIsVisible) {
  fill(100, 20);
  EXPECT_EQ(grid_.TopRow(), 1);
  EXPECT_EQ(grid_.LeftCol(), 1);
  EXPECT_TRUE(grid_.RowIsVisible(0));
  EXPECT_TRUE(grid_.RowIsVisible(1));
  EXPECT_FALSE(grid_.RowIsVisible(90));
  grid_.setTopRow(50);
  EXPECT_EQ(grid_.TopRow(), 50);
  EXPECT_TRUE(grid_.RowIsVisible(50));
  EXPECT_FALSE(grid_.RowIsVisible(49));
  EXPECT_TRUE(grid_.RowIsVisible(0));  // the fixed row stays in view
  grid_.setTopRow(0);                  // a fixed row: back to the start
  EXPECT_EQ(grid_.TopRow(), 1);
  grid_.setColWidth(3, 0);  // a hidden column takes no scroll step
  grid_.setLeftCol(10);
  EXPECT_EQ(grid_.LeftCol(), 10);
  grid_.setLeftCol(1);
  EXPECT_EQ(grid_.LeftCol(), 1);
}

TEST_F(FlexGridTest, MouseEventsUnderARealMouse) {
  fill(10, 6);
  struct Event {
    QString name;
    qint16 button, shift;
    float x, y;
    qint32 mouseRow, mouseCol;
  };
  QList<Event> events;
  auto record = [&](const QString& name) {
    return [&, name](qint16 button, qint16 shift, float x, float y) {
      events.append({name, button, shift, x, y, grid_.MouseRow(), grid_.MouseCol()});
    };
  };
  QObject::connect(&grid_, &FlexGrid::MouseDown, record("MouseDown"));
  QObject::connect(&grid_, &FlexGrid::MouseMove, record("MouseMove"));
  int clicks = 0, doubleClicks = 0;
  QObject::connect(&grid_, &FlexGrid::Click, [&] { ++clicks; });
  QObject::connect(&grid_, &FlexGrid::DblClick, [&] { ++doubleClicks; });
  const double twipsX = 1440.0 / grid_.logicalDpiX(), twipsY = 1440.0 / grid_.logicalDpiY();

  const QPoint cell = cellCentre(3, 2);
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
  ASSERT_EQ(events.size(), 1);
  const QPoint inGrid = grid_.viewport()->mapTo(&grid_, cell);
  EXPECT_EQ(events[0].name, "MouseDown");
  EXPECT_EQ(events[0].button, 1);
  EXPECT_EQ(events[0].shift, 0);
  EXPECT_FLOAT_EQ(events[0].x, static_cast<float>(inGrid.x() * twipsX));
  EXPECT_FLOAT_EQ(events[0].y, static_cast<float>(inGrid.y() * twipsY));
  EXPECT_EQ(events[0].mouseRow, 3);
  EXPECT_EQ(events[0].mouseCol, 2);
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.Col(), 2);
  EXPECT_EQ(clicks, 1);

  events.clear();  // shift-click extends, a right click leaves the selection
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(5, 4));
  EXPECT_EQ(events[0].shift, 1);
  EXPECT_EQ(grid_.RowSel(), 5);
  EXPECT_EQ(grid_.ColSel(), 4);
  QTest::mouseClick(grid_.viewport(), Qt::RightButton, Qt::ControlModifier, cellCentre(8, 1));
  EXPECT_EQ(events.last().button, 2);
  EXPECT_EQ(events.last().shift, 2);
  EXPECT_EQ(events.last().mouseRow, 8);
  EXPECT_EQ(events.last().mouseCol, 1);
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.RowSel(), 5);
  EXPECT_EQ(clicks, 2);

  events.clear();  // moving over the header row and the row labels
  QHeaderView* header = grid_.horizontalHeader();
  QTest::mouseMove(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, 5));
  ASSERT_FALSE(events.isEmpty());
  EXPECT_EQ(events.last().name, "MouseMove");
  EXPECT_EQ(events.last().button, 0);
  EXPECT_EQ(events.last().mouseRow, 0);
  EXPECT_EQ(events.last().mouseCol, 2);
  QHeaderView* labels = grid_.verticalHeader();
  QTest::mouseMove(labels->viewport(), QPoint(5, labels->sectionViewportPosition(6) + 3));
  EXPECT_EQ(events.last().mouseRow, 7);
  EXPECT_EQ(events.last().mouseCol, 0);

  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 2));
  EXPECT_EQ(doubleClicks, 1);

  // Below the last row the pointer counts as over the last row.
  QTest::mouseMove(grid_.viewport(), QPoint(cell.x(), grid_.viewport()->height() - 2));
  grid_.setTopRow(grid_.Rows() - 1);
  QTest::mouseMove(grid_.viewport(), QPoint(cell.x(), grid_.viewport()->height() - 3));
  EXPECT_EQ(grid_.MouseRow(), grid_.Rows() - 1);
}

TEST_F(FlexGridTest, KeysMoveTheCurrentCell) {
  fill(10, 6);
  grid_.setRow(1);
  grid_.setCol(1);
  QTest::keyClick(&grid_, Qt::Key_Down);
  QTest::keyClick(&grid_, Qt::Key_Right);
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.Col(), 2);
  QTest::keyClick(&grid_, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.RowSel(), 3);
  QTest::keyClick(&grid_, Qt::Key_Up);
  QTest::keyClick(&grid_, Qt::Key_Up);
  QTest::keyClick(&grid_, Qt::Key_Up);
  EXPECT_EQ(grid_.Row(), 1);  // the fixed row is not reached
}

TEST_F(FlexGridTest, HiddenColumnsAreSkippedByKeysAndMouse) {
  struct Case {
    const char* name;
    QList<qint32> hidden;  // columns of width 0
    qint32 start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    qint32 col, colSel;
  };
  const Case cases[] = {
      {"Right before a hidden last column", {5}, 4, Qt::Key_Right, Qt::NoModifier, 4, 4},
      {"Right over a hidden column", {2, 5}, 1, Qt::Key_Right, Qt::NoModifier, 3, 3},
      {"Left over a hidden column", {2, 5}, 3, Qt::Key_Left, Qt::NoModifier, 1, 1},
      {"Left before a hidden first column", {1}, 2, Qt::Key_Left, Qt::NoModifier, 2, 2},
      {"End before a hidden last column", {5}, 1, Qt::Key_End, Qt::NoModifier, 4, 4},
      {"End past two hidden columns", {4, 5}, 1, Qt::Key_End, Qt::NoModifier, 3, 3},
      {"Home past a hidden first column", {1}, 4, Qt::Key_Home, Qt::NoModifier, 2, 2},
      {"Shift+End extends to the last shown", {5}, 2, Qt::Key_End, Qt::ShiftModifier, 2, 4},
      {"Shift+Right stays before a hidden column", {5}, 4, Qt::Key_Right, Qt::ShiftModifier, 4, 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    fill(5, 6);
    for (qint32 col : test.hidden) grid_.setColWidth(col, 0);
    grid_.setRow(2);
    grid_.setCol(test.start);
    QTest::keyClick(&grid_, test.key, test.modifiers);
    EXPECT_EQ(grid_.Col(), test.col);
    EXPECT_EQ(grid_.ColSel(), test.colSel);
    EXPECT_EQ(grid_.Row(), 2);
  }

  // The mouse right of the cells takes the last column shown, not the hidden one after it.
  fill(5, 6);
  for (qint32 col = 1; col < 6; ++col) grid_.setColWidth(col, 600);
  grid_.setColWidth(5, 0);
  const int cellsRight = grid_.columnViewportPosition(3) + grid_.columnWidth(3);
  ASSERT_LT(cellsRight + 20, grid_.viewport()->width());
  const QPoint beyond(cellsRight + 20, cellCentre(2, 1).y());
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::NoModifier, beyond);
  EXPECT_EQ(grid_.Col(), 4);
  EXPECT_EQ(grid_.MouseCol(), 4);
  EXPECT_EQ(grid_.Row(), 2);
  grid_.setCol(1);  // dragging past the cells extends to the last shown column
  QTest::mousePress(grid_.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(3, 1));
  QTest::mouseMove(grid_.viewport(), QPoint(beyond.x(), cellCentre(3, 1).y()));
  QTest::mouseRelease(grid_.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(beyond.x(), cellCentre(3, 1).y()));
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_EQ(grid_.ColSel(), 4);
  // A hidden column in the middle is never under the pointer: it has no pixels.
  grid_.setColWidth(2, 0);
  const int border = grid_.columnViewportPosition(2);  // where column 3 starts now
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(border, cellCentre(2, 1).y()));
  EXPECT_EQ(grid_.Col(), 3);
}

TEST_F(FlexGridTest, AFillPastTheCapacityRaisesSeven) {
  grid_.setRows(0);
  grid_.setCols(2);
  grid_.setCellCapacity(10);
  for (int i = 0; i < 5; ++i) grid_.AddItem(QStringLiteral("%1\tx").arg(i));
  EXPECT_EQ(errorOf([&] { grid_.AddItem("5\tx"); }), 7);
  EXPECT_EQ(errorOf([&] { grid_.setRows(6); }), 7);
  EXPECT_EQ(errorOf([&] { grid_.setCols(3); }), 7);
  EXPECT_EQ(grid_.Rows(), 5);  // what was there stays
  EXPECT_EQ(grid_.Cols(), 2);
  EXPECT_EQ(grid_.TextMatrix(4, 0), "4");
  grid_.setCellCapacity(FlexGrid::kDefaultCellCapacity);
  grid_.AddItem("5\tx");
  EXPECT_EQ(grid_.Rows(), 6);
}

TEST_F(FlexGridTest, IndexesOutsideTheGridRaise) {
  fill(3, 4);  // 5 rows, 4 columns
  struct Case {
    const char* name;
    std::function<void()> call;
    qint32 number;
  };
  const Case cases[] = {
      {"TextMatrix row", [&] { grid_.TextMatrix(5, 0); }, 381},
      {"TextMatrix column", [&] { grid_.TextMatrix(0, -1); }, 381},
      {"TextArray past the last cell", [&] { grid_.TextArray(20); }, 381},
      {"TextArray negative", [&] { grid_.TextArray(-1); }, 381},
      {"ColWidth", [&] { grid_.ColWidth(4); }, 381},
      {"RowIsVisible", [&] { grid_.RowIsVisible(5); }, 381},
      {"Row", [&] { grid_.setRow(5); }, 381},
      {"Col", [&] { grid_.setCol(-1); }, 381},
      {"RowSel", [&] { grid_.setRowSel(9); }, 381},
      {"ColSel", [&] { grid_.setColSel(4); }, 381},
      {"TopRow", [&] { grid_.setTopRow(5); }, 381},
      {"LeftCol", [&] { grid_.setLeftCol(4); }, 381},
      {"AddItem position", [&] { grid_.AddItem("x", 6); }, 381},
      {"Rows negative", [&] { grid_.setRows(-1); }, 380},
      {"FixedRows past Rows", [&] { grid_.setFixedRows(6); }, 380},
      {"FixedCols past Cols", [&] { grid_.setFixedCols(5); }, 380},
      {"width below -1", [&] { grid_.setColWidth(1, -2); }, 380},
      {"not an OLE colour", [&] { grid_.setBackColor(0x01000000u); }, 380},
      {"system colour past 24", [&] { grid_.setForeColor(0x80000019u); }, 380},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(errorOf(test.call), test.number);
  }
  EXPECT_EQ(grid_.Rows(), 5);
  EXPECT_EQ(grid_.TextMatrix(3, 3), "r3c3");
  EXPECT_EQ(grid_.TextArray(19), "");  // the last cell: row 4, column 3
}

TEST_F(FlexGridTest, ColoursFontAndLayout) {
  fill(3, 4);
  struct Colour {
    quint32 (FlexGrid::*get)() const;
    void (FlexGrid::*set)(quint32);
    quint32 initial;
  };
  const Colour colours[] = {
      {&FlexGrid::GridColor, &FlexGrid::setGridColor, 0x00C0C0C0u},
      {&FlexGrid::GridColorFixed, &FlexGrid::setGridColorFixed, 0x00000000u},
      {&FlexGrid::BackColorBkg, &FlexGrid::setBackColorBkg, 0x8000000Cu},
      {&FlexGrid::ForeColor, &FlexGrid::setForeColor, 0x80000008u},
      {&FlexGrid::BackColor, &FlexGrid::setBackColor, 0x80000005u},
      {&FlexGrid::ForeColorFixed, &FlexGrid::setForeColorFixed, 0x80000012u},
      {&FlexGrid::BackColorFixed, &FlexGrid::setBackColorFixed, 0x8000000Fu},
      {&FlexGrid::ForeColorSel, &FlexGrid::setForeColorSel, 0x8000000Eu},
      {&FlexGrid::BackColorSel, &FlexGrid::setBackColorSel, 0x8000000Du},
  };
  for (const Colour& colour : colours) {
    EXPECT_EQ((grid_.*colour.get)(), colour.initial);
    (grid_.*colour.set)(0x00336699u);
    EXPECT_EQ((grid_.*colour.get)(), 0x00336699u);
  }
  grid_.setBackColor(0x000000FFu);  // red: 0x00BBGGRR
  grid_.setForeColor(0x8000000Eu);  // highlighted text from the palette
  const QModelIndex data = grid_.model()->index(2, 2);
  EXPECT_EQ(data.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(data.data(Qt::ForegroundRole).value<QColor>(),
            QApplication::palette(&grid_).color(QPalette::HighlightedText));
  grid_.setFixedCols(2);  // a further fixed column keeps the fixed colours
  EXPECT_EQ(grid_.model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0x99, 0x66, 0x33));

  const int rowHeight = grid_.rowHeight(0);
  QFont big = grid_.Font();
  big.setPointSizeF(big.pointSizeF() * 2);
  grid_.setFont(big);
  EXPECT_EQ(grid_.Font(), big);
  EXPECT_GT(grid_.rowHeight(0), rowHeight);

  grid_.setWidth(6000);
  grid_.setHeight(3075);
  grid_.setTop(720);
  grid_.setLeft(0);
  EXPECT_EQ(grid_.Width(), 6000);
  EXPECT_EQ(grid_.Top(), 720);
  EXPECT_EQ(grid_.Height(), 3075);
  EXPECT_EQ(grid_.width(), qRound(6000.0 * grid_.logicalDpiX() / 1440));
  grid_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&grid_));
  grid_.clearFocus();
  grid_.SetFocus();
  EXPECT_TRUE(grid_.hasFocus());
}

TEST_F(FlexGridTest, CellTextsTakeLittleMoreThanTheirSize) {
  grid_.setRows(0);
  grid_.setCols(8);
  qint64 utf16 = 0;
  for (int r = 0; r < 5000; ++r) {
    const QString line = QStringLiteral("%1\t2024-05-01 12:%2:00\tTag_%1\tHI\tArea %3\t%4\tAlarm text %1\t1")
                             .arg(r).arg(r % 60, 2, 10, QChar('0')).arg(r % 7).arg(r * 3);
    utf16 += line.size() * 2;
    grid_.AddItem(line);
  }
  EXPECT_LE(grid_.storageBytes(), 2 * utf16);
  EXPECT_EQ(grid_.TextMatrix(4999, 6), "Alarm text 4999");
}

}  // namespace
