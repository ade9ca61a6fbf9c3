#include "common/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>

namespace testing_support {

TemporaryArchive::TemporaryArchive() : path_(dir_.filePath(QStringLiteral("archive.db"))) {}

TemporaryArchive TemporaryArchive::fromSql(const QString& sqlText) {
  TemporaryArchive archive;
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(archive.path_).constData(), &db) != SQLITE_OK) {
    ADD_FAILURE() << "cannot create " << archive.path_.toStdString();
  } else {
    char* error = nullptr;
    if (sqlite3_exec(db, sqlText.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
      ADD_FAILURE() << "archive SQL failed: " << (error ? error : "?");
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return archive;
}

TemporaryArchive TemporaryArchive::generated(const QStringList& generatorOptions) {
  TemporaryArchive archive;
  QProcess generator;
  generator.setProcessChannelMode(QProcess::MergedChannels);
  generator.start(makeArchiveProgram(),
                  QStringList{QStringLiteral("--output"), archive.path_} + generatorOptions);
  if (!generator.waitForFinished(120000) || generator.exitStatus() != QProcess::NormalExit ||
      generator.exitCode() != 0)
    ADD_FAILURE() << "quarlex-make-archive failed: "
                  << generator.readAll().toStdString();
  return archive;
}

QString TemporaryArchive::connectionString() const {
  return QStringLiteral("Provider=SQLite;Data Source=") + path_;
}

QString TemporaryArchive::odbcConnectionString() const {
  return QStringLiteral("Driver=SQLite3;Database=") + path_;
}

QString makeArchiveProgram() { return QStringLiteral(QUARLEX_MAKE_ARCHIVE); }
QString archiveSourceFolder() { return QStringLiteral(QUARLEX_ARCHIVE_DIR); }

}  // namespace testing_support
