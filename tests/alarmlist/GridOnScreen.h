// An AlarmList on a generated archive, on a shown top window, with its grid reached as the
// operator reaches it: a view shown as a refresh shows it, a column found by its header, the
// widget and point of any cell, header, row label or the corner, and real right presses that open
// the popup menus and click one of their items.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <utility>

#include "AlarmListFixture.h"

namespace platform {
class FlexGrid;
}

namespace alarmlist_test {

// What a right press brought up.
struct Popup {
  QString menu;          // the menu's object name; empty when none opened
  QStringList items;     // its items' object names in order, "-" for a separator
  QStringList disabled;  // the names of its disabled items, in order
  QPoint at;             // where it opened, global pixels
  bool picked = false;   // the item asked for was there, enabled, and clicked
};

class GridOnScreen : public AlarmListOnArchive {
 protected:
  // The top window 1000 x 560 pixels with the control at its origin, shown and exposed.
  GridOnScreen();

  platform::FlexGrid& grid();

  // Shows a view as a refresh shows it, with automatic refresh as given; newData starts again
  // from 0.
  void show(qint32 view, bool bAutoRefresh = false);

  // The grid column whose header is name; fails the test (and gives 1) when there is none.
  qint32 column(const QString& name);

  // The widget that shows the grid's cell (row, col) and the cell's centre on it, scrolled into
  // view first: the cells (row, col > 0), the header row (row 0), the row labels (col 0) or the
  // header corner (both 0).
  std::pair<QWidget*, QPoint> where(qint32 row, qint32 col);

  // A right press and release on the cell (row, col). When a menu opens, its state is read and
  // the item named sItem is clicked as the mouse clicks it (when it is enabled; a missing item
  // fails the test); a menu still open then is closed.
  Popup rightClick(qint32 row, qint32 col, const char* sItem = nullptr);

  // rightClick that fails the test unless sItem was there, enabled and clicked.
  Popup pick(qint32 row, qint32 col, const char* sItem);
};

}  // namespace alarmlist_test
