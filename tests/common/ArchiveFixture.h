// Archives for tests: a temporary SQLite file made from SQL text (for a custom schema, such as a
// view whose fields stand in an unusual order), or made by the archive generator. The file and
// its folder are removed with the object.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class TemporaryArchive {
 public:
  // An archive made by running sqlText (any number of statements) on a new SQLite file.
  // On an SQL error the test fails (ADD_FAILURE with SQLite's message) and the file holds what
  // ran before the error.
  static TemporaryArchive fromSql(const QString& sqlText);

  // An archive made by quarlex-make-archive with the given options (--output is added). On a
  // failure of the generator the test fails with its output.
  static TemporaryArchive generated(const QStringList& generatorOptions);

  TemporaryArchive(TemporaryArchive&&) = default;

  QString path() const { return path_; }
  // "Provider=SQLite;Data Source=<path>": the SQLite road.
  QString connectionString() const;
  // "Driver=SQLite3;Database=<path>": the ODBC road through the libsqliteodbc driver.
  QString odbcConnectionString() const;

 private:
  TemporaryArchive();

  QTemporaryDir dir_;
  QString path_;
};

// The path of the generator program and of the archive's source folder (schema.sql, ...).
QString makeArchiveProgram();
QString archiveSourceFolder();

}  // namespace testing_support
