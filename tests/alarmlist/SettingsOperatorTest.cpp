// Settings files as the operator and a host script meet them, on a generated archive: names typed
// into the settings-name list and keys pressed there, the Save button clicked, Save and Load called
// by name; the round trip of every setting compared member by member; files that are read only in
// part; names and values with characters that XML and paths treat specially.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QTest>
#include <QToolButton>

#include "SettingsFolderFixture.h"
#include "common/ModalDriver.h"
#include "alarmlist/frmFileNameSelect.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnWidths.h"

namespace alarmlist_test {
namespace {

using testing_support::doubleClick;
using testing_support::errorOf;
using testing_support::whenModal;

// Everything a settings file keeps, read member by member through the settings objects.
struct Kept {
  qint32 view = 0;
  DateTime start, end;
  QStringList widths;                 // "name=width", in order
  std::array<QStringList, 6> views;   // per view: columns | filter items | sort items
  bool operator==(const Kept&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kept& k) {
  out << "view " << k.view << " widths " << k.widths.join(u',').toStdString();
  for (const QStringList& v : k.views) out << "\n  " << v.join(u'|').toStdString();
  return out;
}

Kept keptBy(AlarmList& list) {
  Kept k;
  k.view = list.View();
  k.start = list.StartTime();
  k.end = list.EndTime();
  for (const ColumnWidthPtr& w : *list.ColumnWidths)
    k.widths << w->ColumnName() + u'=' + QString::number(w->Width);
  CAlarmDatabase& db = *list.alarmDatabase();
  const qint32 current = db.View();
  for (qint32 v = 0; v < 6; ++v) {
    db.setView(v);
    QStringList& texts = k.views[v];
    for (const ColumnPtr& c : *db.CurrentColumns) texts << QStringLiteral("C:") + c->Name;
    for (const FilterItemPtr& f : *db.CurrentFilter)
      texts << QStringLiteral("F:%1/%2/%3").arg(f->ColumnName).arg(f->Condition).arg(f->Value);
    for (const SortOrderItemPtr& s : *db.CurrentSortOrder)
      texts << QStringLiteral("S:%1/%2").arg(s->ColumnName).arg(s->OrderDirection);
  }
  db.setView(current);
  return k;
}

class SettingsOperator : public SettingsFolderTest {
 protected:
  SettingsOperator() {
    top.resize(1000, 600);
    control->resize(1000, 600);
    top.show();
  }
  platform::StdComboBox* names(AlarmList& list) { return list.cboFileName->standardCombo(); }
  // The operator replaces the list's text by typing.
  void typeName(AlarmList& list, const QString& name) {
    QComboBox* combo = names(list);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_Backspace);
    QTest::keyClicks(combo, name);
  }
  // Settings in all six views unlike the defaults and unlike each other, values with characters
  // that XML escapes.
  void makeEverythingDifferent() {
    CAlarmDatabase& db = *control->alarmDatabase();
    for (qint32 v = 0; v < 6; ++v) {
      db.setView(v);
      db.CurrentFilter->Add(QStringLiteral("Node"), v, QStringLiteral("<N%1 & \"q\" 'a' ]]> [b]>").arg(v));
      db.CurrentFilter->Add(QStringLiteral("Tag"), 11 - v, QStringLiteral("  spaced  "));
      db.CurrentSortOrder->Clear();
      db.CurrentSortOrder->Add(QStringLiteral("Node"), v % 2);
      db.CurrentSortOrder->Add(QStringLiteral("Tag"), 1 - v % 2);
      db.CurrentColumns->Remove(QVariant(1 + v % 2));
    }
    control->setView(AEView_EventStatistics);
    control->setStartTime(DateTime::fromFields(2026, 12, 17, 7, 30, 5));
    control->setEndTime(DateTime::fromFields(2026, 12, 18, 23, 59, 59));
    control->ColumnWidths->Item(QStringLiteral("Node"))->Width = 2345;
    control->ColumnWidths->Item(QStringLiteral("Odd <&> \"name\""))->Width = 17;
    // The refresh after a load learns the widths of the shown view's columns: so has this one.
    control->RefreshData();
  }
};

TEST_F(SettingsOperator, TypedNameSavedByTheButtonAndLoadedByEnterKeepsEverySetting) {
  makeEverythingDifferent();
  const Kept saved = keptBy(*control);
  const QString name = QStringLiteral("Night 'shift' [B] & \"C\" <D>");
  typeName(*control, name);
  EXPECT_EQ(control->FileName(), name);  // every keystroke sets it
  QTest::mouseClick(control->cmdSave, Qt::LeftButton);
  ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes()[0].text.toStdString();
  ASSERT_TRUE(QFile::exists(folder() + u'/' + name + QStringLiteral(".xml")));
  EXPECT_EQ(control->cboFileName->ListCount(), 1);
  EXPECT_EQ(control->cboFileName->List(0), name);

  // Another control, as after a restart: the operator types the name and presses Enter.
  auto other = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
  other->setConnectionString(archive->connectionString());
  other->show();
  int otherData = 0;
  QObject::connect(other.get(), &AlarmList::NewData, [&] { ++otherData; });
  ASSERT_NE(keptBy(*other), saved);
  typeName(*other, name);
  QTest::keyClick(names(*other), Qt::Key_Return);
  EXPECT_EQ(keptBy(*other), saved);
  EXPECT_EQ(other->FileName(), name);
  EXPECT_EQ(otherData, 1);
  EXPECT_EQ(other->shownView(), AEView_EventStatistics);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SettingsOperator, SaveThroughThePickerAndLoadByScriptHandBackTheAdjustedName) {
  makeEverythingDifferent();
  const Kept saved = keptBy(*control);
  whenModal<frmFileNameSelect>([](frmFileNameSelect* dialog) {
    QTest::keyClicks(dialog->txtFileName, QStringLiteral("Shift.Xml"));
    QTest::keyClick(dialog->txtFileName, Qt::Key_Return);
  });
  QTest::mouseClick(control->cmdSave, Qt::LeftButton);
  EXPECT_EQ(control->FileName(), QStringLiteral("Shift"));
  ASSERT_TRUE(QFile::exists(folder() + QStringLiteral("/Shift.xml")));

  auto other = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
  other->setConnectionString(archive->connectionString());
  QVariant name = QStringLiteral("Shift.XML");
  EXPECT_TRUE(byName(*other, "Load", name));
  EXPECT_EQ(name, QVariant(QStringLiteral("Shift")));
  EXPECT_EQ(keptBy(*other), saved);
  // Through the picker in load mode: the list shows the file, a double click takes it.
  auto third = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
  third->setConnectionString(archive->connectionString());
  whenModal<frmFileNameSelect>([](frmFileNameSelect* dialog) {
    ASSERT_EQ(dialog->lstFiles->count(), 1);
    QListWidgetItem* item = dialog->lstFiles->item(0);
    const QPoint at = dialog->lstFiles->visualItemRect(item).center();
    doubleClick(dialog->lstFiles->viewport(), at);
  });
  QVariant empty;
  EXPECT_TRUE(byName(*third, "Load", empty));
  EXPECT_EQ(empty, QVariant(QStringLiteral("Shift")));
  EXPECT_EQ(keptBy(*third), saved);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SettingsOperator, FilesReadInPartKeepWhatWasReadAndChangeNothingElse) {
  struct Case {
    const char* name;
    QByteArray content;
    qint32 error;       // 0: loads
    qint32 view;        // the view afterwards
  };
  const Case cases[] = {
      {"empty file", "", 91, 0},
      {"only the declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 91, 0},
      {"comment first", "<SETTINGS><!-- x --><View>4</View></SETTINGS>", 13, 0},
      {"text under the root", "<SETTINGS><View>4</View>junk<View>5</View></SETTINGS>", 13, 4},
      {"processing instruction", "<SETTINGS><View>2</View><?pi x?><View>5</View></SETTINGS>", 13, 2},
      {"view empty", "<SETTINGS><View>3</View><View></View></SETTINGS>", 13, 3},
      {"view out of range", "<SETTINGS><View>2</View><View>9</View></SETTINGS>", 5, 2},
      {"start time no date", "<SETTINGS><View>1</View><StartTime>yesterday</StartTime></SETTINGS>", 13, 1},
      {"broken widths", "<SETTINGS><View>4</View><ColumnWidths><ColumnWidth><ColumnName>A</ColumnName><Width>wide</Width></ColumnWidth></ColumnWidths><View>5</View></SETTINGS>", 13, 4},
      {"view 4.5 rounds to even", "<SETTINGS><View>4.5</View></SETTINGS>", 0, 4},
      {"view 2.5 rounds to even", "<SETTINGS><View>2.5</View></SETTINGS>", 0, 2},
      {"other root name", "<Whatever><View>5</View></Whatever>", 0, 5},
      {"attributes and CDATA", "<SETTINGS a=\"1\"><View b=\"2\"><![CDATA[3]]></View></SETTINGS>", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startFromNamedAlarmList();
    boxes.clear();
    writeFile("Part.xml", c.content);
    typeName(*control, QStringLiteral("Part"));
    QTest::keyClick(names(*control), Qt::Key_Return);
    EXPECT_EQ(control->View(), c.view);
    EXPECT_FALSE(control->loading());
    if (c.error) {
      // The handler ends the trail: one box naming the list's handler, then Load.
      ASSERT_EQ(boxes.boxes().size(), 1);
      EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("AlarmList::cboFileName_KeyDown(")))
          << boxes.boxes()[0].text.toStdString();
      EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("AlarmList::Load(")));
      EXPECT_EQ(newData, 0);
      // The typed name stays (typing set it); no Back state for the part read.
      EXPECT_EQ(control->FileName(), QStringLiteral("Part"));
      EXPECT_EQ(control->backMem().last()->View, AEView_AlarmList);
    } else {
      EXPECT_TRUE(boxes.boxes().isEmpty());
      EXPECT_EQ(newData, 1);
      EXPECT_EQ(control->shownView(), c.view);
    }
  }
}

TEST_F(SettingsOperator, PathsThatCannotBeMadeOrWrittenGiveAMessageAndChangeNothing) {
  QFile plain(library.file(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QDir().mkpath(library.file(QStringLiteral("busy/Taken.xml")));  // a folder where the file goes
  QString backslashed = library.file(QStringLiteral("made"));
  backslashed.replace(u'/', u'\\');
  struct Case {
    const char* name;
    QString path;
    QString message;  // start of the box's text; empty: saved
  };
  const Case cases[] = {
      {"below an ordinary file", library.file(QStringLiteral("plain/Inner")), "Error creating path: "},
      {"two levels missing, backslashes",
       QString(library.file(QStringLiteral("x/y/Deep"))).replace(u'/', u'\\'), "Error creating path: "},
      {"the file's place is a folder", library.file(QStringLiteral("busy/Taken")), "?"},
      {"one level missing, backslashes", backslashed + QStringLiteral("\\Made"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control->setFileName(QStringLiteral("Kept"));
    boxes.clear();
    QVariant name = c.path;
    const bool saved = byName(*control, "Save", name);
    EXPECT_EQ(saved, c.message.isEmpty());
    if (c.message.isEmpty()) {
      EXPECT_TRUE(boxes.boxes().isEmpty());
      EXPECT_EQ(control->FileName(), QStringLiteral("Made"));
      EXPECT_TRUE(QFile::exists(library.file(QStringLiteral("made/Made.xml"))));
      // Loading the same path by its other separator finds it.
      QVariant again = library.file(QStringLiteral("made/Made"));
      EXPECT_TRUE(byName(*control, "Load", again));
      continue;
    }
    ASSERT_EQ(boxes.boxes().size(), 1);
    if (c.message != u"?") {
      EXPECT_TRUE(boxes.boxes()[0].text.startsWith(c.message)) << boxes.boxes()[0].text.toStdString();
    }
    EXPECT_GT(boxes.boxes()[0].text.size(), c.message.size()) << "a description follows";
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Save settings"));
    EXPECT_EQ(control->FileName(), QStringLiteral("Kept"));
    EXPECT_FALSE(QDir(library.file(QStringLiteral("x"))).exists());
    // Load of the same path: not found, nothing changes.
    boxes.clear();
    QVariant load = c.path;
    EXPECT_FALSE(byName(*control, "Load", load));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Load settings"));
  }
}

TEST_F(SettingsOperator, TheDefaultNameIsQuietOnlyWhenSpelledExactly) {
  struct Case {
    QString name;
    bool message;
  };
  const Case cases[] = {
      {"Default", false}, {"Default.XML", false}, {"default", true}, {"DEFAULT", true},
      {" Default", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    boxes.clear();
    QVariant name = c.name;
    EXPECT_FALSE(byName(*control, "Load", name));
    EXPECT_EQ(boxes.boxes().size(), c.message ? 1 : 0);
  }
}

TEST_F(SettingsOperator, AListedFileWithAnUpperCaseExtensionLoadsWhenPicked) {
  // The list matches "*.xml" without regard to case, so such a file is offered; picking it must
  // then find it.
  writeFile("Upper.XML", "<SETTINGS><View>4</View></SETTINGS>");
  control->Save(QStringLiteral("Lower"));
  ASSERT_EQ(control->cboFileName->ListCount(), 2);
  boxes.clear();
  qint16 upper = control->cboFileName->List(0) == u"Upper" ? 0 : 1;
  ASSERT_EQ(control->cboFileName->List(upper), QStringLiteral("Upper"));
  control->cboFileName->setListIndex(upper);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes()[0].text.toStdString();
  EXPECT_EQ(control->View(), AEView_AlarmStatistics);
  // Saving under the name replaces that file rather than listing the name twice.
  control->setView(AEView_EventHistory);
  ASSERT_TRUE(control->Save(QStringLiteral("Upper")));
  EXPECT_EQ(control->cboFileName->ListCount(), 2);
  QFile upperFile(folder() + QStringLiteral("/Upper.XML"));
  ASSERT_TRUE(upperFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(upperFile.readAll().contains("<View>2</View>"));
  // And deleting it by Ctrl+Delete finds it too.
  boxes.answer(6);
  names(*control)->setFocus();
  QTest::keyClick(names(*control), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/Upper.XML")));
  EXPECT_EQ(control->FileName(), QString());
}

// The operator changed the view and picks the settings name that the list shows again: the file
// is loaded, as a pick of any other name is.
TEST_F(SettingsOperator, PickingTheShownNameAgainLoadsIt) {
  control->setView(AEView_AlarmStatistics);
  ASSERT_TRUE(control->Save(QStringLiteral("Night")));
  control->setAutoRefresh(true);
  control->cboFileName->setListIndex(0);
  ASSERT_EQ(control->FileName(), QStringLiteral("Night"));
  control->setView(AEView_EventHistory);
  newData = 0;
  ASSERT_TRUE(testing_support::clickListItem(*names(*control), 0));
  EXPECT_EQ(control->View(), AEView_AlarmStatistics);
  EXPECT_EQ(control->shownView(), AEView_AlarmStatistics);
  EXPECT_EQ(control->FileName(), QStringLiteral("Night"));
  EXPECT_EQ(newData, 1);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SettingsOperator, CtrlDeleteByKeysDeletesOnlyOnYes) {
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    qint32 answer;  // 0: no question
    bool deleted;
  };
  const Case cases[] = {
      {"ctrl+shift", Qt::ControlModifier | Qt::ShiftModifier, 0, false},
      {"plain delete", Qt::NoModifier, 0, false},
      {"no", Qt::ControlModifier, 7, false},
      {"cancel", Qt::ControlModifier, 2, false},
      {"yes", Qt::ControlModifier, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(control->Save(QStringLiteral("Gone")));
    boxes.clear();
    if (c.answer) boxes.answer(c.answer);
    names(*control)->setFocus();
    names(*control)->lineEdit()->end(false);
    QTest::keyClick(names(*control), Qt::Key_Delete, c.modifiers);
    EXPECT_EQ(boxes.boxes().size(), c.answer ? 1 : 0);
    EXPECT_EQ(QFile::exists(folder() + QStringLiteral("/Gone.xml")), !c.deleted);
    EXPECT_EQ(control->FileName(), c.deleted ? QString() : QStringLiteral("Gone"));
    EXPECT_EQ(control->cboFileName->ListCount(), c.deleted ? 0 : 1);
  }
}

}  // namespace
}  // namespace alarmlist_test
