// The viewer's main window: a container for one AlarmList that fills the window.
//
// As a container it offers the ambient properties (UserMode: run mode unless design mode was
// asked for; Font: the application's font, reported again when it changes), keeps the control's
// stored properties in a store file, reads them when the window is made (the control's
// ReadProperties; InitProperties when there is no store file, or when the file cannot be read: then
// the file is renamed to "<store>.unreadable" and a message goes to standard error) and writes them
// when the window closes (WriteProperties).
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
  QString propertiesPath;    // the store file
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
  // error) when it cannot be written. Closing the window calls it.
  bool saveProperties();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void loadProperties();
  void initNew();  // a new control's defaults, then the option's connection string
  void updateTitle();

  ViewerOptions options_;
  platform::Container container_;
  AlarmList* control_ = nullptr;  // owned as the central widget
  bool saved_ = false;            // the store was written at close already
};
