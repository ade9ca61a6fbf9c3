// Reading one registry value by its path.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/modRegistry.h"
#include "platform/QxError.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = qgetenv("QUARLEX_REGISTRY");
    const QString path = dir_.filePath(QStringLiteral("registry.reg"));
    qputenv("QUARLEX_REGISTRY", path.toLocal8Bit());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray content =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver]\r\n"
        "\"DbServerName\"=\"ARCHIVE01\\\\SQLEXPRESS\"\r\n"
        "\"DatabaseName\"=\"A2ALMDB\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\A\\B]\r\n"
        "\"N\"=\"value of N\"\r\n"
        "@=\"the default\"\r\n"
        "\"D\"=dword:0000002a\r\n"
        "\"Zero\"=dword:00000000\r\n"
        "\"Bin\"=hex:01,02\r\n"
        "\"Expand\"=hex(2):41,00,00,00\r\n"
        "\"Long1023\"=\"" + QByteArray(1023, 'x') + "\"\r\n"
        "\"Long1024\"=\"" + QByteArray(1024, 'x') + "\"\r\n"
        "\"Umlaut\"=\"Größe\"\r\n";
    file.write(content);
  }
  void TearDown() override {
    if (previous_.isEmpty())
      qunsetenv("QUARLEX_REGISTRY");
    else
      qputenv("QUARLEX_REGISTRY", previous_);
  }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

TEST_F(Registry, ReadsTextsNumbersAndTheDefaultValue) {
  const struct {
    const char* name;
    const char* path;
    bool result;
    QString value;
  } cases[] = {
      {"archiver's server", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver\\DbServerName",
       true, QStringLiteral("ARCHIVE01\\SQLEXPRESS")},
      {"root in lower case", "hkey_local_machine\\A\\B\\N", true, QStringLiteral("value of N")},
      {"key and value names in any case", "HKEY_LOCAL_MACHINE\\a\\b\\n", true, QStringLiteral("value of N")},
      {"trailing \\ reads the default value", "HKEY_LOCAL_MACHINE\\A\\B\\", true, QStringLiteral("the default")},
      {"32-bit number", "HKEY_LOCAL_MACHINE\\A\\B\\D", true, QStringLiteral("&h2A")},
      {"32-bit zero", "HKEY_LOCAL_MACHINE\\A\\B\\Zero", true, QStringLiteral("&h0")},
      {"1023 bytes and the end fit", "HKEY_LOCAL_MACHINE\\A\\B\\Long1023", true, QString(1023, u'x')},
      {"1024 bytes and the end do not", "HKEY_LOCAL_MACHINE\\A\\B\\Long1024", false, QString()},
      {"UTF-8 text", "HKEY_LOCAL_MACHINE\\A\\B\\Umlaut", true, QStringLiteral("Größe")},
      {"missing value", "HKEY_LOCAL_MACHINE\\A\\B\\Nothing", false, QString()},
      {"missing key", "HKEY_LOCAL_MACHINE\\A\\C\\N", false, QString()},
      {"other root", "HKEY_CURRENT_USER\\A\\B\\N", false, QString()},
  };
  for (const auto& c : cases) {
    QString value = QStringLiteral("before");
    EXPECT_EQ(modRegistry::ReadRegValue(QString::fromUtf8(c.path), value), c.result) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
}

TEST_F(Registry, OtherTypesReturnTrueAndLeaveTheValue) {
  for (const char* path : {"HKEY_LOCAL_MACHINE\\A\\B\\Bin", "HKEY_LOCAL_MACHINE\\A\\B\\Expand"}) {
    QString value = QStringLiteral("kept");
    EXPECT_TRUE(modRegistry::ReadRegValue(QString::fromLatin1(path), value)) << path;
    EXPECT_EQ(value, QStringLiteral("kept")) << path;
  }
}

TEST_F(Registry, MalformedPathsRaiseIllegalRegistryKeyName) {
  const char* paths[] = {
      "HKEY_CURRENT_USER\\N",      // root and value, no key
      "HKEY_LOCAL_MACHINE",        // no "\" at all
      "HKLM\\A\\B\\N",             // short form of the root
      "HKEY_SOMEWHERE\\A\\B\\N",   // not in the table
      "HKEY_PERFORMANCE_DATA\\A\\N",
      "",
  };
  for (const char* path : paths) {
    QString value = QStringLiteral("untouched");
    try {
      modRegistry::ReadRegValue(QString::fromLatin1(path), value);
      ADD_FAILURE() << "no error for " << path;
    } catch (const QxError& error) {
      EXPECT_EQ(error.number(), -1) << path;
      EXPECT_EQ(error.description(),
                QStringLiteral("modRegistry::ReadRegValue() modRegistry::SplitRegKeyName() "
                               "Illegal registry key name"))
          << path;
    }
    EXPECT_EQ(value, QStringLiteral("untouched")) << path;
  }
}

TEST(SplitRegKeyName, SplitsRootKeyPathAndValueName) {
  quint32 root = 0;
  QString keyPath;
  QString valueName;
  ASSERT_TRUE(modRegistry::SplitRegKeyName(
      QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\"
                     "AlarmArchiver\\DatabaseName"),
      root, keyPath, valueName));
  EXPECT_EQ(root, 0x80000002u);
  EXPECT_EQ(keyPath, QStringLiteral("SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver"));
  EXPECT_EQ(valueName, QStringLiteral("DatabaseName"));

  keyPath.clear();
  ASSERT_TRUE(modRegistry::SplitRegKeyName(QStringLiteral("HKEY_USERS\\K\\"), root, keyPath, valueName));
  EXPECT_EQ(root, 0x80000003u);
  EXPECT_EQ(keyPath, QStringLiteral("K"));
  EXPECT_EQ(valueName, QString());
}

TEST(HKeyNameToHandle, FullRootNamesWithoutRegardToCase) {
  const struct {
    const char* name;
    quint32 handle;
  } cases[] = {
      {"HKEY_CLASSES_ROOT", 0x80000000}, {"hkey_current_user", 0x80000001},
      {"HKEY_Local_Machine", 0x80000002}, {"HKEY_USERS", 0x80000003},
      {"HKEY_CURRENT_CONFIG", 0x80000005}, {"HKEY_DYN_DATA", 0x80000006},
      {"HKLM", 0},                        {"HKEY_PERFORMANCE_DATA", 0},
      {"", 0},                            {"HKEY_LOCAL_MACHINE ", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(modRegistry::HKeyNameToHandle(QString::fromLatin1(c.name)), c.handle) << c.name;
}

}  // namespace
