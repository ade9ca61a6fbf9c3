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

// Every value that stands after "Password" or "PWD" and "=" anywhere in the text, whatever the
// parts around it look like (a missing ";" must not turn a password into a provider name): the
// text up to the next ";", without the blanks around it. Values shorter than four characters, and
// values that occur in the text also outside their own "Password=..." span, are not counted: they
// may stand there as something else.
QStringList passwords(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("(password|pwd)\\s*=([^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
  QStringList found;
  auto matches = pattern.globalMatch(text);
  while (matches.hasNext()) {
    const auto match = matches.next();
    const QString value = match.captured(2).trimmed();
    if (value.size() < 4) continue;
    QString rest = text;
    rest.remove(match.capturedStart(), match.capturedLength());
    if (rest.contains(value)) continue;
    found << value;
  }
  return found;
}

void mustHide(const QString& input, const QStringList& secrets, const QString& produced,
              const char* where) {
  for (const QString& secret : secrets)
    if (produced.contains(secret))
      fuzz::fail(where, QStringLiteral("input: ") + input + QStringLiteral("\nproduced: ") + produced);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = fuzz::inputText(data, size);
  const QStringList secrets = passwords(input);
  (void)ado::parseConnectionString(input);
  mustHide(input, secrets, ado::maskPasswords(input), "the masked string holds no password");
  try {
    const ado::RoadChoice choice = ado::chooseRoad(input, QString(), QString());
    if (choice.road == ado::RoadChoice::Odbc)
      mustHide(input, secrets, ado::hidePassword(ado::maskPasswords(choice.target), choice.password),
               "the ODBC string as shown holds no password");
  } catch (const QxError& e) {
    mustHide(input, secrets, e.description(), "a refusal's description holds no password");
  }
  return 0;
}
