#include "platform/TimeZone.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/QxError.h"

namespace platform::timezone {

namespace {

constexpr qint32 kFunctionNotFound = 453;

bool functionsMissing = false;

// The present moment in whole seconds since 1970, UTC. std::time reads the kernel's coarse clock
// without asking the hardware; whole seconds are all the year and daylight checks need.
qint64 presentSeconds() { return static_cast<qint64>(std::time(nullptr)); }

// The system zone and this year's record, for one value of TZ.
struct Zone {
  bool valid = false;
  quint64 reading = 0;            // counts the times the zone was made, for TimeZoneInformation
  std::optional<std::string> tz;  // the TZ value the zone was made for (nullopt: unset)
  // With TZ unset: the system's zone file the zone was made from, and what it was then.
  std::string zoneFile;
  struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedSeconds = 0, modifiedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  } fileIdentity;
  QTimeZone zone;
  int year = 0;                   // the year the record describes
  TimeZoneInformation information;
  bool hasDaylightTime = false;
  qint64 yearFrom = 1, yearTo = 0;  // UTC seconds of 1 January of `year` and of the next year
  // Spans of UTC seconds [from, to) over which the zone's offset stays the same, one for the
  // present moment and one for each of the instants a conversion looks at: result lines convert
  // one stamp after another, nearly always inside the same span.
  struct Span {
    qint64 from = 1, to = 0;
    qint32 offset = 0;
  };
  Span nowSpan, stampSpan, beforeSpan, afterSpan;
};

Zone& cache() {
  static Zone zone;
  return zone;
}

// The value of TZ in the environment, or null. The environment is scanned again only when it may
// have changed: when its array moved, or the slot that held the TZ entry (or the end of the
// array) no longer holds it. setenv, putenv and unsetenv all change one of these, so every change
// of TZ is seen at the next call; a change of the entry's text in place is seen by the caller's
// comparison of the text.
const char* tzValue() {
  static char** cachedEnviron = nullptr;
  static char** cachedSlot = nullptr;  // the slot of the TZ entry, or of the terminating null
  static const char* cachedEntry = nullptr;
  if (environ && environ == cachedEnviron && *cachedSlot == cachedEntry)
    return cachedEntry ? cachedEntry + 3 : nullptr;
  cachedEnviron = environ;
  cachedSlot = nullptr;
  cachedEntry = nullptr;
  if (!environ) return nullptr;
  char** slot = environ;
  for (; *slot; ++slot) {
    if (std::strncmp(*slot, "TZ=", 3) == 0) break;
  }
  cachedSlot = slot;
  cachedEntry = *slot;
  return cachedEntry ? cachedEntry + 3 : nullptr;
}

// Whether the TZ value in force is the one the zone was made for (checked on every call, without
// copying the value).
bool sameTz(const std::optional<std::string>& cached, const char* value) {
  return value ? cached && *cached == value : !cached;
}


// How many OneMoment scopes are open; while any is, the zone held is not looked at again.
int openMoments = 0;

std::string& zoneFilePath() {
  static std::string path = "/etc/localtime";
  return path;
}

// What the zone file is now: one stat, which follows a symbolic link, so a link replaced by one
// to another zone (as timedatectl does) gives another file, and a file rewritten gives another
// time stamp or size.
Zone::FileIdentity identify(const std::string& path) {
  Zone::FileIdentity identity;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return identity;
  identity.exists = true;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  identity.modifiedSeconds = info.st_mtim.tv_sec;
  identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return identity;
}

// The zone the system's zone file stands for: the name behind "zoneinfo/" in the target of a
// link; for a copied file, the zone of the tz database whose file has the same bytes. Only read
// when the file changed.
QTimeZone zoneOfFile(const std::string& path) {
  const QString file = QFile::decodeName(QByteArray::fromStdString(path));
  const QFileInfo info(file);
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    const qsizetype at = target.lastIndexOf(QLatin1String("zoneinfo/"));
    if (at >= 0) {
      const QTimeZone zone(target.mid(at + 9).toUtf8());
      if (zone.isValid()) return zone;
    }
  }
  QFile own(file);
  if (own.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = own.readAll();
    const QString root = QStringLiteral("/usr/share/zoneinfo");
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString candidate = files.next();
      const QString id = candidate.mid(root.size() + 1);
      if (id.startsWith(QLatin1String("posix/")) || id.startsWith(QLatin1String("right/")) ||
          files.fileInfo().size() != bytes.size())
        continue;
      QFile other(candidate);
      if (!other.open(QIODevice::ReadOnly) || other.readAll() != bytes) continue;
      const QTimeZone zone(id.toUtf8());
      if (zone.isValid()) return zone;
    }
  }
  // A zone file of no known zone: the system's reading of its own file, when it is the system's.
  if (path == "/etc/localtime") return QTimeZone::systemTimeZone();
  return QTimeZone::utc();
}

SystemTime recordOf(qint64 seconds) {
  qint64 days = seconds / 86400;
  qint64 rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    days -= 1;
  }
  int year, month, day;
  civil::civilFromDays(days, year, month, day);
  SystemTime t;
  t.wYear = quint16(year);
  t.wMonth = quint16(month);
  t.wDay = quint16(day);
  t.wHour = quint16(rest / 3600);
  t.wMinute = quint16(rest / 60 % 60);
  t.wSecond = quint16(rest % 60);
  return t;
}

// The seconds since 1970 of a calendar record read as UTC, or nothing for a record that is no
// valid calendar time in the system's range.
std::optional<qint64> secondsOfRecord(const SystemTime& t) {
  if (t.wYear < 1601 || t.wYear > 30827) return std::nullopt;
  if (!civil::isValidDate(t.wYear, t.wMonth, t.wDay) || t.wHour > 23 || t.wMinute > 59 ||
      t.wSecond > 59)
    return std::nullopt;
  return civil::daysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 +
         t.wMinute * 60 + t.wSecond;
}

qint32 offsetAt(const QTimeZone& zone, qint64 utcSeconds) {
  return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC));
}

// offsetAt through the zone's span cache; the same values, found by the zone's transitions only
// when utcSeconds leaves the span of the previous call.
qint32 cachedOffsetAt(const Zone& z, Zone::Span& span, qint64 utcSeconds) {
  if (utcSeconds >= span.from && utcSeconds < span.to) return span.offset;
  const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
  const qint32 offset = z.zone.offsetFromUtc(at);
  // The span runs from the last transition at or before the instant to the next one after it;
  // without transition data the offset is cached for this second alone.
  qint64 from = utcSeconds, to = utcSeconds + 1;
  if (z.zone.hasTransitions()) {
    const QTimeZone::OffsetData previous = z.zone.previousTransition(at.addSecs(1));
    const QTimeZone::OffsetData next = z.zone.nextTransition(at);
    from = previous.atUtc.isValid() ? previous.atUtc.toSecsSinceEpoch()
                                    : std::numeric_limits<qint64>::min();
    to = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    if (from > utcSeconds || to <= utcSeconds) from = utcSeconds, to = utcSeconds + 1;
  }
  span.from = from;
  span.to = to;
  span.offset = offset;
  return offset;
}

// A transition in the "day of week in month" form, at the local time before the change.
SystemTime transitionRecord(qint64 utcSeconds, qint32 offsetBefore) {
  SystemTime local = recordOf(utcSeconds + offsetBefore);
  const QDate date(local.wYear, local.wMonth, local.wDay);
  SystemTime t;
  t.wMonth = local.wMonth;
  t.wDayOfWeek = quint16(date.dayOfWeek() % 7);  // Qt: 7 Sunday
  t.wDay = date.day() + 7 > date.daysInMonth() ? 5 : quint16((date.day() - 1) / 7 + 1);
  t.wHour = local.wHour;
  t.wMinute = local.wMinute;
  t.wSecond = local.wSecond;
  return t;
}

// A name into the record's 32 characters, cut to 31 and null-terminated.
void copyName(char16_t (&target)[32], const QString& name) {
  const qsizetype n = std::min<qsizetype>(name.size(), 31);
  std::copy(name.utf16(), name.utf16() + n, target);
  target[n] = u'\0';
}

void describeYear(Zone& z, int year) {
  TimeZoneInformation info;
  const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime middle(QDate(year, 7, 1), QTime(0, 0), Qt::UTC);
  info.Bias = -z.zone.standardTimeOffset(middle) / 60;
  copyName(info.StandardName, z.zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName));
  copyName(info.DaylightName, z.zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName));
  z.hasDaylightTime = false;
  const QTimeZone::OffsetDataList transitions = z.zone.transitions(from, to);
  // A zone whose tz database entry counts its winter time as daylight time, less than its
  // standard offset (Europe/Dublin: IST is standard, GMT "daylight" at -1 h), is described as the
  // system describes it: the winter offset is standard time, the summer offset daylight time.
  const bool negativeDaylight =
      std::any_of(transitions.cbegin(), transitions.cend(),
                  [](const QTimeZone::OffsetData& t) { return t.daylightTimeOffset < 0; });
  if (negativeDaylight) {
    copyName(info.StandardName, z.zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName));
    copyName(info.DaylightName, z.zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName));
  }
  for (const QTimeZone::OffsetData& t : transitions) {
    const qint64 at = t.atUtc.toSecsSinceEpoch();
    const qint32 before = offsetAt(z.zone, at - 1);
    if (negativeDaylight) {
      if (t.daylightTimeOffset < 0) {
        z.hasDaylightTime = true;
        info.Bias = -t.offsetFromUtc / 60;
        info.DaylightBias = t.daylightTimeOffset / 60;
        info.StandardDate = transitionRecord(at, before);
      } else if (before < t.offsetFromUtc) {
        info.DaylightDate = transitionRecord(at, before);
      }
      continue;
    }
    if (t.daylightTimeOffset != 0 && !z.hasDaylightTime) {
      z.hasDaylightTime = true;
      info.Bias = -t.standardTimeOffset / 60;
      info.DaylightBias = -t.daylightTimeOffset / 60;
      info.DaylightDate = transitionRecord(at, before);
    } else if (t.daylightTimeOffset == 0 && before != t.offsetFromUtc) {
      info.StandardDate = transitionRecord(at, before);
    }
  }
  if (!z.hasDaylightTime) info.StandardDate = SystemTime();
  z.information = info;
  z.year = year;
}

// The system zone in force (TZ's, or with TZ unset the zone file's), with the record of the
// current year (nowUtc: seconds since 1970, UTC). Looked at afresh unless a moment is open.
Zone& zoneNow(qint64 nowUtc) {
  Zone& z = cache();
  // Inside a moment the zone stays as it was looked at when the moment opened.
  if (openMoments == 0 || !z.valid) {
    const char* tz = tzValue();
    // With TZ unset the zone is the system's zone file's: one stat tells whether it changed.
    Zone::FileIdentity identity;
    bool fileChanged = false;
    if (!tz) {
      identity = identify(zoneFilePath());
      // Made for TZ (no file) or for another file, or the file is another now.
      fileChanged = z.zoneFile != zoneFilePath() || identity != z.fileIdentity;
    }
    if (!z.valid || !sameTz(z.tz, tz) || fileChanged) {
      z.zone = tz ? QTimeZone::systemTimeZone() : zoneOfFile(zoneFilePath());
      if (!z.zone.isValid()) z.zone = QTimeZone::utc();
      z.fileIdentity = identity;
      z.zoneFile = tz ? std::string() : zoneFilePath();
      z.tz = tz ? std::optional<std::string>(tz) : std::nullopt;
      z.valid = true;
      ++z.reading;
      z.year = 0;
      z.yearFrom = 1;
      z.yearTo = 0;
      z.nowSpan = z.stampSpan = z.beforeSpan = z.afterSpan = Zone::Span();
    }
  }
  if (nowUtc < z.yearFrom || nowUtc >= z.yearTo) {
    const int year = QDateTime::fromSecsSinceEpoch(nowUtc, Qt::UTC).date().year();
    if (z.year != year) describeYear(z, year);
    z.yearFrom = QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    z.yearTo = QDateTime(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
  }
  return z;
}

// The zone a conversion works in: the one the record describes when it is still the one held,
// otherwise the system zone read now.
Zone& zoneFor(const TimeZoneInformation* information) {
  Zone& z = cache();
  if (information && z.valid && information->zoneReading == z.reading) return z;
  return zoneNow(presentSeconds());
}

void requireFunctions() {
  if (functionsMissing)
    throw QxError(kFunctionNotFound, QStringLiteral("Specified DLL function not found"));
}

}  // namespace

quint32 GetTimeZoneInformation(TimeZoneInformation& information) {
  const qint64 now = presentSeconds();
  Zone& z = zoneNow(now);
  information = z.information;
  information.zoneReading = z.reading;
  if (!z.hasDaylightTime) return TIME_ZONE_ID_UNKNOWN;
  // Daylight time is in force when the offset now differs from the standard offset.
  const qint32 offset = cachedOffsetAt(z, z.nowSpan, now);
  return offset != -60 * z.information.Bias ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

bool SystemTimeToTzSpecificLocalTime(const TimeZoneInformation* information,
                                     const SystemTime& universalTime, SystemTime& localTime) {
  requireFunctions();
  const std::optional<qint64> utc = secondsOfRecord(universalTime);
  if (!utc) return false;
  Zone& z = zoneFor(information);
  localTime = recordOf(*utc + cachedOffsetAt(z, z.stampSpan, *utc));
  return true;
}

bool TzSpecificLocalTimeToSystemTime(const TimeZoneInformation* information,
                                     const SystemTime& localTime, SystemTime& universalTime) {
  requireFunctions();
  const std::optional<qint64> local = secondsOfRecord(localTime);
  if (!local) return false;
  Zone& z = zoneFor(information);
  // The offsets a day before and after cover every offset the local time can have; a change
  // lies between them when they differ.
  const qint32 before = cachedOffsetAt(z, z.beforeSpan, *local - 86400);
  const qint32 after = cachedOffsetAt(z, z.afterSpan, *local + 86400);
  qint64 utc = *local - before;
  if (before != after && cachedOffsetAt(z, z.stampSpan, utc) != before) {
    const qint64 withAfter = *local - after;
    if (cachedOffsetAt(z, z.stampSpan, withAfter) == after) utc = withAfter;  // past the change
    // else: in the gap; the offset before the change stays.
  }
  universalTime = recordOf(utc);
  return true;
}

void setConversionFunctionsMissing(bool missing) { functionsMissing = missing; }

void setSystemZoneFile(const QString& path) {
  zoneFilePath() = path.isEmpty() ? std::string("/etc/localtime")
                                  : QFile::encodeName(path).toStdString();
}

OneMoment::OneMoment() {
  // Looked at before the count goes up, so that this look is a fresh one; an inner scope keeps
  // the outer one's zone.
  if (openMoments == 0) zoneNow(presentSeconds());
  ++openMoments;
}

OneMoment::~OneMoment() { --openMoments; }

}  // namespace platform::timezone
