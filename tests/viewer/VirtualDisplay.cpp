#include "VirtualDisplay.h"

#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace testing_support {

VirtualDisplay::VirtualDisplay() {
  server_.setStandardErrorFile(QProcess::nullDevice());
  // A test program that is killed (a time-out) takes its server with it.
  server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-ac"),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!server_.waitForStarted(10000)) {
    refused_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
    return;
  }
  // The number comes, with a line end, once the server takes connections.
  QByteArray number;
  while (!number.endsWith('\n') && server_.waitForReadyRead(30000)) number += server_.readAll();
  if (!number.endsWith('\n')) {
    refused_ = QStringLiteral("Xvfb gave no display number");
    return;
  }
  name_ = u':' + QString::fromLatin1(number.trimmed());
}

VirtualDisplay::~VirtualDisplay() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(10000)) {
    server_.kill();
    server_.waitForFinished(5000);
  }
}

bool VirtualDisplay::available() {
  return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

}  // namespace testing_support
