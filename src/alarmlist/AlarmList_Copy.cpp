// Copy to the clipboard: the selected cells (or all data) as tab-separated lines with a header.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "alarmlist/AlarmList.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/Clipboard.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

namespace {

// Row and column numbers and cell indexes are 16-bit: a value past that range is an overflow.
qint16 to16(qint64 value) {
  if (value < -32768 || value > 32767) raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(value);
}

// The yield to the event loop after each copied row. What the application itself queued (posted
// events, queued calls) runs after every row: that costs next to nothing when the queue is empty.
// A whole pass through the event loop (input, timers) costs a few microseconds, several times
// what gathering a row takes, so after the first row it is made only once a millisecond has gone
// by since the last one: input waits at most that long, as it would behind one slow row.
// Either may run the host's code, which may destroy the control: nothing more of it runs then.
class RowYield {
 public:
  explicit RowYield(const QObject* control) : control_(control) {}
  void operator()() {
    if (last_.isValid() && last_.nsecsElapsed() < 1'000'000) {
      platform::outside(control_, nullptr, [] { QCoreApplication::sendPostedEvents(); });
      return;
    }
    platform::outside(control_, nullptr, [] { QCoreApplication::processEvents(); });
    last_.start();
  }

 private:
  const platform::Watch control_;  // the control that copies, watched for the whole copy
  QElapsedTimer last_;             // invalid until the first pass
};

}  // namespace

AlarmList::CopyRange AlarmList::CopiedRange() const {
  const platform::FlexGrid& grid = *grdAlarmList;
  CopyRange range{};
  if (grid.Row() == grid.RowSel() && grid.Col() == grid.ColSel()) {
    range.nFirstCol = 1;
    range.nLastCol = to16(grid.Cols() - 1);
    range.nFirstRow = 1;
    range.nLastRow = to16(grid.Rows() - 1);
  } else {
    range.nFirstCol = to16(std::min(grid.Col(), grid.ColSel()));
    range.nLastCol = to16(std::max(grid.Col(), grid.ColSel()));
    range.nFirstRow = to16(std::min(grid.Row(), grid.RowSel()));
    range.nLastRow = to16(std::max(grid.Row(), grid.RowSel()));
  }
  // The hidden index column of the alarm list is never copied or printed.
  const qint32 nLastGridCol = grid.Cols() - 1;
  if (range.nLastCol == nLastGridCol && grid.TextArray(nLastGridCol) == u"AlmIdx")
    range.nLastCol = to16(range.nLastCol - 1);
  return range;
}

void AlarmList::CopyData() {
  trail::logAndPassOnToHost(this, u"AlarmList::CopyData", [&] {
    const platform::FlexGrid& grid = *grdAlarmList;
    setCursor(Qt::WaitCursor);
    // Complete lines only: a row that stops at the limit leaves nothing of itself here.
    QString sText;
    bool bTooMuch = false;
    RowYield yield(this);
    try {
      const CopyRange range = CopiedRange();
      const qint16 nCols = to16(grid.Cols());
      // One line of the range; the header is row 0. A line that fails part-way leaves nothing.
      const auto appendLine = [&](qint32 r) {
        const qsizetype nLineStart = sText.size();
        try {
          for (qint32 c = range.nFirstCol; c <= range.nLastCol; ++c) {
            if (c > range.nFirstCol) sText += u'\t';
            // Read at once: the view lasts only until the grid changes, at the next yield.
            sText += grid.TextArrayView(to16(qint64{r} * nCols + c));
          }
        } catch (...) {
          sText.truncate(nLineStart);
          throw;
        }
        sText += u"\r\n";
      };
      appendLine(0);
      for (qint32 r = range.nFirstRow; r <= range.nLastRow; ++r) {
        appendLine(r);
        // The operator and the host go on working while a long copy is gathered.
        yield();
      }
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      const QxError error = QxError::fromCurrentException();
      if (error.number() != ErrorNumber::Overflow) {
        unsetCursor();
        throw;
      }
      bTooMuch = true;
    }
    unsetCursor();
    if (bTooMuch)
      modMsgBoxCenter::MsgBoxCenter(
          this,
          QStringLiteral("Too much data to copy!") + u'\r' +
              QStringLiteral("Some data has not been copied to Clipboard"),
          48, QStringLiteral("Copy Data"));
    platform::clipboard::Clear();
    platform::clipboard::SetText(sText);
  });
}

void AlarmList::cmdCopy_Click() {
  trail::endTrail(this, u"AlarmList::cmdCopy_Click", [&] {
    CopyData();
    FocusGrid();
  });
}
