// An X server of the test's own (Xvfb, one 1280x1024 screen of 24 bits, no window manager), for
// the lifetime of the object. Any local client may connect (-ac), a program run as another user
// too. Xvfb picks the display number itself (-displayfd), so that test programs run side by side
// never take the same one; and programs run on it are started directly, so that their exit status
// is their own, not that of a wrapper around the server.
#pragma once

#include <QProcess>
#include <QString>

namespace testing_support {

class VirtualDisplay {
 public:
  // Starts the server and waits (at most 30 s) until it takes connections.
  VirtualDisplay();
  // Ends the server; it ends too when the test program does without running this.
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // The display's name for DISPLAY (":N"); empty when the server did not start, and then
  // refused() says why.
  const QString& name() const { return name_; }
  const QString& refused() const { return refused_; }

  // Whether Xvfb is installed here.
  static bool available();

 private:
  QProcess server_;  // Xvfb, writing its display number to its standard output once ready
  QString name_;
  QString refused_;
};

}  // namespace testing_support
