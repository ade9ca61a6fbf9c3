#include "settings/SortOrderItem.h"

#include <optional>

#include "foundation/ErrorTrail.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "settings/Conversion.h"
#include "settings/SqlName.h"
#include "settings/XmlForm.h"

void SortOrderItem::setHostOrderDirection(const QVariant& value) {
  OrderDirection = settings_conversion::VariantToInt32(value);
}

void SortOrderItem::AppendXMLTo(const platform::xml::Node& node) const {
  trail::passOn(u"SortOrderItem::AppendXMLTo", [&] {
    const platform::xml::Node element =
        settings_xml::appendElement(node, QStringLiteral("SortOrderItem"));
    settings_xml::appendTextElement(element, QStringLiteral("ColumnName"), ColumnName);
    settings_xml::appendTextElement(element, QStringLiteral("OrderDirection"),
                                    QString::number(OrderDirection));
  });
}

void SortOrderItem::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"SortOrderItem::GetFromXML", [&] {
    settings_xml::forEachChildElement(node, [&](const platform::xml::Node& child) {
      const QString name = child.nodeName();
      if (name == u"ColumnName")
        ColumnName = child.text();
      else if (name == u"OrderDirection")
        OrderDirection = settings_conversion::TextToInt32(child.text());
    });
  });
}

QString SortOrderItem::SortString(const ColumnDetailsCollection& details) const {
  return trail::passOn(u"SortOrderItem::SortString", [&]() -> QString {
    if (ColumnName.isEmpty() || ColumnName == u"-") return QString();
    const CColumnDetailsPtr column = details.Find(ColumnName);  // a missing column is no error
    if (!column) return QString();
    const QString D =
        OrderDirection == SortOrderDir_Descending ? QStringLiteral(" DESC") : QString();
    QString term = SqlName(column->Name) + D;
    // The companion orders the milliseconds within equal time stamps, in the same direction.
    if (!column->NameMS.isEmpty()) term += ", " + SqlName(column->NameMS) + D;
    return term;
  });
}

namespace {

// One compared value: a text or a number.
struct Operand {
  QStringView text;
  std::optional<double> number;  // set for values that are numbers themselves
};

// The numeric test, with shortcuts for the common cases of result lines: plain digits (a count),
// text without any digit (a name), and text with a ":" or "/" (a time stamp or a duration; no
// locale writes numbers with them), so sorting does not run the locale's parser for every
// comparison.
std::optional<double> numericValue(QStringView text) {
  bool anyDigit = false;
  bool onlyDigits = !text.isEmpty() && text.size() <= 15;
  double whole = 0;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      anyDigit = true;
      whole = whole * 10 + (c.unicode() - u'0');
    } else if (c == u':' || c == u'/') {
      return std::nullopt;
    } else {
      onlyDigits = false;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (onlyDigits) return whole;
  return platform::locale::parseNumber(text);
}

// Compares the rightmost 50 characters of 50 blanks followed by each text, by character codes,
// without building the padded texts.
int comparePadded(QStringView a, QStringView b) {
  constexpr qsizetype kWidth = 50;
  const qsizetype offsetA = a.size() - kWidth;
  const qsizetype offsetB = b.size() - kWidth;
  for (qsizetype i = 0; i < kWidth; ++i) {
    const char16_t ca = i + offsetA < 0 ? u' ' : a[i + offsetA].unicode();
    const char16_t cb = i + offsetB < 0 ? u' ' : b[i + offsetB].unicode();
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

qint16 matchOperands(const Operand& a, const Operand& b, bool bTotalTime, qint32 nDirection) {
  // Equal values are equal whatever the direction.
  if (!a.number && !b.number && a.text == b.text) return 0;
  if (a.number && b.number && *a.number == *b.number) return 0;

  const std::optional<double> x = a.number ? a.number : numericValue(a.text);
  const std::optional<double> y = b.number ? b.number : numericValue(b.text);
  const bool bNumeric = x && y;
  if (bNumeric && (a.number || b.number) && *x == *y) return 0;  // a number and its text

  int order = 0;  // <0: a before b in ascending order
  if (bTotalTime) {
    // Durations are texts of growing length; aligning them right orders them by size.
    const QString sa = bNumeric ? platform::locale::numberText(*x) : a.text.toString();
    const QString sb = bNumeric ? platform::locale::numberText(*y) : b.text.toString();
    order = comparePadded(sa, sb);
  } else if (bNumeric) {
    order = *x < *y ? -1 : (*x > *y ? 1 : 0);
  } else {
    order = QStringView(a.text).compare(b.text, Qt::CaseSensitive);  // by UTF-16 code units
  }

  switch (nDirection) {
    case SortOrderDir_Ascending:
      return order < 0 ? -1 : 1;
    case SortOrderDir_Descending:
      return order > 0 ? -1 : 1;
    default:
      return 0;
  }
}

// The operand of a variant; held keeps the text that the operand views.
Operand operandOf(const QVariant& value, QString& held) {
  Operand operand;
  if (!value.isValid() || value.isNull()) return operand;  // the empty text
  switch (value.metaType().id()) {
    case QMetaType::QString:
      held = value.toString();
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      operand.number = value.toDouble();
      return operand;
    default:
      if (value.metaType() == QMetaType::fromType<DateTime>()) {
        operand.number = value.value<DateTime>().value();
        return operand;
      }
      held = settings_conversion::VariantToText(value);
      break;
  }
  operand.text = held;
  return operand;
}

}  // namespace

qint16 SortOrderItem::MatchText(QStringView a, QStringView b) const {
  return trail::passOn(u"SortOrderItem::Match", [&] {
    Operand first;
    first.text = a;
    Operand second;
    second.text = b;
    return matchOperands(first, second, ColumnName == u"Total Time", OrderDirection);
  });
}

qint16 SortOrderItem::Match(const QVariant& a, const QVariant& b) const {
  return trail::passOn(u"SortOrderItem::Match", [&] {
    QString heldA;
    QString heldB;
    const Operand first = operandOf(a, heldA);
    const Operand second = operandOf(b, heldB);
    return matchOperands(first, second, ColumnName == u"Total Time", OrderDirection);
  });
}
