// Message boxes on QMessageBox. Every box of the library goes through MessageBox(), which passes
// it to one hook; the default hook runs the box modally, tests replace it to see each box and
// answer it, so no test blocks on a modal window.
#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace platform::messagebox {

// Button identifiers a box returns.
constexpr qint32 IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6,
                 IDNO = 7;

// One box about to be shown. box is the real, not yet shown QMessageBox (window class "#32770",
// icon and buttons from the flags, owned by owner when there is one).
struct Request {
  QWidget* owner = nullptr;  // null: no owner window
  QString text;
  qint32 flags = 0;          // buttons (low 4 bits) plus icon (16, 32, 48, 64)
  QString title;
  bool centred = false;      // shown through MsgBoxCenter with an owner
  QMessageBox* box = nullptr;
};

// Answers a request with a button identifier. The default hook is runModal.
using Hook = std::function<qint32(Request&)>;

// Installs a hook (an empty one restores the default) and returns the previous one.
Hook setHook(Hook hook);

// Runs the box modally and returns the identifier of the button chosen; closing the box returns
// IDCANCEL where the box has a Cancel button, else IDOK; a box destroyed while open, IDCANCEL.
qint32 runModal(Request& request);

// Creates the box, hands it to the hook, destroys it and returns the hook's answer. Raises
// ControlDestroyed (platform/HostBoundary.h) when owner, or one of its parents, was destroyed
// while the box was open.
qint32 MessageBox(QWidget* owner, const QString& text, const QString& caption, qint32 flags,
                  bool centred = false);

}  // namespace platform::messagebox
