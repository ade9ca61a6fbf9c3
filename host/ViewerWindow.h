// The viewer's main window: a container for one AlarmList that fills the window.
//
// As a container it offers the ambient properties (UserMode: run mode unless design mode was
// asked for; Font: the application's font, reported again when it changes), keeps the control's
// stored properties in a store file, reads them when the window is made (the control's
// ReadProperties; InitProperties when there is no store file) and writes them when the window
// closes (WriteProperties).
//
// A store that the control cannot take whole is set aside before anything is written over it: the
// file is renamed to the first of "<store>.unreadable", "<store>.unreadable.1",
// "<store>.unreadable.2", ... that names nothing yet (a folder, a link or anything else there
// counts as taken; the rename itself refuses a name that exists, so a store set aside before is
// never replaced), a message on standard error names it and gives the reason (the system's, such
// as "Permission denied", when the file cannot be read), and a new control starts with the
// defaults and the option's connection string. That happens when the file cannot be read, and
// when the control's property phase stops early (the container's Load returns false: a stored
// value that does not fit, the control's box shown, the keys after it and the end of the phase
// not run), since saving that half-started control would drop the rest of the store. When the
// file cannot be set aside, it is left as it is and not written at close, and the message gives
// the system's reason.
//
// The store file may hold a connection string with a password: it is created readable and
// writable by its owner only (0600), and written atomically, a new file renamed over the old, so
// an interrupted save leaves the previous store whole.
//
// The window title names the program and the control's settings name, and follows it.
#pragma once

#include <QMainWindow>
#include <QString>

#include "platform/framework/Container.h"

class AlarmList;

struct ViewerOptions {
  QString propertiesPath;    // the store file, or nothing there yet (the caller refuses a folder
                             // or another thing that is not a file)
  QString connectionString;  // when not empty, in place of the stored one (a new control: after
                             // its defaults)
  bool designMode = false;   // ambient UserMode false
};

class ViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Makes the control and runs its property phase (see above). Raises the control's
  // construction error.
  explicit ViewerWindow(const ViewerOptions& options, QWidget* parent = nullptr);
  ~ViewerWindow() override;

  AlarmList* control() const { return control_; }

  // Writes the control's properties to the store file; false (after a message on standard
  // error) when it cannot be written, or is left as it is. Closing the window calls it.
  bool saveProperties();

  // False when closing the window did not write the store: the properties were not kept.
  bool propertiesKept() const { return propertiesKept_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void makeControl();
  void loadProperties();
  // Renames the store to the first free set-aside name (see above), says why and where in a
  // message, and starts a new control.
  void setStoreAside(const QString& reason);
  void initNew();  // a new control's defaults, then the option's connection string
  void updateTitle();

  ViewerOptions options_;
  platform::Container container_;
  AlarmList* control_ = nullptr;  // owned as the central widget
  bool storeLeftAlone_ = false;   // a store to be set aside that could not be: never written
  bool closed_ = false;           // the close already saved the store
  bool propertiesKept_ = true;    // that save wrote the store
};
