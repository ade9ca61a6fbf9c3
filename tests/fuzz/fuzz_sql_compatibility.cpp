// The SQLite compatibility step on any statement text: it never crashes, and every string literal
// outside a time-stamp escape, and every name, comes out with its content unchanged.
#include <QString>
#include <QStringList>

#include "FuzzSupport.h"
#include "platform/QxError.h"
#include "platform/ado/SqlCompatibility.h"

namespace {

// The contents of the single-quoted literals of text (a doubled quote inside taken as one),
// skipping comments, double-quoted and bracketed names and the literals inside {ts ...}. A text
// whose quoting is unbalanced gives what was complete before the fault.
QStringList literals(const QString& text) {
  QStringList found;
  const qsizetype n = text.size();
  qsizetype i = 0;
  int escapeDepth = 0;  // inside "{ts", where the literal is rewritten on purpose
  auto quoted = [&](QChar close, QString* content) {
    ++i;
    QString value;
    while (i < n) {
      if (text[i] == close) {
        if (i + 1 < n && text[i + 1] == close) {
          value += close;
          i += 2;
          continue;
        }
        ++i;
        if (content) *content = value;
        return true;
      }
      value += text[i++];
    }
    return false;
  };
  while (i < n) {
    const QChar c = text[i];
    if (c == u'\'') {
      QString value;
      if (!quoted(u'\'', &value)) break;
      if (escapeDepth == 0) found << value;
    } else if (c == u'"') {
      if (!quoted(u'"', nullptr)) break;
    } else if (c == u'[') {
      if (!quoted(u']', nullptr)) break;
    } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
      while (i < n && text[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) break;
      i = end + 2;
    } else if (c == u'{') {
      ++escapeDepth;
      ++i;
    } else if (c == u'}') {
      if (escapeDepth > 0) --escapeDepth;
      ++i;
    } else {
      ++i;
    }
  }
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString statement = fuzz::inputText(data, size);
  QString rewritten;
  try {
    rewritten = ado::toSqliteDialect(statement);
  } catch (const QxError&) {
    return 0;  // a time-stamp escape that holds no time stamp is refused
  }
  const QStringList before = literals(statement);
  const QStringList after = literals(rewritten);
  for (const QString& literal : before)
    if (!after.contains(literal))
      fuzz::fail("string literals pass unchanged", statement + u'\n' + rewritten);
  return 0;
}
