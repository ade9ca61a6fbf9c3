// The grid's fill: 100000 result lines of 8 fields go in (AddItem with Redraw off, then on) in at
// most twice the time that splitting the same lines into fields once takes, and the grid holds
// them in at most twice their UTF-16 size. Each time is the best of several runs in this process.
//
// Prints:  grid_fill ratio=R project_ms=A reference_ms=B
//          grid_memory ratio=R project_bytes=A reference_bytes=B
// Exits 1 when a ratio misses its goal of 2.
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "platform/grid/FlexGrid.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRuns = 5;

// Result lines as the alarm list gives them: row label, times, names, texts, numbers.
QStringList makeLines() {
  QStringList lines;
  lines.reserve(kLines);
  lines << QStringLiteral("\tStartTime\tEndTime\tTagName\tPriority\tArea\tDescription\tAlmIdx");
  for (int i = 1; i < kLines; ++i) {
    lines << QStringLiteral("%1\t%2.05.2024 %3:%4:%5\t%2.05.2024 %3:%4:59\tPlant%6.Tank%7.Level\t%8\t"
                            "Area %9\tLevel high high in tank %7\t%1")
                 .arg(i)
                 .arg(1 + i % 28, 2, 10, QChar('0'))
                 .arg(i % 24, 2, 10, QChar('0'))
                 .arg(i % 60, 2, 10, QChar('0'))
                 .arg((i * 7) % 60, 2, 10, QChar('0'))
                 .arg(i % 9)
                 .arg(i % 500)
                 .arg(100 + i % 900)
                 .arg(i % 12);
  }
  return lines;
}

double referenceMs(const QStringList& lines) {
  double best = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    qsizetype fields = 0;
    for (const QString& line : lines) {
      const QStringList parts = line.split(u'\t');
      fields += parts.size();
    }
    best = std::min(best, timer.nsecsElapsed() / 1e6);
    if (fields != static_cast<qsizetype>(lines.size()) * 8) std::printf("unexpected field count\n");
  }
  return best;
}

double projectMs(const QStringList& lines, platform::FlexGrid& grid) {
  double best = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    grid.setRedraw(false);
    grid.Clear();
    grid.setRows(0);
    grid.setCols(2);
    grid.setFixedCols(0);
    grid.setCols(8);
    for (const QString& line : lines) grid.AddItem(line);
    grid.AddItem(QString());
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRedraw(true);
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList lines = makeLines();
  platform::FlexGrid grid;
  grid.resize(800, 600);
  grid.show();

  const double reference = referenceMs(lines);
  const double project = projectMs(lines, grid);
  const double fillRatio = project / reference;
  std::printf("grid_fill ratio=%.3f project_ms=%.2f reference_ms=%.2f\n", fillRatio, project,
              reference);

  qint64 utf16 = 0;
  for (const QString& line : lines) utf16 += line.size() * 2;
  const qint64 stored = grid.storageBytes();
  const double memoryRatio = static_cast<double>(stored) / static_cast<double>(utf16);
  std::printf("grid_memory ratio=%.3f project_bytes=%lld reference_bytes=%lld\n", memoryRatio,
              static_cast<long long>(stored), static_cast<long long>(utf16));

  if (grid.TextMatrix(kLines - 1, 6) != QStringLiteral("Level high high in tank %1").arg((kLines - 1) % 500)) {
    std::printf("grid content wrong\n");
    return 1;
  }
  return fillRatio <= 2.0 && memoryRatio <= 2.0 ? 0 : 1;
}
