// The control filled from an archive as an operator sees it on the screen: the colours of the
// selection, the headers, the lines and the area outside the cells on the grabbed picture, the
// header row and label column held in place while the cells scroll, the faces of the toolbar's
// buttons, the toolbar switched off, and the grid following the control's size.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QFrame>
#include <QLineEdit>

#include "common/TestSupport.h"
#include "GridOnScreen.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

// OLE colours: 0x00BBGGRR.
constexpr quint32 kOleRed = 0x0000FFu, kOleGreen = 0x00FF00u, kOleBlue = 0xFF0000u;
constexpr quint32 kOleYellow = 0x00FFFFu, kOleMagenta = 0xFF00FFu, kOleCyan = 0xFFFF00u;
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0), kMagenta(255, 0, 255), kCyan(0, 255, 255);

// Whether some pixel of an area of the image is (nearly) the colour: a text's ink.
bool hasInk(const QImage& image, const QRect& area, const QColor& ink) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
              std::abs(c.blue() - ink.blue()) < 60)
        return true;
    }
  return false;
}

class OperatorLook : public GridOnScreen {
 protected:
  // The control as it is on the screen now.
  QImage grab() {
    QApplication::processEvents();
    return control->grab().toImage();
  }
  // A cell's rectangle in the control's pixels (the cell in view).
  QRect cellRect(qint32 row, qint32 col) {
    platform::FlexGrid& g = grid();
    const QRect local = g.visualRect(g.model()->index(row - 1, col - 1));
    return QRect(g.viewport()->mapTo(control.get(), local.topLeft()), local.size());
  }
  QRect headerRect(qint32 col) {
    QHeaderView* header = grid().horizontalHeader();
    const QRect local(header->sectionViewportPosition(col - 1), 0, header->sectionSize(col - 1),
                      header->height());
    return QRect(header->viewport()->mapTo(control.get(), local.topLeft()), local.size());
  }
  QRect labelRect(qint32 row) {
    QHeaderView* labels = grid().verticalHeader();
    const QRect local(0, labels->sectionViewportPosition(row - 1), labels->width(),
                      labels->sectionSize(row - 1));
    return QRect(labels->viewport()->mapTo(control.get(), local.topLeft()), local.size());
  }
  // A left click on a cell in view.
  void press(qint32 row, qint32 col, Qt::KeyboardModifiers keys = {}) {
    platform::FlexGrid& g = grid();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, keys,
                      g.visualRect(g.model()->index(row - 1, col - 1)).center());
  }
};

TEST_F(OperatorLook, ASelectionShowsInTheSelectedColours) {
  show(1);
  ASSERT_GE(grid().Rows(), 6);
  control->setSelectedBackColor(kOleRed);
  control->setSelectedForeColor(kOleYellow);
  control->setCellBackColor(kOleCyan);
  control->setCellForeColor(kOleMagenta);
  grid().setTopRow(1);
  grid().setLeftCol(1);
  press(2, 1);
  press(4, 3, Qt::ShiftModifier);
  EXPECT_EQ(grid().Row(), 2);
  EXPECT_EQ(grid().RowSel(), 4);
  const QImage image = grab();
  for (qint32 row = 1; row <= 5; ++row)
    for (qint32 col = 1; col <= 4; ++col) {
      SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
      const QRect cell = cellRect(row, col);
      const bool current = row == 2 && col == 1;
      const bool selected = !current && row >= 2 && row <= 4 && col <= 3;
      // The ground just inside the cell's top-left corner (clear of the focus frame).
      EXPECT_EQ(image.pixelColor(cell.topLeft()), selected ? kRed : kCyan);
      if (!grid().TextMatrix(row, col).isEmpty()) {
        EXPECT_TRUE(hasInk(image, cell.adjusted(2, 2, -2, -2), selected ? kYellow : kMagenta));
      }
    }
}

TEST_F(OperatorLook, HeadersShowTheHeaderColours) {
  show(1);
  control->setHeaderBackColor(kOleGreen);
  control->setHeaderForeColor(kOleBlue);
  const QImage image = grab();
  for (qint32 col = 1; col <= 3; ++col) {
    SCOPED_TRACE(testing::Message() << "title " << col);
    const QRect title = headerRect(col);
    EXPECT_EQ(image.pixelColor(title.topLeft() + QPoint(1, 1)), kGreen);
    EXPECT_TRUE(hasInk(image, title.adjusted(1, 1, -2, -2), kBlue));
  }
  for (qint32 row = 1; row <= 3; ++row) {
    SCOPED_TRACE(testing::Message() << "label " << row);
    const QRect label = labelRect(row);
    EXPECT_EQ(image.pixelColor(label.topLeft() + QPoint(1, 1)), kGreen);
    if (!grid().TextMatrix(row, 0).isEmpty()) {
      EXPECT_TRUE(hasInk(image, label.adjusted(1, 1, -2, -2), kBlue));
    }
  }
  auto* corner = grid().findChild<QAbstractButton*>();
  EXPECT_EQ(image.pixelColor(corner->mapTo(control.get(), QPoint(1, 1))), kGreen);
}

TEST_F(OperatorLook, HeaderRowAndLabelsStayWhileTheCellsScroll) {
  show(1);
  platform::FlexGrid& g = grid();
  ASSERT_GT(g.Rows(), 40);
  g.setTopRow(1);
  g.setLeftCol(1);
  const QRect titles = headerRect(1).united(headerRect(3));
  const QRect labels = labelRect(1).united(labelRect(5));
  const QImage before = grab();
  // The operator scrolls down with the scroll bar: the titles stay, the labels follow the rows.
  QScrollBar* down = g.verticalScrollBar();
  down->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_GT(g.TopRow(), 1);
  QImage after = grab();
  EXPECT_EQ(after.copy(titles), before.copy(titles));
  EXPECT_EQ(g.horizontalHeader()->mapTo(control.get(), QPoint(0, 0)).y(), titles.top());
  // The cells under the titles now hold a later row.
  EXPECT_NE(after.copy(cellRect(g.TopRow(), 1)), before.copy(cellRect(1, 1)));

  // Back at the top and scrolled right: the label column stays, the titles follow the columns.
  down->triggerAction(QAbstractSlider::SliderToMinimum);
  QScrollBar* right = g.horizontalScrollBar();
  right->triggerAction(QAbstractSlider::SliderToMaximum);
  ASSERT_GT(g.LeftCol(), 1);
  after = grab();
  EXPECT_EQ(after.copy(labels), before.copy(labels));
  EXPECT_EQ(g.verticalHeader()->mapTo(control.get(), QPoint(0, 0)).x(), labels.left());
  // Scrolled to the end, the first column in view is still whole, its title too, and reads back
  // as LeftCol; what lies beyond the last column is the area outside the cells.
  const QRect firstTitle = headerRect(g.LeftCol());
  EXPECT_EQ(firstTitle.left(), titles.left());
  EXPECT_NE(after.copy(firstTitle), before.copy(headerRect(1)));
  const qint32 leftCol = g.LeftCol();
  g.setLeftCol(leftCol);
  EXPECT_EQ(g.LeftCol(), leftCol);
  EXPECT_EQ(right->value(), right->maximum());

  // At the bottom likewise: TopRow whole below the titles.
  down->triggerAction(QAbstractSlider::SliderToMaximum);
  after = grab();
  const qint32 topRow = g.TopRow();
  EXPECT_EQ(cellRect(topRow, g.LeftCol()).top(), g.viewport()->mapTo(control.get(), QPoint()).y());
  EXPECT_EQ(labelRect(topRow).top(), labels.top());
  g.setTopRow(topRow);
  EXPECT_EQ(g.TopRow(), topRow);
  EXPECT_EQ(down->value(), down->maximum());
}

TEST_F(OperatorLook, RunAndStopFacesDifferAndBackLooksDisabled) {
  // A button's face as grabbed, a shown button of the toolbar.
  const auto face = [&](QWidget* button) {
    QApplication::processEvents();
    EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // The number of pixels whose colour clearly leans to one channel.
  const auto colourful = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const auto [low, high] = std::minmax({c.red(), c.green(), c.blue()});
        if (high - low > 60)
          ++count;
      }
    return count;
  };
  const auto differing = [](const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
  };
  control->setAutoRefresh(false);
  const QImage runOffered = face(control->cmdRefresh[0]), stopInForce = face(control->cmdStop[1]);
  control->setAutoRefresh(true);
  const QImage runInForce = face(control->cmdRefresh[1]), stopOffered = face(control->cmdStop[0]);
  ASSERT_EQ(runOffered.size(), runInForce.size());
  ASSERT_EQ(stopOffered.size(), stopInForce.size());
  const int area = runOffered.width() * runOffered.height();
  EXPECT_GT(differing(runOffered, runInForce), area / 8);
  EXPECT_GT(differing(stopOffered, stopInForce), area / 8);
  EXPECT_GT(differing(runOffered, stopOffered), area / 8);
  // The offered faces carry their colour, the faces in force none.
  EXPECT_GT(colourful(runOffered), 20);
  EXPECT_GT(colourful(stopOffered), 20);
  EXPECT_EQ(colourful(runInForce), 0);
  EXPECT_EQ(colourful(stopInForce), 0);

  // Back is disabled until there is somewhere to go back to: greyed, unlike the enabled button.
  ASSERT_FALSE(control->cmdBack->isEnabled());
  const QImage disabled = face(control->cmdBack);
  control->cmdBack->setEnabled(true);
  const QImage enabled = face(control->cmdBack);
  control->cmdBack->setEnabled(false);
  EXPECT_GT(colourful(enabled), 10);
  EXPECT_EQ(colourful(disabled), 0);
  EXPECT_GT(differing(enabled, disabled), area / 16);
}

TEST_F(OperatorLook, WithoutTheToolbarTheGridStartsAtTheTop) {
  show(1);
  control->setGridBackColor(kOleGreen);
  control->Move(0, 0, 9000, 4500);
  control->setShowToolbar(false);
  QImage image = grab();
  // Where the toolbar was, the grid's titles show; no toolbar child is drawn.
  EXPECT_EQ(grid().mapTo(control.get(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_FALSE(control->fraToolbar->isVisible());
  const QRect title = headerRect(1);
  EXPECT_EQ(title.top(), grid().frameWidth());
  EXPECT_EQ(grid().geometry(), control->rect());
  // Where the toolbar's buttons were, the header corner shows in the header colours.
  EXPECT_EQ(image.pixelColor(5, 5), grid().palette().color(QPalette::Button));

  control->setShowToolbar(true);
  image = grab();
  EXPECT_EQ(grid().y(), twips::toPixelsY(control.get(), 720));
  // The gap between toolbar and grid shows the control's own ground.
  const int gap = twips::toPixelsY(control.get(), 700);
  EXPECT_EQ(image.pixelColor(image.width() / 2, gap),
            control->palette().color(control->backgroundRole()));
}

TEST_F(OperatorLook, TheGridFollowsTheContainersSize) {
  show(1);
  control->setGridBackColor(kOleGreen);
  for (const QSize size : {QSize(900, 500), QSize(400, 200), QSize(700, 420)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    control->resize(size);
    const QImage image = grab();
    EXPECT_EQ(grid().geometry().right(), size.width() - 1);
    EXPECT_EQ(grid().geometry().bottom(), size.height() - 1);
    // The grid's frame, not the control's ground, at the bottom right corner.
    EXPECT_NE(image.pixelColor(size.width() - 1, size.height() - 1),
              control->palette().color(control->backgroundRole()));
  }
}

using testing_support::StyleScope;

TEST_F(OperatorLook, GridLineColorDrawsEveryLineUnderEachStyle) {
  show(1);
  for (const char* styleName : {"Fusion", "Windows"}) {
    SCOPED_TRACE(styleName);
    StyleScope style{QString::fromLatin1(styleName)};
    control->setGridLineColor(kOleRed);
    control->setGridBackColor(kOleGreen);
    grid().setTopRow(1);
    grid().setLeftCol(1);
    const QImage image = grab();
    for (qint32 row = 1; row <= 3; ++row)
      for (qint32 col = 1; col <= 3; ++col) {
        SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
        const QRect cell = cellRect(row, col);
        EXPECT_EQ(image.pixelColor(cell.right(), cell.center().y()), kRed);
        EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom()), kRed);
        const QRect title = headerRect(col);
        EXPECT_EQ(image.pixelColor(title.right(), title.center().y()), kRed);
        const QRect label = labelRect(row);
        EXPECT_EQ(image.pixelColor(label.center().x(), label.bottom()), kRed);
      }
    control->setGridLineColor(0xC0C0C0u);
  }
}

// After a mouse click, as after Tab, the current cell carries a mark while the grid has the
// focus, and loses it when the focus goes elsewhere.
TEST_F(OperatorLook, TheCurrentCellIsMarkedWhileTheGridHasTheFocus) {
  show(1);
  top.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
  for (const char* styleName : {"Fusion", "Windows"}) {
    SCOPED_TRACE(styleName);
    StyleScope style{QString::fromLatin1(styleName)};
    control->txtStartTime->setFocus(Qt::MouseFocusReason);
    grid().setTopRow(1);
    grid().setLeftCol(1);
    press(3, 2);
    ASSERT_TRUE(grid().hasFocus());
    ASSERT_EQ(grid().Row(), 3);
    ASSERT_EQ(grid().Col(), 2);
    const QImage marked = grab();
    control->txtStartTime->setFocus(Qt::MouseFocusReason);
    const QImage plain = grab();
    // The frame lies inside the cell, off its lines; the cell's text is the same in both.
    const QRect inside = cellRect(3, 2).adjusted(1, 1, -2, -2);
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (marked.pixel(x, y) != plain.pixel(x, y)) ++differing;
    EXPECT_GE(differing, inside.width()) << "no mark on the current cell";
    const QRect other = cellRect(4, 2);
    EXPECT_EQ(marked.copy(other), plain.copy(other)) << "another cell changed";
  }
}

TEST_F(OperatorLook, DraggedWidthsAreKeptByTheNextRefresh) {
  show(1);
  platform::FlexGrid& g = grid();
  g.setLeftCol(1);
  QHeaderView* header = g.horizontalHeader();
  QHeaderView* labels = g.verticalHeader();
  const qint32 node = column(QStringLiteral("Node"));
  const int before = g.columnWidth(node - 1);
  const int border = header->sectionViewportPosition(node - 1) + before - 1;
  const int y = header->height() / 2;
  // The operator drags the border in one move and goes on down into the cells.
  QTest::mouseMove(header->viewport(), QPoint(border, y));
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
  QTest::mouseMove(header->viewport(), QPoint(border + 40, y));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
  QTest::mouseMove(g.viewport(), QPoint(border + 40, 30));
  ASSERT_EQ(g.columnWidth(node - 1), before + 40);
  const qint32 dragged = g.ColWidth(node);

  // The row labels' border likewise, in the header corner.
  auto* corner = g.findChild<QAbstractButton*>();
  const QPoint labelBorder(corner->width() - 1, corner->height() / 2);
  QTest::mouseMove(corner, labelBorder);
  QTest::mousePress(corner, Qt::LeftButton, {}, labelBorder);
  QTest::mouseMove(corner, labelBorder + QPoint(25, 0));
  QTest::mouseRelease(corner, Qt::LeftButton, {}, labelBorder + QPoint(25, 0));
  QTest::mouseMove(g.viewport(), QPoint(200, 60));
  const qint32 labelWidth = g.ColWidth(0);
  ASSERT_EQ(labels->width(), twips::toPixelsX(&g, 1500) + 25);

  control->RefreshData();
  EXPECT_EQ(g.ColWidth(node), dragged);
  EXPECT_EQ(g.ColWidth(0), labelWidth);
  EXPECT_EQ(control->ColumnWidths->Item(QString())->Width, labelWidth);
}

TEST_F(OperatorLook, TheHiddenIndexColumnIsNeverCurrent) {
  show(0);
  AlarmListInternals::tick(*control);  // hides AlmIdx
  platform::FlexGrid& g = grid();
  const qint32 last = g.Cols() - 1;
  ASSERT_EQ(g.TextMatrix(0, last), QStringLiteral("AlmIdx"));
  ASSERT_EQ(g.ColWidth(last), 0);
  g.SetFocus();
  g.setRow(2);
  g.setCol(last - 1);
  QTest::keyClick(&g, Qt::Key_Right);
  EXPECT_EQ(g.Col(), last - 1);
  g.setCol(1);
  QTest::keyClick(&g, Qt::Key_End);
  EXPECT_EQ(g.Col(), last - 1);
  QTest::keyClick(&g, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(g.ColSel(), last - 1);
  // A click right of the last cell, scrolled to the end.
  g.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  QApplication::processEvents();
  const QRect lastCell = g.visualRect(g.model()->index(1, last - 2));
  ASSERT_LT(lastCell.right() + 10, g.viewport()->width());
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                    QPoint(lastCell.right() + 10, lastCell.center().y()));
  EXPECT_EQ(g.Col(), last - 1);
  EXPECT_EQ(g.Row(), 2);
  // The current cell is on the screen, with room for its focus frame.
  EXPECT_GT(g.visualRect(g.model()->index(g.Row() - 1, g.Col() - 1)).width(), 4);
}

}  // namespace
}  // namespace alarmlist_test
