// What the benchmark programs share: the offscreen start, the archive they measure against, the
// SQLite reference that steps a statement as the archive itself would, and best-of-runs timing
// with its one-line report. Header only: every bench/*.cpp is a program of its own.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "alarmlist/AlarmList.h"
#include "platform/MessageBox.h"
#include "platform/ado/SqlCompatibility.h"

namespace bench {

// Before the QApplication: the offscreen platform unless one is chosen, and the library's log
// and settings folder in the temporary folder unless one is chosen.
inline void useOffscreenAndTemporaryLibrary() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QUARLEX_LIBRARY_DIR"))
    qputenv("QUARLEX_LIBRARY_DIR", QDir::tempPath().toLocal8Bit());
}

// A message box during a measurement means the run went wrong: its text goes to stderr and the
// program ends with 1.
inline void exitOnMessageBox() {
  platform::messagebox::setHook([](platform::messagebox::Request& request) {
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    std::exit(1);
    return 0;
  });
}

// The archive of 1,000,000 alarm-history records, 200,000 alarms and 200,000 events that the
// query benchmarks share, made once in the temporary folder and reused; an empty text when it
// cannot be made (the reason on stderr).
inline QString millionRecordArchive() {
  const QString folder = QDir::temp().filePath(QStringLiteral("quarlex-bench"));
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("archive-1M-v1.sqlite"));
  if (QFile::exists(path)) return path;
  std::fprintf(stderr, "making the archive %s ...\n", qPrintable(path));
  // Made under another name and renamed when complete, so a broken run leaves no half archive.
  const QString partial = path + ".part";
  const int rc = QProcess::execute(
      QStringLiteral(QUARLEX_MAKE_ARCHIVE),
      {"--output", partial, "--seed", "7", "--alarms", "200000", "--history", "1000000",
       "--events", "200000", "--end", "2026-12-01 00:00:00", "--span-hours", "8760"});
  if (rc == 0 && QFile::rename(partial, path)) return path;
  std::fprintf(stderr, "could not make the archive\n");
  return QString();
}

// An AlarmList made on top, both 1200 x 800 pixels and shown, reading the SQLite archive; top
// owns it.
inline AlarmList* shownControl(QWidget& top, const QString& archive) {
  top.resize(1200, 800);
  AlarmList* control = platform::UserControl::create<AlarmList>(&top);
  control->resize(1200, 800);
  top.show();
  control->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + archive);
  return control;
}

// The wall-clock time of one run, in milliseconds.
inline double elapsedMilliseconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return timer.nsecsElapsed() / 1e6;
}

// The best of runs runs, in milliseconds.
inline double bestMs(int runs, const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, elapsedMilliseconds(run));
  return best;
}

// The best times of project and reference, in milliseconds, their runs alternating so that a
// burst of machine noise cannot favour one side.
struct Best {
  double projectMs = 1e300;
  double referenceMs = 1e300;
  double ratio() const { return projectMs / referenceMs; }
};
inline Best bestAlternating(int runs, const std::function<void()>& project,
                            const std::function<void()>& reference) {
  Best best;
  for (int i = 0; i < runs; ++i) {
    best.projectMs = std::min(best.projectMs, elapsedMilliseconds(project));
    best.referenceMs = std::min(best.referenceMs, elapsedMilliseconds(reference));
  }
  return best;
}

// Prints the figure's line "NAME ratio=R project_ms=A reference_ms=B" (R with two decimals, the
// times with msDecimals), then extra (" key=value ..." as given) and flushes. Returns R.
inline double report(const char* name, double projectMs, double referenceMs,
                     const QString& extra = QString(), int msDecimals = 1) {
  const double ratio = projectMs / referenceMs;
  std::printf("%s ratio=%.2f project_ms=%.*f reference_ms=%.*f%s\n", name, ratio, msDecimals,
              projectMs, msDecimals, referenceMs, qPrintable(extra));
  std::fflush(stdout);
  return ratio;
}

// SQLite's own time to produce the rows: the statement after the compatibility step, prepared
// and stepped on a read-only connection, every column read as text.
class SqliteReference {
 public:
  SqliteReference(const QString& path, const QString& statement)
      : sql_(ado::toSqliteDialect(statement).toUtf8()) {
    sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
  }
  ~SqliteReference() { sqlite3_close(db_); }
  SqliteReference(const SqliteReference&) = delete;
  SqliteReference& operator=(const SqliteReference&) = delete;

  // One pass; returns the number of records. A statement SQLite refuses ends the program.
  qint64 run() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql_.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(db_));
      std::exit(1);
    }
    const int columns = sqlite3_column_count(stmt);
    qint64 rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < columns; ++c) {
        sqlite3_column_text(stmt, c);
        bytes += sqlite3_column_bytes(stmt, c);
      }
    }
    sqlite3_finalize(stmt);
    if (bytes == 0) std::fprintf(stderr, "reference read nothing\n");
    return rows;
  }

 private:
  QByteArray sql_;
  sqlite3* db_ = nullptr;
};

}  // namespace bench
