#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>

#include "platform/HostBoundary.h"

namespace platform::messagebox {

namespace {

constexpr char kIdProperty[] = "messageBoxId";

Hook& hook() {
  static Hook current;
  return current;
}

struct ButtonSpec {
  QMessageBox::StandardButton standard;
  qint32 id;
};

// The buttons of the low four bits of the flags, left to right.
QList<ButtonSpec> buttonsOf(qint32 flags) {
  switch (flags & 0xF) {
    case 1: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case 2:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY},
              {QMessageBox::Ignore, IDIGNORE}};
    case 3:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case 4: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case 5: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon iconOf(qint32 flags) {
  switch (flags & 0xF0) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Line breaks as the system writes them (CR LF, CR) become the line feed QMessageBox breaks at.
QString plainLines(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

Hook setHook(Hook newHook) {
  Hook previous = hook();
  hook() = std::move(newHook);
  return previous;
}

qint32 runModal(Request& request) {
  const QPointer<QMessageBox> box = request.box;
  box->exec();
  // Gone with its owner while it was open: no button was chosen.
  if (!box) return IDCANCEL;
  if (QAbstractButton* clicked = box->clickedButton()) {
    const QVariant id = clicked->property(kIdProperty);
    if (id.isValid()) return id.toInt();
  }
  return box->button(QMessageBox::Cancel) ? IDCANCEL : IDOK;
}

qint32 MessageBox(QWidget* owner, const QString& text, const QString& caption, qint32 flags,
                  bool centred) {
  // On the heap, watched: the owner's destruction while the box is open takes the box with it, or
  // leaves it for the event loop to delete.
  const QPointer<QMessageBox> box = new QMessageBox(owner);
  const auto dispose = qScopeGuard([&] { delete box.data(); });
  box->setProperty("windowClass", QStringLiteral("#32770"));
  box->setWindowTitle(caption);
  box->setTextFormat(Qt::PlainText);
  box->setText(plainLines(text));
  box->setIcon(iconOf(flags));

  const QList<ButtonSpec> specs = buttonsOf(flags);
  QList<QPushButton*> buttons;
  for (const ButtonSpec& choice : specs) {
    QPushButton* button = box->addButton(choice.standard);
    button->setProperty(kIdProperty, choice.id);
    buttons.append(button);
  }
  // The default button: the first, or the second/third with 0x100/0x200 in the flags.
  const qsizetype defaultIndex = (flags >> 8) & 0xF;
  box->setDefaultButton(buttons.value(defaultIndex < buttons.size() ? defaultIndex : 0));
  // Esc and the close box answer Cancel where there is one, OK on a box with OK alone; other
  // boxes (Yes/No, Abort/Retry/Ignore) need a button.
  if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
    box->setEscapeButton(cancel);
  else if (specs.size() == 1)
    box->setEscapeButton(buttons.first());

  Request request{owner, text, flags, caption, centred, box.data()};
  const Hook& current = hook();
  // Ends here when the owner went while the box was open.
  return outside(owner, box, [&] { return current ? current(request) : runModal(request); });
}

}  // namespace platform::messagebox
