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
    return;
  }
  const QString folder = copies_.path();
  const QString copy = folder + QStringLiteral("/quarlex-viewer");
  if (!copies_.isValid() || !QFile::copy(program, copy) ||
      !QFile::copy(library, folder + u'/' + QFileInfo(library).fileName()) ||
      ::chmod(QFile::encodeName(folder).constData(), 0755) != 0) {
    refused_ = QStringLiteral("the viewer could not be copied where every user may start it");
    return;
  }
  program_ = copy;
  libraryFolder_ = folder;
}

void ViewerForEveryUser::prepare(QProcessEnvironment& environment) const {
  if (!libraryFolder_.isEmpty())
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryFolder_);
}

}  // namespace testing_support
