// The ODBC road: SQL Server (or any ODBC data source) through the unixODBC driver manager, with
// the wide-character API so that texts arrive as UTF-16 whatever the driver's own character set.
//
// Columns are read with SQLGetData in ascending order, which every driver supports: a field is
// fetched when a caller first asks for it or for a later one, and kept until the next record, so
// a field can be read more than once.
//
// When the driver reports SQLite as its database (the libsqliteodbc driver, used to test this
// road end to end), the compatibility step applies to the statements, as on the SQLite road. The
// driver's own {ts} translation drops the fraction of a second, which would make a stored stamp
// "....00.000" miss a literal of the same second; the compatibility step writes the stored form.
#include <sql.h>
#include <sqlext.h>

#include <QVector>

#include "platform/DateTime.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Road.h"
#include "platform/ado/SqlCompatibility.h"

namespace ado::detail {

namespace {

// SQL Server's own types that the ODBC headers do not name.
constexpr SQLSMALLINT kSsTime2 = -154;
constexpr SQLSMALLINT kSsTimestampOffset = -155;

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's SQLWCHAR is UTF-16");

std::u16string wide(const QString& text) { return text.toStdU16String(); }
SQLWCHAR* wideBuffer(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }
QString fromWide(const SQLWCHAR* text, qsizetype length) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}
// A name or message the driver wrote into a buffer of capacity characters: up to the length it
// reports and never past the terminating zero (some drivers report the length of their UTF-8
// text, which is longer than the UTF-16 one for letters beyond ASCII).
QString fromWideBuffer(const SQLWCHAR* text, qsizetype reported, qsizetype capacity) {
  const qsizetype limit = qBound<qsizetype>(0, reported, capacity);
  qsizetype length = 0;
  while (length < limit && text[length] != 0) ++length;
  return fromWide(text, length);
}

bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

struct Diagnostics {
  QString message;  // the records' texts, one a line
  bool timedOut = false;
};

Diagnostics diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  Diagnostics d;
  QStringList lines;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        SQLGetDiagRecW(type, handle, record, state, &native, text, SQLSMALLINT(1024), &length);
    if (!succeeded(rc)) break;
    const QString sqlState = fromWide(state, 5);
    if (sqlState == QLatin1String("HYT00") || sqlState == QLatin1String("HYT01"))
      d.timedOut = true;
    const QString line = fromWideBuffer(text, length, 1023);
    if (!lines.contains(line)) lines.append(line);
  }
  d.message = lines.join(u'\n');
  if (d.message.isEmpty()) d.message = QStringLiteral("The ODBC driver reported an error.");
  return d;
}

[[noreturn]] void raiseOdbcError(SQLSMALLINT type, SQLHANDLE handle,
                                 const QString& password = QString()) {
  const Diagnostics d = diagnostics(type, handle);
  raiseAdoError(d.timedOut ? errors::QueryTimeout : errors::ProviderError,
                hidePassword(d.message, password));
}

enum class Kind { Integer, Real, Timestamp, Date, Time, Text };

Kind kindOf(SQLSMALLINT type, SQLSMALLINT scale) {
  switch (type) {
    case SQL_BIT: case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT:
      return Kind::Integer;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
      return Kind::Real;
    case SQL_DECIMAL: case SQL_NUMERIC:
      return scale == 0 ? Kind::Integer : Kind::Real;
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP: case kSsTimestampOffset:
      return Kind::Timestamp;
    case SQL_TYPE_DATE: case SQL_DATE:
      return Kind::Date;
    case SQL_TYPE_TIME: case SQL_TIME: case kSsTime2:
      return Kind::Time;
    default:
      return Kind::Text;
  }
}

class OdbcSession;

class OdbcCursor final : public Cursor {
 public:
  explicit OdbcCursor(SQLHSTMT statement);
  ~OdbcCursor() override { SQLFreeHandle(SQL_HANDLE_STMT, statement_); }

  bool next() override;
  int count() const override { return int(names_.size()); }
  const QString& name(int position) const override { return names_[position]; }
  QVariant value(int position) override;

 private:
  QVariant read(int position);

  SQLHSTMT statement_;
  QVector<QString> names_;
  QVector<Kind> kinds_;
  QVector<QVariant> row_;  // fields read so far from the current record
  int read_ = 0;           // fields 0 .. read_-1 of the current record are in row_
  bool done_ = false;
};

class OdbcSession final : public Session {
 public:
  OdbcSession(SQLHENV environment, SQLHDBC connection)
      : environment_(environment), connection_(connection) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (succeeded(SQLGetInfoW(connection_, SQL_DBMS_NAME, name, SQLSMALLINT(sizeof name),
                              &length)))
      dbmsName_ = fromWideBuffer(name, length / SQLSMALLINT(sizeof(SQLWCHAR)), 255);
    speaksSqlite_ = dbmsName_.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive);
  }
  ~OdbcSession() override {
    SQLDisconnect(connection_);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
  }

  std::unique_ptr<Cursor> execute(const QString& statement, qint32 timeoutSeconds) override {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &handle)))
      raiseOdbcError(SQL_HANDLE_DBC, connection_);
    auto cursorGuard = std::unique_ptr<void, void (*)(void*)>(
        handle, [](void* h) { SQLFreeHandle(SQL_HANDLE_STMT, h); });
    SQLSetStmtAttrW(handle, SQL_ATTR_QUERY_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(timeoutSeconds, 0))), 0);
    std::u16string text = wide(speaksSqlite_ ? toSqliteDialect(statement) : statement);
    const SQLRETURN rc = SQLExecDirectW(handle, wideBuffer(text), SQLINTEGER(text.size()));
    if (!succeeded(rc) && rc != SQL_NO_DATA) raiseOdbcError(SQL_HANDLE_STMT, handle);
    cursorGuard.release();
    return std::make_unique<OdbcCursor>(handle);
  }

  QString dbmsName() const override { return dbmsName_; }

 private:
  SQLHENV environment_;
  SQLHDBC connection_;
  QString dbmsName_;
  bool speaksSqlite_ = false;
};

OdbcCursor::OdbcCursor(SQLHSTMT statement) : statement_(statement) {
  SQLSMALLINT columns = 0;
  if (!succeeded(SQLNumResultCols(statement_, &columns))) {
    const Diagnostics d = diagnostics(SQL_HANDLE_STMT, statement_);
    SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    raiseAdoError(errors::ProviderError, d.message);
  }
  for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
    SQLWCHAR name[512] = {};
    SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeColW(statement_, i, name, 512, &nameLength, &type, &size, &scale, &nullable);
    names_.append(fromWideBuffer(name, nameLength, 511));
    kinds_.append(kindOf(type, scale));
  }
  row_.resize(columns);
}

bool OdbcCursor::next() {
  if (done_) return false;
  read_ = 0;
  const SQLRETURN rc = SQLFetch(statement_);
  if (succeeded(rc)) return true;
  done_ = true;
  if (rc == SQL_NO_DATA || names_.isEmpty()) return false;
  raiseOdbcError(SQL_HANDLE_STMT, statement_);
}

QVariant OdbcCursor::value(int position) {
  while (read_ <= position) {
    row_[read_] = read(read_);
    ++read_;
  }
  return row_[position];
}

QVariant OdbcCursor::read(int position) {
  const SQLUSMALLINT column = SQLUSMALLINT(position + 1);
  SQLLEN indicator = 0;
  SQLRETURN rc = SQL_SUCCESS;
  switch (kinds_[position]) {
    case Kind::Integer: {
      SQLBIGINT v = 0;
      rc = SQLGetData(statement_, column, SQL_C_SBIGINT, &v, sizeof v, &indicator);
      if (succeeded(rc) && indicator != SQL_NULL_DATA) return QVariant(qint64(v));
      break;
    }
    case Kind::Real: {
      double v = 0;
      rc = SQLGetData(statement_, column, SQL_C_DOUBLE, &v, sizeof v, &indicator);
      if (succeeded(rc) && indicator != SQL_NULL_DATA) return QVariant(v);
      break;
    }
    case Kind::Timestamp: {
      SQL_TIMESTAMP_STRUCT v = {};
      rc = SQLGetData(statement_, column, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &indicator);
      if (succeeded(rc) && indicator != SQL_NULL_DATA)
        return QVariant::fromValue(DateTime::fromFields(v.year, v.month, v.day, v.hour,
                                                        v.minute, v.second, v.fraction / 1e6));
      break;
    }
    case Kind::Date: {
      SQL_DATE_STRUCT v = {};
      rc = SQLGetData(statement_, column, SQL_C_TYPE_DATE, &v, sizeof v, &indicator);
      if (succeeded(rc) && indicator != SQL_NULL_DATA)
        return QVariant::fromValue(DateTime::fromFields(v.year, v.month, v.day));
      break;
    }
    case Kind::Time: {
      SQL_TIME_STRUCT v = {};
      rc = SQLGetData(statement_, column, SQL_C_TYPE_TIME, &v, sizeof v, &indicator);
      if (succeeded(rc) && indicator != SQL_NULL_DATA)
        return QVariant::fromValue(DateTime::fromFields(1899, 12, 30, v.hour, v.minute,
                                                        v.second));
      break;
    }
    case Kind::Text: {
      // Long values come in pieces: each call fills the buffer and reports truncation (01004)
      // until the last piece.
      QString text;
      SQLWCHAR buffer[2048];
      for (;;) {
        rc = SQLGetData(statement_, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
        if (!succeeded(rc) || indicator == SQL_NULL_DATA) break;
        const qsizetype capacity = qsizetype(sizeof buffer / sizeof(SQLWCHAR)) - 1;
        const qsizetype chars = indicator == SQL_NO_TOTAL || indicator / 2 > capacity
                                    ? capacity
                                    : qsizetype(indicator / qsizetype(sizeof(SQLWCHAR)));
        text += fromWide(buffer, chars);
        if (rc == SQL_SUCCESS) break;
      }
      if (rc == SQL_NO_DATA) rc = SQL_SUCCESS;  // the last piece was already taken
      if (succeeded(rc) && indicator != SQL_NULL_DATA) return QVariant(text);
      break;
    }
  }
  if (!succeeded(rc)) raiseOdbcError(SQL_HANDLE_STMT, statement_);
  return QVariant();  // SQL NULL
}

}  // namespace

std::shared_ptr<Session> openOdbc(const QString& connectionString, const QString& password,
                                  std::optional<qint32> loginTimeoutSeconds) {
  SQLHENV environment = SQL_NULL_HENV;
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("The ODBC driver manager could not be started."));
  SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                0);
  SQLHDBC connection = SQL_NULL_HDBC;
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection))) {
    const Diagnostics d = diagnostics(SQL_HANDLE_ENV, environment);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    raiseAdoError(errors::ProviderError, d.message);
  }
  // The driver manager keeps the attribute until the driver is loaded by the connect.
  if (loginTimeoutSeconds)
    SQLSetConnectAttrW(connection, SQL_ATTR_LOGIN_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(*loginTimeoutSeconds, 0))), 0);
  std::u16string text = wide(connectionString);
  SQLWCHAR completed[1024];
  SQLSMALLINT completedLength = 0;
  const SQLRETURN rc = SQLDriverConnectW(connection, nullptr, wideBuffer(text),
                                         SQLSMALLINT(text.size()), completed, 1024,
                                         &completedLength, SQL_DRIVER_NOPROMPT);
  if (!succeeded(rc)) {
    const Diagnostics d = diagnostics(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    raiseAdoError(errors::ProviderError, hidePassword(d.message, password));
  }
  return std::make_shared<OdbcSession>(environment, connection);
}

}  // namespace ado::detail
