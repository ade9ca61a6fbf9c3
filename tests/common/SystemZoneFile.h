// TZ unset and the system's zone file at a path of the test's own, so that a test can change the
// system zone as an administrator does without touching the real /etc/localtime.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// For the object's lifetime: TZ removed (restored afterwards) and the zone file in a temporary
// folder; it does not exist until link or copy makes it.
class SystemZoneFile {
 public:
  SystemZoneFile();
  ~SystemZoneFile();
  SystemZoneFile(const SystemZoneFile&) = delete;
  SystemZoneFile& operator=(const SystemZoneFile&) = delete;

  QString path() const { return dir_.filePath(QStringLiteral("localtime")); }
  // The file replaced at once by a link into the tz database (zone: "Europe/Berlin"), as
  // timedatectl does it.
  void link(const QString& zone);
  // The file written over in place with a copy of a zone's tz database file.
  void copy(const QString& zone);
  void remove();

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
  bool hadTz_;
};

}  // namespace testing_support
