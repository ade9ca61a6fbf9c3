// The viewer as a user runs it: the real program on a virtual X display of the suite's own (one
// X server for all the cases, the viewer started directly so that the status read is its own), on
// a generated archive, its window grabbed by the program's own snapshot hook and then closed; and
// the demo script, which starts it the same way.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "ViewerForEveryUser.h"
#include "VirtualDisplay.h"
#include "common/ArchiveFixture.h"
#include "common/TestSupport.h"

namespace {

struct ViewerRun {
  int exitCode = -1;  // -1 when the program did not end by itself (a crash, a kill)
  QString errors;
  QImage snapshot;
};

class ViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testing_support::VirtualDisplay::available())
      display_ = std::make_unique<testing_support::VirtualDisplay>();
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(display_->name().isEmpty()) << display_->refused().toStdString();
    ASSERT_TRUE(folder_.isValid());
  }

  // The viewer's environment for a run: the test's folder (private to its owner) as the library's,
  // the runtime and the configuration folder, the American locale.
  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUARLEX_LIBRARY_DIR"), folder_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    return environment;
  }

  // Runs a command on the suite's display until the viewer it starts is closed by its snapshot
  // hook (or ends by itself).
  ViewerRun runOnDisplay(const QStringList& command, QProcessEnvironment environment) {
    const QString snapshot = folder_.filePath(QStringLiteral("snapshot-%1.png").arg(++runs_));
    QProcess process;
    environment.insert(QStringLiteral("QUARLEX_VIEWER_SNAPSHOT"), snapshot);
    process.setProcessEnvironment(environment);
    process.start(command.first(), command.mid(1));
    ViewerRun result;
    if (!process.waitForFinished(90000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "the viewer did not close";
    }
    if (process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    result.snapshot.load(snapshot);
    return result;
  }

  // Runs the viewer with arguments until its snapshot hook closes it.
  ViewerRun run(const QStringList& arguments) {
    return runOnDisplay(QStringList{QStringLiteral(QUARLEX_VIEWER)} + arguments, environment());
  }

  // Runs the viewer as the user nobody, to whom the test's folder (the library's, the runtime and
  // the configuration folder, the snapshots) is given first; what the test makes in it later stays
  // root's unless given too.
  ViewerRun runAsNobody(const QStringList& arguments) {
    static const testing_support::ViewerForEveryUser viewer;
    if (viewer.program().isEmpty()) {
      ADD_FAILURE() << viewer.refused().toStdString();
      return {};
    }
    EXPECT_EQ(::chown(QFile::encodeName(folder_.path()).constData(), kNobody, kNobody), 0);
    QProcessEnvironment environment = this->environment();
    environment.insert(QStringLiteral("HOME"), folder_.path());
    viewer.prepare(environment);
    const QStringList asNobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kNobody),
                               QStringLiteral("--regid=%1").arg(kNobody),
                               QStringLiteral("--clear-groups")};
    return runOnDisplay(asNobody + QStringList{viewer.program()} + arguments, environment);
  }
  static constexpr uid_t kNobody = 65534;  // the user nobody, and its group nogroup

  // Runs the demo script with options for the viewer, on a build folder as it stands.
  ViewerRun runDemo(const QString& build, const QStringList& options) {
    QProcessEnvironment environment = this->environment();
    environment.remove(QStringLiteral("QUARLEX_LIBRARY_DIR"));
    environment.insert(QStringLiteral("QUARLEX_DEMO_BUILD"), build);
    return runOnDisplay(QStringList{QStringLiteral("bash"), QStringLiteral(QUARLEX_DEMO)} + options,
                        environment);
  }

  QString store() const { return folder_.filePath(QStringLiteral("store/properties.json")); }

  static inline std::unique_ptr<testing_support::VirtualDisplay> display_;  // the suite's X server
  QTemporaryDir folder_;
  int runs_ = 0;
};

// Lines of the image between top and bottom (pixels) that hold a dark pixel: text drawn there.
int linesWithText(const QImage& image, int top, int bottom) {
  int lines = 0;
  for (int y = top; y < qMin(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 90) {
        ++lines;
        break;
      }
    }
  }
  return lines;
}

// Lines of the grid's data cells that hold text: below the toolbar and the header row, right of
// the row labels (1500 twips), clear of the scroll bar. The frames and the black lines of the fixed
// cells lie outside, so an empty grid counts none.
int linesWithCellText(const QImage& image) {
  int lines = 0;
  for (int y = 70; y < image.height() - 20; ++y) {
    for (int x = 104; x < image.width() - 20; ++x) {
      if (qGray(image.pixel(x, y)) < 90) {
        ++lines;
        break;
      }
    }
  }
  return lines;
}

// Writes a file whole, making its folder.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

TEST_F(ViewerTest, ShowsTheArchiveAndKeepsItsPropertiesAcrossRuns) {
  const auto archive = testing_support::TemporaryArchive::generated(
      {QStringLiteral("--alarms"), QStringLiteral("400"), QStringLiteral("--span-hours"),
       QStringLiteral("30"), QStringLiteral("--history"), QStringLiteral("2000")});

  const ViewerRun first = run({QStringLiteral("--archive"), archive.path(), QStringLiteral("--properties"),
                         store()});
  ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
  ASSERT_FALSE(first.snapshot.isNull()) << first.errors.toStdString();
  EXPECT_GT(colours(first.snapshot), 8) << "a window of one colour";
  // The toolbar (its two rows of 315 twips, 21 pixels at 96 DPI) holds buttons and captions.
  EXPECT_GT(linesWithText(first.snapshot, 0, 45), 8);
  // The grid below it holds many rows of text, not only its header.
  const int gridLines = linesWithCellText(first.snapshot);
  EXPECT_GT(gridLines, 120) << "the grid shows no data";

  // Closing wrote the store, private to its owner, holding the connection string given.
  const QFileInfo written(store());
  ASSERT_TRUE(written.exists());
  EXPECT_EQ(written.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                     QFile::WriteOther),
            QFile::Permissions());
  QFile file(store());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_TRUE(stored.value(QStringLiteral("ConnectionString")).toString().contains(archive.path()));
  file.close();

  // Properties changed in the store between the runs reach the control and are written back.
  QJsonObject changed = stored;
  changed.insert(QStringLiteral("View"), 4);
  changed.insert(QStringLiteral("PrintMarginLeft"), 720);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument(changed).toJson());
  file.close();

  // A second start without --archive takes the connection from the store and shows the data.
  const ViewerRun second = run({QStringLiteral("--properties"), store()});
  ASSERT_EQ(second.exitCode, 0) << second.errors.toStdString();
  ASSERT_FALSE(second.snapshot.isNull());
  // The statistics view has fewer lines than the alarm list, but more than its header.
  EXPECT_GT(linesWithCellText(second.snapshot), 30);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject again = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(again.value(QStringLiteral("View")).toInt(), 4);
  EXPECT_EQ(again.value(QStringLiteral("PrintMarginLeft")).toInt(), 720);
  EXPECT_EQ(again.value(QStringLiteral("ConnectionString")), stored.value(QStringLiteral("ConnectionString")));
}

TEST_F(ViewerTest, AStoreThatCannotBeReadGivesAMessageAndTheDefaults) {
  QDir().mkpath(QFileInfo(store()).absolutePath());
  QFile broken(store());
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{ not a store");
  broken.close();

  const ViewerRun result = run({QStringLiteral("--properties"), store()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.errors.contains(QStringLiteral("cannot read the property store")))
      << result.errors.toStdString();
  EXPECT_FALSE(result.snapshot.isNull());
  // The broken store was kept aside whole, and a good one written when the window closed.
  QFile aside(store() + QStringLiteral(".unreadable"));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("{ not a store"));
  QFile file(store());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QJsonDocument::fromJson(file.readAll()).isObject());
}

// A bad store met again at the same path: each one set aside keeps its bytes under a name of its
// own, the next that names nothing at all, and the message says which.
TEST_F(ViewerTest, AStoreSetAsideTakesTheNextFreeNameAndReplacesNothing) {
  // Two names past the first two are held already: by a folder that is not empty, and by a link
  // to nothing.
  const QString folder = store() + QStringLiteral(".unreadable.2");
  ASSERT_NO_FATAL_FAILURE(writeFile(folder + QStringLiteral("/other"), "other"));
  const QString link = store() + QStringLiteral(".unreadable.3");
  ASSERT_TRUE(QFile::link(folder_.filePath(QStringLiteral("nothing")), link));
  struct Start {
    QByteArray store;  // the bad store met
    QString aside;     // the name it is kept under
  };
  const Start starts[] = {
      {"{ not a store", store() + QStringLiteral(".unreadable")},
      {"{ not a store either", store() + QStringLiteral(".unreadable.1")},
      {"{ nor this", store() + QStringLiteral(".unreadable.4")},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.aside.toStdString());
    ASSERT_NO_FATAL_FAILURE(writeFile(store(), start.store));
    const ViewerRun result = run({QStringLiteral("--properties"), store()});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(
        QStringLiteral("cannot read the property store %1 (Invalid file format); kept it as %2, "
                       "starting with the defaults")
            .arg(store(), start.aside)))
        << result.errors.toStdString();
  }
  for (const Start& start : starts) EXPECT_EQ(readFile(start.aside), start.store);
  EXPECT_EQ(readFile(folder + QStringLiteral("/other")), QByteArray("other"));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), folder_.filePath(QStringLiteral("nothing")));
}

// A store that the viewer's user may not read (another user's private file) is set aside like a
// broken one, the system's reason in the message; met twice, both are kept.
TEST_F(ViewerTest, AStoreItsUserCannotReadIsSetAsideWithTheSystemsReason) {
  if (::getuid() != 0) GTEST_SKIP() << "running the viewer as another user needs root";
  const QString storeFolder = QFileInfo(store()).absolutePath();
  ASSERT_TRUE(QDir().mkpath(storeFolder));
  ASSERT_EQ(::chown(QFile::encodeName(storeFolder).constData(), kNobody, kNobody), 0);
  struct Start {
    QByteArray store;
    QString aside;
  };
  const Start starts[] = {
      {R"({"PrintMarginTop": 500})", store() + QStringLiteral(".unreadable")},
      {R"({"PrintMarginTop": 600})", store() + QStringLiteral(".unreadable.1")},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.aside.toStdString());
    // In place of the viewer's own store written at the last close: root's, private to root.
    QFile::remove(store());
    ASSERT_NO_FATAL_FAILURE(writeFile(store(), start.store));
    ASSERT_TRUE(QFile::setPermissions(store(), QFile::ReadOwner | QFile::WriteOwner));
    const ViewerRun result = runAsNobody({QStringLiteral("--properties"), store()});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(
        QStringLiteral("cannot read the property store %1 (Permission denied); kept it as %2, "
                       "starting with the defaults")
            .arg(store(), start.aside)))
        << result.errors.toStdString();
  }
  for (const Start& start : starts) EXPECT_EQ(readFile(start.aside), start.store);
}

TEST_F(ViewerTest, AStoreThatCannotBeSetAsideIsNeitherWrittenOverNorReportedKept) {
  if (::getuid() != 0) GTEST_SKIP() << "running the viewer as another user needs root";
  // The store's folder is root's: the viewer's user can read the store but make no name beside
  // it.
  ASSERT_NO_FATAL_FAILURE(writeFile(store(), "{ not a store"));

  const ViewerRun result = runAsNobody({QStringLiteral("--properties"), store()});
  EXPECT_FALSE(result.snapshot.isNull()) << result.errors.toStdString();
  EXPECT_EQ(result.exitCode, 1) << "the properties were not kept";
  EXPECT_TRUE(result.errors.contains(
      QStringLiteral("cannot set it aside (Permission denied), so it is left as it is")))
      << result.errors.toStdString();
  EXPECT_EQ(readFile(store()), QByteArray("{ not a store"));
  EXPECT_EQ(QDir(QFileInfo(store()).absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("properties.json")});
}

TEST_F(ViewerTest, AStorePathThatIsNoFileIsRefusedAndLeftAsItIs) {
  const QString folder = folder_.filePath(QStringLiteral("a-folder"));
  ASSERT_NO_FATAL_FAILURE(writeFile(folder + QStringLiteral("/inside.txt"), "kept"));
  const QString link = folder_.filePath(QStringLiteral("a-link"));
  ASSERT_TRUE(QFile::link(folder, link));
  const QString fifo = folder_.filePath(QStringLiteral("a-fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  for (const QString& path : {folder, link, fifo}) {
    SCOPED_TRACE(path.toStdString());
    const ViewerRun result = run({QStringLiteral("--properties"), path});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors.trimmed(),
              QStringLiteral("quarlex-viewer: the property store %1 is not a file").arg(path));
    EXPECT_TRUE(result.snapshot.isNull()) << "the window opened";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".unreadable")));
  }
  EXPECT_EQ(readFile(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), folder);
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(ViewerTest, AStoreThatCannotBeWrittenAtCloseEndsWithStatusOne) {
  // As root every folder can be written: the store's folder is made impossible by a file.
  const QString plain = folder_.filePath(QStringLiteral("plain"));
  ASSERT_NO_FATAL_FAILURE(writeFile(plain, "a file"));
  for (const QString& path : {plain + QStringLiteral("/properties.json"),
                              plain + QStringLiteral("/missing/deeper/properties.json")}) {
    SCOPED_TRACE(path.toStdString());
    const ViewerRun result = run({QStringLiteral("--properties"), path});
    EXPECT_FALSE(result.snapshot.isNull()) << result.errors.toStdString();
    EXPECT_EQ(result.exitCode, 1) << "the properties were not kept";
    EXPECT_TRUE(result.errors.contains(QStringLiteral("quarlex-viewer: cannot make the folder ")))
        << result.errors.toStdString();
  }
  EXPECT_EQ(readFile(plain), QByteArray("a file"));
}

// A full disk at close: the store is not written over by what fits of the new one, nothing is
// left beside it, and the status says the properties were not kept.
TEST_F(ViewerTest, AStoreOnAFullDiskIsKeptAsItWas) {
  const QString full = folder_.filePath(QStringLiteral("full"));
  ASSERT_TRUE(QDir().mkpath(full));
  testing_support::ShortOfSpace limit(testing_support::ShortOfSpace::FullFileSystem, full);
  if (!limit.refused().isEmpty()) GTEST_SKIP() << limit.refused().toStdString();
  const QString store = full + QStringLiteral("/properties.json");
  const QByteArray old = R"({"AutoRefresh": true, "PrintMarginTop": 500})";
  ASSERT_NO_FATAL_FAILURE(writeFile(store, old));
  // The rest of the file system filled up.
  QFile filler(full + QStringLiteral("/filler"));
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray block(512, 'x');
  while (filler.write(block) == block.size()) {
  }
  filler.close();
  const ViewerRun result = run({QStringLiteral("--properties"), store});
  EXPECT_FALSE(result.snapshot.isNull()) << result.errors.toStdString();
  EXPECT_EQ(result.exitCode, 1) << "the properties were not kept";
  EXPECT_TRUE(result.errors.contains(QStringLiteral("cannot write the property store")))
      << result.errors.toStdString();
  EXPECT_EQ(readFile(store), old);
  EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden | QDir::System),
            (QStringList{QStringLiteral("filler"), QStringLiteral("properties.json")}));
}

// The demo script on this build, run again on a later day: what the earlier run left behind (a
// store and a "Default" settings file holding that day's range) must not take today's records
// from the grid.
TEST_F(ViewerTest, TheDemoOpensOnTodaysRecordsWhateverAnEarlierRunLeft) {
  const QString demo = QStringLiteral(QUARLEX_BUILD_DIR "/demo");
  const QString demoStore = demo + QStringLiteral("/properties.json");
  const QString earlierSettings = demo + QStringLiteral("/QLXSettings/Default.xml");
  // 1 January 2000, as the store counts days.
  ASSERT_NO_FATAL_FAILURE(writeFile(
      demoStore, R"({"StartTime": {"dateTime": 36526}, "EndTime": {"dateTime": 36527}})"));
  ASSERT_NO_FATAL_FAILURE(writeFile(
      earlierSettings, "<SETTINGS><StartTime>1/1/2000</StartTime><EndTime>1/2/2000</EndTime></SETTINGS>"));

  const ViewerRun result = runDemo(QStringLiteral(QUARLEX_BUILD_DIR), {});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  ASSERT_FALSE(result.snapshot.isNull()) << result.errors.toStdString();
  EXPECT_GT(linesWithCellText(result.snapshot), 120) << "the grid shows no data";
  EXPECT_FALSE(QFileInfo::exists(earlierSettings));
  // The store written at close holds today's range, from 00:00.
  const QJsonObject stored = QJsonDocument::fromJson(readFile(demoStore)).object();
  EXPECT_EQ(stored.value(QStringLiteral("StartTime")).toObject().value(QStringLiteral("dateTime")).toDouble(),
            double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
}

// The demo with an archive or a connection string of the user's: the viewer opens on that one, the
// demo archive is not made, and the store is still the demo folder's.
TEST_F(ViewerTest, TheDemoOpensOnTheArchiveOrConnectionGiven) {
  // Records around the present moment, so that a new control's range (today) holds many.
  const auto archive = testing_support::TemporaryArchive::generated(
      {QStringLiteral("--alarms"), QStringLiteral("400"), QStringLiteral("--history"),
       QStringLiteral("2000"), QStringLiteral("--span-hours"), QStringLiteral("54"),
       QStringLiteral("--end"),
       QDateTime::currentDateTimeUtc().addSecs(6 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  const QString connection =
      QStringLiteral("Provider=SQLite;Data Source=") + QFileInfo(archive.path()).absoluteFilePath();
  // A build folder of this build's programs, so that the demo folder is the test's own.
  const QString build = folder_.filePath(QStringLiteral("build"));
  ASSERT_TRUE(QDir().mkpath(build));
  for (const char* programs : {"host", "archive"})
    ASSERT_TRUE(QFile::link(QStringLiteral(QUARLEX_BUILD_DIR "/") + QLatin1String(programs),
                            build + u'/' + QLatin1String(programs)));
  const QString demo = build + QStringLiteral("/demo");
  const QStringList cases[] = {
      {QStringLiteral("--connection"), connection},
      {QStringLiteral("--connection=") + connection},
      {QStringLiteral("--archive"), archive.path()},
      {QStringLiteral("--archive=") + archive.path()},
  };
  for (const QStringList& options : cases) {
    SCOPED_TRACE(options.join(u' ').toStdString());
    const ViewerRun result = runDemo(build, options);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    ASSERT_FALSE(result.snapshot.isNull()) << result.errors.toStdString();
    EXPECT_GT(linesWithCellText(result.snapshot), 120) << "the grid shows no data";
    const QJsonObject stored =
        QJsonDocument::fromJson(readFile(demo + QStringLiteral("/properties.json"))).object();
    EXPECT_EQ(stored.value(QStringLiteral("ConnectionString")).toString(), connection);
    EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral("/demo-archive.db")));
  }
}

TEST_F(ViewerTest, DesignModeLoadsTheDefaultSettingsFromTheArchiveAskedFor) {
  const auto archive = testing_support::TemporaryArchive::generated(
      {QStringLiteral("--alarms"), QStringLiteral("300"), QStringLiteral("--span-hours"),
       QStringLiteral("30")});
  // The stored archive has nothing in the time range; the one asked for has.
  const auto stale = testing_support::TemporaryArchive::generated(
      {QStringLiteral("--alarms"), QStringLiteral("20"), QStringLiteral("--span-hours"),
       QStringLiteral("24"), QStringLiteral("--end"), QStringLiteral("2000-01-02 00:00:00")});
  // At design time only the settings file read in the property phase fills the grid: it must
  // already read the archive of --archive, not the stored one.
  QDir().mkpath(folder_.filePath(QStringLiteral("QLXSettings")));
  QFile settings(folder_.filePath(QStringLiteral("QLXSettings/Default.xml")));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("<SETTINGS><View>4</View></SETTINGS>");
  settings.close();
  // A store kept before, readable by others and linked under a second name.
  QDir().mkpath(QFileInfo(store()).absolutePath());
  QFile before(store());
  ASSERT_TRUE(before.open(QIODevice::WriteOnly));
  const QByteArray stored =
      QJsonDocument(QJsonObject{{QStringLiteral("ConnectionString"), stale.connectionString()}})
          .toJson();
  before.write(stored);
  before.close();
  ASSERT_TRUE(before.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther));
  const QString link = store() + QStringLiteral(".link");
  ASSERT_EQ(::link(QFile::encodeName(store()).constData(), QFile::encodeName(link).constData()), 0);

  const ViewerRun result = run({QStringLiteral("--design"), QStringLiteral("--archive"),
                                archive.path(), QStringLiteral("--properties"), store()});
  ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
  ASSERT_FALSE(result.snapshot.isNull());
  EXPECT_GT(linesWithCellText(result.snapshot), 30) << "the grid shows no statistics";

  // The new store replaced the old one by a rename: the old file, under its second name, is
  // untouched, and the new one is private.
  QFile kept(link);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), stored);
  EXPECT_EQ(QFileInfo(store()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());
  QFile written(store());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QJsonDocument::fromJson(written.readAll())
                  .object()
                  .value(QStringLiteral("ConnectionString"))
                  .toString()
                  .contains(archive.path()));
}

TEST_F(ViewerTest, WithoutADisplayHelpStillAnswersAndAStartSaysWhatIsMissing) {
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* out;  // in standard output
    const char* err;  // in standard error
  };
  const Case cases[] = {
      {{QStringLiteral("--help")}, 0, "--archive <FILE>", ""},
      {{}, 1, "", "needs a display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUARLEX_VIEWER), c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(out.contains(QString::fromLatin1(c.out))) << out.toStdString();
    EXPECT_TRUE(err.contains(QString::fromLatin1(c.err))) << err.toStdString();
  }
}

}  // namespace
