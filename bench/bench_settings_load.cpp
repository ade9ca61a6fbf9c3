// Loading a large settings file through AlarmList::Load: the file read, every element applied,
// the two Back snapshots of the whole query state, the refresh. Best of several runs each:
//   load_filter_N   a file whose Alarm Statistics filter holds N distinct conditions
// against
//   load_columns_N  a file whose Alarm Statistics columns are N distinct columns,
// for N = 40000 and 80000, in the same run, so that the ratio shows whether the filter's merging
// of equal conditions costs more than the columns' keyed adding. The Alarm List is shown, so the
// refresh is the same small query in both. Prints: NAME ratio=R project_ms=A reference_ms=B
// bytes=S. An optional first argument gives the number of runs (default 5), further ones other
// values of N. Exits 1 when a ratio misses its goal of 2.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "alarmlist/AlarmList.h"
#include "database/CAlarmDatabase.h"

namespace {

const double kGoal = 2.0;

// A settings file with the Alarm List shown, count items under wrapper, item(i) each, and the
// wrapper emptied that the other file fills, so each load holds only its own items.
QByteArray settingsFile(const char* wrapper, const char* emptied, int count,
                        const std::function<QByteArray(int)>& item) {
  QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SETTINGS><View>0</View><";
  text += emptied;
  text += "/><";
  text += wrapper;
  text += '>';
  for (int i = 1; i <= count; ++i) text += item(i);
  text += "</";
  text += wrapper;
  text += "></SETTINGS>";
  return text;
}

QByteArray filterItem(int i) {
  return "<FilterItem><ColumnName>TagName</ColumnName><Condition>0</Condition><Value>Tank" +
         QByteArray::number(i) + "</Value></FilterItem>";
}

QByteArray column(int i) {
  return "<Column><Name>Column" + QByteArray::number(i) + "</Name></Column>";
}

bool write(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  bench::useOffscreenAndTemporaryLibrary();
  QApplication application(argc, argv);
  bench::exitOnMessageBox();
  const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

  // A small archive of its own: the refresh after each load is not what is measured.
  QTemporaryDir temporary;
  const QString archive = QDir(temporary.path()).filePath(QStringLiteral("archive.sqlite"));
  if (QProcess::execute(QStringLiteral(QUARLEX_MAKE_ARCHIVE),
                        {"--output", archive, "--seed", "7", "--alarms", "50", "--history", "200",
                         "--events", "50", "--end", "2026-12-01 00:00:00", "--span-hours",
                         "24"}) != 0) {
    std::fprintf(stderr, "could not make the archive\n");
    return 1;
  }
  const QString library = QDir(temporary.path()).filePath(QStringLiteral("library"));
  QDir().mkpath(library + QStringLiteral("/QLXSettings"));
  qputenv("QUARLEX_LIBRARY_DIR", library.toLocal8Bit());

  QWidget top;
  AlarmList* control = bench::shownControl(top, archive);
  control->setView(AEView_AlarmList);
  control->RefreshData();  // warm-up: discovery, caches

  QList<int> counts{40000, 80000};
  if (argc > 2) {
    counts.clear();
    for (int i = 2; i < argc; ++i) counts.append(QByteArray(argv[i]).toInt());
  }
  bool allMet = true;
  for (const int count : counts) {
    const QByteArray filters =
        settingsFile("FilterAlarmStatistics", "ColumnsAlarmStatistics", count, filterItem);
    const QByteArray columns =
        settingsFile("ColumnsAlarmStatistics", "FilterAlarmStatistics", count, column);
    const QString filtersName = QStringLiteral("filters%1").arg(count);
    const QString columnsName = QStringLiteral("columns%1").arg(count);
    if (!write(library + "/QLXSettings/" + filtersName + ".xml", filters) ||
        !write(library + "/QLXSettings/" + columnsName + ".xml", columns)) {
      std::fprintf(stderr, "could not write the settings files\n");
      return 1;
    }
    // The Back list begun again before each load, so the runs do not pile up snapshots.
    const auto load = [&](const QString& name) {
      control->RenewBackMem();
      if (!control->Load(name)) {
        std::fprintf(stderr, "Load(%s) returned False\n", qPrintable(name));
        std::exit(1);
      }
    };
    const CAlarmDatabase& db = *control->alarmDatabase();
    const bench::Best best = bench::bestAlternating(
        runs,
        [&] {
          load(filtersName);
          if (db.filtersInMemberOrder().at(4)->Count() != count) {
            std::fprintf(stderr, "the filter holds %d conditions\n",
                         db.filtersInMemberOrder().at(4)->Count());
            std::exit(1);
          }
        },
        [&] {
          load(columnsName);
          if (db.columnsInMemberOrder().at(4)->Count() != count) {
            std::fprintf(stderr, "the columns are %d\n", db.columnsInMemberOrder().at(4)->Count());
            std::exit(1);
          }
        });
    const QByteArray name = "load_filter_" + QByteArray::number(count);
    const double ratio = bench::report(name.constData(), best.projectMs, best.referenceMs,
                                       QStringLiteral(" bytes=%1 columns_bytes=%2")
                                           .arg(filters.size())
                                           .arg(columns.size()));
    allMet = allMet && ratio <= kGoal;
  }
  delete control;
  return allMet ? 0 : 1;
}
