// The standard combo: code writes reported like the operator's, once and synchronously; refused
// writes change nothing; keys by reference; lock, font height, twips.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "common/TestSupport.h"

#include "platform/QxError.h"
#include "platform/stdcontrols/StdComboBox.h"

using platform::StdComboBox;

namespace {

// Records the combo's events as names, in order.
struct Recorder {
  explicit Recorder(StdComboBox& combo) {
    QObject::connect(&combo, &StdComboBox::Click, [this] { events << "Click"; });
    QObject::connect(&combo, &StdComboBox::Change, [this] { events << "Change"; });
  }
  QStringList events;
};

class StdComboBoxTest : public ::testing::Test {
 protected:
  void fill(StdComboBox& combo) {
    for (const char* item : {"Alpha", "Beta", "Gamma"}) combo.AddItem(QString::fromLatin1(item));
  }
};

using testing_support::errorOf;

TEST_F(StdComboBoxTest, CodeWritesAreReportedOnceLikeTheOperators) {
  struct Case {
    const char* name;
    qint32 style;
    std::function<void(StdComboBox&)> write;
    QStringList events;
    qint32 listIndex;
    QString text;
  };
  const Case cases[] = {
      {"new selection", 0, [](StdComboBox& c) { c.setListIndex(1); }, {"Click"}, 1, "Beta"},
      {"selection already there", 0, [](StdComboBox& c) { c.setListIndex(0); }, {}, 0, "Alpha"},
      {"new text", 0, [](StdComboBox& c) { c.setText("Delta"); }, {"Change"}, -1, "Delta"},
      {"same text", 0, [](StdComboBox& c) { c.setText("Alpha"); }, {}, 0, "Alpha"},
      {"text of another item selects nothing", 0, [](StdComboBox& c) { c.setText("Gamma"); }, {"Change"}, -1,
       "Gamma"},
      {"clearing the selection", 0, [](StdComboBox& c) { c.setListIndex(-1); }, {}, -1, ""},
      {"list style selection", 2, [](StdComboBox& c) { c.setListIndex(2); }, {"Click"}, 2,
       "Gamma"},
      {"list style same", 2, [](StdComboBox& c) { c.setListIndex(0); }, {}, 0, "Alpha"},
      {"list style text of an item", 2, [](StdComboBox& c) { c.setText("Beta"); }, {"Click"}, 1,
       "Beta"},
      {"adding keeps the selection", 0, [](StdComboBox& c) { c.AddItem("First", 0); }, {}, 1,
       "Alpha"},
      {"removing another item", 0, [](StdComboBox& c) { c.RemoveItem(2); }, {}, 0, "Alpha"},
      {"removing the selected item", 2, [](StdComboBox& c) { c.RemoveItem(0); }, {}, -1, ""},
      {"renaming an item", 0, [](StdComboBox& c) { c.setList(1, "B"); }, {}, 0, "Alpha"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StdComboBox combo;
    combo.setStyle(test.style);
    fill(combo);
    combo.setListIndex(0);
    Recorder recorder(combo);
    test.write(combo);
    EXPECT_EQ(recorder.events, test.events);
    EXPECT_EQ(combo.ListIndex(), test.listIndex);
    EXPECT_EQ(combo.Text(), test.text);
  }
}

TEST_F(StdComboBoxTest, AddItemKeepsTheTextOfAnEmptyCombo) {
  StdComboBox combo;
  combo.setText("Combo1");
  Recorder recorder(combo);
  combo.AddItem("Alpha");
  combo.AddItem("Beta");
  EXPECT_EQ(combo.Text(), "Combo1");
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(1), "Beta");
  EXPECT_EQ(combo.List(5), "");
  combo.Clear();
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(StdComboBoxTest, RefusedWritesRaiseAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(StdComboBox&)> write;
    qint32 number;
  };
  const Case cases[] = {
      {"ListIndex below -1", [](StdComboBox& c) { c.setListIndex(-2); }, 380},
      {"ListIndex past the last", [](StdComboBox& c) { c.setListIndex(3); }, 380},
      {"AddItem past the end", [](StdComboBox& c) { c.AddItem("x", 4); }, 5},
      {"AddItem negative", [](StdComboBox& c) { c.AddItem("x", -1); }, 5},
      {"RemoveItem past the last", [](StdComboBox& c) { c.RemoveItem(3); }, 5},
      {"List set outside", [](StdComboBox& c) { c.setList(3, "x"); }, 381},
      {"Style 1", [](StdComboBox& c) { c.setStyle(1); }, 380},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StdComboBox combo;
    fill(combo);
    combo.setListIndex(1);
    Recorder recorder(combo);
    EXPECT_EQ(errorOf([&] { test.write(combo); }), test.number);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.Text(), "Beta");
    EXPECT_TRUE(recorder.events.isEmpty());
  }
  StdComboBox list;
  list.setStyle(2);
  fill(list);
  EXPECT_EQ(errorOf([&] { list.setText("Delta"); }), 380);
  EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(StdComboBoxTest, OperatorTypingAndPicking) {
  StdComboBox combo;
  fill(combo);
  combo.setListIndex(1);
  Recorder recorder(combo);
  QList<qint16> keyDowns, keyPresses, keyUps;
  QObject::connect(&combo, &StdComboBox::KeyDown, [&](qint16& code, qint16&) { keyDowns << code; });
  QObject::connect(&combo, &StdComboBox::KeyPress, [&](qint16& ascii) { keyPresses << ascii; });
  QObject::connect(&combo, &StdComboBox::KeyUp, [&](qint16& code, qint16&) { keyUps << code; });

  QTest::keyClick(&combo, Qt::Key_X);
  EXPECT_EQ(combo.Text(), "Betax");
  EXPECT_EQ(combo.ListIndex(), -1);  // the text no longer is the selected item's
  EXPECT_EQ(recorder.events, QStringList{"Change"});
  EXPECT_EQ(keyDowns, QList<qint16>{88});
  EXPECT_EQ(keyPresses, QList<qint16>{'x'});
  EXPECT_EQ(keyUps, QList<qint16>{88});

  recorder.events.clear();
  QTest::keyClick(&combo, Qt::Key_Down);  // the operator picks the next item
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_EQ(combo.Text(), "Gamma");
  EXPECT_EQ(recorder.events, QStringList{"Click"});
  EXPECT_EQ(keyDowns.last(), 40);
}

// A click on an item of the open list is the operator asking for it, the selected item too; code
// setting the selected item again reports nothing.
TEST_F(StdComboBoxTest, AClickInTheListIsReportedWhateverItemItIs) {
  for (qint32 style : {StdComboBox::kStyleDropDownCombo, StdComboBox::kStyleDropDownList}) {
    SCOPED_TRACE(style);
    StdComboBox combo;
    combo.setStyle(style);
    fill(combo);
    combo.setListIndex(1);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    Recorder recorder(combo);
    ASSERT_TRUE(testing_support::clickListItem(combo, 1));
    EXPECT_EQ(recorder.events, QStringList{"Click"});
    EXPECT_EQ(combo.ListIndex(), 1);
    recorder.events.clear();
    ASSERT_TRUE(testing_support::clickListItem(combo, 2));
    EXPECT_EQ(recorder.events, QStringList{"Click"});
    EXPECT_EQ(combo.Text(), "Gamma");
    recorder.events.clear();
    combo.setListIndex(2);
    combo.setText("Gamma");
    EXPECT_TRUE(recorder.events.isEmpty());
  }
}

TEST_F(StdComboBoxTest, KeyHandlersWriteBackByReference) {
  StdComboBox combo;
  fill(combo);
  combo.setListIndex(0);
  QObject::connect(&combo, &StdComboBox::KeyDown, [](qint16& code, qint16& shift) {
    if (code == 40 && shift == 0) code = 0;  // take the down arrow
  });
  QObject::connect(&combo, &StdComboBox::KeyPress, [](qint16& ascii) {
    if (ascii == 'a') ascii = 'b';
    if (ascii == 'q') ascii = 0;
  });
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(combo.ListIndex(), 0);
  QTest::keyClick(&combo, Qt::Key_Down, Qt::ShiftModifier);  // shift 1: not taken
  EXPECT_EQ(combo.ListIndex(), 1);
  combo.setText("");
  QTest::keyClicks(&combo, "aqa");
  EXPECT_EQ(combo.Text(), "bb");
}

TEST_F(StdComboBoxTest, LockedComboTakesCodeButNotTheOperator) {
  StdComboBox combo;
  fill(combo);
  combo.setListIndex(0);
  combo.setLocked(true);
  Recorder recorder(combo);
  QTest::keyClick(&combo, Qt::Key_Down);
  QTest::keyClicks(&combo, "zz");
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(combo.Text(), "Alpha");
  EXPECT_TRUE(recorder.events.isEmpty());
  combo.setListIndex(2);
  EXPECT_EQ(recorder.events, QStringList{"Click"});
  EXPECT_TRUE(combo.Locked());
}

TEST_F(StdComboBoxTest, SizesInTwipsAndTheFontsHeight) {
  StdComboBox combo;
  const int dpiX = combo.logicalDpiX();
  combo.setWidth(1755);
  EXPECT_EQ(combo.width(), qRound(1755.0 * dpiX / 1440));
  const qint32 height = combo.Height();
  combo.setHeight(5000);  // the combo keeps its font's height
  EXPECT_EQ(combo.Height(), height);
  QFont big = combo.Font();
  big.setPointSizeF(big.pointSizeF() * 3);
  combo.setFont(big);
  EXPECT_GT(combo.Height(), height);
  EXPECT_EQ(combo.Font(), big);
  combo.setEnabled(false);
  EXPECT_FALSE(combo.Enabled());
}

}  // namespace
