#include "ViewerForEveryUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace testing_support {

namespace {

// Whether a user that is neither the owner nor in the group may read (and, for a program or a
// folder, run or enter) path and enter every folder above it.
bool openToEveryone(const QString& path, mode_t needed) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0 || (info.st_mode & needed) != needed)
    return false;
  for (QDir folder = QFileInfo(path).absoluteDir();; ) {
    if (::stat(QFile::encodeName(folder.absolutePath()).constData(), &info) != 0 ||
        (info.st_mode & S_IXOTH) == 0)
      return false;
    if (folder.isRoot()) return true;
    folder.cdUp();
  }
}

}  // namespace

ViewerForEveryUser::ViewerForEveryUser() {
  const QString program = QStringLiteral(QUARLEX_VIEWER);
  const QString library = QStringLiteral(QUARLEX_LIBRARY);
  if (openToEveryone(program, S_IROTH | S_IXOTH) && openToEveryone(library, S_IROTH)) {
    program_ = program;
  } else if (!copied(library).isEmpty()) {
    program_ = copied(program);
    libraryFolder_ = copies_.path();
  }
  // Options are separated by ":"; a path in them holds none.
  QStringList options = qEnvironmentVariable("LSAN_OPTIONS").split(u':', Qt::SkipEmptyParts);
  for (QString& option : options) {
    const QString suppressions = option.section(u'=', 1);
    if (!option.startsWith(QStringLiteral("suppressions=")) ||
        openToEveryone(suppressions, S_IROTH))
      continue;
    const QString copy = copied(suppressions);
    if (copy.isEmpty()) program_.clear();
    option = QStringLiteral("suppressions=") + copy;
    lsanOptions_ = options.join(u':');
  }
  if (program_.isEmpty())
    refused_ = QStringLiteral("the viewer could not be copied where every user may start it");
}

QString ViewerForEveryUser::copied(const QString& file) {
  const QString copy = copies_.path() + u'/' + QFileInfo(file).fileName();
  if (QFileInfo::exists(copy)) return copy;
  if (!copies_.isValid() || ::chmod(QFile::encodeName(copies_.path()).constData(), 0755) != 0 ||
      !QFile::copy(file, copy))
    return QString();
  return copy;
}

void ViewerForEveryUser::prepare(QProcessEnvironment& environment) const {
  if (!libraryFolder_.isEmpty())
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryFolder_);
  if (!lsanOptions_.isEmpty()) environment.insert(QStringLiteral("LSAN_OPTIONS"), lsanOptions_);
}

}  // namespace testing_support
