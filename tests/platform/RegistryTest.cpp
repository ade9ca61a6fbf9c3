// The registry functions reading a .reg file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Registry.h"

namespace {

namespace reg = platform::registry;

// A registry file in a temporary folder, in force while the object lives.
class RegistryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = qgetenv("QUARLEX_REGISTRY");
    hadPrevious_ = qEnvironmentVariableIsSet("QUARLEX_REGISTRY");
    qputenv("QUARLEX_REGISTRY", path().toLocal8Bit());
  }
  void TearDown() override {
    if (hadPrevious_)
      qputenv("QUARLEX_REGISTRY", previous_);
    else
      qunsetenv("QUARLEX_REGISTRY");
  }
  QString path() const { return dir_.filePath(QStringLiteral("registry.reg")); }
  void write(const QByteArray& bytes) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  void writeText(const QString& text) { write(text.toUtf8()); }

  // Opens a key under HKEY_LOCAL_MACHINE; 0 when it cannot.
  reg::HKEY open(const QString& subKey) {
    reg::HKEY key = 0;
    return reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, subKey, 0, 0x19, &key) == reg::ERROR_SUCCESS
               ? key
               : 0;
  }

  struct Read {
    qint32 result = -1;
    quint32 type = 0;
    QByteArray bytes;
  };
  Read query(reg::HKEY key, const QString& name, quint32 bufferSize = 1024) {
    Read read;
    QByteArray buffer(int(bufferSize), '\x55');
    quint32 size = bufferSize;
    read.result = reg::RegQueryValueEx(key, name, &read.type,
                                       reinterpret_cast<quint8*>(buffer.data()), &size);
    if (read.result == reg::ERROR_SUCCESS) read.bytes = buffer.left(int(size));
    return read;
  }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
  bool hadPrevious_ = false;
};

const char kSample[] = R"(Windows Registry Editor Version 5.00

; the archiver's key
[HKEY_LOCAL_MACHINE\SOFTWARE\Zerudevodod, Inc.\vOvevivozu\Services\AlarmArchiver]
"DbServerName"="ARCHIVE01\\SQLEXPRESS"
"DatabaseName"="A2ALMDB"
@="the default"
"Quoted"="say \"hello\""
"Empty"=""
"Umlaut"="Größe"
"Number"=dword:0000002a
"Binary"=hex:01,02,ff
"Expand"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00
"Multi"=hex(7):61,00,00,00,62,00,00,00,\
  00,00
"Gone"="soon"
"Gone"=-
this line is nonsense
"Later"="still read"

[HKEY_LOCAL_MACHINE\SOFTWARE\Deep\Below\Leaf]
"X"="y"

[HKEY_LOCAL_MACHINE\SOFTWARE\Removed]
"X"="y"
[-HKEY_LOCAL_MACHINE\SOFTWARE\Removed]

[HKEY_CURRENT_USER\Software\Mine]
"Who"="me"
)";

QByteArray text(const char* s) { return QByteArray(s, qsizetype(qstrlen(s)) + 1); }  // with its zero

const QString kArchiver =
    QStringLiteral("SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver");

TEST_F(RegistryFile, ReadsEveryKindOfValue) {
  writeText(QString::fromUtf8(kSample));
  const reg::HKEY key = open(kArchiver);
  ASSERT_NE(key, 0u);
  const struct {
    const char* name;
    qint32 result;
    quint32 type;
    QByteArray bytes;
  } cases[] = {
      {"DbServerName", reg::ERROR_SUCCESS, reg::REG_SZ, text("ARCHIVE01\\SQLEXPRESS")},
      {"dbservername", reg::ERROR_SUCCESS, reg::REG_SZ, text("ARCHIVE01\\SQLEXPRESS")},
      {"", reg::ERROR_SUCCESS, reg::REG_SZ, text("the default")},
      {"Quoted", reg::ERROR_SUCCESS, reg::REG_SZ, text("say \"hello\"")},
      {"Empty", reg::ERROR_SUCCESS, reg::REG_SZ, text("")},
      {"Umlaut", reg::ERROR_SUCCESS, reg::REG_SZ, text("Größe")},
      {"Number", reg::ERROR_SUCCESS, reg::REG_DWORD, QByteArray("\x2a\0\0\0", 4)},
      {"Binary", reg::ERROR_SUCCESS, reg::REG_BINARY, QByteArray("\x01\x02\xff", 3)},
      {"Expand", reg::ERROR_SUCCESS, reg::REG_EXPAND_SZ, text("%PATH%")},
      {"Multi", reg::ERROR_SUCCESS, reg::REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)},
      {"Gone", reg::ERROR_FILE_NOT_FOUND, 0, {}},
      {"Later", reg::ERROR_SUCCESS, reg::REG_SZ, text("still read")},
      {"Missing", reg::ERROR_FILE_NOT_FOUND, 0, {}},
  };
  for (const auto& c : cases) {
    const Read read = query(key, QString::fromLatin1(c.name));
    EXPECT_EQ(read.result, c.result) << c.name;
    if (c.result != reg::ERROR_SUCCESS) continue;
    EXPECT_EQ(read.type, c.type) << c.name;
    EXPECT_EQ(read.bytes, c.bytes) << c.name;
  }
  EXPECT_EQ(reg::RegCloseKey(key), reg::ERROR_SUCCESS);
  EXPECT_EQ(reg::RegCloseKey(key), reg::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryFile, OpensKeysWithoutRegardToCaseAndFindsKeysAboveSections) {
  writeText(QString::fromUtf8(kSample));
  const struct {
    const char* subKey;
    qint32 result;
  } cases[] = {
      {"software\\zerudevodod, inc.\\VOVEVIVOZU\\services\\alarmarchiver", reg::ERROR_SUCCESS},
      {"SOFTWARE\\Deep", reg::ERROR_SUCCESS},  // no section of its own, one below it
      {"SOFTWARE\\Deep\\Below\\Leaf\\", reg::ERROR_SUCCESS},
      {"", reg::ERROR_SUCCESS},
      {"SOFTWARE\\Removed", reg::ERROR_FILE_NOT_FOUND},
      {"SOFTWARE\\Nowhere", reg::ERROR_FILE_NOT_FOUND},
      {"Software\\Mine", reg::ERROR_FILE_NOT_FOUND},  // that one is under HKEY_CURRENT_USER
  };
  for (const auto& c : cases) {
    reg::HKEY key = 77;
    EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, QString::fromLatin1(c.subKey), 0, 0x19, &key),
              c.result)
        << c.subKey;
    if (c.result == reg::ERROR_SUCCESS) {
      EXPECT_NE(key, 0u);
      reg::RegCloseKey(key);
    } else {
      EXPECT_EQ(key, 0u);
    }
  }
  reg::HKEY mine = 0;
  ASSERT_EQ(reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Mine"), 0, 0x19, &mine), 0);
  EXPECT_EQ(query(mine, QStringLiteral("Who")).bytes, text("me"));
  reg::RegCloseKey(mine);
}

TEST_F(RegistryFile, OpensBelowAnOpenKey) {
  writeText(QString::fromUtf8(kSample));
  const reg::HKEY software = open(QStringLiteral("SOFTWARE"));
  ASSERT_NE(software, 0u);
  reg::HKEY leaf = 0;
  ASSERT_EQ(reg::RegOpenKeyEx(software, QStringLiteral("Deep\\Below\\Leaf"), 0, 0x19, &leaf), 0);
  EXPECT_EQ(query(leaf, QStringLiteral("X")).bytes, text("y"));
  reg::RegCloseKey(leaf);
  reg::RegCloseKey(software);
  EXPECT_EQ(reg::RegOpenKeyEx(software, QStringLiteral("Deep"), 0, 0x19, &leaf), reg::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryFile, BufferTooSmallGivesMoreDataAndTheNeed) {
  writeText(QString::fromUtf8(kSample));
  const reg::HKEY key = open(kArchiver);
  ASSERT_NE(key, 0u);
  const quint32 need = quint32(text("ARCHIVE01\\SQLEXPRESS").size());

  quint32 size = 0;
  quint32 type = 0;
  EXPECT_EQ(reg::RegQueryValueEx(key, QStringLiteral("DbServerName"), &type, nullptr, &size), 0);
  EXPECT_EQ(size, need);

  QByteArray small(int(need - 1), 'x');
  size = need - 1;
  EXPECT_EQ(reg::RegQueryValueEx(key, QStringLiteral("DbServerName"), &type,
                                 reinterpret_cast<quint8*>(small.data()), &size),
            reg::ERROR_MORE_DATA);
  EXPECT_EQ(size, need);
  EXPECT_EQ(small, QByteArray(int(need - 1), 'x'));  // untouched

  EXPECT_EQ(query(key, QStringLiteral("DbServerName"), need).result, reg::ERROR_SUCCESS);
  reg::RegCloseKey(key);
}

TEST_F(RegistryFile, RefusesRightsToChangeAndUnknownHandles) {
  writeText(QString::fromUtf8(kSample));
  reg::HKEY key = 0;
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kArchiver, 0, reg::KEY_SET_VALUE, &key),
            reg::ERROR_ACCESS_DENIED);
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kArchiver, 0, reg::KEY_READ, &key), 0);
  reg::RegCloseKey(key);
  EXPECT_EQ(reg::RegOpenKeyEx(12345, QString(), 0, 0x19, &key), reg::ERROR_INVALID_HANDLE);
  EXPECT_EQ(query(12345, QStringLiteral("X")).result, reg::ERROR_INVALID_HANDLE);
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kArchiver, 0, 0x19, nullptr),
            reg::ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryFile, ReadsTheFileAfreshAtEachOpen) {
  writeText(QString::fromUtf8(kSample));
  const reg::HKEY before = open(kArchiver);
  ASSERT_NE(before, 0u);
  writeText(QStringLiteral("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\") + kArchiver +
            QStringLiteral("]\n\"DatabaseName\"=\"OTHERDB\"\n"));
  EXPECT_EQ(query(before, QStringLiteral("DatabaseName")).bytes, text("A2ALMDB"));  // as opened
  const reg::HKEY after = open(kArchiver);
  ASSERT_NE(after, 0u);
  EXPECT_EQ(query(after, QStringLiteral("DatabaseName")).bytes, text("OTHERDB"));
  EXPECT_EQ(query(after, QStringLiteral("DbServerName")).result, reg::ERROR_FILE_NOT_FOUND);
  reg::RegCloseKey(before);
  reg::RegCloseKey(after);
}

// A value continued over many lines, as the Registry Editor exports a large binary value (25
// bytes a line): reading stays linear in the file's size, and opening many keys of an unchanged
// file does not read it again and again. Each open alone took seconds when lines were joined by
// copying what was joined so far.
TEST_F(RegistryFile, LongContinuedValueReadsInLinearTime) {
  constexpr int kBytes = 210000;  // about 640 KB of text
  QByteArray file = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Big]\r\n"
                    "\"Blob\"=hex:";
  QByteArray expected;
  for (int i = 0; i < kBytes; ++i) {
    const auto byte = quint8(i * 7 + i / 256);
    expected.append(char(byte));
    file += QByteArray::number(byte, 16).rightJustified(2, '0');
    if (i + 1 < kBytes) file += (i % 25 == 24) ? ",\\\r\n  " : ",";
  }
  file += "\r\n\"After\"=\"end\"\r\n";
  for (int k = 0; k < 40; ++k)
    file += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Big\\K" + QByteArray::number(k) + "]\r\n\"V\"=dword:" +
            QByteArray::number(k, 16).rightJustified(8, '0') + "\r\n";
  ASSERT_GT(file.size(), 600000);
  write(file);

  QElapsedTimer timer;
  timer.start();
  const reg::HKEY big = open(QStringLiteral("SOFTWARE\\Big"));
  ASSERT_NE(big, 0u);
  const Read blob = query(big, QStringLiteral("Blob"), kBytes);
  EXPECT_EQ(blob.result, reg::ERROR_SUCCESS);
  EXPECT_EQ(blob.type, reg::REG_BINARY);
  EXPECT_TRUE(blob.bytes == expected);
  EXPECT_EQ(query(big, QStringLiteral("After")).bytes, text("end"));
  for (int k = 0; k < 40; ++k) {
    const reg::HKEY key = open(QStringLiteral("SOFTWARE\\Big\\K%1").arg(k));
    ASSERT_NE(key, 0u);
    EXPECT_EQ(query(key, QStringLiteral("V")).bytes.at(0), char(k));
    reg::RegCloseKey(key);
  }
  EXPECT_LT(timer.elapsed(), 2000);
  reg::RegCloseKey(big);
}

// The same path rewritten at once with a file of the same size (its time stamp may not move):
// the next open sees the new values.
TEST_F(RegistryFile, FileRewrittenAtOnceIsSeenAtTheNextOpen) {
  for (const char* value : {"AAAA", "BBBB", "CCCC"}) {
    writeText(QStringLiteral("REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Same]\n\"V\"=\"%1\"\n")
                  .arg(QLatin1String(value)));
    const reg::HKEY key = open(QStringLiteral("SOFTWARE\\Same"));
    ASSERT_NE(key, 0u);
    EXPECT_EQ(query(key, QStringLiteral("V")).bytes, text(value));
    reg::RegCloseKey(key);
  }
}

TEST_F(RegistryFile, ReadsUtf16AsTheRegistryEditorExportsIt) {
  const QString content = QStringLiteral(
                              "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\") +
                          kArchiver + QStringLiteral("]\r\n\"DbServerName\"=\"Ärchiv\"\r\n");
  QByteArray bytes("\xFF\xFE");
  for (QChar c : content) {
    bytes.append(char(c.unicode() & 0xFF));
    bytes.append(char(c.unicode() >> 8));
  }
  write(bytes);
  const reg::HKEY key = open(kArchiver);
  ASSERT_NE(key, 0u);
  EXPECT_EQ(query(key, QStringLiteral("DbServerName")).bytes, text("Ärchiv"));
  reg::RegCloseKey(key);
}

TEST_F(RegistryFile, NoFileOrNoRegistryFileOpensNothing) {
  reg::HKEY key = 0;
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kArchiver, 0, 0x19, &key),
            reg::ERROR_FILE_NOT_FOUND);
  writeText(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\"X\"=\"y\"\n"));
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE"), 0, 0x19, &key),
            reg::ERROR_BADDB);
  EXPECT_EQ(key, 0u);
}

TEST(RegistryPath, DefaultsToEtc) {
  const QByteArray previous = qgetenv("QUARLEX_REGISTRY");
  qunsetenv("QUARLEX_REGISTRY");
  EXPECT_EQ(reg::registryFilePath(), QStringLiteral("/etc/quarlex/registry.reg"));
  qputenv("QUARLEX_REGISTRY", "/tmp/x.reg");
  EXPECT_EQ(reg::registryFilePath(), QStringLiteral("/tmp/x.reg"));
  if (previous.isEmpty())
    qunsetenv("QUARLEX_REGISTRY");
  else
    qputenv("QUARLEX_REGISTRY", previous);
}

}  // namespace
