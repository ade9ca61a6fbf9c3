// Fixtures for the database object's tests against real archives: a log of the statements the
// record access layer receives, scoped environment variables, a registry file with the archive
// service's values, and a base fixture with a fixed locale and zone, recorded message boxes and
// an owner window.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>

#include "common/ArchiveFixture.h"
#include "common/TestSupport.h"
#include "database/CAlarmDatabase.h"
#include "platform/DateTime.h"
#include "platform/ado/Recordset.h"

namespace db_test {

using testing_support::TemporaryArchive;

// Every statement the record access layer receives while the object lives, in order.
class StatementLog {
 public:
  StatementLog();
  ~StatementLog();
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  const QStringList& statements() const { return statements_; }
  // How many statements equal text exactly.
  qsizetype count(const QString& text) const { return statements_.count(text); }
  // The last statement, empty when there is none.
  QString last() const { return statements_.isEmpty() ? QString() : statements_.last(); }
  void clear() { statements_.clear(); }

 private:
  ado::StatementObserver previous_;
  QStringList statements_;
};

// Sets (a value) or removes (nullopt) an environment variable while the object lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<QByteArray>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  QByteArray name_;
  std::optional<QByteArray> previous_;
};

// A registry file in .reg form holding the archive service's key with the values given
// (nullopt: the value is left out), in force ($QUARLEX_REGISTRY) while the object lives. Without
// any value the file still holds the key, so only the values are missing.
class ArchiverRegistry {
 public:
  ArchiverRegistry(const std::optional<QString>& dbServerName,
                   const std::optional<QString>& databaseName);
  QString path() const { return dir_.filePath(QStringLiteral("registry.reg")); }

 private:
  QTemporaryDir dir_;
  std::optional<ScopedEnvironment> environment_;
};

// The probe statements of the discoveries and the attribute catalogue.
QString probeOf(const QString& viewName);
inline const QString kCatalogue = QStringLiteral("SELECT * FROM vw_QLX_Attribs");

// A generated archive of one kind over a day ending 2026-12-18 12:00:00 UTC.
TemporaryArchive generatedArchive(bool companions, int alarms = 40, int history = 120,
                                  int events = 60);

// Base fixture: en_US in Berlin, a library folder, recorded message boxes, a registry file that
// does not exist, recorded statements and a database object whose owner window is set.
class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest();

  // The time window given in UTC, set through the local-time members as the control does.
  void setWindowUtc(DateTime startUtc, DateTime endUtc);
  // The window 2026-12-16 00:00 to 2026-12-19 00:00 UTC: every record of generatedArchive.
  void setWholeWindow();

  struct ExpectedBox {
    QString text;
    qint32 flags;
    QString title;
  };
  // The boxes shown so far equal these, each owned by the owner window and centred on it.
  void expectBoxes(const QList<ExpectedBox>& expected) const;

  testing_support::LibraryFolder library;
  testing_support::LocaleAndZone zone{QStringLiteral("en_US"), "Europe/Berlin"};
  testing_support::MessageBoxRecorder boxes;
  ScopedEnvironment noRegistry{"QUARLEX_REGISTRY",
                               QByteArray("/nonexistent/quarlex-test/registry.reg")};
  StatementLog log;
  QWidget owner;
  CAlarmDatabase db;
};

// The query of the view (AEViews) on db.
ResultLines query(CAlarmDatabase& db, qint32 view);

// One filter item or sort item of a view's settings.
struct FilterEntry {
  QString column;
  qint32 condition;
  QString value;
};
struct SortEntry {
  QString column;
  qint32 direction;
};
// Makes view the current view of db and, where given, replaces its columns, filter and sort
// order.
void configureView(CAlarmDatabase& db, qint32 view, const std::optional<QStringList>& columns,
                   const QList<FilterEntry>& filter = {},
                   const std::optional<QList<SortEntry>>& sortOrder = std::nullopt);

// The lines as one text, a line feed between them (readable in failure output).
QString joined(const ResultLines& lines);

}  // namespace db_test
