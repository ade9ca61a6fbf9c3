// One real print: PrintData through the system's printer into a PDF (QUARLEX_PRINT_TO), read
// back with pdftotext and page 1 rendered to a picture with pdftoppm (poppler-utils); and the
// error box when there is nowhere to print; a grid font sized in pixels prints at its size.
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "CopyPrintFixture.h"

namespace alarmlist_test {
namespace {

// Sets an environment variable for the object's lifetime.
class ScopedEnv {
 public:
  // An empty value unsets the variable.
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
    if (value.isEmpty())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, previous_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray previous_;
};

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class AlarmListPdfPrint : public CopyPrintTest {};

TEST_F(AlarmListPdfPrint, PdfShowsHeadingPageNumbersAndCellsInTheirRows) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
  ScopedEnv target("QUARLEX_PRINT_TO", pdf.toUtf8());
  AlarmListPrintFields::set(*control, 1000, 1000, 1000, 1000, false);

  QStringList lines{QStringLiteral("\tTagName\tPriority\tDescription\tAlmIdx")};
  for (int r = 1; r <= 150; ++r)
    lines << QStringLiteral("%1\tTank%1.Level\t%2\tLevel high in tank %1\t%1").arg(r).arg(100 + r);
  fill(lines);
  const QList<qint32> widths{300, 2400, 1200, 3600, 0};
  for (qsizetype c = 0; c < widths.size(); ++c) grid().setColWidth(c, widths[c]);

  control->PrintData();
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(boxes.boxes().isEmpty());

  const QString text = run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
  ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
  const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  qint32 rowsSeen = 0;
  for (qsizetype p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const QStringList pageLines = pages[p].split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(pageLines.size(), 3);
    EXPECT_TRUE(pageLines[0].trimmed().startsWith(QStringLiteral("Quarlex: ")));
    EXPECT_TRUE(pageLines[0].trimmed().endsWith(QStringLiteral("Page: %1").arg(p + 1)));
    EXPECT_TRUE(pageLines[1].contains(
        QRegularExpression(QStringLiteral("^\\s*TagName\\s+Priority\\s+Description\\s*$"))));
    for (qsizetype i = 2; i < pageLines.size(); ++i) {
      ++rowsSeen;
      const QString expected = QStringLiteral("^\\s*Tank%1\\.Level\\s+%2\\s+Level high in tank %1\\s*$")
                                   .arg(rowsSeen).arg(100 + rowsSeen);
      EXPECT_TRUE(pageLines[i].contains(QRegularExpression(expected))) << pageLines[i].toStdString();
    }
  }
  EXPECT_EQ(rowsSeen, 150);

  // Page 1 as a picture, kept beside the PDF's folder for a person to look at.
  const QString stem = QDir::temp().filePath(QStringLiteral("quarlex-print-page1"));
  QFile::remove(stem + QStringLiteral(".png"));
  run(QStringLiteral("pdftoppm"), {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf,
                                   stem});
  const QImage page(stem + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_LT(page.width(), page.height());  // portrait
  qint64 dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 500);  // text on a white sheet
  EXPECT_LT(dark, qint64(page.width()) * page.height() / 4);
  // Nothing is printed left of the left margin (1000 twips of 11906: 1/12 of the width).
  qint64 darkInMargin = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width() / 13; ++x) darkInMargin += qGray(page.pixel(x, y)) < 128;
  EXPECT_EQ(darkInMargin, 0);
}

// A word of a PDF page as pdftotext -bbox gives it: its text and its box in points.
struct PrintedWord {
  QString text;
  double yMin, yMax;
};

// The words of page 1 of the PDF, top to bottom as printed.
QList<PrintedWord> wordsOnPageOne(const QString& pdf) {
  const QString xhtml = run(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">([^<]*)</word>"));
  QList<PrintedWord> words;
  for (auto it = word.globalMatch(xhtml); it.hasNext();) {
    const auto match = it.next();
    words.append({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
  }
  return words;
}

// The grid's font sized in pixels, by the host's Font or by a style sheet of the host's window,
// prints at that size: 13 pixels are 13 x 72 / the grid's logical DPI points (9.75 at 96 DPI).
// Each print is measured against the same font given in points: the height of a row's words
// and the spacing of the rows are the same.
TEST_F(AlarmListPdfPrint, FontSizedInPixelsPrintsAtThatSize) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
  ScopedEnv target("QUARLEX_PRINT_TO", pdf.toUtf8());
  const struct {
    const char* name;
    std::function<void(AlarmList&, QWidget&)> arrange;
  } cases[] = {
      {"in points (the reference)",
       [](AlarmList& c, QWidget&) {
         QFont font = c.Font();
         font.setPointSizeF(13 * 72.0 / c.grdAlarmList->logicalDpiY());
         c.setFont(font);
       }},
      {"Font in pixels",
       [](AlarmList& c, QWidget&) {
         QFont font = c.Font();
         font.setPixelSize(13);
         c.setFont(font);
       }},
      {"style sheet of the host's window",
       [](AlarmList&, QWidget& host) {
         host.setStyleSheet(QStringLiteral("font-size: 13px"));
         host.show();  // a shown window's widgets take the style sheet's font
       }},
  };
  double referenceHeight = 0, referenceSpacing = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(pdf);
    top.hide();
    top.setStyleSheet(QString());
    control.reset(platform::UserControl::create<AlarmList>(&top));
    const double defaultPoints = control->Font().pointSizeF();
    c.arrange(*control, top);
    if (referenceHeight > 0) {
      EXPECT_EQ(control->Font().pixelSize(), 13);  // not in points
    }
    fillNumbered(3, 3);
    select(1, 1, 1, 1);
    const qint32 error = testing_support::errorOf([&] { control->PrintData(); });
    EXPECT_EQ(error, 0);
    if (error != 0) continue;
    EXPECT_TRUE(boxes.boxes().isEmpty());

    const QList<PrintedWord> words = wordsOnPageOne(pdf);
    ASSERT_FALSE(words.isEmpty()) << "pdftotext (poppler-utils) is needed";
    // The first word of each data row, "r1c1" to "r3c1".
    QList<PrintedWord> rows;
    for (const PrintedWord& w : words)
      if (w.text.endsWith(QStringLiteral("c1"))) rows.append(w);
    ASSERT_EQ(rows.size(), 3);
    for (qsizetype r = 0; r < rows.size(); ++r)
      EXPECT_EQ(rows[r].text, QStringLiteral("r%1c1").arg(r + 1));
    const double height = rows[0].yMax - rows[0].yMin;
    const double spacing = (rows[2].yMin - rows[0].yMin) / 2;
    if (referenceHeight == 0) {
      referenceHeight = height;
      referenceSpacing = spacing;
      // The reference is not the grid's default size, so a print at that size would show.
      EXPECT_GT(std::abs(13 * 72.0 / control->grdAlarmList->logicalDpiY() - defaultPoints), 1);
    }
    EXPECT_NEAR(height, referenceHeight, 0.05);
    EXPECT_NEAR(spacing, referenceSpacing, 0.05);
  }
}

// The Print button with nowhere to print: a path below an ordinary file, and (on a machine
// without a printer) no path at all. The error box shows the printer's error; no file is left.
TEST_F(AlarmListPdfPrint, PrintButtonShowsWhyThereIsNowhereToPrint) {
  QTemporaryDir folder;
  const QString plainFile = folder.filePath(QStringLiteral("plain"));
  QFile file(plainFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  fill({QStringLiteral("\tTagName"), QStringLiteral("1\tTank1.Level")});
  struct Case {
    const char* name;
    QByteArray target;
    QString reason;
  };
  const Case cases[] = {
      {"below an ordinary file", (plainFile + QStringLiteral("/out.pdf")).toUtf8(),
       "cannot write " + plainFile + "/out.pdf"},
      {"no printer and no file", QByteArray(),
       "there is no default printer (and QUARLEX_PRINT_TO is not set)"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    if (item.target.isEmpty() && !QPrinterInfo::defaultPrinter().isNull()) continue;
    boxes.clear();
    ScopedEnv target("QUARLEX_PRINT_TO", item.target);
    control->cmdPrint->click();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text,
              "Error: AlarmList::cmdPrint_Click() AlarmList::PrintData() Printer error: " +
                  item.reason);
    EXPECT_EQ(boxes.boxes().first().flags, 16);
    EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{QStringLiteral("plain")});
}

}  // namespace
}  // namespace alarmlist_test
