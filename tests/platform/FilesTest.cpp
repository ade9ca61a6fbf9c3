// The file and folder functions.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

}  // namespace
