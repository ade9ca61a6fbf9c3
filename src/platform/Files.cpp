#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/QxError.h"

namespace platform::files {

namespace {

[[noreturn]] void fail(qint32 number, const QString& what, const QString& path,
                       const QString& reason = QString()) {
  QString description = what + QStringLiteral(": ") + path;
  if (!reason.isEmpty()) description += QStringLiteral(" (") + reason + u')';
  throw QxError(number, description);
}

bool hidden(const QFileInfo& info) { return info.fileName().startsWith(u'.'); }

// A wildcard pattern as a whole-name expression: "*" and "?" are wildcards, all else literal.
QRegularExpression wildcard(const QString& pattern) {
  QString expression;
  for (QChar c : pattern) {
    if (c == u'*')
      expression += QStringLiteral(".*");
    else if (c == u'?')
      expression += u'.';
    else
      expression += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                            QRegularExpression::CaseInsensitiveOption |
                                QRegularExpression::DotMatchesEverythingOption);
}

// Gives the open file the owner and group of old as far as the process may: one that is not
// privileged cannot give a file away but may give it a group it is a member of (EPERM), and no
// process can give an id that its user namespace does not map (EINVAL). False, errno set, on any
// other failure.
bool giveOwnerOf(int handle, const struct stat& old) {
  const auto mayNotGive = [] { return errno == EPERM || errno == EINVAL; };
  if (::fchown(handle, old.st_uid, old.st_gid) == 0) return true;
  if (!mayNotGive()) return false;
  return ::fchown(handle, static_cast<uid_t>(-1), old.st_gid) == 0 || mayNotGive();
}

}  // namespace

QString normalPath(const QString& path) { return QString(path).replace(u'\\', u'/'); }

QString libraryDir() {
  const QString setting = qEnvironmentVariable("QUARLEX_LIBRARY_DIR");
  QString folder;
  if (!setting.isEmpty()) {
    folder = normalPath(setting);
  } else {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryDir), &info) && info.dli_fname)
      folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    else
      folder = QDir::currentPath();
  }
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

void appendLine(const QString& path, const QString& text) {
  const QString file = normalPath(path);
  const QFileInfo folder(QFileInfo(file).absolutePath());
  if (!folder.isDir()) fail(PathNotFound, QStringLiteral("Path not found"), file);
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
    fail(PermissionDenied, QStringLiteral("Permission denied"), file, out.errorString());
  const QByteArray line = text.toUtf8() + "\r\n";
  if (out.write(line) != line.size() || !out.flush())
    fail(PathFileAccessError, QStringLiteral("Path/File access error"), file, out.errorString());
}

bool folderExists(const QString& path) {
  const QFileInfo info(normalPath(path));
  return info.isDir() && !hidden(info);
}

bool fileExists(const QString& path) {
  const QFileInfo info(normalPath(path));
  return info.isFile() && !hidden(info);
}

QStringList listFiles(const QString& folder, const QString& pattern) {
  const QRegularExpression match = wildcard(pattern);
  QStringList names;
  const QFileInfoList entries = QDir(normalPath(folder)).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries)
    if (!hidden(entry) && match.match(entry.fileName()).hasMatch()) names.append(entry.fileName());
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

void writeFileAtomically(const QString& path, const QByteArray& content,
                         std::optional<QFileDevice::Permissions> permissions) {
  // Unbuffered, every write reaches the temporary file at once and its failure is seen here: a
  // buffered write that fails only when the buffer is flushed at commit goes unreported, and the
  // short file would replace the old one. Leaving before commit drops the temporary file.
  QSaveFile file(normalPath(path));
  const auto failWith = [](const QString& reason) { throw QxError(PathFileAccessError, reason); };
  const auto failWithErrno = [&] { failWith(QString::fromLocal8Bit(std::strerror(errno))); };
  // Through a symbolic link, the target: the file that QSaveFile writes.
  struct stat old {};
  const bool exists = ::stat(QFile::encodeName(file.fileName()).constData(), &old) == 0;
  // Where no temporary file can be made beside it, an ordinary file that may be written is
  // written in place, but only where the mode asked for is the process's to give: opening
  // empties the file, and one whose mode could not be set then would be lost for nothing.
  file.setDirectWriteFallback(exists && S_ISREG(old.st_mode) &&
                              (!permissions || old.st_uid == ::geteuid()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) failWith(file.errorString());
  // The temporary file has the old file's mode already; its owner and group are given before a
  // byte is written, and before the mode asked for, since a change of owner may clear mode bits.
  struct stat made {};
  if (::fstat(file.handle(), &made) != 0) failWithErrno();
  const bool inPlace = exists && made.st_dev == old.st_dev && made.st_ino == old.st_ino;
  if (exists && !inPlace && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      !giveOwnerOf(file.handle(), old))
    failWithErrno();
  if (permissions && !file.setPermissions(*permissions)) failWith(file.errorString());
  // A write that fits only in part returns the bytes it wrote; the next one reports the reason.
  for (qint64 written = 0; written < content.size();) {
    const qint64 bytes = file.write(content.constData() + written, content.size() - written);
    if (bytes < 0) failWith(file.errorString());
    if (bytes == 0) failWith(QStringLiteral("Nothing could be written"));
    written += bytes;
  }
  // The rename is safe only once the bytes are on the disk; commit syncs but ignores a failure.
  // A file that cannot be synced at all (EINVAL) has nothing to lose by the rename.
  if (::fsync(file.handle()) != 0 && errno != EINVAL) failWithErrno();
  if (!file.commit()) failWith(file.errorString());
}

void makeFolder(const QString& path) {
  const QString folder = normalPath(path);
  const QFileInfo info(folder);
  if (!QFileInfo(info.absolutePath()).isDir())
    fail(PathNotFound, QStringLiteral("Path not found"), folder);
  if (info.exists())
    fail(PathFileAccessError, QStringLiteral("Path/File access error"), folder,
         QStringLiteral("exists already"));
  if (!QDir().mkdir(folder))
    fail(PathFileAccessError, QStringLiteral("Path/File access error"), folder);
}

void deleteFile(const QString& path) {
  const QString file = normalPath(path);
  if (!fileExists(file)) fail(FileNotFound, QStringLiteral("File not found"), file);
  QFile victim(file);
  if (!victim.remove())
    fail(PermissionDenied, QStringLiteral("Permission denied"), file, victim.errorString());
}

}  // namespace platform::files
