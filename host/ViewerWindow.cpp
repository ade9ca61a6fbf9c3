#include "ViewerWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <cstdio>

#include "alarmlist/AlarmList.h"
#include "platform/Files.h"
#include "platform/QxError.h"
#include "platform/framework/PropertyBag.h"

namespace {

void complain(const QString& text) {
  std::fprintf(stderr, "quarlex-viewer: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

ViewerWindow::ViewerWindow(const ViewerOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options) {
  container_.setUserMode(!options.designMode);
  makeControl();
  loadProperties();
  connect(&container_, &platform::Container::PropertyChanged, this,
          [this](platform::UserControl*, const QString& name) {
            if (name == u"FileName") updateTitle();
          });
  updateTitle();
  resize(control_->size().expandedTo(QSize(900, 500)));
}

ViewerWindow::~ViewerWindow() = default;

void ViewerWindow::makeControl() {
  control_ = platform::UserControl::create<AlarmList>(this);
  control_->setContainer(&container_);
  setCentralWidget(control_);
}

void ViewerWindow::initNew() {
  if (!container_.InitNew(*control_))
    complain(QStringLiteral("the control stopped before all its defaults were applied"));
  // A new control has no connection string: the option's is set after its defaults.
  if (options_.connectionString.isEmpty()) return;
  try {
    control_->setProperty("ConnectionString", options_.connectionString);
  } catch (const QxError& e) {
    complain(QStringLiteral("the connection string was refused: ") + e.description());
  }
}

void ViewerWindow::loadProperties() {
  if (!QFileInfo::exists(options_.propertiesPath)) {
    initNew();
    return;
  }
  platform::PropertyBag bag;
  try {
    bag.LoadFromFile(options_.propertiesPath);
  } catch (const QxError& e) {
    setStoreAside(e.description());
    return;
  }
  // The option's connection string takes the stored one's place, so that the settings file loaded
  // at the end of the property phase already reads the archive asked for.
  if (!options_.connectionString.isEmpty())
    bag.WriteProperty(QStringLiteral("ConnectionString"), options_.connectionString, QString());
  QString stopped = QStringLiteral("a stored value does not fit");
  try {
    if (container_.Load(*control_, bag)) return;
  } catch (const QxError& e) {
    stopped += QStringLiteral(": ") + e.description();
  }
  // The control applied the keys before the one that stopped it and nothing after (its timer off,
  // no first refresh). A new control starts clean in its place.
  control_->Destroy();
  makeControl();
  setStoreAside(stopped);
}

void ViewerWindow::setStoreAside(const QString& reason) {
  // Kept aside whole, so that saving at the end loses nothing of it.
  const QString aside = options_.propertiesPath + QStringLiteral(".unreadable");
  QFile::remove(aside);
  const bool kept = QFile::rename(options_.propertiesPath, aside);
  storeLeftAlone_ = !kept;
  complain(QStringLiteral("cannot read the property store %1 (%2); %3starting with the defaults")
               .arg(options_.propertiesPath, reason,
                    kept ? QStringLiteral("kept it as %1, ").arg(aside)
                         : QStringLiteral("cannot set it aside, so it is left as it is, ")));
  initNew();
}

bool ViewerWindow::saveProperties() {
  if (storeLeftAlone_) {
    complain(QStringLiteral("the property store %1 is left as it was; the properties are not kept")
                 .arg(options_.propertiesPath));
    return false;
  }
  platform::PropertyBag bag;
  try {
    container_.Save(*control_, bag);
  } catch (const QxError& e) {
    complain(QStringLiteral("the control's properties cannot be saved: ") + e.description());
    return false;
  }
  const QFileInfo info(options_.propertiesPath);
  if (!QDir().mkpath(info.absolutePath())) {
    complain(QStringLiteral("cannot make the folder ") + info.absolutePath());
    return false;
  }
  // The new content goes into a temporary file beside the store, made private before a byte of it
  // is written, and replaces the store only when it is complete and on the disk; the store keeps
  // its owner and group where the user may give them. In a folder that the user may not write,
  // the user's own store is made private and written in place, and another's is not written.
  try {
    platform::files::writeFileAtomically(options_.propertiesPath, bag.toJson(),
                                         QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (const QxError& e) {
    complain(QStringLiteral("cannot write the property store %1: %2")
                 .arg(options_.propertiesPath, e.description()));
    return false;
  }
  return true;
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    propertiesKept_ = saveProperties();
    closed_ = true;
  }
  event->accept();
}

bool ViewerWindow::event(QEvent* event) {
  // The application's font is the container's ambient font.
  if (event->type() == QEvent::ApplicationFontChange) container_.setFont(QApplication::font());
  return QMainWindow::event(event);
}

void ViewerWindow::updateTitle() {
  const QString name = control_->property("FileName").toString();
  setWindowTitle(name.isEmpty() ? QStringLiteral("Quarlex Viewer")
                                : QStringLiteral("Quarlex Viewer - ") + name);
}
