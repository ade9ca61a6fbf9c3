#include "common/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/mount.h>
#include <sys/resource.h>

#include "platform/Locale.h"
#include "platform/QxError.h"

namespace testing_support {

QxError raisedError(const std::function<void()>& action) {
  try {
    action();
  } catch (const QxError& error) {
    return error;
  }
  return QxError(0, QString());
}

qint32 errorOf(const std::function<void()>& action, QString* description) {
  try {
    action();
  } catch (const QxError& error) {
    if (description) *description = error.description();
    return error.number();
  }
  return 0;
}

LocaleAndZone::LocaleAndZone(const QString& localeName, const QByteArray& zone)
    : previousZone_(qgetenv("TZ")), hadZone_(qEnvironmentVariableIsSet("TZ")) {
  platform::locale::setCurrent(QLocale(localeName));
  qputenv("TZ", zone);
  tzset();
}

LocaleAndZone::~LocaleAndZone() {
  platform::locale::resetCurrent();
  if (hadZone_)
    qputenv("TZ", previousZone_);
  else
    qunsetenv("TZ");
  tzset();
}

LibraryFolder::LibraryFolder() : previous_(qgetenv("QUARLEX_LIBRARY_DIR")) {
  qputenv("QUARLEX_LIBRARY_DIR", dir_.path().toLocal8Bit());
}

LibraryFolder::~LibraryFolder() {
  if (previous_.isEmpty())
    qunsetenv("QUARLEX_LIBRARY_DIR");
  else
    qputenv("QUARLEX_LIBRARY_DIR", previous_);
}

QString LibraryFolder::logText() const {
  QFile log(file(QStringLiteral("Quarlex.log")));
  if (!log.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(log.readAll());
}

MessageBoxRecorder::MessageBoxRecorder() {
  previous_ = platform::messagebox::setHook([this](platform::messagebox::Request& request) {
    boxes_.append({request.owner != nullptr, request.text, request.flags, request.title,
                   request.centred});
    return answers_.isEmpty() ? platform::messagebox::IDOK : answers_.takeFirst();
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { platform::messagebox::setHook(previous_); }

StyleScope::StyleScope(const QString& name) : previous_(QApplication::style()->name()) {
  QApplication::setStyle(QStyleFactory::create(name));
}

StyleScope::~StyleScope() { QApplication::setStyle(QStyleFactory::create(previous_)); }

bool clickListItem(QComboBox& combo, int index) {
  combo.showPopup();
  QAbstractItemView* list = combo.view();
  if (!QTest::qWaitForWindowExposed(list->window()) || index < 0 || index >= combo.count())
    return false;
  // The open list lets a release through only after the double-click time, so that the release
  // of the press that opened it picks nothing.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QPoint centre = list->visualRect(list->model()->index(index, 0)).center();
  QTest::mouseMove(list->viewport(), centre);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  return !list->window()->isVisible();
}

ShortOfSpace::ShortOfSpace(Kind kind, const QString& folder) : kind_(kind), folder_(folder) {
  if (kind_ != FullFileSystem) return;
  if (::mount("tmpfs", folder_.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              "size=64k") == 0)
    mounted_ = true;
  else
    refused_ = QStringLiteral("a tmpfs cannot be mounted here (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

ShortOfSpace::~ShortOfSpace() {
  if (mounted_) ::umount2(folder_.toLocal8Bit().constData(), MNT_DETACH);
}

void ShortOfSpace::during(const std::function<void()>& call) const {
  if (kind_ != FileSizeLimit) {
    call();
    return;
  }
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previousAction {};
  ::sigaction(SIGXFSZ, &ignore, &previousAction);
  rlimit limited = previous;
  limited.rlim_cur = 16 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  const auto restore = [&] {
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::sigaction(SIGXFSZ, &previousAction, nullptr);
  };
  try {
    call();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

std::string ShortOfSpace::nameOf(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == FullFileSystem ? "FullFileSystem" : "FileSizeLimit";
}

}  // namespace testing_support
