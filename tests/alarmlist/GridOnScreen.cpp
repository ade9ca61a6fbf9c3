#include "GridOnScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {

GridOnScreen::GridOnScreen() {
  top.resize(1000, 560);
  control->move(0, 0);
  top.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
}

platform::FlexGrid& GridOnScreen::grid() { return *control->grdAlarmList; }

void GridOnScreen::show(qint32 view, bool bAutoRefresh) {
  control->setAutoRefresh(false);
  control->setView(static_cast<Quarlex::AEViews>(view));
  control->RefreshData();
  control->setAutoRefresh(bAutoRefresh);
  newData = 0;
}

qint32 GridOnScreen::column(const QString& name) {
  for (qint32 c = 0; c < grid().Cols(); ++c)
    if (grid().TextMatrix(0, c) == name) return c;
  ADD_FAILURE() << "no column " << name.toStdString();
  return 1;
}

std::pair<QWidget*, QPoint> GridOnScreen::where(qint32 row, qint32 col) {
  platform::FlexGrid& g = grid();
  if (row > 0) g.setTopRow(row);
  if (col > 0) g.setLeftCol(col);
  QCoreApplication::processEvents();
  if (row > 0 && col > 0)
    return {g.viewport(), g.visualRect(g.model()->index(row - 1, col - 1)).center()};
  if (row == 0 && col > 0) {
    QHeaderView* header = g.horizontalHeader();
    return {header->viewport(),
            QPoint(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2,
                   header->height() / 2)};
  }
  if (col == 0 && row > 0) {
    QHeaderView* labels = g.verticalHeader();
    return {labels->viewport(),
            QPoint(labels->width() / 2,
                   labels->sectionViewportPosition(row - 1) + labels->sectionSize(row - 1) / 2)};
  }
  auto* corner = g.findChild<QAbstractButton*>();
  return {corner, corner->rect().center()};
}

Popup GridOnScreen::rightClick(qint32 row, qint32 col, const char* sItem) {
  Popup popup;
  const auto [target, at] = where(row, col);
  // The menu runs its own loop: it is read and driven from a timer that fires inside that loop.
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    probe.stop();
    popup.menu = menu->objectName();
    popup.at = menu->pos();
    for (QAction* item : menu->actions()) {
      popup.items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
      if (!item->isSeparator() && !item->isEnabled()) popup.disabled << item->objectName();
    }
    if (sItem) {
      QAction* item = menu->findChild<QAction*>(QString::fromLatin1(sItem));
      if (!item) ADD_FAILURE() << "no item " << sItem << " in " << popup.menu.toStdString();
      if (item && item->isEnabled()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        popup.picked = true;
      }
    }
    if (menu->isVisible()) menu->close();
  });
  probe.start();
  QTest::mouseClick(target, Qt::RightButton, {}, at);
  return popup;
}

Popup GridOnScreen::pick(qint32 row, qint32 col, const char* sItem) {
  Popup popup = rightClick(row, col, sItem);
  EXPECT_TRUE(popup.picked) << "item " << sItem << " missing or disabled in "
                            << popup.menu.toStdString();
  return popup;
}

}  // namespace alarmlist_test
