// The printer object: one print document on the system's default printer (or a PDF file), written
// line by line at a print position, everything in twips (1440 an inch).
//
// Coordinates. The origin is the top-left corner of the sheet; Width and Height are the sheet's
// size in the current orientation, in whole twips. CurrentX runs to the right, CurrentY down;
// CurrentY is the top of the line that the next text is printed on.
//
// Lines. Print writes a text at the print position and moves CurrentX right by its width.
// PrintLine writes a text and ends the line: CurrentX goes back to 0 and CurrentY moves down one
// line (TextHeight of the text, the font's line spacing). When the next line would not fit on the
// sheet any more (CurrentY + one line passes Height), the printer starts a new page by itself, as
// NewPage does. An empty text prints nothing but still moves the position.
//
// Pages. NewPage ends the page (Page rises by one, the position goes back to 0, 0). A page comes
// out only once something has been printed on it, so a NewPage before EndDoc leaves no blank
// sheet. EndDoc sends the pages to the printer and starts afresh (Page 1, position 0, 0); a
// document on which nothing was printed sends nothing (for a PDF: no file is written).
//
// Fonts. The font holds the family name, size in points, bold, italic, underline, strikethrough
// and weight (100 to 900, 400 normal, 700 bold; bold and weight are one setting seen twice: a
// weight of 600 or more reads as bold, bold sets 700, normal 400). Qt's fonts are Unicode, so
// there is no character set to give.
//
// Errors (QxError): 482 "Printer error" when there is no printer to print on or the document
// cannot be written; 380 "Invalid property value" for an orientation other than 1 or 2.
//
// The device work (measuring, drawing, page and document ends) is behind the protected virtual
// members, so a test double can stand in for the real printer (see setFactory).
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

namespace platform::printer {

constexpr qint32 kPrinterError = 482;
constexpr qint32 kInvalidPropertyValue = 380;

constexpr qint16 kPortrait = 1;
constexpr qint16 kLandscape = 2;

class Printer {
 public:
  Printer();
  virtual ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // --- Font: applies to the texts printed and measured from now on ---
  const QFont& Font() const { return font_; }
  void setFont(const QFont& font);
  bool FontBold() const { return font_.bold(); }
  void setFontBold(bool bBold);
  void setFontItalic(bool bItalic);
  void setFontName(const QString& sName);
  void setFontSize(double points);  // points; a size of 0 or less raises 380
  void setFontStrikethru(bool bStrikethru);
  void setFontUnderline(bool bUnderline);
  void setFontWeight(qint32 nWeight);  // 1 to 1000; outside raises 380

  // --- Sheet ---
  // 1 portrait, 2 landscape. A change while a page is open applies from the next page on.
  qint16 Orientation() const { return orientation_; }
  void setOrientation(qint16 nOrientation);
  // The sheet's width and height in the current orientation, whole twips.
  qint32 Width() const;
  qint32 Height() const;

  // --- Print position (twips from the sheet's top-left corner) ---
  double CurrentX() const { return x_; }
  void setCurrentX(double x) { x_ = x; }
  double CurrentY() const { return y_; }
  void setCurrentY(double y) { y_ = y; }

  // Width of the text and height of its line in the current font, twips.
  double TextWidth(const QString& sText) const;
  double TextHeight(const QString& sText) const;

  // Prints the text at the print position and stays on the line: CurrentX moves right by the
  // text's width.
  void Print(const QString& sText);
  // Prints the text and ends the line (see the top of this header); may start a new page.
  void PrintLine(const QString& sText = QString());

  // The number of the page being printed, from 1.
  qint32 Page() const { return page_; }
  // Ends the page: Page + 1, position 0, 0.
  void NewPage();
  // Sends the document to the printer; raises 482 when it cannot be written.
  void EndDoc();

 protected:
  // The sheet's size in twips for an orientation (1 or 2).
  virtual QSizeF sheetTwips(qint16 nOrientation) const = 0;
  // The current font changed (re-measure from now on).
  virtual void fontChanged() {}
  // The width of a text and the line spacing in the current font, twips.
  virtual double measureWidth(const QString& sText) const = 0;
  virtual double lineHeight() const = 0;
  // Draws a non-empty text with its line's top-left corner at x, y (twips) on the open page.
  virtual void drawText(double x, double y, const QString& sText) = 0;
  // Opens a page for drawing: the first of the document (bFirst) or the one after the last.
  virtual void openPage(bool bFirst) = 0;
  // Ends the document after pages were opened; raises 482 when it cannot be written.
  virtual void finishDocument() = 0;

 private:
  void draw(const QString& sText);

  QFont font_;
  qint16 orientation_ = kPortrait;
  double x_ = 0, y_ = 0;
  qint32 page_ = 1;
  bool pageOpen_ = false;      // something was printed on the current page
  bool documentOpen_ = false;  // some page of the document was opened
};

// Makes the printer a print run uses: by default the system's printer (a PDF file when the
// setting QUARLEX_PRINT_TO names one, else the default printer); raises 482 when there is
// neither. Tests install a factory of their own.
std::shared_ptr<Printer> CreatePrinter();

using Factory = std::function<std::shared_ptr<Printer>()>;
// Installs a factory (an empty one restores the system's printer) and returns the previous one.
Factory setFactory(Factory factory);

}  // namespace platform::printer
