// The system clipboard, plain text only, on QClipboard. Other formats that the clipboard may hold
// are dropped by Clear and replaced by SetText. Requires a QGuiApplication.
#pragma once

#include <QString>

namespace platform::clipboard {

// Empties the clipboard.
void Clear();

// Puts the text on the clipboard as plain text, replacing what it held.
void SetText(const QString& sText);

// The plain text the clipboard holds; empty when it holds none.
QString GetText();

}  // namespace platform::clipboard
