// The viewer as a user runs it: the real program under a virtual X display (xvfb-run), on a
// generated archive, its window grabbed by the program's own snapshot hook and then closed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/ArchiveFixture.h"

namespace {

struct ViewerRun {
  int exitCode = -1;
  QString errors;
  QImage snapshot;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
      GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_TRUE(folder_.isValid());
  }

  // Runs the viewer with arguments until its snapshot hook closes it.
  ViewerRun run(const QStringList& arguments) {
    const QString snapshot = folder_.filePath(QStringLiteral("snapshot-%1.png").arg(++runs_));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUARLEX_VIEWER_SNAPSHOT"), snapshot);
    environment.insert(QStringLiteral("QUARLEX_LIBRARY_DIR"), folder_.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xvfb-run"),
                  QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                              QStringLiteral("-screen 0 1280x1024x24"),
                              QStringLiteral(QUARLEX_VIEWER)} + arguments);
    ViewerRun result;
    if (!process.waitForFinished(90000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "the viewer did not close";
    }
    result.exitCode = process.exitCode();
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    result.snapshot.load(snapshot);
    return result;
  }

  QString store() const { return folder_.filePath(QStringLiteral("store/properties.json")); }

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
  const int gridLines = linesWithText(first.snapshot, 48, first.snapshot.height());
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
  EXPECT_GT(linesWithText(second.snapshot, 48, second.snapshot.height()), 30);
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

}  // namespace
