#include "platform/printer/SystemPrinter.h"

#include <QPageLayout>
#include <QPrinterInfo>

#include "platform/QxError.h"

namespace platform::printer {

namespace {
[[noreturn]] void printerError(const QString& detail) {
  raiseError(kPrinterError, QStringLiteral("Printer error: ") + detail);
}
}  // namespace

SystemPrinter::SystemPrinter() {
  const QString target = qEnvironmentVariable("QUARLEX_PRINT_TO");
  if (!target.isEmpty()) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(target);
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
      printerError(QStringLiteral("there is no default printer (and QUARLEX_PRINT_TO is not set)"));
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  printer_->setFullPage(true);
  printer_->setDocName(QStringLiteral("Quarlex"));
  dotsPerTwip_ = printer_->resolution() / 1440.0;
  fontChanged();
}

SystemPrinter::~SystemPrinter() {
  // A document left open (no EndDoc) is ended, so what was printed is not lost.
  if (painter_.isActive()) painter_.end();
}

QSizeF SystemPrinter::sheetTwips(qint16 nOrientation) const {
  QPageLayout layout = printer_->pageLayout();
  layout.setOrientation(nOrientation == kLandscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
  return layout.fullRectPoints().size() * 20.0;  // 20 twips a point
}

void SystemPrinter::fontChanged() {
  std::shared_ptr<Measures>& known = fonts_[Font().key()];
  if (!known) known = std::make_shared<Measures>(Font(), printer_.get());
  measures_ = known.get();
  if (painter_.isActive()) painter_.setFont(Font());
}

double SystemPrinter::measureWidth(const QString& sText) const {
  QHash<QString, double>& widths = measures_->widths;
  const auto known = widths.constFind(sText);
  if (known != widths.constEnd()) return *known;
  if (widths.size() >= 100'000) widths.clear();  // bounds the memory of a very long print
  const double width = measures_->metrics.horizontalAdvance(sText) / dotsPerTwip_;
  widths.insert(sText, width);
  return width;
}

double SystemPrinter::lineHeight() const {
  return measures_->metrics.lineSpacing() / dotsPerTwip_;
}

void SystemPrinter::drawText(double x, double y, const QString& sText) {
  painter_.drawText(QPointF(x * dotsPerTwip_, y * dotsPerTwip_ + measures_->metrics.ascent()),
                    sText);
}

void SystemPrinter::applyOrientation() {
  printer_->setPageOrientation(Orientation() == kLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

void SystemPrinter::openPage(bool bFirst) {
  applyOrientation();
  if (bFirst) {
    if (!painter_.begin(printer_.get())) {
      const QString name = printer_->outputFileName();
      printerError(name.isEmpty() ? QStringLiteral("the printer cannot be opened")
                                  : QStringLiteral("cannot write ") + name);
    }
    painter_.setFont(Font());
    painter_.setPen(Qt::black);
  } else if (!printer_->newPage()) {
    printerError(QStringLiteral("cannot start a new page"));
  }
}

void SystemPrinter::finishDocument() {
  if (!painter_.end()) printerError(QStringLiteral("the document could not be completed"));
}

}  // namespace platform::printer
