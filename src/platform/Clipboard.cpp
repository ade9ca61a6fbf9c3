#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::clipboard {

void Clear() { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }

void SetText(const QString& sText) {
  QGuiApplication::clipboard()->setText(sText, QClipboard::Clipboard);
}

QString GetText() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

}  // namespace platform::clipboard
