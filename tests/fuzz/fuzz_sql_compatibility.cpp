// The SQLite compatibility step on any statement text: it never crashes, and every string literal
// outside a time-stamp escape, and every bracketed name, comes out with its content unchanged (a
// name may change its quotes from brackets to back-quotes, and one that an ORDER BY term binds to
// a select item becomes the item's position: the item still carries the name).
#include <QString>
#include <QStringList>
#include <algorithm>

#include "FuzzSupport.h"
#include "platform/QxError.h"
#include "platform/ado/SqlCompatibility.h"

namespace {

struct Tokens {
  QStringList literals;        // contents of '...' outside {ts ...}
  QStringList names;           // contents of [...] (and `...` where back-quotes quote)
  QStringList words;           // bare words
  bool bareBackQuote = false;  // a back-quote outside every quoted token
};

// The quoted tokens of text (a doubled closing mark inside taken as one), skipping comments,
// double-quoted names and the literals inside {ts ...}. A text whose quoting is unbalanced gives
// what was complete before the fault. Back-quotes quote names in SQLite's dialect only.
Tokens tokens(const QString& text, bool backQuotesQuote) {
  Tokens found;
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
      if (escapeDepth == 0) found.literals << value;
    } else if (c == u'"') {
      if (!quoted(u'"', nullptr)) break;
    } else if (c == u'`' && !backQuotesQuote) {
      found.bareBackQuote = true;
      ++i;
    } else if (c == u'[' || c == u'`') {
      QString value;
      if (!quoted(c == u'[' ? u']' : u'`', &value)) break;
      found.names << value;
    } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
      while (i < n && text[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) break;
      i = end + 2;
    } else if (c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$') {
      const qsizetype begin = i;
      while (i < n && (text[i].isLetterOrNumber() || text[i] == u'_' || text[i] == u'@' ||
                       text[i] == u'#' || text[i] == u'$'))
        ++i;
      found.words << text.mid(begin, i - begin);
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
  const Tokens before = tokens(statement, false);
  // A back-quote that T-SQL reads as a plain character quotes a name on SQLite: such statements
  // are not the step's to keep (SQL Server refuses them), so only crashes count for them.
  if (before.bareBackQuote) return 0;
  const Tokens after = tokens(rewritten, true);
  for (const QString& literal : before.literals)
    if (!after.literals.contains(literal))
      fuzz::fail("string literals pass unchanged", statement + u'\n' + rewritten);
  const auto sameName = [](const QString& name) {
    return [&name](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
  };
  for (const QString& name : before.names) {
    if (after.names.contains(name)) continue;
    // An ORDER BY term bound to the select item of its name: the item keeps the name.
    const auto inBefore = std::count_if(before.names.begin(), before.names.end(), sameName(name)) +
                          std::count_if(before.words.begin(), before.words.end(), sameName(name));
    const bool kept = after.names.contains(name, Qt::CaseInsensitive) ||
                      after.words.contains(name, Qt::CaseInsensitive);
    if (inBefore < 2 || !kept) fuzz::fail("names pass unchanged", statement + u'\n' + rewritten);
  }
  return 0;
}
