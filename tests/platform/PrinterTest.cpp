// The system's printer behind the printer object: where it prints, its sheet in twips, the line
// and page arithmetic, and its errors. Documents go to PDF files through QUARLEX_PRINT_TO.
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/printer/SystemPrinter.h"

namespace {

using platform::printer::SystemPrinter;

class ScopedPrintTo {
 public:
  explicit ScopedPrintTo(const QString& path)
      : had_(qEnvironmentVariableIsSet("QUARLEX_PRINT_TO")), previous_(qgetenv("QUARLEX_PRINT_TO")) {
    if (path.isNull())
      qunsetenv("QUARLEX_PRINT_TO");
    else
      qputenv("QUARLEX_PRINT_TO", path.toUtf8());
  }
  ~ScopedPrintTo() {
    if (had_)
      qputenv("QUARLEX_PRINT_TO", previous_);
    else
      qunsetenv("QUARLEX_PRINT_TO");
  }

 private:
  bool had_;
  QByteArray previous_;
};

// The page count pdfinfo reports, -1 when it cannot read the file.
int pagesOf(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {pdf});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return -1;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

class PrinterTest : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  QString pdf = folder.filePath(QStringLiteral("out.pdf"));
  ScopedPrintTo target{pdf};
};

TEST_F(PrinterTest, SheetInTwipsAndOrientation) {
  SystemPrinter printer;
  EXPECT_EQ(printer.outputFileName(), pdf);
  EXPECT_EQ(printer.Orientation(), 1);
  const qint32 width = printer.Width(), height = printer.Height();
  EXPECT_LT(width, height);
  EXPECT_GT(width, 11000);  // A4 or Letter: 8.27 or 8.5 inches
  printer.setOrientation(2);
  EXPECT_EQ(printer.Width(), height);
  EXPECT_EQ(printer.Height(), width);
  for (qint16 wrong : {0, 3, -1}) {
    EXPECT_EQ(testing_support::errorOf([&] { printer.setOrientation(wrong); }), 380);
    EXPECT_EQ(printer.Orientation(), 2);
  }
}

TEST_F(PrinterTest, LinesMoveThePositionAndTurnThePageAtTheBottom) {
  SystemPrinter printer;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  printer.setFont(font);
  const double line = printer.TextHeight(QStringLiteral("Wj"));
  EXPECT_NEAR(line, 10 * 20 * 1.1, 10 * 20 * 0.3);  // about one em and a little, in twips
  EXPECT_GT(printer.TextWidth(QStringLiteral("WWWW")), printer.TextWidth(QStringLiteral("iiii")));
  EXPECT_EQ(printer.TextWidth(QString()), 0);

  printer.setCurrentX(1000);
  printer.setCurrentY(2000);
  printer.Print(QStringLiteral("Pump"));
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 1000 + printer.TextWidth(QStringLiteral("Pump")));
  printer.PrintLine(QStringLiteral(" 7"));
  EXPECT_EQ(printer.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 2000 + line);

  // Line after line until the printer turns the page by itself.
  double lastY = printer.CurrentY();
  while (printer.Page() == 1) {
    lastY = printer.CurrentY();
    printer.PrintLine(QStringLiteral("line"));
  }
  EXPECT_EQ(printer.CurrentY(), 0);
  EXPECT_LE(lastY + line, printer.Height());  // the last line still fitted
  EXPECT_GT(lastY + 2 * line, printer.Height());
  printer.PrintLine(QStringLiteral("page two"));
  printer.NewPage();  // nothing follows: no blank third sheet
  printer.EndDoc();
  EXPECT_EQ(printer.Page(), 1);
  EXPECT_EQ(pagesOf(pdf), 2);
}

TEST_F(PrinterTest, DocumentWithoutTextWritesNothing) {
  SystemPrinter printer;
  printer.PrintLine();
  printer.NewPage();
  printer.EndDoc();
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrinterErrors, NoPlaceToPrintRaisesThePrinterError) {
  {
    ScopedPrintTo target(QStringLiteral("/nonexistent-folder/out.pdf"));
    SystemPrinter printer;
    QString description;
    EXPECT_EQ(testing_support::errorOf([&] { printer.Print(QStringLiteral("x")); }, &description),
              482);
    EXPECT_TRUE(description.contains(QStringLiteral("/nonexistent-folder/out.pdf")));
  }
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  ScopedPrintTo none{QString()};
  QString description;
  EXPECT_EQ(testing_support::errorOf([] { SystemPrinter printer; }, &description), 482);
  EXPECT_TRUE(description.contains(QStringLiteral("QUARLEX_PRINT_TO")));
}

}  // namespace
