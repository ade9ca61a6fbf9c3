#include "common/SystemZoneFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/TimeZone.h"

namespace testing_support {

namespace {
const QString kZoneInfo = QStringLiteral("/usr/share/zoneinfo/");
}

SystemZoneFile::SystemZoneFile()
    : previous_(qgetenv("TZ")), hadTz_(qEnvironmentVariableIsSet("TZ")) {
  qunsetenv("TZ");
  platform::timezone::setSystemZoneFile(path());
}

SystemZoneFile::~SystemZoneFile() {
  platform::timezone::setSystemZoneFile(QString());
  if (hadTz_) qputenv("TZ", previous_);
}

void SystemZoneFile::link(const QString& zone) {
  const QString fresh = dir_.filePath(QStringLiteral("localtime.new"));
  QFile::remove(fresh);
  ASSERT_TRUE(QFile::link(kZoneInfo + zone, fresh));
  const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(path());
  ASSERT_EQ(std::rename(from.constData(), to.constData()), 0);
}

void SystemZoneFile::copy(const QString& zone) {
  QFile source(kZoneInfo + zone);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray bytes = source.readAll();
  if (QFileInfo(path()).isSymLink()) QFile::remove(path());
  QFile target(path());
  ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(target.write(bytes), bytes.size());
}

void SystemZoneFile::remove() { QFile::remove(path()); }

}  // namespace testing_support
