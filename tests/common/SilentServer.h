// A server that accepts and never answers: a TCP socket listening on 127.0.0.1 at a free port
// that the test never accepts on. The kernel completes each client's handshake into the backlog,
// so a client's connect succeeds and then nothing ever arrives, as from a server that hangs.
// Listening while the object lives.
#pragma once

#include <QString>
#include <QtGlobal>

namespace testing_support {

class SilentServer {
 public:
  SilentServer();  // the test fails (ADD_FAILURE) when no socket can be had
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  quint16 port() const { return port_; }
  // The server as a connection string's Data Source names it: "127.0.0.1,PORT".
  QString dataSource() const;

 private:
  int socket_ = -1;
  quint16 port_ = 0;
};

}  // namespace testing_support
