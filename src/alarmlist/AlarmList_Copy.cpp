// Copy to the clipboard: the selected cells (or all data) as tab-separated lines with a header.
#include <QCoreApplication>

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
  trail::logAndPassOn(u"AlarmList::CopyData", [&] {
    const platform::FlexGrid& grid = *grdAlarmList;
    setCursor(Qt::WaitCursor);
    // Complete lines only: a row that stops at the limit leaves nothing of itself here.
    QString sText;
    bool bTooMuch = false;
    try {
      const CopyRange range = CopiedRange();
      QString sLine;
      for (qint16 c = range.nFirstCol; c <= range.nLastCol; ++c) {
        if (c > range.nFirstCol) sLine += u'\t';
        sLine += grid.TextArray(c);
      }
      sLine += u"\r\n";
      sText = sLine;
      const qint16 nCols = to16(grid.Cols());
      for (qint32 r = range.nFirstRow; r <= range.nLastRow; ++r) {
        sLine.clear();
        for (qint32 c = range.nFirstCol; c <= range.nLastCol; ++c) {
          if (c > range.nFirstCol) sLine += u'\t';
          sLine += grid.TextArray(to16(qint64{r} * nCols + c));
        }
        sLine += u"\r\n";
        sText += sLine;
        // The operator and the host go on working while a long copy is gathered.
        QCoreApplication::processEvents();
      }
    } catch (...) {
      const QxError error = QxError::fromCurrentException();
      unsetCursor();
      if (error.number() != ErrorNumber::Overflow) throw;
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
  trail::endTrail(u"AlarmList::cmdCopy_Click", [&] {
    CopyData();
    grdAlarmList->SetFocus();
  });
}
