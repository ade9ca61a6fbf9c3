// The system's printer behind the printer object, on QPrinter and QPainter: a PDF file when the
// setting QUARLEX_PRINT_TO (an environment variable) names one, otherwise the default printer.
// The whole sheet is the drawing area (full-page mode), so twips count from the paper's corner;
// drawing runs at the device's own resolution (high resolution: 1200 dots an inch for a PDF).
// The painter opens with the first page that gets a text, so orientation and font may be set
// freely before anything is printed.
#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/printer/Printer.h"

namespace platform::printer {

class SystemPrinter : public Printer {
 public:
  // Raises 482 when QUARLEX_PRINT_TO is unset or empty and the system has no default printer.
  SystemPrinter();
  ~SystemPrinter() override;

  // Where the document goes: the PDF file's path, or empty for the default printer.
  QString outputFileName() const { return printer_->outputFileName(); }

 protected:
  QSizeF sheetTwips(qint16 nOrientation) const override;
  void fontChanged() override;
  double measureWidth(const QString& sText) const override;
  double lineHeight() const override;
  void drawText(double x, double y, const QString& sText) override;
  void openPage(bool bFirst) override;
  void finishDocument() override;

 private:
  void applyOrientation();

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  double dotsPerTwip_ = 0;  // device dots of one twip
  // What is known of one font on the device: its metrics and the widths in twips of the texts
  // measured in it. A print switches between a bold and a normal font and measures the same
  // headers, names and numbers again and again.
  struct Measures {
    explicit Measures(const QFont& font, QPaintDevice* device) : metrics(font, device) {}
    QFontMetricsF metrics;
    QHash<QString, double> widths;
  };
  QHash<QString, std::shared_ptr<Measures>> fonts_;  // by QFont::key()
  Measures* measures_ = nullptr;                     // of the current font
};

}  // namespace platform::printer
