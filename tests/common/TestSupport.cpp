#include "common/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <grp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The process's real, effective and saved ids and its supplementary groups.
struct Ids {
  uid_t uid[3];
  gid_t gid[3];
  std::vector<gid_t> groups;
};

Ids currentIds() {
  Ids ids{};
  ::getresuid(&ids.uid[0], &ids.uid[1], &ids.uid[2]);
  ::getresgid(&ids.gid[0], &ids.gid[1], &ids.gid[2]);
  ids.groups.resize(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
  ids.groups.resize(static_cast<size_t>(std::max(
      ::getgroups(static_cast<int>(ids.groups.size()), ids.groups.data()), 0)));
  return ids;
}

// Puts back the ids that currentIds gave: the uid first, since only root may set the rest.
void restore(const Ids& ids) {
  // A changed uid makes the process undumpable; the sanitizers' leak check wants it dumpable.
  if (::setresuid(ids.uid[0], ids.uid[1], ids.uid[2]) != 0 ||
      ::setresgid(ids.gid[0], ids.gid[1], ids.gid[2]) != 0 ||
      ::setgroups(ids.groups.size(), ids.groups.data()) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0) {
    std::fprintf(stderr, "the test's own ids cannot be had back: %s\n", std::strerror(errno));
    std::abort();
  }
}

// Gives the process the user's ids, keeping the saved ones; false with errno set, and the ids
// of before put back, when they cannot be set.
bool become(const std::vector<gid_t>& groups, const Ids& before) {
  // The groups first, while the process may still set them; the uid last.
  if (::setgroups(groups.size(), groups.data()) == 0 &&
      ::setresgid(AsAnotherUser::kUser, AsAnotherUser::kUser, static_cast<gid_t>(-1)) == 0 &&
      ::setresuid(AsAnotherUser::kUser, AsAnotherUser::kUser, static_cast<uid_t>(-1)) == 0)
    return true;
  const int reason = errno;
  restore(before);
  errno = reason;
  return false;
}

}  // namespace

AsAnotherUser::AsAnotherUser(std::vector<gid_t> groups) : groups_(std::move(groups)) {
  const Ids before = currentIds();
  if (::geteuid() != 0)
    refused_ = QStringLiteral("the tests do not run as root, so they cannot act as another user");
  else if (!become(groups_, before))
    refused_ = QStringLiteral("the ids of user %1 cannot be set here (%2)")
                   .arg(kUser)
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
  else
    restore(before);
}

void AsAnotherUser::during(const std::function<void()>& call) const {
  const Ids before = currentIds();
  if (!become(groups_, before)) {
    ADD_FAILURE() << "cannot act as user " << kUser << ": " << std::strerror(errno);
    return;
  }
  try {
    call();
  } catch (...) {
    restore(before);
    throw;
  }
  restore(before);
}

std::string ownerGroupMode(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return "missing";
  return QStringLiteral("%1:%2 0%3")
      .arg(status.st_uid)
      .arg(status.st_gid)
      .arg(status.st_mode & 07777, 3, 8, QLatin1Char('0'))
      .toStdString();
}

bool setOwnerGroupMode(const QString& path, uid_t owner, gid_t group, mode_t mode) {
  const QByteArray name = QFile::encodeName(path);
  return ::chown(name.constData(), owner, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

const std::vector<SaveOverAnothersFile>& SaveOverAnothersFile::cases() {
  static const std::vector<SaveOverAnothersFile> rows = {
      {"AUserInAFolderOnlyRootMayWrite", true, 0555, 0, 0666},
      {"RootOverAUsersFile", false, 0755, AsAnotherUser::kUser, 0640},
  };
  return rows;
}

bool SaveOverAnothersFile::prepare(const QString& file, const QByteArray& content) const {
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir().mkpath(folder) || !setOwnerGroupMode(QFileInfo(folder).absolutePath(), 0, 0, 0755))
    return false;
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) return false;
  out.close();
  return setOwnerGroupMode(file, owner, owner, mode) && setOwnerGroupMode(folder, 0, 0, folderMode);
}

std::string SaveOverAnothersFile::expected() const {
  return QStringLiteral("%1:%1 0%2").arg(owner).arg(mode, 3, 8, QLatin1Char('0')).toStdString();
}

void SaveOverAnothersFile::run(const AsAnotherUser& user, const std::function<void()>& save) const {
  if (byUser)
    user.during(save);
  else
    save();
}

}  // namespace testing_support
