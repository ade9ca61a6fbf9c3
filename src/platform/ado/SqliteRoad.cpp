// The SQLite road: the embedded archive, opened read-only with the SQLite C API.
//
// Values are read straight from the statement's current row when a caller asks for them; only the
// field names and whether a field is a date-time are kept, once per statement. A field is a
// date-time when its declared type (which SQLite traces through views and derived tables) names a
// date or a time; its stored text then becomes a DateTime, other text stays text.
//
// The command time-out: a progress handler runs every few thousand virtual-machine steps and
// interrupts a step that has been working longer than the time-out, so a statement that takes too
// long to deliver its next record fails instead of holding the user interface.
//
// Locks: while another connection writes to the archive (a writer inside a transaction, an
// archiver committing) SQLite refuses to read at once. A busy handler waits for the lock instead,
// as a server makes a reader wait, up to the same time-out (0: without limit), counted from the
// first refusal; after that the statement fails with SQLite's "database is locked". The open
// waits up to the connection's initial time-out.
#include <sqlite3.h>

#include <QFileInfo>
#include <QStringDecoder>
#include <QVector>
#include <chrono>
#include <thread>

#include "platform/ado/AdoErrors.h"
#include "platform/ado/Road.h"
#include "platform/ado/SqlCompatibility.h"
#include "platform/ado/TimeStampText.h"

namespace ado::detail {

namespace {

using Clock = std::chrono::steady_clock;

// How often (in virtual-machine instructions) the progress handler looks at the clock.
constexpr int kProgressInterval = 10000;

// The longest pause between two attempts to take a lock: short, so that a lock released by a
// quick writer costs the reader little.
constexpr auto kLongestLockPause = std::chrono::milliseconds(20);

// How long the open waits for a lock: the connection's command time-out before one is set.
constexpr auto kOpenLockWait = std::chrono::seconds(30);

// The time-out state of the cursor being stepped. A step is identified by its number; the first
// progress call within a step starts its clock, so a quick step costs no clock reading at all.
struct Watch {
  qint64 step = 0;
  qint64 seenStep = -1;
  Clock::time_point started;
  Clock::duration limit{};  // zero: no limit
  bool expired = false;
};

QString sqliteMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

bool namesDateOrTime(const char* declaredType) {
  if (!declaredType) return false;
  const QByteArray type = QByteArray(declaredType).toUpper();
  return type.contains("DATE") || type.contains("TIME");
}

class SqliteSession;

class SqliteCursor final : public Cursor {
 public:
  SqliteCursor(SqliteSession& session, sqlite3_stmt* statement, qint32 timeoutSeconds);
  ~SqliteCursor() override { sqlite3_finalize(statement_); }

  bool next() override;
  int count() const override { return int(names_.size()); }
  const QString& name(int position) const override { return names_[position]; }
  QVariant value(int position) override;
  bool textValue(int position, std::u16string& text) override;

 private:
  SqliteSession& session_;
  sqlite3_stmt* statement_;
  QVector<QString> names_;
  QVector<bool> isDateTime_;
  Watch watch_;
  bool done_ = false;
};

class SqliteSession final : public Session {
 public:
  explicit SqliteSession(sqlite3* db) : db_(db) {
    sqlite3_progress_handler(db_, kProgressInterval, &SqliteSession::progress, this);
    sqlite3_busy_handler(db_, &SqliteSession::busy, this);
  }
  ~SqliteSession() override { sqlite3_close_v2(db_); }

  std::unique_ptr<Cursor> execute(const QString& statement, qint32 timeoutSeconds) override {
    const QByteArray sql = toSqliteDialect(statement).toUtf8();
    // Preparing reads the schema, which may wait for a lock too.
    setLockWait(timeoutSeconds > 0 ? Clock::duration(std::chrono::seconds(timeoutSeconds))
                                   : Clock::duration::zero());
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &prepared, &tail) != SQLITE_OK)
      raiseAdoError(errors::ProviderError, sqliteMessage(db_));
    if (!prepared)
      raiseAdoError(errors::ProviderError, QStringLiteral("The statement is empty."));
    // A second statement after the first would be ignored silently; refuse it instead.
    sqlite3_stmt* second = nullptr;
    const int rc = sqlite3_prepare_v2(db_, tail, -1, &second, nullptr);
    sqlite3_finalize(second);
    if (rc != SQLITE_OK || second) {
      sqlite3_finalize(prepared);
      raiseAdoError(errors::ProviderError,
                    QStringLiteral("Only one statement can be run at a time."));
    }
    return std::make_unique<SqliteCursor>(*this, prepared, timeoutSeconds);
  }

  QString dbmsName() const override { return QStringLiteral("SQLite"); }

  sqlite3* db() const { return db_; }
  void setActive(Watch* watch) { active_ = watch; }
  // How long the next call into SQLite may wait for a lock (zero: without limit).
  void setLockWait(Clock::duration limit) { lockWait_ = limit; }

 private:
  // Called by SQLite while a lock it needs is held elsewhere; count is the number of calls
  // before this one for the same lock. Returns 1 to try again, 0 to give up.
  static int busy(void* context, int count) {
    auto* session = static_cast<SqliteSession*>(context);
    const Clock::time_point now = Clock::now();
    if (count == 0) session->lockWaitStarted_ = now;
    Clock::duration pause = std::min<Clock::duration>(
        std::chrono::milliseconds(1 << std::min(count, 5)), kLongestLockPause);
    if (session->lockWait_ != Clock::duration::zero()) {
      const Clock::time_point deadline = session->lockWaitStarted_ + session->lockWait_;
      if (now >= deadline) return 0;
      pause = std::min<Clock::duration>(pause, deadline - now);
    }
    std::this_thread::sleep_for(pause);
    return 1;
  }

  static int progress(void* context) {
    Watch* watch = static_cast<SqliteSession*>(context)->active_;
    if (!watch || watch->limit == Clock::duration::zero()) return 0;
    if (watch->seenStep != watch->step) {
      watch->seenStep = watch->step;
      watch->started = Clock::now();
      return 0;
    }
    if (Clock::now() - watch->started < watch->limit) return 0;
    watch->expired = true;
    return 1;
  }

  sqlite3* db_;
  Watch* active_ = nullptr;  // the watch of the cursor inside sqlite3_step, if any
  Clock::duration lockWait_ = kOpenLockWait;  // zero: wait without limit
  Clock::time_point lockWaitStarted_;         // the first refusal of the current lock
};

SqliteCursor::SqliteCursor(SqliteSession& session, sqlite3_stmt* statement,
                           qint32 timeoutSeconds)
    : session_(session), statement_(statement) {
  const int n = sqlite3_column_count(statement_);
  names_.reserve(n);
  isDateTime_.reserve(n);
  for (int i = 0; i < n; ++i) {
    names_.append(QString::fromUtf8(sqlite3_column_name(statement_, i)));
    isDateTime_.append(namesDateOrTime(sqlite3_column_decltype(statement_, i)));
  }
  if (timeoutSeconds > 0) watch_.limit = std::chrono::seconds(timeoutSeconds);
}

bool SqliteCursor::next() {
  if (done_) return false;
  ++watch_.step;
  watch_.expired = false;
  session_.setActive(&watch_);
  session_.setLockWait(watch_.limit);
  const int rc = sqlite3_step(statement_);
  session_.setActive(nullptr);
  if (rc == SQLITE_ROW) return true;
  done_ = true;
  if (rc == SQLITE_DONE) return false;
  if (rc == SQLITE_INTERRUPT && watch_.expired)
    raiseAdoError(errors::QueryTimeout, QStringLiteral("Query timeout expired"));
  raiseAdoError(errors::ProviderError, sqliteMessage(session_.db()));
}

QVariant SqliteCursor::value(int position) {
  switch (sqlite3_column_type(statement_, position)) {
    case SQLITE_NULL:
      return QVariant();
    case SQLITE_INTEGER:
      return QVariant(qint64(sqlite3_column_int64(statement_, position)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(statement_, position));
    default: {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, position));
      const int bytes = sqlite3_column_bytes(statement_, position);
      if (isDateTime_[position]) {
        if (const auto parts = parseTimeStamp(std::string_view(text, size_t(bytes))))
          return QVariant::fromValue(toDateTime(*parts));
      }
      return QVariant(QString::fromUtf8(text, bytes));
    }
  }
}

bool SqliteCursor::textValue(int position, std::u16string& text) {
  const int type = sqlite3_column_type(statement_, position);
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
  const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, position));
  const int size = sqlite3_column_bytes(statement_, position);
  if (isDateTime_[position] && parseTimeStamp(std::string_view(bytes, size_t(size))))
    return false;  // a time stamp: Value() gives a DateTime
  // UTF-8 to UTF-16 into the caller's storage: ASCII (nearly every archive text) is widened
  // byte by byte, anything else decoded.
  text.resize(size_t(size));
  char16_t* out = text.data();
  int i = 0;
  while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80) {
    out[i] = char16_t(bytes[i]);
    ++i;
  }
  if (i < size) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out + i),
                                        QByteArrayView(bytes + i, size - i));
    text.resize(size_t(reinterpret_cast<char16_t*>(end) - text.data()));
  }
  return true;
}

}  // namespace

std::shared_ptr<Session> openSqlite(const QString& file) {
  const QFileInfo info(file);
  if (!info.exists() || !info.isFile())
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("The archive file does not exist: %1").arg(file));
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = db ? sqliteMessage(db) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("Cannot open the archive file %1: %2").arg(file, message));
  }
  // The session owns db from here on, and its busy handler lets the schema read wait for a lock.
  auto session = std::make_shared<SqliteSession>(db);
  // Reading the schema now turns "not a database" into an error of the open, not of the first
  // statement.
  char* error = nullptr;
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, &error) !=
      SQLITE_OK) {
    const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("Cannot open the archive file %1: %2").arg(file, message));
  }
  return session;
}

}  // namespace ado::detail
