// A printer that prints nothing but records every text with its position, its font's bold and
// its page. Every character is 100 twips wide and every line 240 twips high, so a test can work
// out each position by hand. The sheet is 12000 x 16000 twips upright, 16000 x 12000 lying.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include "platform/printer/Printer.h"

namespace alarmlist_test {

class RecordingPrinter : public platform::printer::Printer {
 public:
  static constexpr double kCharWidth = 100;
  static constexpr double kLine = 240;
  static constexpr double kSheetWidth = 12000, kSheetHeight = 16000;

  struct Text {
    qint32 page;
    double x, y;
    QString text;
    bool bold;
  };
  QList<Text> texts;       // every text drawn, in order
  QList<qint16> orientations;  // the orientation at each page opened
  qint32 pagesOpened = 0;
  qint32 documentsEnded = 0;

  // The texts drawn on one page, in order.
  QList<Text> onPage(qint32 page) const {
    QList<Text> result;
    for (const Text& text : texts)
      if (text.page == page) result << text;
    return result;
  }

 protected:
  QSizeF sheetTwips(qint16 nOrientation) const override {
    return nOrientation == platform::printer::kLandscape ? QSizeF(kSheetHeight, kSheetWidth)
                                                         : QSizeF(kSheetWidth, kSheetHeight);
  }
  double measureWidth(const QString& sText) const override { return sText.size() * kCharWidth; }
  double lineHeight() const override { return kLine; }
  void drawText(double x, double y, const QString& sText) override {
    texts << Text{Page(), x, y, sText, FontBold()};
  }
  void openPage(bool) override {
    ++pagesOpened;
    orientations << Orientation();
  }
  void finishDocument() override { ++documentsEnded; }
};

}  // namespace alarmlist_test
