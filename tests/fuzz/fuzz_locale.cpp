// The date-time and number parsers of the user's locale on any text, in several locales: they
// never crash or misbehave, and what they read is written and read back to the same text.
#include <QLocale>
#include <QString>

#include "FuzzSupport.h"
#include "platform/Locale.h"
#include "platform/QxError.h"

namespace locale = platform::locale;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const names[] = {"en_US", "de_DE", "fr_FR", "en_GB", "ja_JP", "ar_EG"};
  locale::setCurrent(QLocale(QString::fromLatin1(names[data[0] % 6])));
  const QString text = fuzz::inputText(data + 1, size - 1);

  try {
    if (const auto value = locale::parseDateTime(text)) {
      const QString written = locale::generalDateText(*value);
      const auto again = locale::parseDateTime(written);
      if (!again) fuzz::fail("a date-time read is written readably", text + u'\n' + written);
      if (locale::generalDateText(*again) != written)
        fuzz::fail("a written date-time reads back to itself", text + u'\n' + written);
    }
  } catch (const QxError&) {
    // A value outside what the date type holds is refused with the conversion's error.
  }

  if (const auto number = locale::parseNumber(text)) {
    const QString written = locale::numberText(*number);
    const auto again = locale::parseNumber(written);
    if (!again) fuzz::fail("a number read is written readably", text + u'\n' + written);
    if (locale::numberText(*again) != written)
      fuzz::fail("a written number reads back to itself", text + u'\n' + written);
  }
  return 0;
}
