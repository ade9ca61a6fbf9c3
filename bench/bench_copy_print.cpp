// Copy and print speed, best of several runs each in this process:
//   copy_all     CopyData of a whole grid (3000 data rows x 10 columns, one cell selected),
//                yield after each row included, against joining the same cells with tabs and
//                CR LF in a plain loop; goal ratio <= 3.
//   print_pages  PrintData of the same 3000 rows into a PDF (QUARLEX_PRINT_TO), as pages per
//                second, against drawing the very same texts at the same places with
//                QPainter::drawText on a QPdfWriter; goal ratio <= 2.
// Prints one line per figure: NAME ratio=R project_ms=A reference_ms=B (and more fields).
// An optional argument names one figure to measure. Exits 1 when a ratio misses its goal.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "alarmlist/AlarmList.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printer/SystemPrinter.h"

namespace {

constexpr int kRows = 3000;
constexpr int kCols = 10;
constexpr int kRuns = 7;

// The cells of the grid, row 0 the header; column 0 the row labels.
std::vector<QStringList> makeCells() {
  std::vector<QStringList> rows;
  QStringList header{QString(), "StartTime", "EndTime", "TagName", "Priority", "Area",
                     "Description", "Operator", "Value", "Limit"};
  rows.push_back(header);
  for (int r = 1; r <= kRows; ++r) {
    rows.push_back({QString::number(r),
                    QStringLiteral("%1.05.2024 %2:%3:17").arg(1 + r % 28).arg(r % 24).arg(r % 60),
                    QStringLiteral("%1.05.2024 %2:%3:59").arg(1 + r % 28).arg(r % 24).arg(r % 60),
                    QStringLiteral("Plant%1.Tank%2.Level").arg(r % 9).arg(r % 500),
                    QString::number(100 + r % 900), QStringLiteral("Area %1").arg(r % 12),
                    QStringLiteral("Level high high in tank %1").arg(r % 500),
                    QStringLiteral("operator%1").arg(r % 7), QString::number(r * 0.25),
                    QString::number(90 + r % 10)});
  }
  return rows;
}

void fill(platform::FlexGrid& grid, const std::vector<QStringList>& cells) {
  grid.setRedraw(false);
  grid.Clear();
  grid.setRows(0);
  grid.setCols(2);
  grid.setFixedCols(0);
  grid.setCols(kCols);
  for (const QStringList& row : cells) grid.AddItem(row.join(u'\t'));
  grid.AddItem(QString());
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  grid.setRedraw(true);
  for (int c = 0; c < kCols; ++c) grid.setColWidth(c, c == 0 ? 500 : 1100);
  grid.setRow(1);
  grid.setCol(1);
}

// The plain join: header and every data row and the empty last row, columns 1 to 9.
QString plainJoin(const std::vector<QStringList>& cells) {
  QString text;
  for (const QStringList& row : cells) {
    for (int c = 1; c < kCols; ++c) {
      if (c > 1) text += u'\t';
      text += row[c];
    }
    text += u"\r\n";
  }
  for (int c = 2; c < kCols; ++c) text += u'\t';
  text += u"\r\n";
  return text;
}

bool copyAll(AlarmList& control, const std::vector<QStringList>& cells) {
  QString reference;
  const double referenceMs = bench::bestMs(kRuns, [&] { reference = plainJoin(cells); });
  const double projectMs = bench::bestMs(kRuns, [&] { control.CopyData(); });
  if (platform::clipboard::GetText() != reference) {
    std::fprintf(stderr, "copy_all: the clipboard text differs from the plain join\n");
    return false;
  }
  const double ratio = bench::report("copy_all", projectMs, referenceMs,
                                     QStringLiteral(" cells=%1").arg((kRows + 2) * (kCols - 1)), 2);
  return ratio <= 3.0;
}

// The system's printer, noting every text it draws, so the reference can draw the same.
struct Drawn {
  qint32 page;
  double x, y;
  QString text;
  QFont font;
};
class NotingPrinter : public platform::printer::SystemPrinter {
 public:
  std::vector<Drawn>* drawn = nullptr;

 protected:
  void drawText(double x, double y, const QString& sText) override {
    if (drawn) drawn->push_back({Page(), x, y, sText, Font()});
    SystemPrinter::drawText(x, y, sText);
  }
};

// The reference: the same texts with QPainter::drawText on a QPdfWriter, a page per page.
void drawDirectly(const std::vector<Drawn>& drawn, const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(1200);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  const double dots = 1200 / 1440.0;
  qint32 page = 1;
  QFont font;
  for (const Drawn& text : drawn) {
    if (text.page != page) {
      writer.newPage();
      page = text.page;
    }
    if (text.font != font) {
      font = text.font;
      painter.setFont(font);
    }
    painter.drawText(QPointF(text.x * dots, text.y * dots + painter.fontMetrics().ascent()),
                     text.text);
  }
  painter.end();
}

bool printPages(AlarmList& control) {
  QTemporaryDir folder;
  const QString project = folder.filePath(QStringLiteral("project.pdf"));
  qputenv("QUARLEX_PRINT_TO", project.toUtf8());
  // One noted run for the reference's texts, then the timed runs on the plain system printer.
  std::vector<Drawn> drawn;
  platform::printer::setFactory([&] {
    auto printer = std::make_shared<NotingPrinter>();
    printer->drawn = &drawn;
    return printer;
  });
  control.PrintData();
  platform::printer::setFactory({});
  if (drawn.empty()) {
    std::fprintf(stderr, "print_pages: nothing printed\n");
    return false;
  }
  const qint32 pages = drawn.back().page;
  const double projectMs = bench::bestMs(kRuns, [&] { control.PrintData(); });
  const QString reference = folder.filePath(QStringLiteral("reference.pdf"));
  const double referenceMs = bench::bestMs(kRuns, [&] { drawDirectly(drawn, reference); });
  qunsetenv("QUARLEX_PRINT_TO");
  const QString extra =
      QStringLiteral(" pages=%1 project_pages_per_s=%2 reference_pages_per_s=%3 texts=%4")
          .arg(pages)
          .arg(pages / (projectMs / 1000), 0, 'f', 1)
          .arg(pages / (referenceMs / 1000), 0, 'f', 1)
          .arg(drawn.size());
  const double ratio = bench::report("print_pages", projectMs, referenceMs, extra);
  return ratio <= 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::messagebox::setHook([](platform::messagebox::Request& request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    return platform::messagebox::IDOK;
  });
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  const std::vector<QStringList> cells = makeCells();
  std::unique_ptr<AlarmList> control(platform::UserControl::create<AlarmList>(nullptr));
  control->show();
  fill(*control->grdAlarmList, cells);

  bool ok = true;
  if (only.isEmpty() || only == u"copy_all") ok = copyAll(*control, cells) && ok;
  if (only.isEmpty() || only == u"print_pages") ok = printPages(*control) && ok;
  control.reset();
  return ok ? 0 : 1;
}
