#include "ViewerWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <system_error>
#include <unistd.h>

#include "alarmlist/AlarmList.h"
#include "platform/Files.h"
#include "platform/QxError.h"
#include "platform/framework/PropertyBag.h"

namespace {

void complain(const QString& text) {
  std::fprintf(stderr, "quarlex-viewer: %s\n", text.toLocal8Bit().constData());
}

// Renames from to to unless to names something already, of whatever kind; errno when it fails
// (EEXIST: the name is taken). The refusal is part of the rename itself, so a name made by another
// process a moment before is never replaced.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that knows no RENAME_NOREPLACE (NFS): link() refuses a name that exists just
  // the same, and the old name goes once the new one holds the file.
  if (::link(from.constData(), to.constData()) != 0) return false;
  if (::unlink(from.constData()) == 0) return true;
  const int error = errno;
  ::unlink(to.constData());
  errno = error;
  return false;
}

// Renames the file at path to the first free name of "<path>.unreadable", "<path>.unreadable.1",
// "<path>.unreadable.2", ...: the name it took, or nothing and the system's reason in failure.
std::optional<QString> renameAside(const QString& path, QString* failure) {
  const QByteArray from = QFile::encodeName(path);
  for (int number = 0;; ++number) {
    QString aside = path + QStringLiteral(".unreadable");
    if (number > 0) aside += QStringLiteral(".%1").arg(number);
    if (renameNoReplace(from, QFile::encodeName(aside))) return aside;
    if (errno != EEXIST) {
      *failure = QString::fromStdString(std::generic_category().message(errno));
      return std::nullopt;
    }
  }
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
  // Read here, not by the bag's LoadFromFile, so that the message gives the system's reason
  // ("Permission denied") for a store that cannot be read.
  QFile file(options_.propertiesPath);
  QByteArray json;
  if (file.open(QIODevice::ReadOnly)) json = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    setStoreAside(file.errorString());
    return;
  }
  file.close();
  platform::PropertyBag bag;
  try {
    bag.fromJson(json);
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
  // Kept aside whole, so that saving at the end loses nothing of it, and under a name of its own,
  // so that a store set aside before is kept too.
  QString failure;
  const std::optional<QString> aside = renameAside(options_.propertiesPath, &failure);
  storeLeftAlone_ = !aside;
  complain(QStringLiteral("cannot read the property store %1 (%2); %3starting with the defaults")
               .arg(options_.propertiesPath, reason,
                    aside ? QStringLiteral("kept it as %1, ").arg(*aside)
                          : QStringLiteral("cannot set it aside (%1), so it is left as it is, ")
                                .arg(failure)));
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
