// Connection strings of any shape: reading them never crashes, and no password that a string
// holds appears in any text the connection-string layer produces for messages or the log (the
// masked string, the description of a refused string).
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "FuzzSupport.h"
#include "platform/QxError.h"
#include "platform/ado/ConnectionString.h"

namespace {

struct Secret {
  qsizetype start;  // in the input
  QString value;
};

// Every value that stands after "Password" or "PWD" and "=" anywhere in the text, whatever the
// parts around it look like (a missing ";" must not turn a password into a provider name): the
// text up to the next ";", without the blanks around it. Counted are values of four or more
// letters and digits that occur nowhere else in the text (in any case): others may stand in a
// produced text as something else (a key's own letters, a neighbour's value).
QList<Secret> passwords(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("(password|pwd)\\s*=\\s*([^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
  QList<Secret> found;
  auto matches = pattern.globalMatch(text);
  while (matches.hasNext()) {
    const auto match = matches.next();
    const QString value = match.captured(2).trimmed();
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N}]{4,}$"));
    if (!plain.match(value).hasMatch()) continue;
    const qsizetype start = text.indexOf(value, match.capturedStart(2));
    QString rest = text;
    rest.remove(start, value.size());
    if (rest.contains(value, Qt::CaseInsensitive)) continue;
    found.append({start, value});
  }
  return found;
}

// The texts the layer produces from a string for messages and the log: the masked string, the
// ODBC string as shown, a refusal's description.
QStringList produced(const QString& input) {
  QStringList texts{ado::maskPasswords(input)};
  try {
    const ado::RoadChoice choice = ado::chooseRoad(input, QString(), QString());
    if (choice.road == ado::RoadChoice::Odbc)
      texts << ado::hidePasswords(choice.target, ado::passwordsOf(input));
  } catch (const QxError& e) {
    texts << e.description();
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = fuzz::inputText(data, size);
  (void)ado::parseConnectionString(input);
  const QStringList texts = produced(input);
  for (const Secret& secret : passwords(input)) {
    for (qsizetype k = 0; k < texts.size(); ++k) {
      if (!texts[k].contains(secret.value)) continue;
      // The same text made from the string with that one password changed: when it still holds
      // the secret's text, that text has another source (the layer's own wording, "provider"; the
      // same text elsewhere in the string; the key itself), and is not a leak.
      QString changed = input;
      changed.replace(secret.start, secret.value.size(),
                      QString(secret.value.size(), QChar(0x2603)));
      const QStringList again = produced(changed);
      if (k < again.size() && again[k].contains(secret.value)) continue;
      fuzz::fail("no text produced holds a password",
                 QStringLiteral("input: ") + input + QStringLiteral("\nsecret: ") + secret.value +
                     QStringLiteral("\nproduced: ") + texts[k] + QStringLiteral("\nchanged: ") +
                     (k < again.size() ? again[k] : QString()));
    }
  }
  return 0;
}
