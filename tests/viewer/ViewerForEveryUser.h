// The viewer program where every user may start it, for the tests that run it as another user.
// A build folder may be closed to other users (a clone in a temporary folder private to its
// owner): the program and the library are then copied, once for the test program's life, to a
// folder that every user may read, and the copy runs with the library found there. So is the
// sanitizers' suppressions file (LSAN_OPTIONS' suppressions=) of an instrumented build, which the
// program must read at its start.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class ViewerForEveryUser {
 public:
  // Finds the build's viewer (QUARLEX_VIEWER, with the library QUARLEX_LIBRARY) and copies it
  // when another user could not start it there.
  ViewerForEveryUser();
  ViewerForEveryUser(const ViewerForEveryUser&) = delete;
  ViewerForEveryUser& operator=(const ViewerForEveryUser&) = delete;

  // The program to start; empty when it could not be copied, and refused() says why.
  const QString& program() const { return program_; }
  const QString& refused() const { return refused_; }
  // Adds to environment what the program needs to find its library and the suppressions.
  void prepare(QProcessEnvironment& environment) const;

 private:
  // A copy of file in the copies' folder, open to every user; empty when it could not be made.
  QString copied(const QString& file);

  QTemporaryDir copies_;  // the copies, when made
  QString program_;
  QString libraryFolder_;  // where the copy's library lies; empty for the build's own
  QString lsanOptions_;    // LSAN_OPTIONS naming the copied suppressions; empty: as they are
  QString refused_;
};

}  // namespace testing_support
