#include "platform/Locale.h"

#include <charconv>

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::locale {

namespace {

// One piece of a Qt date/time format: a field ("dd", "yyyy", "AP", "t") or literal text.
struct Token {
  bool field = false;
  QString text;
};
using Tokens = QList<Token>;

bool isFieldChar(QChar c) {
  switch (c.unicode()) {
    case 'd': case 'M': case 'y': case 'h': case 'H': case 'm': case 's': case 'z':
    case 'a': case 'A': case 't':
      return true;
    default:
      return false;
  }
}

void appendLiteral(Tokens& tokens, const QString& text) {
  if (text.isEmpty()) return;
  if (!tokens.isEmpty() && !tokens.last().field)
    tokens.last().text += text;
  else
    tokens.append({false, text});
}

// Splits a Qt format into fields and literals; quoted text ('...', '' for a quote) is literal.
Tokens tokenize(QStringView format) {
  Tokens tokens;
  qsizetype i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c == u'\'') {
      QString literal;
      ++i;
      if (i < format.size() && format[i] == u'\'') {  // '' outside quotes: one quote
        appendLiteral(tokens, QStringLiteral("'"));
        ++i;
        continue;
      }
      while (i < format.size()) {
        if (format[i] == u'\'') {
          if (i + 1 < format.size() && format[i + 1] == u'\'') {
            literal += u'\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal += format[i++];
      }
      appendLiteral(tokens, literal);
    } else if (isFieldChar(c)) {
      qsizetype j = i + 1;
      if (c == u'a' || c == u'A') {
        if (j < format.size() && (format[j] == u'p' || format[j] == u'P')) ++j;
      } else {
        while (j < format.size() && format[j] == c) ++j;
      }
      tokens.append({true, format.mid(i, j - i).toString()});
      i = j;
    } else {
      appendLiteral(tokens, QString(c));
      ++i;
    }
  }
  return tokens;
}

// The Qt format of tokens; literals with letters or quotes are quoted.
QString serialize(const Tokens& tokens) {
  QString format;
  for (const Token& token : tokens) {
    if (token.field) {
      format += token.text;
      continue;
    }
    bool quote = false;
    for (QChar c : token.text)
      if (c.isLetter() || c == u'\'') quote = true;
    if (quote)
      format += u'\'' + QString(token.text).replace(u'\'', QStringLiteral("''")) + u'\'';
    else
      format += token.text;
  }
  return format;
}

bool isBlank(QChar c) { return c.isSpace(); }

QString trimmedRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && isBlank(s[n - 1])) --n;
  return s.left(n);
}
QString trimmedLeft(const QString& s) {
  qsizetype n = 0;
  while (n < s.size() && isBlank(s[n])) ++n;
  return s.mid(n);
}

void dropEmptyLiterals(Tokens& tokens) {
  tokens.removeIf([](const Token& t) { return !t.field && t.text.isEmpty(); });
}

// Removes the fields of one letter ('t' time zone, 'a'/'A' AM/PM) together with the blanks around
// them and brackets left empty ("H:mm:ss (t)"); one blank stays between what stood on either side.
void removeFields(Tokens& tokens, QChar letter) {
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].field || tokens[i].text[0].toLower() != letter) continue;
    tokens.removeAt(i);
    Token* before = (i > 0 && !tokens[i - 1].field) ? &tokens[i - 1] : nullptr;
    Token* after = (i < tokens.size() && !tokens[i].field) ? &tokens[i] : nullptr;
    const bool hadBlank = (before && !before->text.isEmpty() && isBlank(before->text.back())) ||
                          (after && !after->text.isEmpty() && isBlank(after->text.front()));
    if (before) before->text = trimmedRight(before->text);
    if (after) after->text = trimmedLeft(after->text);
    if (before && after && before->text.endsWith(u'(') && after->text.startsWith(u')')) {
      before->text = trimmedRight(before->text.chopped(1));
      after->text = trimmedLeft(after->text.mid(1));
    }
    if (hadBlank && i > 0 && i < tokens.size()) {
      if (before)
        before->text += u' ';
      else if (after)
        after->text.prepend(u' ');
      else
        tokens.insert(i, {false, QStringLiteral(" ")});
    }
    --i;
  }
  dropEmptyLiterals(tokens);
  if (!tokens.isEmpty() && !tokens.first().field) tokens.first().text = trimmedLeft(tokens.first().text);
  if (!tokens.isEmpty() && !tokens.last().field) tokens.last().text = trimmedRight(tokens.last().text);
  dropEmptyLiterals(tokens);
}

bool hasAmPm(const Tokens& tokens) {
  for (const Token& t : tokens)
    if (t.field && t.text[0].toLower() == u'a') return true;
  return false;
}

// Numeric fields with their shortest form, so that parsing accepts omitted leading zeros.
Tokens lenient(Tokens tokens) {
  for (Token& t : tokens) {
    if (!t.field) continue;
    const QChar c = t.text[0];
    if ((c == u'd' || c == u'M') && t.text.size() == 2) t.text = QString(c);
    if ((c == u'h' || c == u'H' || c == u'm' || c == u's') && t.text.size() == 2) t.text = QString(c);
  }
  return tokens;
}

// The time without its seconds field: the separator before it goes too, or, when that text holds
// letters (a unit word such as "min "), the unit word after the seconds.
Tokens withoutSeconds(Tokens tokens) {
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].field || tokens[i].text[0] != u's') continue;
    tokens.removeAt(i);
    const bool unitWords =
        i > 0 && !tokens[i - 1].field &&
        std::any_of(tokens[i - 1].text.begin(), tokens[i - 1].text.end(),
                    [](QChar c) { return c.isLetter(); });
    if (!unitWords && i > 0 && !tokens[i - 1].field)
      tokens.removeAt(i - 1);
    else if (unitWords && i < tokens.size() && !tokens[i].field)
      tokens.removeAt(i);
    break;
  }
  if (!tokens.isEmpty() && !tokens.last().field) tokens.last().text = trimmedRight(tokens.last().text);
  dropEmptyLiterals(tokens);
  return tokens;
}

// The 24-hour form of a time with AM/PM.
Tokens twentyFourHour(Tokens tokens) {
  removeFields(tokens, u'a');
  for (Token& t : tokens)
    if (t.field && t.text[0] == u'h') t.text = QString(u'H').repeated(t.text.size());
  return tokens;
}

// Everything derived from one locale.
struct Formats {
  QLocale locale;
  QString decimalSeparator;
  QString timeSeparator;
  Tokens dateTokens;  // short date, four-digit year
  Tokens timeTokens;  // long time without zone
  QString dateFormat, timeFormat;
  bool handFormatting = false;  // dateTokens/timeTokens written by hand
  bool twelveHour = false;      // 'h' counts 1..12
  QString amUpper, amLower, pmUpper, pmLower;
  QList<Tokens> dateForms;      // what the parser reads as a date; the last is ISO 8601
  QList<Tokens> timeForms;      // ... as a time; the last two are ISO 8601
  QStringList amTexts, pmTexts; // the locale's AM/PM texts
  QList<QPair<QString, int>> monthNames;  // every name of every month, longest first
  QStringList dayNames;         // every name of every weekday, longest first
  bool digitFirst = false;      // every form begins with a number field
  // dateTokens and timeTokens as the writing steps of hand formatting.
  struct WriteStep {
    enum Kind : quint8 {
      Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, AmPmUpper, AmPmLower
    };
    Kind kind = Literal;
    quint8 width = 1;
    QString literal;
  };
  QList<WriteStep> dateSteps, timeSteps;
};

QList<Formats::WriteStep> writeSteps(const Tokens& tokens, bool twelveHour) {
  QList<Formats::WriteStep> steps;
  for (const Token& t : tokens) {
    Formats::WriteStep step;
    step.width = quint8(std::min<qsizetype>(t.text.size(), 4));
    if (!t.field) {
      step.literal = t.text;
    } else {
      switch (t.text[0].unicode()) {
        case 'd': step.kind = Formats::WriteStep::Day; break;
        case 'M': step.kind = Formats::WriteStep::Month; break;
        case 'y': step.kind = Formats::WriteStep::Year, step.width = 4; break;
        case 'H': step.kind = Formats::WriteStep::Hour24; break;
        case 'h':
          step.kind = twelveHour ? Formats::WriteStep::Hour12 : Formats::WriteStep::Hour24;
          break;
        case 'm': step.kind = Formats::WriteStep::Minute; break;
        case 's': step.kind = Formats::WriteStep::Second; break;
        case 'A': step.kind = Formats::WriteStep::AmPmUpper; break;
        case 'a': step.kind = Formats::WriteStep::AmPmLower; break;
        default: continue;  // nothing written, as before
      }
    }
    steps.append(step);
  }
  return steps;
}

// Whether every form begins with a number field, so that a text beginning with anything else is
// no date-time (the parser then need not try the forms).
bool formsBeginWithNumbers(const Formats& f) {
  auto numeric = [](const Tokens& tokens) {
    if (tokens.isEmpty() || !tokens.first().field) return false;
    const QChar c = tokens.first().text[0];
    const qsizetype n = tokens.first().text.size();
    return ((c == u'd' || c == u'M') && n <= 2) || c == u'y' || c == u'h' || c == u'H' ||
           c == u'm' || c == u's';
  };
  return std::all_of(f.dateForms.begin(), f.dateForms.end(), numeric) &&
         std::all_of(f.timeForms.begin(), f.timeForms.end(), numeric);
}

bool handFormattable(const Tokens& tokens) {
  for (const Token& t : tokens) {
    if (!t.field) continue;
    const QChar c = t.text[0];
    const qsizetype n = t.text.size();
    if (c == u'd' || c == u'M') {
      if (n > 2) return false;
    } else if (c == u'y') {
      if (n != 4) return false;
    } else if (c == u'h' || c == u'H' || c == u'm' || c == u's') {
      if (n > 2) return false;
    } else if (c == u'a' || c == u'A') {
    } else {
      return false;
    }
  }
  return true;
}

Formats derive(const QLocale& locale) {
  Formats f;
  f.locale = locale;
  f.decimalSeparator = locale.decimalPoint();

  Tokens date = tokenize(locale.dateFormat(QLocale::ShortFormat));
  Tokens shortYearDate = date;
  for (Token& t : date)
    if (t.field && t.text[0] == u'y') t.text = QStringLiteral("yyyy");
  for (Token& t : shortYearDate)
    if (t.field && t.text[0] == u'y') t.text = QStringLiteral("yy");
  Tokens time = tokenize(locale.timeFormat(QLocale::LongFormat));
  removeFields(time, u't');
  f.dateTokens = date;
  f.timeTokens = time;
  f.dateFormat = serialize(date);
  f.timeFormat = serialize(time);
  f.twelveHour = hasAmPm(time);
  f.handFormatting = locale.zeroDigit() == QStringLiteral("0") && handFormattable(date) &&
                     handFormattable(time);
  f.amUpper = locale.amText().toUpper();
  f.amLower = locale.amText().toLower();
  f.pmUpper = locale.pmText().toUpper();
  f.pmLower = locale.pmText().toLower();
  f.dateSteps = writeSteps(f.dateTokens, f.twelveHour);
  f.timeSteps = writeSteps(f.timeTokens, f.twelveHour);

  f.timeSeparator = QStringLiteral(":");
  for (qsizetype i = 0; i + 1 < time.size(); ++i) {
    if (time[i].field && time[i].text[0].toLower() == u'h' && !time[i + 1].field) {
      f.timeSeparator = time[i + 1].text;
      break;
    }
  }

  QStringList seen;
  auto addForm = [&seen](QList<Tokens>& forms, const Tokens& form) {
    const QString key = serialize(form);
    if (form.isEmpty() || seen.contains(key)) return;
    seen.append(key);
    forms.append(form);
  };
  addForm(f.dateForms, lenient(date));
  addForm(f.dateForms, lenient(shortYearDate));
  f.dateForms.append(tokenize(u"yyyy-M-d"));

  const Tokens shortTime = [&] {
    Tokens t = tokenize(locale.timeFormat(QLocale::ShortFormat));
    removeFields(t, u't');
    return t;
  }();
  seen.clear();
  seen << QStringLiteral("H:m:s") << QStringLiteral("H:m");
  addForm(f.timeForms, lenient(time));
  addForm(f.timeForms, lenient(withoutSeconds(time)));
  addForm(f.timeForms, lenient(shortTime));
  if (f.twelveHour) {
    addForm(f.timeForms, lenient(twentyFourHour(time)));
    addForm(f.timeForms, lenient(twentyFourHour(withoutSeconds(time))));
  }
  f.timeForms.append(tokenize(u"H:m:s"));
  f.timeForms.append(tokenize(u"H:m"));

  f.amTexts = QStringList{locale.amText()};
  f.pmTexts = QStringList{locale.pmText()};
  for (int month = 1; month <= 12; ++month) {
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
      f.monthNames.append({locale.monthName(month, type), month});
      f.monthNames.append({locale.standaloneMonthName(month, type), month});
    }
  }
  for (int day = 1; day <= 7; ++day) {
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
      f.dayNames.append(locale.dayName(day, type));
      f.dayNames.append(locale.standaloneDayName(day, type));
    }
  }
  std::stable_sort(f.monthNames.begin(), f.monthNames.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  std::stable_sort(f.dayNames.begin(), f.dayNames.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
  f.digitFirst = formsBeginWithNumbers(f);
  return f;
}

QLocale userLocale(const std::string& name) {
  std::string n = name;
  const auto cut = n.find_first_of(".@");
  if (cut != std::string::npos) n.erase(cut);
  if (n.empty() || n == "C" || n == "POSIX") return QLocale(QLocale::English, QLocale::UnitedStates);
  const QLocale locale(QString::fromStdString(n));
  if (locale.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

const char* environmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

struct State {
  std::optional<QLocale> override;
  bool valid = false;
  bool builtFromOverride = false;
  std::string environmentName;  // the name the cached formats were built from
  Formats formats;
};

State& state() {
  static State s;
  return s;
}

const Formats& formats() {
  State& s = state();
  if (s.override) {
    if (!s.valid || !s.builtFromOverride) {
      s.formats = derive(*s.override);
      s.builtFromOverride = true;
      s.valid = true;
    }
    return s.formats;
  }
  // The user's locale is read from the environment at first use and after setCurrent or
  // resetCurrent, not per call: dates and numbers are formatted once per cell of a result.
  if (s.valid && !s.builtFromOverride) return s.formats;
  const char* name = environmentLocaleName();
  {
    s.environmentName = name;
    s.formats = derive(userLocale(s.environmentName));
    s.builtFromOverride = false;
    s.valid = true;
  }
  return s.formats;
}

// Hand formatting of the numeric fields; gives the characters QLocale::toString gives. The text
// is put together in a small buffer and appended at once: this runs for every time-stamp cell.
struct TextBuffer {
  char16_t chars[96];
  qsizetype size = 0;
  void add(char16_t c) {
    if (size < qsizetype(std::size(chars))) chars[size++] = c;
  }
  void add(const QString& text) {
    for (QChar c : text) add(c.unicode());
  }
};

void appendNumber(TextBuffer& out, int value, int width) {
  if (value >= 0 && value < 100 && width <= 2) {
    if (value >= 10 || width == 2) out.add(char16_t(u'0' + value / 10));
    out.add(char16_t(u'0' + value % 10));
    return;
  }
  if (value < 0) {
    out.add(u'-');
    value = -value;
  }
  char digits[12];
  int n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = n; pad < width; ++pad) out.add(u'0');
  while (n > 0) out.add(char16_t(digits[--n]));
}

void appendFields(TextBuffer& out, const Formats& f, const QList<Formats::WriteStep>& steps,
                  const DateTime::Fields& v) {
  for (const Formats::WriteStep& step : steps) {
    switch (step.kind) {
      case Formats::WriteStep::Literal: out.add(step.literal); break;
      case Formats::WriteStep::Day: appendNumber(out, v.day, step.width); break;
      case Formats::WriteStep::Month: appendNumber(out, v.month, step.width); break;
      case Formats::WriteStep::Year: appendNumber(out, v.year, 4); break;
      case Formats::WriteStep::Hour24: appendNumber(out, v.hour, step.width); break;
      case Formats::WriteStep::Hour12: {
        const int hour = v.hour % 12;
        appendNumber(out, hour == 0 ? 12 : hour, step.width);
        break;
      }
      case Formats::WriteStep::Minute: appendNumber(out, v.minute, step.width); break;
      case Formats::WriteStep::Second: appendNumber(out, v.second, step.width); break;
      case Formats::WriteStep::AmPmUpper: out.add(v.hour > 11 ? f.pmUpper : f.amUpper); break;
      case Formats::WriteStep::AmPmLower: out.add(v.hour > 11 ? f.pmLower : f.amLower); break;
    }
  }
}

// What a form read from the text.
struct Reading {
  int year = -1, month = -1, day = -1;
  bool twoDigitYear = false;
  int hour = -1, minute = 0, second = 0;
  int amPm = -1;  // 0 AM, 1 PM, -1 none
};

// Reads minDigits to maxDigits decimal digits (any script's digits).
bool readNumber(QStringView s, qsizetype& pos, int minDigits, int maxDigits, int& value) {
  int n = 0;
  value = 0;
  while (n < maxDigits && pos < s.size()) {
    const int digit = s[pos].digitValue();
    if (digit < 0) break;
    value = value * 10 + digit;
    ++pos;
    ++n;
  }
  return n >= minDigits;
}

// Reads the first (longest) of words that stands at pos, without regard to case; its index.
int readWord(QStringView s, qsizetype& pos, const QStringList& words) {
  for (int i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    if (!word.isEmpty() && s.mid(pos).startsWith(word, Qt::CaseInsensitive)) {
      pos += word.size();
      return i;
    }
  }
  return -1;
}

// Matches a form from pos on, moving pos behind what it read. Blanks in the form's text stand for
// any run of blanks, none included; other text matches without regard to case.
bool matchForm(const Formats& f, const Tokens& form, QStringView s, qsizetype& pos, Reading& r) {
  for (const Token& t : form) {
    if (!t.field) {
      for (QChar c : t.text) {
        if (isBlank(c)) {
          while (pos < s.size() && isBlank(s[pos])) ++pos;
        } else if (pos < s.size() && s[pos].toCaseFolded() == c.toCaseFolded()) {
          ++pos;
        } else {
          return false;
        }
      }
      continue;
    }
    const qsizetype n = t.text.size();
    bool ok = false;
    switch (t.text[0].unicode()) {
      case 'd':
        if (n <= 2) {
          ok = readNumber(s, pos, 1, 2, r.day);
        } else {
          ok = readWord(s, pos, f.dayNames) >= 0;
        }
        break;
      case 'M':
        if (n <= 2) {
          ok = readNumber(s, pos, 1, 2, r.month);
        } else {
          for (const auto& [name, month] : f.monthNames) {
            if (!name.isEmpty() && s.mid(pos).startsWith(name, Qt::CaseInsensitive)) {
              pos += name.size();
              r.month = month;
              ok = true;
              break;
            }
          }
        }
        break;
      case 'y':
        r.twoDigitYear = n == 2;
        ok = readNumber(s, pos, int(r.twoDigitYear ? 2 : 4), int(r.twoDigitYear ? 2 : 4), r.year);
        break;
      case 'h': case 'H': ok = n <= 2 && readNumber(s, pos, 1, 2, r.hour); break;
      case 'm': ok = n <= 2 && readNumber(s, pos, 1, 2, r.minute); break;
      case 's': ok = n <= 2 && readNumber(s, pos, 1, 2, r.second); break;
      case 'a': case 'A':
        if (readWord(s, pos, f.amTexts) >= 0)
          r.amPm = 0;
        else if (readWord(s, pos, f.pmTexts) >= 0)
          r.amPm = 1;
        ok = r.amPm >= 0;
        break;
      default: break;  // fractions of a second, zones: no part of any form
    }
    if (!ok) return false;
  }
  return true;
}

std::optional<QDate> dateOf(const Reading& r) {
  int year = r.year;
  // Two-digit years: 00-29 stand for 2000-2029, 30-99 for 1930-1999.
  if (r.twoDigitYear) year += year < 30 ? 2000 : 1900;
  if (!QDate::isValid(year, r.month, r.day)) return std::nullopt;
  return QDate(year, r.month, r.day);
}

std::optional<QTime> timeOf(const Reading& r) {
  int hour = r.hour;
  if (r.amPm >= 0) {
    if (hour < 0 || hour > 12) return std::nullopt;
    if (r.amPm == 1 && hour < 12) hour += 12;
    if (r.amPm == 0 && hour == 12) hour = 0;
  }
  if (!QTime::isValid(hour, r.minute, r.second)) return std::nullopt;
  return QTime(hour, r.minute, r.second);
}

// A time form read from pos to the end.
std::optional<QTime> readTime(const Formats& f, QStringView s, qsizetype pos, bool isoOnly) {
  for (qsizetype i = isoOnly ? f.timeForms.size() - 2 : 0; i < f.timeForms.size(); ++i) {
    qsizetype p = pos;
    Reading r;
    if (matchForm(f, f.timeForms[i], s, p, r) && p == s.size())
      if (const auto time = timeOf(r)) return time;
  }
  return std::nullopt;
}

DateTime combine(QDate date, QTime time) {
  return DateTime::fromFields(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                              time.second());
}

}  // namespace

QLocale current() { return formats().locale; }

void setCurrent(const QLocale& locale) {
  state().override = locale;
  state().valid = false;
}

void resetCurrent() {
  state().override.reset();
  state().valid = false;
}

const QString& decimalSeparator() { return formats().decimalSeparator; }
const QString& timeSeparator() { return formats().timeSeparator; }
QString generalDateFormat() { return formats().dateFormat; }
QString generalTimeFormat() { return formats().timeFormat; }

QString generalDateText(DateTime dtValue) {
  QString out;
  out.reserve(24);
  appendGeneralDateText(out, dtValue);
  return out;
}

void appendGeneralDateText(QString& out, DateTime dtValue) {
  const Formats& f = formats();
  const bool dateOnly = dtValue.isMidnight();
  const DateTime::Fields v = dtValue.wholeSecondFields();
  if (f.handFormatting) {
    TextBuffer text;
    appendFields(text, f, f.dateSteps, v);
    if (!dateOnly) {
      text.add(u' ');
      appendFields(text, f, f.timeSteps, v);
    }
    out.append(reinterpret_cast<const QChar*>(text.chars), text.size);
    return;
  }
  const QDate date(v.year, v.month, v.day);
  out += f.locale.toString(date, f.dateFormat);
  if (!dateOnly) {
    out += u' ';
    out += f.locale.toString(QTime(v.hour, v.minute, v.second), f.timeFormat);
  }
}

std::optional<DateTime> parseDateTime(QStringView text) {
  const Formats& f = formats();
  const QStringView s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;
  // Every form holds a number (a day, a year or an hour): a text without a digit is none of them.
  // Result lines try every text cell, most of which are names.
  if (f.digitFirst && !s.front().isDigit()) return std::nullopt;
  if (std::none_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); })) return std::nullopt;

  for (qsizetype i = 0; i < f.dateForms.size(); ++i) {
    qsizetype pos = 0;
    Reading r;
    if (!matchForm(f, f.dateForms[i], s, pos, r)) continue;
    const std::optional<QDate> date = dateOf(r);
    if (!date) continue;
    if (pos == s.size()) return combine(*date, QTime(0, 0));
    // A time after at least one blank, or after "T" behind an ISO 8601 date.
    const bool iso = i == f.dateForms.size() - 1;
    if (iso && (s[pos] == u'T' || s[pos] == u't')) {
      if (const auto time = readTime(f, s, pos + 1, true)) return combine(*date, *time);
      continue;
    }
    qsizetype timePos = pos;
    while (timePos < s.size() && isBlank(s[timePos])) ++timePos;
    if (timePos == pos && !isBlank(s[pos - 1])) continue;
    if (const auto time = readTime(f, s, timePos, false)) return combine(*date, *time);
  }
  if (const auto time = readTime(f, s, 0, false)) return combine(QDate(1899, 12, 30), *time);
  return std::nullopt;
}

namespace {

// Writes numberText(value) into out.
void writeNumber(TextBuffer& out, double value) {
  if (std::isnan(value)) return out.add(QStringLiteral("NaN"));
  if (std::isinf(value))
    return out.add(value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
  if (value == 0) return out.add(u'0');

  // A whole number below 10^15 is its digits: the common case of archive values.
  const double magnitudeValue = std::fabs(value);
  if (magnitudeValue < 1e15 && magnitudeValue == std::floor(magnitudeValue)) {
    if (value < 0) out.add(u'-');
    char digits[20];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits,
                                                 static_cast<qint64>(magnitudeValue));
    for (const char* p = digits; p < r.ptr; ++p) out.add(char16_t(*p));
    return;
  }

  // A value that a decimal with at most 8 places and 15 digits reads back as exactly is written as
  // that decimal: 15-digit decimals lie further apart than doubles, so it is also the 15-digit
  // rounding (67.85, 0.05, 1234.5). Archive values are nearly all of this kind; the general road
  // below costs several times more.
  if (magnitudeValue >= 1e-5 && magnitudeValue < 1e14) {
    static constexpr double kPowers[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int places = 1; places <= 8; ++places) {
      const double scaled = std::nearbyint(magnitudeValue * kPowers[places - 1]);
      if (scaled >= 1e15) break;
      if (scaled / kPowers[places - 1] != magnitudeValue) continue;
      char digits[24];
      const std::to_chars_result r =
          std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(scaled));
      const int count = int(r.ptr - digits);
      if (value < 0) out.add(u'-');
      if (count <= places) {
        out.add(u'0');
        out.add(formats().decimalSeparator);
        for (int i = count; i < places; ++i) out.add(u'0');
        for (int i = 0; i < count; ++i) out.add(char16_t(digits[i]));
      } else {
        for (int i = 0; i < count - places; ++i) out.add(char16_t(digits[i]));
        out.add(formats().decimalSeparator);
        for (int i = count - places; i < count; ++i) out.add(char16_t(digits[i]));
      }
      return;
    }
  }

  // 15 significant digits, correctly rounded as printf's %.14e. When the shortest text that reads
  // back as the value has at most 15 digits, those are the digits (15-digit decimals lie further
  // apart than doubles), and the cheaper shortest conversion gives them.
  char buffer[40];
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitudeValue, std::chars_format::scientific);
  char digits[20];
  int significant = 0;
  const char* p = buffer;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && significant < 20) digits[significant++] = *p;
  if (significant > 15) {
    written = std::to_chars(buffer, buffer + sizeof buffer, magnitudeValue,
                            std::chars_format::scientific, 14);
    significant = 0;
    for (p = buffer; p < written.ptr && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits[significant++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), written.ptr, exponent);
  while (significant > 1 && digits[significant - 1] == '0') --significant;

  const QString& decimal = formats().decimalSeparator;
  if (value < 0) out.add(u'-');
  const bool scientific = exponent >= 15 || (exponent < 0 && -exponent - 1 + significant > 15);
  if (scientific) {
    out.add(char16_t(digits[0]));
    if (significant > 1) {
      out.add(decimal);
      for (int i = 1; i < significant; ++i) out.add(char16_t(digits[i]));
    }
    out.add(u'E');
    out.add(exponent < 0 ? u'-' : u'+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out.add(u'0');
    appendNumber(out, magnitude, 1);
  } else if (exponent >= 0) {
    const int integerDigits = exponent + 1;
    for (int i = 0; i < integerDigits; ++i) out.add(i < significant ? char16_t(digits[i]) : u'0');
    if (significant > integerDigits) {
      out.add(decimal);
      for (int i = integerDigits; i < significant; ++i) out.add(char16_t(digits[i]));
    }
  } else {
    out.add(u'0');
    out.add(decimal);
    for (int i = 0; i < -exponent - 1; ++i) out.add(u'0');
    for (int i = 0; i < significant; ++i) out.add(char16_t(digits[i]));
  }
}

}  // namespace

QString numberText(double value) {
  TextBuffer out;
  writeNumber(out, value);
  return QString(reinterpret_cast<const QChar*>(out.chars), out.size);
}

void appendNumberText(QString& out, double value) {
  TextBuffer text;
  writeNumber(text, value);
  out.append(reinterpret_cast<const QChar*>(text.chars), text.size);
}

std::optional<double> parseNumber(QStringView text) {
  const QStringView s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = formats().locale.toDouble(s, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace platform::locale
