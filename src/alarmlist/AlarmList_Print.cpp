// Printing: the cells that a copy would take, laid out line by line on the printer, in twips.
#include <QFont>
#include <cmath>
#include <vector>

#include "alarmlist/AlarmList.h"
#include "foundation/ErrorTrail.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printer/Printer.h"

namespace {

qint16 to16(double value) {
  if (!(value >= -32768.5 && value < 32767.5)) raiseError(ErrorNumber::Overflow);
  // A fraction goes to the nearest whole number, a half to the even one.
  return static_cast<qint16>(std::nearbyint(value));
}

bool beginsWithDigit(const QString& s) { return s.front() >= u'0' && s.front() <= u'9'; }

// The font's size in points, whatever unit it was given in: a size given in pixels (a style
// sheet's "font-size: 13px", QFont::setPixelSize) leaves pointSizeF at -1 and is converted at the
// widget's resolution, so the print shows the text as large as the grid does.
double pointSizeOf(const QFont& font, const QWidget& widget) {
  if (font.pointSizeF() > 0) return font.pointSizeF();
  return font.pixelSize() * 72.0 / widget.logicalDpiY();
}

}  // namespace

QString AlarmList::AdaptPrintWidth(const QString& sText, qint16 nWidth, bool bRightAlign) const {
  return trail::passOn(u"AlarmList::AdaptPrintWidth", [&] {
    if (nWidth <= 0) return QString();
    QString s = sText;
    while (!s.isEmpty() && printer_->TextWidth(s) >= nWidth) {
      if (bRightAlign)
        s.remove(0, 1);
      else
        s.chop(1);
    }
    return s;
  });
}

void AlarmList::PrintData() {
  trail::logAndPassOnToHost(this, u"AlarmList::PrintData", [&] {
    const platform::FlexGrid& grid = *grdAlarmList;
    setCursor(Qt::WaitCursor);
    try {
      const CopyRange range = CopiedRange();
      printer_ = platform::printer::CreatePrinter();
      platform::printer::Printer& printer = *printer_;

      // The printer takes the grid's font; Qt fonts are Unicode and have no character set.
      const QFont font = grid.Font();
      printer.setFontBold(font.bold());
      printer.setFontItalic(font.italic());
      printer.setFontName(font.family());
      printer.setFontSize(pointSizeOf(font, grid));
      printer.setFontStrikethru(font.strikeOut());
      printer.setFontUnderline(font.underline());
      printer.setFontWeight(font.weight());
      printer.setOrientation(bPrintLandscape ? platform::printer::kLandscape
                                             : platform::printer::kPortrait);
      const bool bBaseBold = printer.FontBold();

      // Print widths of the page being printed, by grid column; set with its header row.
      std::vector<qint16> anWidth(std::max<qint32>(range.nLastCol + 1, 0), 0);
      qint16 nPage = 0;
      qint16 nRowsOnPage = 0;
      const qint16 nCols = to16(grid.Cols());
      for (qint32 r = range.nFirstRow; r <= range.nLastRow; ++r) {
        if (nRowsOnPage == 0) {
          nPage = to16(nPage + 1.0);
          printer.setCurrentY(sngPrintMarginTop);
          printer.setCurrentX(sngPrintMarginLeft);
          if (!bBaseBold) printer.setFontBold(true);
          printer.PrintLine(QStringLiteral("Quarlex: ") +
                            platform::locale::generalDateText(platform::clock::Now()) +
                            QStringLiteral("     Page: ") + QString::number(nPage));
          printer.PrintLine();
          double x = sngPrintMarginLeft;
          printer.setCurrentX(x);
          const double rightLimit = printer.Width() - double{sngPrintMarginRight};
          for (qint32 c = range.nFirstCol; c <= range.nLastCol; ++c) {
            anWidth[c] = to16(grid.ColWidth(c));
            // The limit may be reached, not passed; a column from the limit on gets no width.
            if (rightLimit < x + anWidth[c]) anWidth[c] = to16(rightLimit - x);
            const double cellEnd = x + anWidth[c];
            printer.Print(AdaptPrintWidth(grid.TextArray(c), anWidth[c], false));
            x = cellEnd;
            printer.setCurrentX(x);
          }
          printer.PrintLine();
          if (!bBaseBold) printer.setFontBold(false);
        }

        const double rowTop = printer.CurrentY();
        double x = sngPrintMarginLeft;
        printer.setCurrentX(x);
        for (qint32 c = range.nFirstCol; c <= range.nLastCol; ++c) {
          const double cellEnd = x + anWidth[c];
          QString s = grid.TextArray(to16(double(r) * nCols + c));
          if (!s.isEmpty()) {
            if (beginsWithDigit(s)) {
              // Numbers stand right-aligned, 50 twips before the column's end, and lose their
              // leading digits when too wide.
              s = AdaptPrintWidth(s, anWidth[c], true);
              printer.setCurrentX(cellEnd - printer.TextWidth(s) - 50);
            } else {
              s = AdaptPrintWidth(s, anWidth[c], false);
            }
            printer.Print(s);
          }
          x = cellEnd;
          printer.setCurrentX(x);
        }
        // Two line ends: when the row's second line would not fit, the printer turns the page
        // by itself, and the next row starts a page with its heading.
        printer.PrintLine();
        printer.PrintLine();
        nRowsOnPage = to16(nRowsOnPage + 1.0);
        if (printer.Height() - double{sngPrintMarginBottom} <
            printer.CurrentY() + 2 * printer.TextHeight(QStringLiteral("Wj"))) {
          printer.NewPage();
          nRowsOnPage = 0;
        }
        if (printer.CurrentY() < rowTop) {
          nRowsOnPage = 0;
        } else {
          printer.setCurrentY(rowTop);
          printer.PrintLine();
        }
      }
      printer.EndDoc();
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      // The pages printed so far still come out.
      if (printer_) trail::ignore([&] { printer_->EndDoc(); });
      printer_.reset();
      unsetCursor();
      throw;
    }
    printer_.reset();
    unsetCursor();
  });
}

void AlarmList::cmdPrint_Click() {
  trail::endTrail(this, u"AlarmList::cmdPrint_Click", [&] {
    PrintData();
    FocusGrid();
  });
}
