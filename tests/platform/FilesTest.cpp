// The file and folder functions.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "common/TestSupport.h"
#include "platform/Files.h"
#include "platform/QxError.h"

namespace {

namespace files = platform::files;

class Folder : public ::testing::Test {
 protected:
  QString at(const QString& name) const { return dir_.filePath(name); }
  void touch(const QString& name, const QByteArray& content = "x") {
    QFile file(at(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QByteArray read(const QString& name) const {
    QFile file(at(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

// The error number a call raises, 0 for none.
template <class Call>
qint32 raised(Call call) {
  try {
    call();
  } catch (const QxError& error) {
    return error.number();
  }
  return 0;
}

TEST(LibraryDir, TheSettingWinsElseTheFolderOfTheLoadedCode) {
  const QByteArray previous = qgetenv("QUARLEX_LIBRARY_DIR");
  qputenv("QUARLEX_LIBRARY_DIR", "/opt\\quarlex/lib/");
  EXPECT_EQ(files::libraryDir(), QStringLiteral("/opt/quarlex/lib"));
  qunsetenv("QUARLEX_LIBRARY_DIR");
  // The tests link the code into the test program itself.
  EXPECT_EQ(QDir(files::libraryDir()).canonicalPath(),
            QDir(QCoreApplication::applicationDirPath()).canonicalPath());
  if (!previous.isEmpty()) qputenv("QUARLEX_LIBRARY_DIR", previous);
}

TEST_F(Folder, AppendLineAddsLinesEndingInCrLf) {
  files::appendLine(at(QStringLiteral("log.txt")), QStringLiteral("first"));
  files::appendLine(at(QStringLiteral("log.txt")), QStringLiteral("zweite Größe"));
  EXPECT_EQ(read(QStringLiteral("log.txt")), QByteArray("first\r\nzweite Gr\xC3\xB6\xC3\x9F" "e\r\n"));
}

TEST_F(Folder, AppendLineRaisesWhereNoFileCanBe) {
  touch(QStringLiteral("plain"));
  const struct {
    const char* name;
    QString path;
    qint32 number;
  } cases[] = {
      {"below an ordinary file", at(QStringLiteral("plain/sub/log.txt")), files::PathNotFound},
      {"directly below an ordinary file", at(QStringLiteral("plain/log.txt")), files::PathNotFound},
      {"missing folder", at(QStringLiteral("none/log.txt")), files::PathNotFound},
      {"a folder in the file's place", dir_.path(), files::PermissionDenied},
  };
  for (const auto& c : cases) EXPECT_EQ(raised([&] { files::appendLine(c.path, QStringLiteral("x")); }), c.number) << c.name;
}

TEST_F(Folder, ExistenceTestsCountHiddenEntriesAsMissing) {
  touch(QStringLiteral("plain.xml"));
  touch(QStringLiteral(".hidden.xml"));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral(".cache")));
  const struct {
    const char* name;
    bool file, folder;
  } cases[] = {
      {"plain.xml", true, false}, {".hidden.xml", false, false}, {"sub", false, true},
      {".cache", false, false},   {"missing", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files::fileExists(at(QString::fromLatin1(c.name))), c.file) << c.name;
    EXPECT_EQ(files::folderExists(at(QString::fromLatin1(c.name))), c.folder) << c.name;
  }
  EXPECT_TRUE(files::fileExists(dir_.path() + QStringLiteral("\\plain.xml")));  // "\" separates too
}

TEST_F(Folder, ListFilesMatchesWildcardsWithoutRegardToCase) {
  for (const char* name : {"b.XML", "a.xml", "C.Xml", "c.xmlx", ".hidden.xml", "a1.txt", "ab.txt",
                           "a.b", "axb", "[x].txt"})
    touch(QString::fromLatin1(name));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.xml")));
  const struct {
    const char* pattern;
    QStringList expected;
  } cases[] = {
      {"*.xml", {"a.xml", "b.XML", "C.Xml"}},
      {"A?.TXT", {"a1.txt", "ab.txt"}},
      {"a.b", {"a.b"}},
      {"[x].txt", {"[x].txt"}},
      {"*.none", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(files::listFiles(dir_.path(), QString::fromLatin1(c.pattern)), c.expected) << c.pattern;
  EXPECT_TRUE(files::listFiles(at(QStringLiteral("missing")), QStringLiteral("*")).isEmpty());
}

TEST_F(Folder, MakeFolderMakesOneLevel) {
  files::makeFolder(at(QStringLiteral("QLXSettings")));
  EXPECT_TRUE(files::folderExists(at(QStringLiteral("QLXSettings"))));
  EXPECT_EQ(raised([&] { files::makeFolder(at(QStringLiteral("QLXSettings"))); }), files::PathFileAccessError);
  EXPECT_EQ(raised([&] { files::makeFolder(at(QStringLiteral("a/b"))); }), files::PathNotFound);
}

TEST_F(Folder, DeleteFileDeletesOrdinaryFilesOnly) {
  touch(QStringLiteral("gone.xml"));
  touch(QStringLiteral(".hidden"));
  files::deleteFile(dir_.path() + QStringLiteral("\\gone.xml"));
  EXPECT_FALSE(QFile::exists(at(QStringLiteral("gone.xml"))));
  EXPECT_EQ(raised([&] { files::deleteFile(at(QStringLiteral("gone.xml"))); }), files::FileNotFound);
  EXPECT_EQ(raised([&] { files::deleteFile(at(QStringLiteral(".hidden"))); }), files::FileNotFound);
  EXPECT_TRUE(QFile::exists(at(QStringLiteral(".hidden"))));
}

// The user (65534) saving in a folder that only root may write (root:root 0555): no temporary file
// can be made beside the file, so a file the user may write, and may give the mode asked for, is
// written in place; any other is refused and left as it was.
TEST_F(Folder, WriteFileAtomicallyInAFolderItsUserMayNotWrite) {
  const testing_support::AsAnotherUser user;
  if (!user.refused().isEmpty()) GTEST_SKIP() << user.refused().toStdString();
  ASSERT_TRUE(testing_support::setOwnerGroupMode(dir_.path(), 0, 0, 0755));
  constexpr int kNoFile = -1;
  const struct {
    const char* name;
    int owner;  // of the file and its group; kNoFile: none
    mode_t mode;
    std::optional<QFileDevice::Permissions> permissions;
    bool written;
    std::string after;  // the file's owner, group and mode afterwards
  } cases[] = {
      {"a file the user may write", 0, 0666, {}, true, "0:0 0666"},
      {"the user's own file, made private", 65534, 0644,
       QFileDevice::ReadOwner | QFileDevice::WriteOwner, true, "65534:65534 0600"},
      {"another's file, which the user cannot make private", 0, 0666,
       QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, "0:0 0666"},
      {"a file the user may not write", 0, 0644, {}, false, "0:0 0644"},
      {"no file", kNoFile, 0, {}, false, "missing"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = QStringLiteral("locked%1").arg(++row);
    const QString name = folder + QStringLiteral("/Night.xml");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(folder));
    if (c.owner != kNoFile) {
      touch(name, "old");
      ASSERT_TRUE(testing_support::setOwnerGroupMode(at(name), c.owner, c.owner, c.mode));
    }
    ASSERT_TRUE(testing_support::setOwnerGroupMode(at(folder), 0, 0, 0555));
    qint32 number = -1;
    user.during([&] {
      number = raised([&] { files::writeFileAtomically(at(name), "new content", c.permissions); });
    });
    EXPECT_EQ(number, c.written ? 0 : files::PathFileAccessError);
    EXPECT_EQ(read(name), c.written ? "new content" : c.owner == kNoFile ? "" : "old");
    EXPECT_EQ(testing_support::ownerGroupMode(at(name)), c.after);
    EXPECT_EQ(QDir(at(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot),
              c.owner == kNoFile ? QStringList() : QStringList{"Night.xml"});
  }
}

// A save over an existing file keeps its owner and group as far as the saver may set them, and its
// mode unless another is asked for; through a symbolic link, those of the link's target.
TEST_F(Folder, WriteFileAtomicallyKeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
  constexpr gid_t kUsers = 100;  // a group the user is a member of
  const testing_support::AsAnotherUser user({kUsers});
  if (!user.refused().isEmpty()) GTEST_SKIP() << user.refused().toStdString();
  ASSERT_TRUE(testing_support::setOwnerGroupMode(dir_.path(), 0, 0, 0755));
  const struct {
    const char* name;
    bool byUser;         // else by root
    uid_t folderOwner;   // of the folder (mode 0755) and its group
    uid_t owner;         // of the file
    gid_t group;
    mode_t mode;
    bool throughLink;    // the save names a symbolic link to the file
    std::optional<QFileDevice::Permissions> permissions;
    std::string after;
  } cases[] = {
      {"root over a user's file", false, 0, 65534, 65534, 0640, false, {}, "65534:65534 0640"},
      {"root over a user's file, made private", false, 0, 65534, 65534, 0640, false,
       QFileDevice::ReadOwner | QFileDevice::WriteOwner, "65534:65534 0600"},
      {"root through a link to a user's file", false, 0, 65534, 65534, 0640, true, {},
       "65534:65534 0640"},
      // A user cannot give a file away, but may give it a group it is a member of.
      {"the user over root's file of the user's group", true, 65534, 0, kUsers, 0664, false, {},
       "65534:100 0664"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = QStringLiteral("folder%1").arg(++row);
    const QString name = folder + QStringLiteral("/Night.xml");
    const QString link = folder + QStringLiteral("/Link.xml");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(folder));
    touch(name, "old");
    ASSERT_TRUE(testing_support::setOwnerGroupMode(at(name), c.owner, c.group, c.mode));
    if (c.throughLink) {
      ASSERT_TRUE(QFile::link(QStringLiteral("Night.xml"), at(link)));
    }
    ASSERT_TRUE(
        testing_support::setOwnerGroupMode(at(folder), c.folderOwner, c.folderOwner, 0755));
    const auto save = [&] {
      files::writeFileAtomically(at(c.throughLink ? link : name), "new content", c.permissions);
    };
    if (c.byUser)
      user.during(save);
    else
      save();
    EXPECT_EQ(testing_support::ownerGroupMode(at(name)), c.after);
    if (c.throughLink) {
      EXPECT_EQ(QFileInfo(at(link)).symLinkTarget(), at(name));
    }
    // The user can still read the file, whoever saved it.
    QByteArray seen;
    user.during([&] { seen = read(name); });
    EXPECT_EQ(seen, "new content");
  }
}

}  // namespace
