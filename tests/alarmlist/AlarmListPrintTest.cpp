// Printing against a recording printer: the layout arithmetic of every line (margins, the right
// limit, cut columns, alignment and shortening of cells, page breaks, bold), and the errors.
#include <QToolButton>

#include "CopyPrintFixture.h"
#include "RecordingPrinter.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/printer/Printer.h"

namespace alarmlist_test {
namespace {

using Text = RecordingPrinter::Text;

class AlarmListPrint : public CopyPrintTest {
 protected:
  AlarmListPrint() {
    platform::clock::setFixedNow(DateTime::fromFields(2024, 5, 14, 10, 30, 15));
    previous_ = platform::printer::setFactory([this] {
      printer = std::make_shared<RecordingPrinter>();
      return printer;
    });
    AlarmListPrintFields::set(*control, 1000, 1000, 1000, 1000, false);
  }
  ~AlarmListPrint() override {
    platform::printer::setFactory(previous_);
    platform::clock::setFixedNow(std::nullopt);
  }

  // The heading of page n.
  static QString heading(qint32 page) {
    return QStringLiteral("Quarlex: ") +
           platform::locale::generalDateText(
               DateTime::fromFields(2024, 5, 14, 10, 30, 15)) +
           QStringLiteral("     Page: ") + QString::number(page);
  }

  void widths(std::initializer_list<qint32> twips) {
    qint32 c = 0;
    for (qint32 width : twips) grid().setColWidth(c++, width);
  }

  std::shared_ptr<RecordingPrinter> printer;

 private:
  platform::printer::Factory previous_;
};

void expectTexts(const QList<Text>& actual, const QList<Text>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(expected[i].text.toStdString());
    EXPECT_EQ(actual[i].page, expected[i].page);
    EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_EQ(actual[i].bold, expected[i].bold);
  }
}

// Rows stand 240 twips apart; the heading at the top margin, an empty line, the header row.
TEST_F(AlarmListPrint, PageLayoutWithTheDefaultMargins) {
  fill({QStringLiteral("\tTagName\tValue\tAlmIdx"), QStringLiteral("1\tTank1\t42\t7"),
        QStringLiteral("2\t\t3.5\t8")});
  widths({300, 2000, 1500, 0});
  control->PrintData();
  ASSERT_TRUE(printer);
  expectTexts(printer->texts,
              {
                  {1, 1000, 1000, heading(1), true},
                  {1, 1000, 1480, "TagName", true},
                  {1, 3000, 1480, "Value", true},
                  {1, 1000, 1720, "Tank1", false},
                  {1, 4500 - 200 - 50, 1720, "42", false},
                  {1, 4500 - 300 - 50, 1960, "3.5", false},
                  // the empty last row prints nothing
              });
  EXPECT_EQ(printer->pagesOpened, 1);
  EXPECT_EQ(printer->documentsEnded, 1);
  EXPECT_EQ(printer->orientations, QList<qint16>{1});
  EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Four columns of 4000 twips on a 12000-twip sheet (16000 lying).
TEST_F(AlarmListPrint, RightLimitCutsTheCrossingColumnAndDropsTheRest) {
  struct Case {
    const char* name;
    float left, right;
    bool landscape;
    QList<double> starts;  // x of each header printed
    QList<QString> headers;
  };
  const QString full = QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");  // 4000 twips
  const Case cases[] = {
      // limit 11000: the third column gets 2000 twips, the fourth none
      {"default margins", 1000, 1000, false, {1000, 5000, 9000}, {full.left(39), full.left(39),
                                                                  full.left(19)}},
      // limit 11000 stays: the third column gets 1000
      {"larger left margin", 2000, 1000, false, {2000, 6000, 10000},
       {full.left(39), full.left(39), full.left(9)}},
      // 1999.5 twips left: rounded to the even 2000
      {"fractional margin", 1000.5, 1000, false, {1000.5, 5000.5, 9000.5},
       {full.left(39), full.left(39), full.left(19)}},
      // limit 15000: the fourth column gets 2000
      {"landscape", 1000, 1000, true, {1000, 5000, 9000, 13000},
       {full.left(39), full.left(39), full.left(39), full.left(19)}},
      // limit exactly at a column's end: it keeps its whole width
      {"limit at a column end", 1000, 3000, false, {1000, 5000}, {full.left(39), full.left(39)}},
  };
  fill({QStringList{QString(), full, full, full, full}.join(u'\t'),
        QStringLiteral("\tA\tB\tC\tD")});
  widths({0, 4000, 4000, 4000, 4000});
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    AlarmListPrintFields::set(*control, 1000, item.left, item.right, 1000, item.landscape);
    control->PrintData();
    QList<Text> headers, cells;
    for (const Text& text : printer->texts) {
      if (text.y == 1480) headers << text;
      if (text.y == 1720) cells << text;
    }
    ASSERT_EQ(headers.size(), item.starts.size());
    ASSERT_EQ(cells.size(), item.starts.size());
    for (qsizetype i = 0; i < headers.size(); ++i) {
      EXPECT_DOUBLE_EQ(headers[i].x, item.starts[i]);
      EXPECT_EQ(headers[i].text, item.headers[i]);
      EXPECT_DOUBLE_EQ(cells[i].x, item.starts[i]);
      EXPECT_EQ(cells[i].text, QString(QChar(char16_t(u'A' + i))));
    }
    EXPECT_EQ(printer->orientations, QList<qint16>{item.landscape ? qint16(2) : qint16(1)});
    EXPECT_EQ(printer->texts.first().x, item.left);  // the heading
  }
}

// One column of 800 twips from x 1000: a text must stay narrower than 800 (7 characters).
TEST_F(AlarmListPrint, CellsAreAlignedAndShortenedByTheirFirstCharacter) {
  struct Case {
    const char* name;
    QString cell;
    QString printed;  // empty: nothing printed
    double x;
  };
  const Case cases[] = {
      {"short text at the column start", "Pump", "Pump", 1000},
      {"long text loses its end", "ABCDEFGHIJ", "ABCDEFG", 1000},
      {"text exactly the width is shortened too", "ABCDEFGH", "ABCDEFG", 1000},
      {"number right-aligned 50 before the end", "42", "42", 1800 - 200 - 50},
      {"long number loses its start", "1234567890", "4567890", 1800 - 700 - 50},
      {"blank before a digit: left-aligned", " 42", " 42", 1000},
      {"minus before a digit: left-aligned", "-5", "-5", 1000},
      {"date-like text is right-aligned", "5/14/24", "5/14/24", 1800 - 700 - 50},
      {"empty cell prints nothing", "", "", 0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    fill({QStringLiteral("\tColumn"), QStringLiteral("\t") + item.cell});
    widths({0, 800});
    control->PrintData();
    QList<Text> cells;
    for (const Text& text : printer->texts)
      if (text.y == 1720) cells << text;
    if (item.printed.isEmpty()) {
      EXPECT_TRUE(cells.isEmpty());
    } else {
      ASSERT_EQ(cells.size(), 1);
      EXPECT_EQ(cells[0].text, item.printed);
      EXPECT_DOUBLE_EQ(cells[0].x, item.x);
    }
  }
}

TEST_F(AlarmListPrint, BoldGridFontPrintsAllBoldANormalOneOnlyHeadingAndHeader) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold grid font" : "normal grid font");
    fill({QStringLiteral("\tTagName"), QStringLiteral("1\tTank1"), QStringLiteral("2\tTank2")});
    widths({0, 2000});
    QFont font = grid().Font();
    font.setBold(bold);
    grid().setFont(font);
    control->PrintData();
    ASSERT_EQ(printer->texts.size(), 4);
    EXPECT_TRUE(printer->texts[0].bold);  // heading
    EXPECT_TRUE(printer->texts[1].bold);  // header row
    EXPECT_EQ(printer->texts[2].bold, bold);
    EXPECT_EQ(printer->texts[3].bold, bold);
    EXPECT_EQ(printer->Font().bold(), bold);  // the font is given back its own setting
  }
}

// 16000-twip sheet. Bottom margin 1000: a row whose two line ends would leave less than two
// lines above 15000 ends the page: rows at 1720 + 240 k, k = 0..52 on page 1. Bottom margin
// -2000: the printer turns the page by itself when the next line would pass 16000 (row 57's
// second line end, from 15400), and the next row begins page 2 at the top margin.
TEST_F(AlarmListPrint, LongPrintBeginsEachPageWithHeadingAndHeaderRow) {
  struct Case {
    const char* name;
    float bottom;
    qint32 rowsOnPage1;
  };
  const Case cases[] = {
      {"page ended by the print", 1000, 53},
      {"page turned by the printer", -2000, 58},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    AlarmListPrintFields::set(*control, 1000, 1000, 1000, item.bottom, false);
    fillNumbered(150, 3);
    widths({0, 2000, 2000});
    control->PrintData();
    const QList<Text> page1 = printer->onPage(1);
    const QList<Text> page2 = printer->onPage(2);
    ASSERT_EQ(page1.size(), 3 + 2 * item.rowsOnPage1);
    EXPECT_EQ(page1.last().text, QStringLiteral("r%1c2").arg(item.rowsOnPage1));
    EXPECT_DOUBLE_EQ(page1.last().y, 1720 + 240.0 * (item.rowsOnPage1 - 1));
    ASSERT_GE(page2.size(), 5);
    expectTexts(page2.mid(0, 5), {{2, 1000, 1000, heading(2), true},
                                  {2, 1000, 1480, "Col1", true},
                                  {2, 3000, 1480, "Col2", true},
                                  {2, 1000, 1720, QStringLiteral("r%1c1").arg(item.rowsOnPage1 + 1),
                                   false},
                                  {2, 3000, 1720, QStringLiteral("r%1c2").arg(item.rowsOnPage1 + 1),
                                   false}});
    // Every row is printed once, on some page, and no page is left blank.
    qint32 cells = 0;
    for (const Text& text : printer->texts) cells += text.text.startsWith(u'r') ? 1 : 0;
    EXPECT_EQ(cells, 2 * 150);
    EXPECT_EQ(printer->pagesOpened, printer->texts.last().page);
    EXPECT_EQ(printer->documentsEnded, 1);
  }
}

TEST_F(AlarmListPrint, SelectionPrintsItsCellsEitherWay) {
  fillNumbered(5, 5, true);
  widths({0, 1500, 1500, 1500, 0});
  for (auto corners : {std::array<qint32, 4>{2, 2, 3, 4}, std::array<qint32, 4>{3, 4, 2, 2}}) {
    select(corners[0], corners[1], corners[2], corners[3]);
    control->PrintData();
    QStringList printed;
    for (const Text& text : printer->texts) printed << text.text;
    EXPECT_EQ(printed.mid(1), (QStringList{"Col2", "Col3", "r2c2", "r2c3", "r3c2", "r3c3"}));
  }
}

TEST_F(AlarmListPrint, ErrorsEndTheDocumentAndAreLoggedAndRaised) {
  struct Case {
    const char* name;
    qint32 dataRows;
    bool wholeGrid;
    QString lastPrinted;  // empty: no printer was made
  };
  const Case cases[] = {
      // with 10 columns, row 3276 passes the 16-bit cell index at column 8: the print stops
      // inside that row
      {"cell index past 16 bits", 3300, false, "r3276c7"},
      {"whole grid past 32768 rows", 32768, true, ""},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    printer.reset();
    fillNumbered(item.dataRows, 10);
    if (!item.wholeGrid) select(1, 1, item.dataRows, 9);
    const QxError error = testing_support::raisedError([&] { control->PrintData(); });
    EXPECT_EQ(error.number(), 6);
    EXPECT_TRUE(error.description().startsWith(QStringLiteral("AlarmList::PrintData() ")));
    if (item.lastPrinted.isEmpty()) {
      EXPECT_FALSE(printer);
    } else {
      ASSERT_TRUE(printer);
      EXPECT_EQ(printer->documentsEnded, 1);
      EXPECT_EQ(printer->texts.last().text, item.lastPrinted);
    }
    EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
  }
  EXPECT_EQ(library.logText().count(QStringLiteral("Error: AlarmList::PrintData() ")), 2);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListPrint, PrintButtonPrintsAndShowsAnErrorInTheErrorBox) {
  fillNumbered(2, 2);
  control->cmdPrint->click();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->texts.size(), 1 + 1 + 2);
  EXPECT_TRUE(boxes.boxes().isEmpty());

  platform::printer::setFactory([]() -> std::shared_ptr<platform::printer::Printer> {
    raiseError(platform::printer::kPrinterError, QStringLiteral("Printer error"));
  });
  control->cmdPrint->click();
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes().first().text,
            QStringLiteral("Error: AlarmList::cmdPrint_Click() AlarmList::PrintData() Printer error"));
  EXPECT_EQ(boxes.boxes().first().flags, 16);
}

}  // namespace
}  // namespace alarmlist_test
