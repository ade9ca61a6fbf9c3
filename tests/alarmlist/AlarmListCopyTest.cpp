// Copying the grid to the clipboard: the text to the character for each kind of range, the
// 16-bit limit, a yield after each row, selections dragged with the mouse, and the Copy button.
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "CopyPrintFixture.h"
#include "platform/Clipboard.h"

namespace alarmlist_test {
namespace {

using platform::clipboard::GetText;

// An alarm list: row labels, three columns, empty cells, the hidden index last.
const QStringList kAlarmLines = {
    QStringLiteral("\tTagName\tPriority\tDescription\tAlmIdx"),
    QStringLiteral("1\tTank1.Level\t500\tLevel high\t17"),
    QStringLiteral("2\tTank2.Level\t\tLevel low\t18"),
    QStringLiteral("3\tPump7\t100\t\t19"),
};

class AlarmListCopy : public CopyPrintTest {};

TEST_F(AlarmListCopy, ClipboardTextForEachRange) {
  struct Case {
    const char* name;
    qint32 row, col, rowSel, colSel;
    QString text;
  };
  const Case cases[] = {
      {"single cell: all data, empty last row, no labels, no AlmIdx", 2, 2, 2, 2,
       "TagName\tPriority\tDescription\r\n"
       "Tank1.Level\t500\tLevel high\r\n"
       "Tank2.Level\t\tLevel low\r\n"
       "Pump7\t100\t\r\n"
       "\t\t\r\n"},
      {"column 2 to the last column stops before AlmIdx", 1, 2, 3, 4,
       "Priority\tDescription\r\n500\tLevel high\r\n\tLevel low\r\n100\t\r\n"},
      {"dragged from bottom right to top left", 3, 4, 1, 2,
       "Priority\tDescription\r\n500\tLevel high\r\n\tLevel low\r\n100\t\r\n"},
      {"AlmIdx alone: only line ends", 1, 4, 2, 4, "\r\n\r\n\r\n"},
      {"AlmIdx inside the range to the end is cut, row labels kept", 2, 0, 3, 4,
       "\tTagName\tPriority\tDescription\r\n2\tTank2.Level\t\tLevel low\r\n"
       "3\tPump7\t100\t\r\n"},
      {"one empty cell and its neighbour", 2, 2, 2, 3, "Priority\tDescription\r\n\tLevel low\r\n"},
      {"the empty last row only", 4, 1, 4, 2, "TagName\tPriority\r\n\t\r\n"},
  };
  fill(kAlarmLines);
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    platform::clipboard::SetText(QStringLiteral("before"));
    select(item.row, item.col, item.rowSel, item.colSel);
    control->CopyData();
    EXPECT_EQ(GetText(), item.text);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Selections dragged with the mouse on the shown grid, either way, and a single click.
class AlarmListCopyDragged : public CopyPrintTest {
 protected:
  AlarmListCopyDragged() {
    top.resize(1000, 560);
    control->resize(1000, 560);
    top.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
  }
  QPoint centre(qint32 row, qint32 col) {
    return grid().visualRect(grid().model()->index(row - 1, col - 1)).center();
  }
  void drag(qint32 fromRow, qint32 fromCol, qint32 toRow, qint32 toCol) {
    QWidget* viewport = grid().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(fromRow, fromCol));
    QTest::mouseMove(viewport, centre(toRow, toCol));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(toRow, toCol));
  }
};

TEST_F(AlarmListCopyDragged, DraggedEitherWayOrClickedOnce) {
  fill(kAlarmLines);
  for (qint32 c = 1; c < 4; ++c) grid().setColWidth(c, 1500);
  grid().setColWidth(4, 0);
  QCoreApplication::processEvents();
  const QString selected = QStringLiteral("Priority\tDescription\r\n500\tLevel high\r\n\tLevel low\r\n");
  struct Case {
    const char* name;
    qint32 fromRow, fromCol, toRow, toCol;
    QString text;
  };
  const Case cases[] = {
      {"top left to bottom right", 1, 2, 2, 3, selected},
      {"bottom right to top left", 2, 3, 1, 2, selected},
      {"one cell clicked: all data", 3, 3, 3, 3,
       "TagName\tPriority\tDescription\r\nTank1.Level\t500\tLevel high\r\n"
       "Tank2.Level\t\tLevel low\r\nPump7\t100\t\r\n\t\t\r\n"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    drag(item.fromRow, item.fromCol, item.toRow, item.toCol);
    EXPECT_EQ(grid().Row(), item.fromRow);
    EXPECT_EQ(grid().Col(), item.fromCol);
    EXPECT_EQ(grid().RowSel(), item.toRow);
    EXPECT_EQ(grid().ColSel(), item.toCol);
    platform::clipboard::SetText(QStringLiteral("before"));
    control->CopyData();
    EXPECT_EQ(GetText(), item.text);
  }
}

TEST_F(AlarmListCopy, LastColumnOfAGridWithoutAlmIdxIsCopied) {
  fill({QStringLiteral("\tArea\tCount"), QStringLiteral("\tNorth\t4"),
        QStringLiteral("\tSouth\t12")});
  control->CopyData();
  EXPECT_EQ(GetText(), QStringLiteral("Area\tCount\r\nNorth\t4\r\nSouth\t12\r\n\t\r\n"));
}

// With 10 columns, row 3276 reaches the cell index 32767 at column 7; column 8 passes it.
TEST_F(AlarmListCopy, SixteenBitLimitKeepsTheCompleteRowsAndTellsSo) {
  struct Case {
    const char* name;
    qint32 dataRows;
    bool wholeGrid;
    qint32 linesKept;  // header included; -1: an empty text
  };
  const Case cases[] = {
      {"selection past the cell index", 3300, false, 1 + 3275},
      {"whole grid past the cell index", 3300, true, 1 + 3275},
      {"whole grid whose last row number cannot be held", 32768, true, -1},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    boxes.clear();
    fillNumbered(item.dataRows, 10);
    if (!item.wholeGrid) select(1, 1, item.dataRows, 9);
    platform::clipboard::SetText(QStringLiteral("before"));
    control->CopyData();
    const QString text = GetText();
    if (item.linesKept < 0) {
      EXPECT_EQ(text, QString());
    } else {
      const QStringList lines = text.split(QStringLiteral("\r\n"));
      ASSERT_EQ(lines.size(), item.linesKept + 1);  // the text ends with a line end
      EXPECT_EQ(lines.first(), QStringLiteral("Col1\tCol2\tCol3\tCol4\tCol5\tCol6\tCol7\tCol8\tCol9"));
      EXPECT_EQ(lines[item.linesKept - 1],
                QStringLiteral("r3275c1\tr3275c2\tr3275c3\tr3275c4\tr3275c5\tr3275c6\tr3275c7\t"
                               "r3275c8\tr3275c9"));
      EXPECT_EQ(lines.last(), QString());
    }
    ASSERT_EQ(boxes.boxes().size(), 1);
    const auto& box = boxes.boxes().first();
    EXPECT_EQ(box.text, QStringLiteral("Too much data to copy!\rSome data has not been copied to "
                                       "Clipboard"));
    EXPECT_EQ(box.flags, 48);
    EXPECT_EQ(box.title, QStringLiteral("Copy Data"));
    EXPECT_TRUE(box.hasOwner);
    EXPECT_TRUE(box.centred);
    EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
  }
  EXPECT_FALSE(library.logText().contains(QStringLiteral("CopyData")));
}

TEST_F(AlarmListCopy, OtherErrorsAreLoggedAndRaisedWithTheClipboardUntouched) {
  grid().setRows(0);  // no header row to read
  platform::clipboard::SetText(QStringLiteral("before"));
  const QxError error = testing_support::raisedError([&] { control->CopyData(); });
  EXPECT_EQ(error.number(), platform::FlexGrid::kSubscriptOutOfRange);
  EXPECT_TRUE(error.description().startsWith(QStringLiteral("AlarmList::CopyData() ")));
  EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: AlarmList::CopyData() ")));
  EXPECT_EQ(GetText(), QStringLiteral("before"));
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AlarmListCopy, YieldsAfterEachRowSoLaterRowsReadWhatChangedMeanwhile) {
  fillNumbered(3, 3);
  // Queued before the copy: runs at the first yield, after row 1 was gathered.
  QTimer::singleShot(0, control.get(), [&] {
    grid().setTextMatrix(1, 1, QStringLiteral("changed"));
    grid().setTextMatrix(3, 1, QStringLiteral("changed"));
  });
  control->CopyData();
  EXPECT_EQ(GetText(), QStringLiteral("Col1\tCol2\r\nr1c1\tr1c2\r\nr2c1\tr2c2\r\nchanged\tr3c2\r\n"
                                      "\t\r\n"));
}

// What the first yield's work queues in turn runs at the next row's yield, not after the copy.
TEST_F(AlarmListCopy, WorkQueuedDuringTheCopyRunsBeforeTheNextRow) {
  fillNumbered(4, 3);
  QTimer::singleShot(0, control.get(), [&] {
    QMetaObject::invokeMethod(
        control.get(), [&] { grid().setTextMatrix(3, 1, QStringLiteral("changed")); },
        Qt::QueuedConnection);
  });
  control->CopyData();
  EXPECT_EQ(GetText(), QStringLiteral("Col1\tCol2\r\nr1c1\tr1c2\r\nr2c1\tr2c2\r\nchanged\tr3c2\r\n"
                                      "r4c1\tr4c2\r\n\t\r\n"));
}

TEST_F(AlarmListCopy, CopyButtonCopiesAndEndsTheTrailOnError) {
  fill(kAlarmLines);
  select(1, 1, 1, 2);
  control->cmdCopy->click();
  EXPECT_EQ(GetText(), QStringLiteral("TagName\tPriority\r\nTank1.Level\t500\r\n"));
  EXPECT_TRUE(boxes.boxes().isEmpty());

  grid().setRows(0);
  control->cmdCopy->click();
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes().first().text.startsWith(
      QStringLiteral("Error: AlarmList::cmdCopy_Click() AlarmList::CopyData() ")));
  EXPECT_EQ(boxes.boxes().first().flags, 16);
  EXPECT_EQ(GetText(), QStringLiteral("TagName\tPriority\r\nTank1.Level\t500\r\n"));
}

}  // namespace
}  // namespace alarmlist_test
