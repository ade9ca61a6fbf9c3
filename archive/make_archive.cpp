// quarlex-make-archive: fills an SQLite alarm archive with made-up alarms, alarm history and
// events, deterministically from a seed, in one of the two kinds (with or without millisecond
// companion columns). The same options give the same archive, record for record.
//
// The data: a few nodes with a handful of tags each (analog tags with limits and units, digital
// tags without a unit), alarms whose start times spread over the time span ending at the end
// moment, each with its history (start, value changes, acknowledgement, return to normal),
// some still active (EndTime NULL), operator and system events, and four attributes ("Area",
// "Priority", "Alarm Class", "Shift") with values for alarms, history records and events.
//
// Speed: one transaction, prepared statements, no journal, indexes made after the bulk insert;
// a million history records take a few seconds.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArchiveScripts.h"

namespace {

const char* const kUsage =
    "Usage: quarlex-make-archive --output FILE [options]\n"
    "  --output FILE        the archive to write (replaced when it exists)\n"
    "  --kind KIND          companions (default: time stamps with millisecond companion\n"
    "                       columns, UTC stamps marked with .400) or plain (UTC stamps with\n"
    "                       their own milliseconds, no companion columns)\n"
    "  --seed N             seed of the made-up data (default 1)\n"
    "  --alarms N           number of alarms (default 100)\n"
    "  --history N          number of alarm-history records (default 500)\n"
    "  --events N           number of events (default 200)\n"
    "  --end TIME           end of the time span, UTC, \"YYYY-MM-DD HH:MM:SS\" or now (default)\n"
    "  --span-hours H       length of the time span in hours (default 168)\n"
    "  --nodes N            number of nodes, 1 to 8 (default 4)\n"
    "  --active-percent P   share of alarms still active, 0 to 100 (default 5)\n"
    "  --schema-only        write the tables and views without any records\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string output;
  bool companions = true;
  uint64_t seed = 1;
  int64_t alarms = 100;
  int64_t history = 500;
  int64_t events = 200;
  int64_t endMs = 0;  // UTC, milliseconds since 1970-01-01
  double spanHours = 168;
  int nodes = 4;
  double activePercent = 5;
};

// SplitMix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  int64_t below(int64_t n) { return n <= 0 ? 0 : int64_t(unit() * double(n)); }
  bool chance(double p) { return unit() < p; }
  // Exponentially distributed with the given mean.
  double exponential(double mean) { return -std::log(1.0 - unit()) * mean; }

 private:
  uint64_t state_;
};

// ---- time stamps ---------------------------------------------------------------------------

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t daysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void put(char* out, int value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
}

// The stored text "YYYY-MM-DD HH:MM:SS.fff" of a UTC moment. With companions the stamp holds the
// whole second and the archiver's UTC mark .400; the milliseconds go to the companion column.
struct Stamp {
  char text[24];
  int milliseconds;
};

Stamp stamp(int64_t ms, bool companions) {
  int64_t days = ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
  int64_t ofDay = ms - days * kMsPerDay;
  int year, month, day;
  civilFromDays(days, year, month, day);
  Stamp s;
  char* t = s.text;
  put(t, year, 4);
  t[4] = '-';
  put(t + 5, month, 2);
  t[7] = '-';
  put(t + 8, day, 2);
  t[10] = ' ';
  put(t + 11, int(ofDay / 3600000), 2);
  t[13] = ':';
  put(t + 14, int(ofDay / 60000 % 60), 2);
  t[16] = ':';
  put(t + 17, int(ofDay / 1000 % 60), 2);
  t[19] = '.';
  s.milliseconds = int(ofDay % 1000);
  put(t + 20, companions ? 400 : s.milliseconds, 3);
  t[23] = '\0';
  return s;
}

int64_t parseEnd(const std::string& text) {
  if (text == "now") {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() * 1000;
  }
  int y, mo, d, h = 0, mi = 0, s = 0;
  char sep = ' ';
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi,
                            &s);
  if ((n != 3 && n != 6 && n != 7) || (n > 3 && sep != ' ' && sep != 'T') || mo < 1 || mo > 12 ||
      d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    throw UsageError("--end takes \"YYYY-MM-DD HH:MM:SS\" (UTC) or now, not \"" + text + "\"");
  return (daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s) * 1000;
}

// ---- the plant -----------------------------------------------------------------------------

struct TagTemplate {
  const char* prefix;
  const char* description;
  const char* unit;  // null: a digital tag
  double normal, high, highHigh;
};

const TagTemplate kTagTemplates[] = {
    {"TIC", "Reactor temperature", "degC", 80, 95, 110},
    {"PIC", "Steam pressure", "bar", 12, 15, 18},
    {"FIC", "Feed flow", "m3/h", 40, 55, 62},
    {"LIC", "Tank level", "%", 50, 85, 95},
    {"AI", "Motor current", "A", 30, 45, 52},
    {"AIT", "pH value", "pH", 7, 8.5, 9.5},
    {"XS", "Pump running", nullptr, 1, 1, 1},
    {"XA", "Operator's station offline", nullptr, 1, 1, 1},
};
constexpr int kTagsPerNode = int(sizeof kTagTemplates / sizeof kTagTemplates[0]);
constexpr int kPumpTag = 6;  // "Pump running"

const char* const kNodeNames[] = {"PLANT1", "PLANT2",  "BOILER",  "WATER",
                                  "PACKING", "TANKFARM", "UTILITY", "SUBSTN"};
const char* const kAreas[] = {"North", "South", "Boiler House", "Water Treatment",
                              "Packaging", "Tank Farm", "Utilities", "Substation"};

// Attribute ids: not 1..n on purpose, so a reader cannot confuse an id with a position.
constexpr int kAttrArea = 10, kAttrPriority = 11, kAttrClass = 12, kAttrShift = 14;
const char* const kClasses[] = {"Process", "Safety", "Equipment"};

struct Tag {
  int id;
  int node;  // 0-based
  const TagTemplate* kind;
};

struct Alarm {
  int64_t id;
  int tag;  // index into tags
  int64_t start, end, ack;  // ms; end/ack < 0: none
  std::string startEvent, lastEvent;
  double startValue, lastValue;
  int priority;
  int alarmClass;  // -1: none
  bool hasShift;
};

struct HistoryRecord {
  int64_t time;
  int64_t alarm;  // index into alarms
  const char* event;
  double value;
};

const char* shiftAt(int64_t ms) {
  const int hour = int((ms % kMsPerDay + kMsPerDay) % kMsPerDay / 3600000);
  return hour >= 6 && hour < 14 ? "A" : hour >= 14 && hour < 22 ? "B" : "C";
}

// ---- SQLite ----------------------------------------------------------------------------------

class Database {
 public:
  explicit Database(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      fail("cannot create " + file);
  }
  ~Database() { sqlite3_close(db_); }
  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw std::runtime_error(message);
    }
  }
  sqlite3* handle() const { return db_; }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db_));
  }

 private:
  sqlite3* db_ = nullptr;
};

// A prepared insert: bind the values by position (from 1), then run().
class Insert {
 public:
  Insert(Database& db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
      db.fail(sql);
  }
  ~Insert() { sqlite3_finalize(statement_); }
  Insert& integer(int i, int64_t v) {
    sqlite3_bind_int64(statement_, i, v);
    return *this;
  }
  Insert& real(int i, double v) {
    sqlite3_bind_double(statement_, i, v);
    return *this;
  }
  Insert& text(int i, const char* v) {
    if (v)
      sqlite3_bind_text(statement_, i, v, -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(statement_, i);
    return *this;
  }
  Insert& null(int i) {
    sqlite3_bind_null(statement_, i);
    return *this;
  }
  void run() {
    if (sqlite3_step(statement_) != SQLITE_DONE) db_.fail("insert");
    sqlite3_reset(statement_);
  }

 private:
  Database& db_;
  sqlite3_stmt* statement_ = nullptr;
};

// The schema of the kind: without companions every line marked "-- companion" goes.
std::string schemaFor(bool companions) {
  const std::string schema = archive_scripts::kSchema;
  if (companions) return schema;
  std::string out;
  size_t pos = 0;
  const std::string marker = "-- companion";
  while (pos < schema.size()) {
    size_t end = schema.find('\n', pos);
    if (end == std::string::npos) end = schema.size();
    std::string line = schema.substr(pos, end - pos);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.size() < marker.size() ||
        line.compare(line.size() - marker.size(), marker.size(), marker) != 0)
      out += schema.substr(pos, end - pos) + "\n";
    pos = end + 1;
  }
  return out;
}

// ---- generation ------------------------------------------------------------------------------

// Binds a time stamp at position i (and its companion at i+1 with companions); returns the
// position after it.
int bindStamp(Insert& insert, int i, int64_t ms, bool companions) {
  if (ms < 0) {
    insert.null(i);
    if (companions) insert.null(i + 1);
  } else {
    const Stamp s = stamp(ms, companions);
    insert.text(i, s.text);
    if (companions) insert.integer(i + 1, s.milliseconds);
  }
  return companions ? i + 2 : i + 1;
}

double round2(double v) { return std::round(v * 100) / 100; }

void generate(const Options& o) {
  std::filesystem::remove(o.output);
  Database db(o.output);
  db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
          "PRAGMA temp_store=MEMORY; PRAGMA page_size=8192; PRAGMA cache_size=-524288;");
  db.exec("BEGIN");
  db.exec(schemaFor(o.companions));

  Random rng(o.seed);
  const bool c = o.companions;
  const int64_t spanMs = int64_t(o.spanHours * 3600000.0);
  const int64_t begin = o.endMs - spanMs;

  // Nodes and tags.
  std::vector<Tag> tags;
  {
    Insert node(db, "INSERT INTO Nodes(NodeID, Name) VALUES (?, ?)");
    Insert tag(db, "INSERT INTO Tags(TagID, NodeID, Name, Description, Unit) VALUES (?,?,?,?,?)");
    for (int n = 0; n < o.nodes; ++n) {
      node.integer(1, n + 1).text(2, kNodeNames[n]).run();
      for (int t = 0; t < kTagsPerNode; ++t) {
        const TagTemplate& kind = kTagTemplates[t];
        const int id = int(tags.size()) + 1;
        const std::string name = kind.prefix + std::to_string((n + 1) * 100 + t + 1);
        tag.integer(1, id).integer(2, n + 1).text(3, name.c_str()).text(4, kind.description)
            .text(5, kind.unit).run();
        tags.push_back({id, n, &kind});
      }
    }
  }
  {
    Insert attribute(db, "INSERT INTO Attributes(AttrID, Name) VALUES (?, ?)");
    attribute.integer(1, kAttrArea).text(2, "Area").run();
    attribute.integer(1, kAttrPriority).text(2, "Priority").run();
    attribute.integer(1, kAttrClass).text(2, "Alarm Class").run();
    attribute.integer(1, kAttrShift).text(2, "Shift").run();
  }

  // Alarms, in the order of their start.
  std::vector<int64_t> starts(size_t(o.alarms));
  for (int64_t& s : starts) s = begin + rng.below(spanMs);
  std::sort(starts.begin(), starts.end());
  std::vector<Alarm> alarms(size_t(o.alarms));
  for (size_t i = 0; i < alarms.size(); ++i) {
    Alarm& a = alarms[i];
    a.id = int64_t(i) + 1;
    a.tag = int(rng.below(int64_t(tags.size())));
    a.start = starts[i];
    const TagTemplate& kind = *tags[size_t(a.tag)].kind;
    const int64_t duration = 1000 + int64_t(rng.exponential(20 * 60000.0));
    a.end = a.start + duration;
    if (a.end > o.endMs || rng.chance(o.activePercent / 100.0)) a.end = -1;
    a.ack = rng.chance(0.8) ? a.start + 500 + int64_t(rng.exponential(5 * 60000.0)) : -1;
    if (a.ack > o.endMs) a.ack = -1;
    if (kind.unit) {
      const bool severe = rng.chance(0.3);
      a.startEvent = severe ? "HIHI" : "HI";
      a.startValue = round2((severe ? kind.highHigh : kind.high) * (1.0 + rng.unit() * 0.05));
    } else {
      a.startEvent = "ALARM";
      a.startValue = 1;
    }
    a.lastEvent = a.end >= 0 ? "OK" : a.startEvent;
    a.lastValue = a.end >= 0 ? (kind.unit ? round2(kind.normal * (0.95 + rng.unit() * 0.1)) : 0)
                             : a.startValue;
    a.priority = 1 + int(rng.below(4));
    a.alarmClass = rng.chance(0.6) ? int(rng.below(3)) : -1;
    a.hasShift = rng.chance(0.4);
  }

  // The alarms' history: every alarm's start first, then its other records, spread so that the
  // counts add up to the number asked for.
  std::vector<HistoryRecord> history;
  history.reserve(size_t(o.history));
  const int64_t base = o.alarms ? o.history / o.alarms : 0;
  const int64_t extra = o.alarms ? o.history % o.alarms : 0;
  std::vector<int64_t> times;
  for (size_t i = 0; i < alarms.size(); ++i) {
    Alarm& a = alarms[i];
    const TagTemplate& kind = *tags[size_t(a.tag)].kind;
    const int64_t n = int64_t(i);
    int64_t count = base + ((n + 1) * extra / o.alarms - n * extra / o.alarms);
    if (count == 0) continue;
    const int64_t last = a.end >= 0 ? a.end : o.endMs;
    history.push_back({a.start, n, a.startEvent.c_str(), a.startValue});
    --count;
    if (count > 0 && a.end >= 0) {
      history.push_back({a.end, n, "OK", a.lastValue});
      --count;
    }
    if (count > 0 && a.ack >= 0) {
      history.push_back({a.ack, n, "ACK", a.startValue});
      --count;
    }
    // Value changes while the alarm is in.
    times.clear();
    for (int64_t k = 0; k < count; ++k) times.push_back(a.start + 1 + rng.below(last - a.start));
    std::sort(times.begin(), times.end());
    for (int64_t t : times) {
      const bool severe = kind.unit && rng.chance(0.3);
      const double value =
          kind.unit ? round2((severe ? kind.highHigh : kind.high) * (1.0 + rng.unit() * 0.05))
                    : 1.0;
      history.push_back({t, n, kind.unit ? (severe ? "HIHI" : "HI") : "ALARM", value});
      if (a.end < 0) {
        a.lastEvent = history.back().event;
        a.lastValue = value;
      }
    }
  }
  // Archive order is time order; no two records of one alarm share a stamp (the history's
  // attribute values are matched to a record by alarm and stamp).
  std::sort(history.begin(), history.end(), [](const HistoryRecord& x, const HistoryRecord& y) {
    return x.alarm != y.alarm ? x.alarm < y.alarm : x.time < y.time;
  });
  for (size_t k = 1; k < history.size(); ++k)
    if (history[k].alarm == history[k - 1].alarm && history[k].time <= history[k - 1].time)
      history[k].time = history[k - 1].time + 1;
  {
    // The values as they stood at each record (area and priority), inserted now while the
    // records stand in the table's key order.
    Insert value(db, c ? "INSERT INTO AlarmHistoryAttributeValues(AlarmID, ModifiedOn, "
                         "ModifiedOnMS, AttrID, Value) VALUES (?,?,?,?,?)"
                       : "INSERT INTO AlarmHistoryAttributeValues(AlarmID, ModifiedOn, AttrID, "
                         "Value) VALUES (?,?,?,?)");
    for (const HistoryRecord& h : history) {
      const Alarm& a = alarms[size_t(h.alarm)];
      const auto attribute = [&](int attr, const char* text) {
        value.integer(1, a.id);
        const int j = bindStamp(value, 2, h.time, c);
        value.integer(j, attr).text(j + 1, text).run();
      };
      attribute(kAttrArea, kAreas[tags[size_t(a.tag)].node]);
      attribute(kAttrPriority, std::to_string(a.priority).c_str());
    }
  }
  std::sort(history.begin(), history.end(), [](const HistoryRecord& x, const HistoryRecord& y) {
    return x.time != y.time ? x.time < y.time : x.alarm < y.alarm;
  });

  {
    Insert alarm(db, c ? "INSERT INTO Alarms(AlarmID, TagID, StartTime, StartTimeMS, EndTime, "
                         "EndTimeMS, AckTime, StartEvent, LastEvent, StartValue, LastValue) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?)"
                       : "INSERT INTO Alarms(AlarmID, TagID, StartTime, EndTime, AckTime, "
                         "StartEvent, LastEvent, StartValue, LastValue) VALUES (?,?,?,?,?,?,?,?,?)");
    Insert value(db, "INSERT INTO AlarmAttributeValues(AlarmID, AttrID, Value) VALUES (?,?,?)");
    for (const Alarm& a : alarms) {
      const Tag& tag = tags[size_t(a.tag)];
      alarm.integer(1, a.id).integer(2, tag.id);
      int i = bindStamp(alarm, 3, a.start, c);
      i = bindStamp(alarm, i, a.end, c);
      // The acknowledgement has no companion column: with companions it keeps the UTC mark and
      // loses its milliseconds, without them it keeps its own.
      if (a.ack >= 0)
        alarm.text(i, stamp(a.ack, c).text);
      else
        alarm.null(i);
      alarm.text(i + 1, a.startEvent.c_str()).text(i + 2, a.lastEvent.c_str());
      alarm.real(i + 3, a.startValue).real(i + 4, a.lastValue).run();

      value.integer(1, a.id).integer(2, kAttrArea).text(3, kAreas[tag.node]).run();
      value.integer(1, a.id).integer(2, kAttrPriority)
          .text(3, std::to_string(a.priority).c_str()).run();
      if (a.alarmClass >= 0)
        value.integer(1, a.id).integer(2, kAttrClass).text(3, kClasses[a.alarmClass]).run();
      if (a.hasShift) value.integer(1, a.id).integer(2, kAttrShift).text(3, shiftAt(a.start)).run();
    }
  }
  {
    Insert record(db, c ? "INSERT INTO AlarmHistory(RecordID, AlarmID, TimeStamp, TimeStampMS, "
                          "Event, Value) VALUES (?,?,?,?,?,?)"
                        : "INSERT INTO AlarmHistory(RecordID, AlarmID, TimeStamp, Event, Value) "
                          "VALUES (?,?,?,?,?)");
    int64_t id = 0;
    for (const HistoryRecord& h : history) {
      const Alarm& a = alarms[size_t(h.alarm)];
      record.integer(1, ++id).integer(2, a.id);
      const int i = bindStamp(record, 3, h.time, c);
      record.text(i, h.event).real(i + 1, h.value).run();
    }
  }
  {
    std::vector<int64_t> eventTimes(size_t(o.events));
    for (int64_t& t : eventTimes) t = begin + rng.below(spanMs);
    std::sort(eventTimes.begin(), eventTimes.end());
    Insert event(db, c ? "INSERT INTO Events(EventID, AlarmID, TagID, TimeStamp, TimeStampMS, "
                         "EventText, Event, Value) VALUES (?,?,?,?,?,?,?,?)"
                       : "INSERT INTO Events(EventID, AlarmID, TagID, TimeStamp, EventText, "
                         "Event, Value) VALUES (?,?,?,?,?,?,?)");
    Insert value(db, "INSERT INTO EventAttributeValues(EventID, AttrID, Value) VALUES (?,?,?)");
    int64_t id = 0;
    for (int64_t t : eventTimes) {
      ++id;
      // Alarms that had begun by then, for acknowledgements.
      const int64_t begun =
          std::upper_bound(starts.begin(), starts.end(), t) - starts.begin();
      const int64_t kindPick = rng.below(100);
      int tagIndex = int(rng.below(int64_t(tags.size())));
      int64_t alarmId = -1;
      const char* text;
      const char* what;
      double v = -1;
      bool hasValue = false;
      if (kindPick < 30 && begun > 0) {
        const Alarm& a = alarms[size_t(rng.below(begun))];
        alarmId = a.id;
        tagIndex = a.tag;
        text = "Alarm acknowledged by operator";
        what = "ACK";
      } else if (kindPick < 60 && tags[size_t(tagIndex)].kind->unit) {
        text = "Setpoint changed";
        what = "SP";
        v = round2(tags[size_t(tagIndex)].kind->normal * (0.9 + rng.unit() * 0.2));
        hasValue = true;
      } else if (kindPick < 80) {
        text = rng.chance(0.5) ? "Mode changed to AUTO" : "Mode changed to MANUAL";
        what = "MODE";
      } else if (kindPick < 90) {
        text = "Operator logged on";
        what = "LOGIN";
      } else {
        // Commands go to the pump of a node.
        const bool start = rng.chance(0.5);
        tagIndex = int(rng.below(o.nodes)) * kTagsPerNode + kPumpTag;
        text = start ? "Start command" : "Stop command";
        what = "CMD";
        v = start ? 1 : 0;
        hasValue = true;
      }
      const Tag& tag = tags[size_t(tagIndex)];
      event.integer(1, id);
      if (alarmId >= 0)
        event.integer(2, alarmId);
      else
        event.null(2);
      event.integer(3, tag.id);
      const int i = bindStamp(event, 4, t, c);
      event.text(i, text).text(i + 1, what);
      if (hasValue)
        event.real(i + 2, v);
      else
        event.null(i + 2);
      event.run();
      value.integer(1, id).integer(2, kAttrArea).text(3, kAreas[tag.node]).run();
      if (rng.chance(0.5)) value.integer(1, id).integer(2, kAttrShift).text(3, shiftAt(t)).run();
    }
  }

  db.exec(archive_scripts::kIndexes);
  db.exec("COMMIT");
}

int64_t count(const char* text, const char* option) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v < 0)
    throw UsageError(std::string(option) + " takes a count of 0 or more, not \"" + text + "\"");
  return v;
}

Options parse(int argc, char** argv) {
  Options o;
  bool endGiven = false, schemaOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (arg == "--schema-only") {
      schemaOnly = true;
      continue;
    }
    if (i + 1 >= argc) throw UsageError(arg + " needs a value");
    const char* value = argv[++i];
    if (arg == "--output") {
      o.output = value;
    } else if (arg == "--kind") {
      const std::string kind = value;
      if (kind == "companions")
        o.companions = true;
      else if (kind == "plain")
        o.companions = false;
      else
        throw UsageError("--kind takes companions or plain, not \"" + kind + "\"");
    } else if (arg == "--seed") {
      o.seed = uint64_t(count(value, "--seed"));
    } else if (arg == "--alarms") {
      o.alarms = count(value, "--alarms");
    } else if (arg == "--history") {
      o.history = count(value, "--history");
    } else if (arg == "--events") {
      o.events = count(value, "--events");
    } else if (arg == "--end") {
      o.endMs = parseEnd(value);
      endGiven = true;
    } else if (arg == "--span-hours") {
      char* end = nullptr;
      o.spanHours = std::strtod(value, &end);
      if (!*value || *end || !(o.spanHours > 0))
        throw UsageError(std::string("--span-hours takes a number above 0, not \"") + value +
                         "\"");
    } else if (arg == "--nodes") {
      o.nodes = int(count(value, "--nodes"));
      if (o.nodes < 1 || o.nodes > 8) throw UsageError("--nodes takes 1 to 8");
    } else if (arg == "--active-percent") {
      char* end = nullptr;
      o.activePercent = std::strtod(value, &end);
      if (!*value || *end || o.activePercent < 0 || o.activePercent > 100)
        throw UsageError("--active-percent takes 0 to 100");
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  if (o.output.empty()) throw UsageError("--output FILE is required");
  if (!endGiven) o.endMs = parseEnd("now");
  if (schemaOnly) o.alarms = o.history = o.events = 0;
  if (o.history > 0 && o.alarms == 0) throw UsageError("--history needs at least one alarm");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    generate(o);
    std::printf("%s: %lld alarms, %lld history records, %lld events (%s)\n", o.output.c_str(),
                static_cast<long long>(o.alarms), static_cast<long long>(o.history),
                static_cast<long long>(o.events), o.companions ? "companions" : "plain");
    return 0;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "quarlex-make-archive: %s\n%s", e.what(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarlex-make-archive: %s\n", e.what());
    return 1;
  }
}
