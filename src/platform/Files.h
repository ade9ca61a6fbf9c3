// File and folder functions: the library's folder, appending a line to a text file, and the
// tests and changes the settings files need.
//
// In every path "/" is the separator; "\" is taken as one too and turned into "/". Hidden files
// and folders (name beginning with ".") count as missing for the tests below. Failures raise
// QxError with the numbers below and a description naming the path and the system's reason.
#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::files {

// Error numbers of the file functions.
constexpr qint32 FileNotFound = 53;
constexpr qint32 PermissionDenied = 70;
constexpr qint32 PathFileAccessError = 75;
constexpr qint32 PathNotFound = 76;

// The path with every "\" turned into "/".
QString normalPath(const QString& path);

// The folder of the library file, without a trailing "/": $QUARLEX_LIBRARY_DIR when set, else
// the folder of the loaded shared library (or program) that holds this code.
QString libraryDir();

// Appends text and CR LF to the file (UTF-8), creating the file when it is missing; the file is
// opened and closed within the call. Raises PathNotFound when the folder is missing or is not a
// folder (a path below an ordinary file), PermissionDenied when the file cannot be opened for
// writing, PathFileAccessError when the write fails.
void appendLine(const QString& path, const QString& text);

// Whether path names an existing folder / an existing ordinary file (not hidden).
bool folderExists(const QString& path);
bool fileExists(const QString& path);

// The names (without folder) of the ordinary, not hidden files in folder whose name matches
// pattern ("*" any run of characters, "?" one character, everything else itself) without regard
// to case, sorted without regard to case. Empty for a folder that is missing.
QStringList listFiles(const QString& folder, const QString& pattern);

// Writes content as the whole new content of the file at path, the file made when missing:
// the bytes go to a temporary file beside it, every write and the flush to the disk are checked,
// and only a complete copy replaces the file, by a rename. On any failure (a full file system, a
// file-size limit, a folder that is missing or cannot be written) the file at path stays exactly
// as it was, no temporary file is left, and QxError PathFileAccessError is raised whose
// description is the system's reason alone ("No space left on device"), for the caller to name
// the file in its own words; but see below for a file whose folder may not be written.
// The new file keeps the owner and group of the file it replaces as far as the process may give
// them (one that is not privileged cannot give a file away, but keeps the group when it is a
// member of it), and its mode unless permissions are given: those are then the new file's, set
// before a byte of content is written (a private file is never readable by others, not even in
// part). A symbolic link at path stays and its target is replaced, keeping the target's owner;
// another hard link to the old file keeps the old content.
// Where no temporary file can be made beside an existing ordinary file that may be written (its
// folder may not be written), that file is written in place instead: every write and the flush
// are still checked and a failure raises, but the file is emptied first, so a failure part-way
// (a full disk) leaves it short, and a reader may meet it part-written. Not so when permissions
// are given and the file has another owner, who alone may set them: the call then fails and the
// file stays as it was.
void writeFileAtomically(const QString& path, const QByteArray& content,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Makes one folder level. Raises PathNotFound when the parent folder is missing,
// PathFileAccessError when the path exists already or cannot be made.
void makeFolder(const QString& path);

// Deletes an ordinary file. Raises FileNotFound when there is none (a hidden file counts as
// missing), PermissionDenied when it cannot be deleted.
void deleteFile(const QString& path);

}  // namespace platform::files
