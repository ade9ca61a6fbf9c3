// Statements ordered by a shown view column whose name the joined attribute-value view has as
// well (EventID, Value): the ordering names the shown column, as SQL Server reads it, on both
// roads and both kinds of archive.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <limits>

#include "common/ModalDriver.h"
#include "database/DatabaseTestSupport.h"
#include "settings/frmColumnSelect.h"

namespace {

using namespace db_test;
using testing_support::ModalDriver;

class SharedColumnNames : public DatabaseTest {
 protected:
  SharedColumnNames() { setWholeWindow(); }

  // A database object on the archive over the given road, with db's time window.
  std::unique_ptr<CAlarmDatabase> connected(const TemporaryArchive& archive, bool odbc) {
    auto fresh = std::make_unique<CAlarmDatabase>();
    fresh->hWnd = &owner;
    fresh->setConnectionString(odbc ? archive.odbcConnectionString() : archive.connectionString());
    fresh->setStartTimeClient(db.StartTimeClient());
    fresh->setEndTimeClient(db.EndTimeClient());
    return fresh;
  }

  // Takes every column the statistics chooser of the view offers (">>" then OK); returns them.
  static QStringList chooseEveryOfferedColumn(CAlarmDatabase& database, bool alarms) {
    QStringList offered;
    ModalDriver driver([&](QWidget* modal) {
      auto* form = qobject_cast<frmColumnSelect*>(modal);
      if (!form) {
        ADD_FAILURE() << "no column chooser";
        modal->close();
        return;
      }
      for (int i = 0; i < form->lstColsAvail->count(); ++i)
        offered << form->lstColsAvail->item(i)->text();
      form->cmdSelAll->click();
      form->cmdOK->click();
    });
    const bool confirmed = alarms ? database.SelectColumnsAlarmStatistics()
                                  : database.SelectColumnsEventStatistics();
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(confirmed);
    return offered;
  }
};

// The cells of the data lines in the column named name (the header's field order), as numbers
// written by en_US; an empty cell (Null, which orders before every number) is minus infinity.
QList<double> numbersInColumn(const QStringList& lines, const QString& name) {
  const qsizetype column = lines.first().split(u'\t').indexOf(name);
  QList<double> numbers;
  if (column < 0) {
    ADD_FAILURE() << "no column " << name.toStdString() << " in " << lines.first().toStdString();
    return numbers;
  }
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString cell = lines[i].split(u'\t').value(column);
    if (cell.isEmpty()) {
      numbers << -std::numeric_limits<double>::infinity();
      continue;
    }
    bool ok = false;
    numbers << english.toDouble(cell, &ok);
    EXPECT_TRUE(ok) << lines[i].toStdString();
  }
  return numbers;
}

// The number of records of the view, read straight from the archive file.
qint64 recordsIn(const TemporaryArchive& archive, const char* view) {
  sqlite3* file = nullptr;
  qint64 count = -1;
  if (sqlite3_open_v2(QFile::encodeName(archive.path()).constData(), &file, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("SELECT count(*) FROM ") + view;
    if (sqlite3_prepare_v2(file, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(file);
  return count;
}

TEST_F(SharedColumnNames, EveryOfferedStatisticsColumnCanBeShown) {
  for (const bool companions : {true, false}) {
    TemporaryArchive archive = generatedArchive(companions);
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string(companions ? "with companions, " : "without companions, ") +
                   (odbc ? "ODBC road" : "SQLite road"));
      const std::unique_ptr<CAlarmDatabase> database = connected(archive, odbc);
      for (const bool alarms : {false, true}) {
        SCOPED_TRACE(alarms ? "alarm statistics" : "event statistics");
        const qint32 view = alarms ? AEView_AlarmStatistics : AEView_EventStatistics;
        configureView(*database, view, std::nullopt);
        const QStringList offered = chooseEveryOfferedColumn(*database, alarms);
        ASSERT_TRUE(offered.contains(alarms ? "AlarmID" : "EventID"));
        ASSERT_TRUE(offered.contains("Area"));
        // Twice: a refresh that worked once keeps working.
        for (int round = 0; round < 2; ++round) {
          log.clear();
          const ResultLines lines = query(*database, view);
          if (!lines) {
            ADD_FAILURE() << log.last().toStdString();
            break;
          }
          const QStringList header = lines->first().split(u'\t');
          for (const QString& name : offered) EXPECT_EQ(header.count(name), 1) << name.toStdString();
          // Every record shows its identity, so each is a run of its own.
          ASSERT_GT(lines->size(), 1);
          const QList<double> counts = numbersInColumn(*lines, "Count");
          EXPECT_EQ(counts.count(1.0), counts.size());
          if (!alarms) {
            EXPECT_EQ(counts.size(), recordsIn(archive, "vw_QLX_EvtHist"));
          }
        }
      }
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().value(0).text.toStdString();
}

// The list and history statements ordered by a shown column that the attribute-value view has
// too (Value; the history views offer no EventID) or by a key column, with an attribute shown:
// the records come in that column's order.
TEST_F(SharedColumnNames, HistoriesAndListOrderedByASharedNameWithAnAttributeShown) {
  const struct {
    qint32 view;
    const char* sortColumn;
    qint32 direction;
  } kinds[] = {
      {AEView_EventHistory, "Value", SortOrderDir_Ascending},
      {AEView_EventHistory, "Value", SortOrderDir_Descending},
      {AEView_AlarmHistory, "Value", SortOrderDir_Descending},
      {AEView_AlarmHistory, "AlarmID", SortOrderDir_Ascending},
      {AEView_AlarmList, "AlarmID", SortOrderDir_Descending},
      {AEView_AlarmAndEventHistory, "Value", SortOrderDir_Ascending},
  };
  for (const bool companions : {true, false}) {
    TemporaryArchive archive = generatedArchive(companions);
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string(companions ? "with companions, " : "without companions, ") +
                   (odbc ? "ODBC road" : "SQLite road"));
      const std::unique_ptr<CAlarmDatabase> database = connected(archive, odbc);
      for (const auto& kind : kinds) {
        SCOPED_TRACE(std::to_string(kind.view) + " by " + kind.sortColumn);
        const QString sortColumn = QString::fromUtf8(kind.sortColumn);
        QStringList columns{sortColumn, "Area", "Node"};
        if (kind.view == AEView_AlarmAndEventHistory) columns.prepend("TimeStamp");
        configureView(*database, kind.view, columns, {},
                      QList<SortEntry>{{sortColumn, kind.direction}});
        log.clear();
        const ResultLines lines = query(*database, kind.view);
        if (!lines) {
          ADD_FAILURE() << log.last().toStdString();
          continue;
        }
        ASSERT_GT(lines->size(), 2);
        const QList<double> values = numbersInColumn(*lines, sortColumn);
        QList<double> ordered = values;
        if (kind.direction == SortOrderDir_Descending)
          std::stable_sort(ordered.begin(), ordered.end(), std::greater<>());
        else
          std::stable_sort(ordered.begin(), ordered.end());
        EXPECT_EQ(values, ordered);
      }
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().value(0).text.toStdString();
}

}  // namespace
