// Fixtures shared by the test programs: a fixed locale and time zone, temporary folders for the
// library folder, and a recorder that answers message boxes instead of showing them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/MessageBox.h"

class QComboBox;
#include "platform/QxError.h"

namespace testing_support {

// The number of the QxError that action raises, or 0 when it raises none; description, when
// given, receives the error's description.
qint32 errorOf(const std::function<void()>& action, QString* description = nullptr);

// The QxError that action raises, or QxError(0, "") when it raises none.
QxError raisedError(const std::function<void()>& action);

// Sets the locale (platform::locale) and the TZ variable for the lifetime of the object and
// restores both afterwards.
class LocaleAndZone {
 public:
  LocaleAndZone(const QString& localeName, const QByteArray& zone);
  ~LocaleAndZone();
  LocaleAndZone(const LocaleAndZone&) = delete;
  LocaleAndZone& operator=(const LocaleAndZone&) = delete;

 private:
  QByteArray previousZone_;
  bool hadZone_;
};

// A temporary folder that is the library's folder (QUARLEX_LIBRARY_DIR) while the object lives.
class LibraryFolder {
 public:
  LibraryFolder();
  ~LibraryFolder();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  QString logText() const;  // the content of Quarlex.log, empty when missing

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

// Records every message box and answers it with the next queued answer (IDOK when none is
// queued). Installed for its lifetime.
class MessageBoxRecorder {
 public:
  struct Box {
    bool hasOwner;
    QString text;
    qint32 flags;
    QString title;
    bool centred;
  };
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  void answer(qint32 button) { answers_.append(button); }
  const QList<Box>& boxes() const { return boxes_; }
  void clear() { boxes_.clear(); }

 private:
  platform::messagebox::Hook previous_;
  QList<Box> boxes_;
  QList<qint32> answers_;
};

// Runs a test under one application style (a QStyleFactory name) and puts the previous one back
// afterwards.
class StyleScope {
 public:
  explicit StyleScope(const QString& name);
  ~StyleScope();
  StyleScope(const StyleScope&) = delete;
  StyleScope& operator=(const StyleScope&) = delete;

 private:
  QString previous_;
};

// Opens the combo's list as the operator does and clicks its item at index with the mouse;
// returns false when the list did not open or the item is not in it.
bool clickListItem(QComboBox& combo, int index);

// A folder that takes only a few KiB more, the two ways a disk stops taking bytes:
// - FullFileSystem: a tmpfs of 64 KiB mounted on the folder for the object's lifetime (the folder
//   must exist and be empty; it is empty again afterwards);
// - FileSizeLimit: the process's file-size limit (RLIMIT_FSIZE) at 16 KiB, with SIGXFSZ ignored so
//   that a write past it fails with EFBIG instead of ending the process; in force only inside
//   during(), both put back afterwards.
// Under either a file of more than 64 KiB cannot be written into the folder. refused() tells why
// the limit cannot be had here (the mount needs privileges), empty when it can.
class ShortOfSpace {
 public:
  enum Kind { FullFileSystem, FileSizeLimit };
  ShortOfSpace(Kind kind, const QString& folder);
  ~ShortOfSpace();
  ShortOfSpace(const ShortOfSpace&) = delete;
  ShortOfSpace& operator=(const ShortOfSpace&) = delete;

  const QString& refused() const { return refused_; }
  // Runs call with the limit in force.
  void during(const std::function<void()>& call) const;

  // Both kinds as the values of a parameterized test, and the name of each row.
  static auto kinds() { return ::testing::Values(FullFileSystem, FileSizeLimit); }
  static std::string nameOf(const ::testing::TestParamInfo<Kind>& info);

 private:
  Kind kind_;
  QString folder_;
  QString refused_;
  bool mounted_ = false;
};

// The process as an ordinary user, uid and gid 65534 with the supplementary groups given, for the
// length of a call, so that the kernel checks every access as that user's; root's ids, groups and
// dumpable flag are put back afterwards. The saved uid and gid stay root's, which is what makes
// the way back possible; the C library changes every thread together. refused() tells why the
// user cannot be had here (the tests do not run as root, or may not set ids), empty when it can.
class AsAnotherUser {
 public:
  static constexpr uid_t kUser = 65534;  // the user's uid, and its gid

  explicit AsAnotherUser(std::vector<gid_t> groups = {});
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;

  const QString& refused() const { return refused_; }
  // Runs call as the user. Ends the program when root's ids cannot be had back, since every
  // later test would run as the user.
  void during(const std::function<void()>& call) const;

 private:
  std::vector<gid_t> groups_;  // the user's supplementary groups
  QString refused_;
};

// A file's owner, group and permission bits as "uid:gid 0mode" (through a symbolic link, its
// target's), "missing" when there is none.
std::string ownerGroupMode(const QString& path);
// Gives the file or folder at path that owner, group and mode; false when it cannot.
bool setOwnerGroupMode(const QString& path, uid_t owner, gid_t group, mode_t mode);

// The two saves over an existing file that is not simply the saver's, as the callers of the
// atomic write meet them, as the rows of a table:
// - the user (AsAnotherUser) in a folder that only root may write (root:root 0555), over a file
//   that the user may write (root:root 0666);
// - root in its own folder (root:root 0755) over the user's file (65534:65534 0640).
// Either way the saved file keeps its owner, group and mode, and the user can read it.
struct SaveOverAnothersFile {
  const char* name;
  bool byUser;        // the save runs as the user, else as root
  mode_t folderMode;  // of root's folder
  uid_t owner;        // of the file, before and after; its group is the same number
  mode_t mode;        // of the file, before and after

  // The rows as the values of a parameterized test, and the name of each.
  static auto rows() { return ::testing::ValuesIn(cases()); }
  static std::string nameOf(const ::testing::TestParamInfo<SaveOverAnothersFile>& info) {
    return info.param.name;
  }
  friend void PrintTo(const SaveOverAnothersFile& row, std::ostream* out) { *out << row.name; }
  // Writes content to file, its folder made when missing, and gives both this row's owners and
  // modes; the folder above is opened to the user's passage (0755). False when it cannot.
  bool prepare(const QString& file, const QByteArray& content) const;
  // ownerGroupMode of the file after the save.
  std::string expected() const;
  // Runs save as this row's saver.
  void run(const AsAnotherUser& user, const std::function<void()>& save) const;

 private:
  static const std::vector<SaveOverAnothersFile>& cases();
};

}  // namespace testing_support
