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
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) failWith(file.errorString());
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
  if (::fsync(file.handle()) != 0 && errno != EINVAL)
    failWith(QString::fromLocal8Bit(std::strerror(errno)));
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
