#include "platform/printer/Printer.h"

#include <QSizeF>
#include <cmath>

#include "platform/QxError.h"
#include "platform/printer/SystemPrinter.h"

namespace platform::printer {

Printer::Printer() = default;
Printer::~Printer() = default;

void Printer::setFont(const QFont& font) {
  font_ = font;
  fontChanged();
}

void Printer::setFontBold(bool bBold) {
  font_.setBold(bBold);
  fontChanged();
}

void Printer::setFontItalic(bool bItalic) {
  font_.setItalic(bItalic);
  fontChanged();
}

void Printer::setFontName(const QString& sName) {
  font_.setFamily(sName);
  fontChanged();
}

void Printer::setFontSize(double points) {
  if (!(points > 0)) raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  font_.setPointSizeF(points);
  fontChanged();
}

void Printer::setFontStrikethru(bool bStrikethru) {
  font_.setStrikeOut(bStrikethru);
  fontChanged();
}

void Printer::setFontUnderline(bool bUnderline) {
  font_.setUnderline(bUnderline);
  fontChanged();
}

void Printer::setFontWeight(qint32 nWeight) {
  if (nWeight < 1 || nWeight > 1000)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  font_.setWeight(static_cast<QFont::Weight>(nWeight));
  fontChanged();
}

void Printer::setOrientation(qint16 nOrientation) {
  if (nOrientation != kPortrait && nOrientation != kLandscape)
    raiseError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
  orientation_ = nOrientation;
}

qint32 Printer::Width() const {
  return static_cast<qint32>(std::nearbyint(sheetTwips(orientation_).width()));
}

qint32 Printer::Height() const {
  return static_cast<qint32>(std::nearbyint(sheetTwips(orientation_).height()));
}

double Printer::TextWidth(const QString& sText) const {
  return sText.isEmpty() ? 0.0 : measureWidth(sText);
}

double Printer::TextHeight(const QString&) const { return lineHeight(); }

void Printer::draw(const QString& sText) {
  if (sText.isEmpty()) return;
  if (!pageOpen_) {
    openPage(!documentOpen_);
    pageOpen_ = true;
    documentOpen_ = true;
  }
  drawText(x_, y_, sText);
}

void Printer::Print(const QString& sText) {
  draw(sText);
  x_ += TextWidth(sText);
}

void Printer::PrintLine(const QString& sText) {
  draw(sText);
  const double line = lineHeight();
  x_ = 0;
  y_ += line;
  // The next line would pass the sheet's bottom: it goes on a new page.
  if (y_ + line > Height()) NewPage();
}

void Printer::NewPage() {
  ++page_;
  pageOpen_ = false;
  x_ = 0;
  y_ = 0;
}

void Printer::EndDoc() {
  const bool wasOpen = documentOpen_;
  page_ = 1;
  pageOpen_ = false;
  documentOpen_ = false;
  x_ = 0;
  y_ = 0;
  if (wasOpen) finishDocument();
}

// --- Factory -----------------------------------------------------------------------------------

namespace {
Factory& currentFactory() {
  static Factory factory;
  return factory;
}
}  // namespace

std::shared_ptr<Printer> CreatePrinter() {
  if (currentFactory()) return currentFactory()();
  return std::make_shared<SystemPrinter>();
}

Factory setFactory(Factory factory) {
  Factory previous = std::move(currentFactory());
  currentFactory() = std::move(factory);
  return previous;
}

}  // namespace platform::printer
