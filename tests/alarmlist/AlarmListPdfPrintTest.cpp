// One real print: PrintData through the system's printer into a PDF (QUARLEX_PRINT_TO), read
// back with pdftotext and page 1 rendered to a picture with pdftoppm (poppler-utils); and the
// error box when there is nowhere to print.
#include <QDir>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include "../widgets/QtPrinting.h"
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
