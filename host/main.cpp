// quarlex-viewer: a desktop program that hosts one AlarmList in a window.
//
//   quarlex-viewer [--archive FILE | --connection TEXT] [--properties FILE] [--design]
//
// Exit status: 0; 1 when the control cannot be made, no display is set, or closing did not keep
// the properties (the store could not be written); 2 for options that cannot be followed (both
// --archive and --connection, no archive file, a store that is not a file).
//
// Test hook: when QUARLEX_VIEWER_SNAPSHOT names a file, the window is grabbed into that PNG file
// shortly after the control's first new data (or after 15 s without any) and then closed, as a
// user would close it, which writes the property store.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "ViewerWindow.h"
#include "alarmlist/AlarmList.h"
#include "platform/QxError.h"

namespace {

void armSnapshot(ViewerWindow& window, const QString& path) {
  auto taken = std::make_shared<bool>(false);
  auto take = [&window, path, taken] {
    if (*taken) return;
    *taken = true;
    if (!window.grab().save(path, "PNG"))
      std::fprintf(stderr, "quarlex-viewer: cannot write the snapshot %s\n", qPrintable(path));
    window.close();
  };
  QObject::connect(window.control(), &AlarmList::NewData, &window,
                   [take] { QTimer::singleShot(500, take); });
  QTimer::singleShot(15000, &window, take);
}

// Whether Qt has a window system to open: none set means QApplication would abort.
bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication::setApplicationName(QStringLiteral("quarlex-viewer"));
  QApplication::setOrganizationName(QStringLiteral("Quarlex"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Shows the alarm and event records of an alarm archive."));
  parser.addHelpOption();
  const QCommandLineOption archive(QStringLiteral("archive"),
                                   QStringLiteral("Open the embedded (SQLite) archive FILE."),
                                   QStringLiteral("FILE"));
  const QCommandLineOption connection(
      QStringLiteral("connection"),
      QStringLiteral("Use the connection string TEXT (for example Provider=SQLOLEDB.1;...)."),
      QStringLiteral("TEXT"));
  const QCommandLineOption properties(
      QStringLiteral("properties"),
      QStringLiteral("Keep the control's properties in FILE (default: %1)."),
      QStringLiteral("FILE"));
  const QCommandLineOption design(QStringLiteral("design"),
                                  QStringLiteral("Host the control in design mode."));
  const QString defaultStore =
      QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
          .filePath(QStringLiteral("properties.json"));
  QCommandLineOption propertiesShown = properties;
  propertiesShown.setDescription(properties.description().arg(defaultStore));
  parser.addOptions({archive, connection, propertiesShown, design});
  if (!hasDisplay()) {
    // --help and wrong options still answer; anything else says in one line what is missing.
    QCoreApplication core(argc, argv);
    parser.process(core);
    std::fprintf(stderr, "quarlex-viewer: needs a display and none is set (DISPLAY, WAYLAND_DISPLAY)\n");
    return 1;
  }
  QApplication application(argc, argv);
  parser.process(application);

  if (parser.isSet(archive) && parser.isSet(connection)) {
    std::fprintf(stderr, "quarlex-viewer: give either --archive or --connection, not both\n");
    return 2;
  }
  ViewerOptions options;
  options.propertiesPath = parser.isSet(properties) ? parser.value(properties) : defaultStore;
  // Only a file is a store: a folder (or a device, a pipe) is neither read nor set aside.
  const QFileInfo store(options.propertiesPath);
  if (store.exists() && !store.isFile()) {
    std::fprintf(stderr, "quarlex-viewer: the property store %s is not a file\n",
                 qPrintable(store.filePath()));
    return 2;
  }
  options.designMode = parser.isSet(design);
  if (parser.isSet(archive)) {
    const QFileInfo file(parser.value(archive));
    if (!file.isFile()) {
      std::fprintf(stderr, "quarlex-viewer: no archive file %s\n", qPrintable(file.filePath()));
      return 2;
    }
    options.connectionString =
        QStringLiteral("Provider=SQLite;Data Source=") + file.absoluteFilePath();
  } else if (parser.isSet(connection)) {
    options.connectionString = parser.value(connection);
  }

  try {
    ViewerWindow window(options);
    const QString snapshot = qEnvironmentVariable("QUARLEX_VIEWER_SNAPSHOT");
    if (!snapshot.isEmpty()) armSnapshot(window, snapshot);
    window.show();
    const int status = application.exec();
    // The store not written at close: the session's properties are lost, and the status says so.
    return window.propertiesKept() ? status : 1;
  } catch (const QxError& e) {
    std::fprintf(stderr, "quarlex-viewer: %s\n", qPrintable(e.description()));
    return 1;
  }
}
