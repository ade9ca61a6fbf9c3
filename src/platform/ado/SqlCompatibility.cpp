#include "platform/ado/SqlCompatibility.h"

#include <QList>
#include <vector>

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


// --- Names in ORDER BY ------------------------------------------------------------------------
//
// SQL Server binds a term of ORDER BY that is one name to the select-list item of that output
// name before it looks at the FROM tables; SQLite binds only AS aliases that way and otherwise
// resolves the name against the tables, where two joined tables with a column of that name make
// it ambiguous. Each SELECT level therefore keeps the output names of its select list, and such a
// term is written as the position of its item.

// A name token: a word, or the content of [...] or "..." (quote '[' or '"', 0 for a word).
struct NameToken {
  qsizetype begin = 0;
  qsizetype end = 0;  // the content, without the quotes
  char16_t quote = 0;
};

// The name as SQL reads it: a doubled closing quote inside stands for one.
QString unquotedName(QStringView content, char16_t quote) {
  const QChar close = quote == u'[' ? QChar(u']') : QChar(quote);
  QString name = content.toString();
  name.replace(QString(2, close), QString(close));
  return name;
}

// Whether a and b are one name as SQL Server compares names (letter case ignored).
bool sameName(const QString& text, const NameToken& a, const NameToken& b) {
  const QStringView x = QStringView(text).mid(a.begin, a.end - a.begin);
  const QStringView y = QStringView(text).mid(b.begin, b.end - b.begin);
  const auto plain = [](QStringView v, char16_t quote) {
    return quote == 0 || !v.contains(quote == u'[' ? QLatin1String("]]") : QLatin1String("\"\""));
  };
  if (plain(x, a.quote) && plain(y, b.quote)) return x.compare(y, Qt::CaseInsensitive) == 0;
  return unquotedName(x, a.quote).compare(unquotedName(y, b.quote), Qt::CaseInsensitive) == 0;
}

// What a token of a select item is, as far as its output name goes.
enum class Kind : quint8 { None, Name, Dot, Star, As, Equals, Value, Other };

// The shape of the select item being read: enough to tell its output name.
struct ItemShape {
  int tokens = 0;
  bool chain = true;  // name(.name)* so far
  int parts = 0;      // names in the chain
  bool star = false;  // * or qualifier.*
  Kind first = Kind::None, second = Kind::None, prev = Kind::None, last = Kind::None;
  NameToken firstName, lastName;

  void add(Kind kind, const NameToken& name) {
    if (kind == Kind::Star && (tokens == 0 || last == Kind::Dot)) star = true;
    if (chain) {
      if (kind == Kind::Name && (tokens == 0 || last == Kind::Dot))
        ++parts;
      else if (kind != Kind::Dot || last != Kind::Name)
        chain = false;
    }
    if (tokens == 0) {
      first = kind;
      firstName = name;
    } else if (tokens == 1) {
      second = kind;
    }
    prev = last;
    last = kind;
    if (kind == Kind::Name) lastName = name;
    ++tokens;
  }
};

// An output name of the select list and the position of its item (from 1). Only an item written
// qualifier.name or with AS binds: a bare name already resolves to the same column on SQLite.
struct OutputName {
  NameToken name;
  int position;
  bool binds;
};

// What one SELECT level (the text, or the inside of one pair of parentheses) knows.
struct Level {
  enum class List : quint8 { None, Open, Closed };
  List list = List::None;
  bool compound = false;     // UNION, EXCEPT or INTERSECT since the list closed
  bool namesKnown = true;    // every item's output name (or its lack of one) is told
  bool quantifier = false;   // DISTINCT or ALL may still come before the first item
  bool afterOrder = false;   // the last token was ORDER
  bool inOrderBy = false;
  bool termStart = false;    // the next token begins an ORDER BY term
  int items = 0;
  ItemShape item;
  QList<OutputName> names;

  // SELECT at this level: the first query of the level (or one after a finished statement)
  // gives the output names; the later queries of a compound take those of the first.
  void select() {
    if (list == List::None || (list == List::Closed && !compound)) {
      list = List::Open;
      namesKnown = true;
      quantifier = true;
      items = 0;
      item = ItemShape();
      names.clear();
    }
    compound = false;
    inOrderBy = false;
  }
  void closeList() {
    if (list != List::Open) return;
    finishItem();
    list = List::Closed;
  }
  void comma() {
    if (list == List::Open) finishItem();
    if (inOrderBy) termStart = true;
    afterOrder = false;
  }
  void token(Kind kind, const NameToken& name = {}) {
    if (list == List::Open) {
      item.add(kind, name);
      quantifier = false;
    }
    termStart = false;
    afterOrder = false;
  }

  void finishItem() {
    if (item.tokens == 0) return;
    const int position = ++items;
    const ItemShape shape = item;
    item = ItemShape();
    if (shape.star) {
      namesKnown = false;  // the columns it brings are not known here
    } else if (shape.first == Kind::Name && shape.second == Kind::Equals && shape.tokens >= 3) {
      names.append({shape.firstName, position, false});  // name = expression
    } else if (shape.last != Kind::Name) {
      // An expression without a name.
    } else if (shape.chain) {
      names.append({shape.lastName, position, shape.parts >= 2});
    } else if (shape.prev == Kind::As) {
      names.append({shape.lastName, position, true});
    } else if (shape.prev == Kind::Name || shape.prev == Kind::Value) {
      namesKnown = false;  // "expression alias", or a keyword that ends an expression
    }
  }

  // The position of the item the ORDER BY term name (ending at end in s) binds to, or 0 when the
  // term is more than the name or no single item of that output name binds.
  int boundPosition(const Scanner& s, const NameToken& name, qsizetype end) const {
    if (list != List::Closed || !namesKnown || names.isEmpty()) return 0;
    qsizetype j = s.skipBlanks(end);
    qsizetype wordEnd = s.wordEnd(j);
    if (s.wordIs(j, wordEnd, QLatin1String("ASC")) || s.wordIs(j, wordEnd, QLatin1String("DESC"))) {
      j = s.skipBlanks(wordEnd);
      wordEnd = s.wordEnd(j);
    }
    const QChar next = s.at(j);
    const bool alone = j >= s.size() || next == u',' || next == u')' || next == u';' ||
                       s.wordIs(j, wordEnd, QLatin1String("OFFSET")) ||
                       s.wordIs(j, wordEnd, QLatin1String("FOR")) ||
                       s.wordIs(j, wordEnd, QLatin1String("OPTION"));
    if (!alone) return 0;
    const OutputName* match = nullptr;
    for (const OutputName& output : names) {
      if (!sameName(s.text(), output.name, name)) continue;
      if (match) return 0;  // SQL Server finds it ambiguous
      match = &output;
    }
    return match && match->binds ? match->position : 0;
  }
};

// The words that end a select list at its level.
bool endsSelectList(const Scanner& s, qsizetype begin, qsizetype end) {
  for (const char* word : {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "UNION", "EXCEPT",
                           "INTERSECT", "OPTION", "FOR", "WINDOW", "OFFSET"})
    if (s.wordIs(begin, end, QLatin1String(word))) return true;
  return false;
}

// Appends a position number in place of a name, apart from the words around it.
void appendPosition(QString& out, int position, const QString& statement, qsizetype next) {
  if (!out.isEmpty() && isWordChar(out.back())) out += u' ';
  out += QString::number(position);
  if (next < statement.size() && isWordChar(statement.at(next))) out += u' ';
}

}  // namespace

QString toSqliteDialect(const QString& statement) {
  const Scanner s(statement);
  QString out;
  out.reserve(statement.size() + 16);
  QList<PendingLimit> pending;
  std::vector<Level> levels(1);  // levels[depth]: the SELECT level at each depth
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
    Level& level = levels[size_t(depth)];
    const qsizetype afterComment = s.skipComment(i);
    if (afterComment != i) {
      out += QStringView(statement).mid(i, afterComment - i);
      i = afterComment;
    } else if (c.isSpace()) {
      out += c;
      ++i;
    } else if (c == u'\'') {
      const qsizetype end = s.quotedEnd(i, c);
      out += QStringView(statement).mid(i, end - i);
      level.token(Kind::Value);
      i = end;
    } else if (c == u'"') {
      const qsizetype end = s.quotedEnd(i, c);
      out += QStringView(statement).mid(i, end - i);
      level.token(Kind::Name, {i + 1, end - 1, u'"'});
      i = end;
    } else if (c == u'[') {
      const qsizetype end = s.quotedEnd(i, u']');
      const NameToken name{i + 1, end - 1, u'['};
      const QStringView inner = QStringView(statement).mid(i + 1, end - i - 2);
      const int position = level.termStart ? level.boundPosition(s, name, end) : 0;
      if (position > 0) {
        appendPosition(out, position, statement, end);
      } else if (inner.contains(QLatin1String("]]"))) {
        // SQLite's brackets end at the first "]". Back-quotes, not double quotes: SQLite reads a
        // double-quoted name that matches no column as a string literal, which would turn a
        // condition on a missing column into a comparison of two texts.
        QString backQuoted = inner.toString();
        backQuoted.replace(QLatin1String("]]"), QLatin1String("]"));
        backQuoted.replace(QLatin1String("`"), QLatin1String("``"));
        appendApart(out, u'`' + backQuoted + u'`', statement, end);
      } else {
        out += QStringView(statement).mid(i, end - i);
      }
      level.token(Kind::Name, name);
      i = end;
    } else if (c == u'{') {
      QString literal;
      const qsizetype end = matchTimeStampEscape(statement, s, i, literal);
      if (end < 0) {
        out += c;
        level.token(Kind::Other);
        ++i;
      } else {
        appendApart(out, literal, statement, end);
        level.token(Kind::Value);
        i = end;
      }
    } else if (c == u'(') {
      level.token(Kind::Value);  // the group is one operand of its level
      ++depth;
      levels.emplace_back();
      out += c;
      ++i;
    } else if (c == u')') {
      flush(depth);
      if (depth > 0) {
        --depth;
        levels.pop_back();
      }
      out += c;
      ++i;
    } else if (c == u';') {
      flush(depth);
      level = Level();  // a new statement
      out += c;
      ++i;
    } else if (isWordChar(c)) {
      const qsizetype end = s.wordEnd(i);
      qsizetype next = end;
      if (s.wordIs(i, end, QLatin1String("SELECT"))) {
        out += QStringView(statement).mid(i, end - i);
        level.select();
        QString count;
        qsizetype top = -1;
        const qsizetype after = matchTop(s, s.skipBlanks(end), count, top);
        if (after >= 0) {
          // Keep what stands between SELECT and TOP (blanks, DISTINCT), drop the clause.
          out += QStringView(statement).mid(end, top - end);
          pending.append({depth, count});
          next = after;
        }
      } else {
        const QStringView word = QStringView(statement).mid(i, end - i);
        if (s.wordIs(i, end, QLatin1String("ORDER"))) {
          out += word;
          level.closeList();
          level.token(Kind::Other);
          level.afterOrder = true;
        } else if (level.afterOrder && s.wordIs(i, end, QLatin1String("BY"))) {
          out += word;
          level.token(Kind::Other);
          level.inOrderBy = true;
          level.termStart = true;
        } else if (endsSelectList(s, i, end)) {
          out += word;
          level.closeList();
          level.token(Kind::Other);
          level.inOrderBy = false;
          level.compound = s.wordIs(i, end, QLatin1String("UNION")) ||
                           s.wordIs(i, end, QLatin1String("EXCEPT")) ||
                           s.wordIs(i, end, QLatin1String("INTERSECT"));
        } else if (level.quantifier && (s.wordIs(i, end, QLatin1String("DISTINCT")) ||
                                        s.wordIs(i, end, QLatin1String("ALL")))) {
          out += word;
          level.quantifier = false;
        } else if (level.compound && s.wordIs(i, end, QLatin1String("ALL"))) {
          out += word;  // UNION ALL: the compound goes on
        } else if (s.wordIs(i, end, QLatin1String("AS"))) {
          out += word;
          level.token(Kind::As);
        } else if (c.isDigit() || c == u'@') {
          out += word;  // a number or a variable
          level.token(Kind::Value);
        } else {
          const NameToken name{i, end, 0};
          const int position = level.termStart ? level.boundPosition(s, name, end) : 0;
          if (position > 0)
            appendPosition(out, position, statement, end);
          else
            out += word;
          level.token(Kind::Name, name);
        }
      }
      i = next;
    } else {
      out += c;
      if (c == u',')
        level.comma();
      else
        level.token(c == u'.' ? Kind::Dot : c == u'*' ? Kind::Star : c == u'=' ? Kind::Equals
                                                                            : Kind::Other);
      ++i;
    }
  }
  flush(0);
  return out;
}

}  // namespace ado
