// The log file beside the library file, and the two procedures that write errors to it.
#include "foundation/modQuarlex.h"

#include "foundation/ErrorTrail.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"

namespace modQuarlex {

void WriteLog(const QString& text) {
  // Each statement's error is skipped on its own: a line that cannot be written is lost, and the
  // caller, often a handler reporting an error, goes on undisturbed.
  QString sPath;
  QString sLine;
  trail::ignore([&] { sPath = platform::files::libraryDir() + u'/' + sAppTitle + QStringLiteral(".log"); });
  trail::ignore([&] {
    sLine = platform::locale::generalDateText(platform::clock::Now()) + QStringLiteral(": ") + text;
  });
  trail::ignore([&] { platform::files::appendLine(sPath, sLine); });
}

void LogError(const QString& text) { WriteLog(QStringLiteral("Error: ") + text); }

void HandleError(const QString& text) {
  WriteLog(QStringLiteral("HandleError: ") + text);
  // The one box shown without centring: the trail may end where no window of the library is at
  // hand, so the system places it.
  platform::messagebox::MessageBox(nullptr, QStringLiteral("Error: ") + text, sAppTitle, 16, false);
}

}  // namespace modQuarlex
