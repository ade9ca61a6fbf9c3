#include "platform/ado/Connection.h"

#include "platform/QxError.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Road.h"

namespace ado {

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::Open(const QString& connectionString, const QString& userId,
                      const QString& password, qint32 options) {
  Q_UNUSED(options);
  if (session_)
    raiseAdoError(errors::ObjectOpen,
                  QStringLiteral("Operation is not allowed when the object is open."));
  try {
    const RoadChoice choice = chooseRoad(connectionString, userId, password);
    session_ = choice.road == RoadChoice::Sqlite
                   ? detail::openSqlite(choice.target)
                   : detail::openOdbc(choice.target, choice.password, choice.loginTimeout);
  } catch (const QxError& e) {
    // Each road keeps its own passwords out; this holds for every shape of string, also for a
    // password a driver or the file system might echo in a form no road foresaw.
    QStringList passwords = passwordsOf(connectionString);
    if (!password.isEmpty()) passwords.append(password);
    throw QxError(e.number(), hidePasswords(e.description(), passwords));
  }
}

void Connection::setCommandTimeout(qint32 seconds) {
  if (seconds < 0)
    raiseAdoError(errors::InvalidArgument,
                  QStringLiteral("Arguments are of the wrong type, are out of acceptable range, "
                                 "or are in conflict with one another."));
  commandTimeout_ = seconds;
}

QString Connection::DbmsName() const { return session_ ? session_->dbmsName() : QString(); }

}  // namespace ado
