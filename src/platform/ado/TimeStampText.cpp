#include "platform/ado/TimeStampText.h"

#include <QDate>

namespace ado {

namespace {

// Reads exactly count digits at pos; false when any of them is not a digit or the text ends.
bool digits(std::string_view text, size_t& pos, int count, int& value) {
  if (pos + count > text.size()) return false;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  pos += count;
  return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "HH:MM[:SS[.f{1,9}]]" from pos.
bool readTime(std::string_view text, size_t& pos, TimeStampParts& parts) {
  if (!digits(text, pos, 2, parts.hour) || !expect(text, pos, ':') ||
      !digits(text, pos, 2, parts.minute))
    return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!digits(text, pos, 2, parts.second)) return false;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      int count = 0, fraction = 0;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && count < 9) {
        fraction = fraction * 10 + (text[pos] - '0');
        ++pos;
        ++count;
      }
      if (count == 0) return false;
      for (int i = count; i < 9; ++i) fraction *= 10;
      parts.nanosecond = fraction;
    }
  }
  return parts.hour < 24 && parts.minute < 60 && parts.second < 60;
}

void writeDigits(char* out, int value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

std::optional<TimeStampParts> parseTimeStamp(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  text = text.substr(begin, end - begin);

  TimeStampParts parts;
  size_t pos = 0;
  if (text.size() >= 3 && text[2] == ':') {
    if (!readTime(text, pos, parts)) return std::nullopt;
  } else {
    if (!digits(text, pos, 4, parts.year) || !expect(text, pos, '-') ||
        !digits(text, pos, 2, parts.month) || !expect(text, pos, '-') ||
        !digits(text, pos, 2, parts.day))
      return std::nullopt;
    if (!QDate::isValid(parts.year, parts.month, parts.day) || parts.year < 1)
      return std::nullopt;
    if (pos < text.size()) {
      if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
      ++pos;
      if (!readTime(text, pos, parts)) return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;
  return parts;
}

QString storedTimeStampText(const TimeStampParts& parts) {
  char out[23];  // YYYY-MM-DD HH:MM:SS.fff
  writeDigits(out, parts.year, 4);
  out[4] = '-';
  writeDigits(out + 5, parts.month, 2);
  out[7] = '-';
  writeDigits(out + 8, parts.day, 2);
  out[10] = ' ';
  writeDigits(out + 11, parts.hour, 2);
  out[13] = ':';
  writeDigits(out + 14, parts.minute, 2);
  out[16] = ':';
  writeDigits(out + 17, parts.second, 2);
  out[19] = '.';
  writeDigits(out + 20, parts.nanosecond / 1000000, 3);
  return QString::fromLatin1(out, int(sizeof out));
}

DateTime toDateTime(const TimeStampParts& parts) {
  return DateTime::fromFields(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                              parts.second, parts.nanosecond / 1e6);
}

}  // namespace ado
