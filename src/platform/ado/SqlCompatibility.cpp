#include "platform/ado/SqlCompatibility.h"

#include <QList>

#include "platform/ado/AdoErrors.h"
#include "platform/ado/TimeStampText.h"

namespace ado {

namespace {

bool isWordChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// A cursor over the statement that skips blanks and comments, the only things that may stand
// between the tokens of the forms we look for.
class Scanner {
 public:
  explicit Scanner(const QString& text) : text_(text) {}

  const QString& text() const { return text_; }
  qsizetype size() const { return text_.size(); }
  QChar at(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }

  // The position after a comment starting at i, or i when none starts there.
  qsizetype skipComment(qsizetype i) const {
    if (at(i) == u'-' && at(i + 1) == u'-') {
      while (i < size() && at(i) != u'\n') ++i;
      return i;
    }
    if (at(i) == u'/' && at(i + 1) == u'*') {
      const qsizetype end = text_.indexOf(QLatin1String("*/"), i + 2);
      return end < 0 ? size() : end + 2;
    }
    return i;
  }

  qsizetype skipBlanks(qsizetype i) const {
    for (;;) {
      while (i < size() && at(i).isSpace()) ++i;
      const qsizetype after = skipComment(i);
      if (after == i) return i;
      i = after;
    }
  }

  // The end of the word starting at i (i itself when no word starts there).
  qsizetype wordEnd(qsizetype i) const {
    while (i < size() && isWordChar(at(i))) ++i;
    return i;
  }

  bool wordIs(qsizetype begin, qsizetype end, QLatin1String word) const {
    return QStringView(text_).mid(begin, end - begin).compare(word, Qt::CaseInsensitive) == 0;
  }

  // The end of the quoted token that opens at i and is closed by close (a doubled close stands
  // for itself); the text's end when it is not closed.
  qsizetype quotedEnd(qsizetype i, QChar close) const {
    for (qsizetype j = i + 1; j < size(); ++j) {
      if (at(j) == close) {
        if (at(j + 1) == close) {
          ++j;
          continue;
        }
        return j + 1;
      }
    }
    return size();
  }

 private:
  const QString& text_;
};

struct PendingLimit {
  int depth;
  QString count;
};

// Matches "TOP n" or "TOP (n)" at i (after SELECT and its optional DISTINCT/ALL). On a match
// sets count and top (where the word TOP starts) and returns the position after the clause and
// the blanks following it; -1 otherwise.
qsizetype matchTop(const Scanner& s, qsizetype i, QString& count, qsizetype& top) {
  qsizetype end = s.wordEnd(i);
  if (s.wordIs(i, end, QLatin1String("DISTINCT")) || s.wordIs(i, end, QLatin1String("ALL"))) {
    i = s.skipBlanks(end);
    end = s.wordEnd(i);
  }
  if (!s.wordIs(i, end, QLatin1String("TOP"))) return -1;
  top = i;
  i = s.skipBlanks(end);
  const bool parenthesised = s.at(i) == u'(';
  if (parenthesised) i = s.skipBlanks(i + 1);
  const qsizetype digitsBegin = i;
  while (i < s.size() && s.at(i).isDigit()) ++i;
  if (i == digitsBegin || (!parenthesised && isWordChar(s.at(i)))) return -1;
  const qsizetype digitsEnd = i;
  if (parenthesised) {
    i = s.skipBlanks(i);
    if (s.at(i) != u')') return -1;
    ++i;
  }
  const qsizetype after = s.skipBlanks(i);
  const qsizetype nextEnd = s.wordEnd(after);
  if (s.wordIs(after, nextEnd, QLatin1String("PERCENT")) ||
      s.wordIs(after, nextEnd, QLatin1String("WITH")))
    return -1;
  count = s.text().mid(digitsBegin, digitsEnd - digitsBegin);
  return after;
}

// Matches the escape {ts '...'} at i; returns its end and sets literal to the stored-form text
// literal, or -1 when no {ts escape starts here. A {ts escape with bad content raises.
qsizetype matchTimeStampEscape(const QString& text, const Scanner& s, qsizetype i,
                               QString& literal) {
  qsizetype j = s.skipBlanks(i + 1);
  const qsizetype wordEnd = s.wordEnd(j);
  if (!s.wordIs(j, wordEnd, QLatin1String("ts"))) return -1;
  j = s.skipBlanks(wordEnd);
  qsizetype close = -1;
  QString content;
  if (s.at(j) == u'\'') {
    const qsizetype quoteEnd = s.quotedEnd(j, u'\'');
    content = text.mid(j + 1, quoteEnd - j - 2);
    j = s.skipBlanks(quoteEnd);
    if (s.at(j) == u'}') close = j;
  }
  const auto parts = close < 0 ? std::nullopt : parseTimeStamp(content.toStdString());
  if (!parts) {
    const qsizetype end = text.indexOf(u'}', i);
    raiseAdoError(errors::ProviderError,
                  QStringLiteral("Invalid ODBC time-stamp escape: %1")
                      .arg(text.mid(i, end < 0 ? 40 : end - i + 1)));
  }
  literal = u'\'' + storedTimeStampText(*parts) + u'\'';
  return close + 1;
}

// Appends a rewritten quoted token (a text literal for a time-stamp escape, a back-quoted name)
// to out. The original token did not begin or end with that quote, so it could stand right
// against a quoted token of the same kind ("{ts '...'}'x'"); written as it is, the two would
// read as one token with a doubled quote inside. A blank on that side keeps them apart.
void appendApart(QString& out, const QString& token, const QString& statement, qsizetype next) {
  const QChar quote = token.front();
  if (out.endsWith(quote)) out += u' ';
  out += token;
  if (next < statement.size() && statement.at(next) == quote) out += u' ';
}

}  // namespace

QString toSqliteDialect(const QString& statement) {
  const Scanner s(statement);
  QString out;
  out.reserve(statement.size() + 16);
  QList<PendingLimit> pending;
  int depth = 0;

  // Appends the LIMIT of every pending TOP at the given depth.
  const auto flush = [&](int level) {
    for (qsizetype k = 0; k < pending.size();) {
      if (pending[k].depth >= level) {
        out += QLatin1String(" LIMIT ") + pending[k].count;
        pending.removeAt(k);
      } else {
        ++k;
      }
    }
  };

  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s.at(i);
    const qsizetype afterComment = s.skipComment(i);
    if (afterComment != i) {
      out += QStringView(statement).mid(i, afterComment - i);
      i = afterComment;
    } else if (c == u'\'' || c == u'"') {
      const qsizetype end = s.quotedEnd(i, c);
      out += QStringView(statement).mid(i, end - i);
      i = end;
    } else if (c == u'[') {
      const qsizetype end = s.quotedEnd(i, u']');
      const QStringView inner = QStringView(statement).mid(i + 1, end - i - 2);
      if (inner.contains(QLatin1String("]]"))) {
        // SQLite's brackets end at the first "]". Back-quotes, not double quotes: SQLite reads a
        // double-quoted name that matches no column as a string literal, which would turn a
        // condition on a missing column into a comparison of two texts.
        QString name = inner.toString();
        name.replace(QLatin1String("]]"), QLatin1String("]"));
        name.replace(QLatin1String("`"), QLatin1String("``"));
        appendApart(out, u'`' + name + u'`', statement, end);
      } else {
        out += QStringView(statement).mid(i, end - i);
      }
      i = end;
    } else if (c == u'{') {
      QString literal;
      const qsizetype end = matchTimeStampEscape(statement, s, i, literal);
      if (end < 0) {
        out += c;
        ++i;
      } else {
        appendApart(out, literal, statement, end);
        i = end;
      }
    } else if (c == u'(') {
      ++depth;
      out += c;
      ++i;
    } else if (c == u')') {
      flush(depth);
      if (depth > 0) --depth;
      out += c;
      ++i;
    } else if (c == u';') {
      flush(depth);
      out += c;
      ++i;
    } else if (isWordChar(c)) {
      const qsizetype end = s.wordEnd(i);
      out += QStringView(statement).mid(i, end - i);
      qsizetype next = end;
      if (s.wordIs(i, end, QLatin1String("SELECT"))) {
        QString count;
        qsizetype top = -1;
        const qsizetype after = matchTop(s, s.skipBlanks(end), count, top);
        if (after >= 0) {
          // Keep what stands between SELECT and TOP (blanks, DISTINCT), drop the clause.
          out += QStringView(statement).mid(end, top - end);
          pending.append({depth, count});
          next = after;
        }
      }
      i = next;
    } else {
      out += c;
      ++i;
    }
  }
  flush(0);
  return out;
}

}  // namespace ado
