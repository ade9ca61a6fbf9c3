// A constructed AlarmList whose grid is filled directly, as a refresh fills it (header row,
// data rows, one empty row; row 0 and column 0 fixed), with a selection set as the operator
// leaves it, and the print fields that the properties stand behind.
#pragma once

#include <QStringList>

#include "AlarmListFixture.h"
#include "platform/grid/FlexGrid.h"

// Tests reach the print margins and orientation through this friend of the control.
struct AlarmListPrintFields {
  static void set(AlarmList& control, float top, float left, float right, float bottom,
                  bool landscape) {
    control.sngPrintMarginTop = top;
    control.sngPrintMarginLeft = left;
    control.sngPrintMarginRight = right;
    control.sngPrintMarginBottom = bottom;
    control.bPrintLandscape = landscape;
  }
};

namespace alarmlist_test {

class CopyPrintTest : public AlarmListTest {
 protected:
  platform::FlexGrid& grid() { return *control->grdAlarmList; }

  // Fills the grid with result lines (fields split at tabs, the header line first) and one
  // empty row after them; the current cell is 1, 1.
  void fill(const QStringList& lines) {
    platform::FlexGrid& g = grid();
    g.setRedraw(false);
    g.Clear();
    g.setRows(0);
    g.setCols(2);
    g.setFixedCols(0);
    g.setCols(static_cast<qint32>(lines.first().count(u'\t')) + 1);
    for (const QString& line : lines) g.AddItem(line);
    g.AddItem(QString());
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRedraw(true);
    g.setRow(1);
    g.setCol(1);
  }

  // A grid of dataRows rows and cols columns (row labels included): header "ColC", cells "rRcC".
  void fillNumbered(qint32 dataRows, qint32 cols, bool almIdx = false) {
    QStringList lines;
    QStringList header{QString()};
    for (qint32 c = 1; c < cols; ++c) header << QStringLiteral("Col%1").arg(c);
    if (almIdx) header.last() = QStringLiteral("AlmIdx");
    lines << header.join(u'\t');
    for (qint32 r = 1; r <= dataRows; ++r) {
      QStringList line{QString::number(r)};
      for (qint32 c = 1; c < cols; ++c) line << QStringLiteral("r%1c%2").arg(r).arg(c);
      lines << line.join(u'\t');
    }
    fill(lines);
  }

  // Current cell row, col; opposite corner rowSel, colSel.
  void select(qint32 row, qint32 col, qint32 rowSel, qint32 colSel) {
    grid().setRow(row);
    grid().setCol(col);
    grid().setRowSel(rowSel);
    grid().setColSel(colSel);
  }
};

}  // namespace alarmlist_test
