// Settings files on a generated archive: the names Save and Load accept and refuse, the files they
// write and read, the readings that stop part-way, the round trip of every setting, and the
// settings-name list (picking, Enter, Ctrl+Delete) with the Save button.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QToolButton>

#include "SettingsFolderFixture.h"
#include "common/ModalDriver.h"
#include "alarmlist/frmFileNameSelect.h"
#include "database/CAlarmDatabase.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeCombo.h"
#include "platform/Locale.h"
#include "platform/Xml.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

using testing_support::errorOf;
using testing_support::whenModal;

class SettingsFiles : public SettingsFolderTest {
 protected:
  // The list's names, in order.
  QStringList listed() const {
    QStringList names;
    for (qint16 i = 0; i < control->cboFileName->ListCount(); ++i)
      names << control->cboFileName->List(i);
    return names;
  }
  // Everything a settings file keeps, as text: view, times, widths, the 21 wrappers.
  // Without the widths and the current view's wrappers, when asked: the per-view part only.
  static std::string stateOf(AlarmList& list, bool whole = true) {
    platform::xml::Document document;
    document.loadXML(QStringLiteral("<S/>"));
    platform::xml::Node root = document.documentElement();
    if (whole) list.ColumnWidths->AppendXMLTo(root);
    list.alarmDatabase()->AppendXMLTo(root);
    QDomNode tree = root.dom();
    for (const platform::xml::Node& child : root.childNodes())
      if (!whole && child.nodeName().endsWith(u"Current")) tree.removeChild(child.dom());
    return (QString::number(list.View()) + u'|' +
           platform::locale::generalDateText(list.StartTime()) + u'|' +
           platform::locale::generalDateText(list.EndTime()) + u'|' + document.xml())
        .toStdString();
  }
};

TEST_F(SettingsFiles, SaveTurnsNamesIntoFilesAndRefusesOthers) {
  const QString missingOne = library.file(QStringLiteral("night"));
  const QString missingTwo = library.file(QStringLiteral("far/away"));
  struct Case {
    QString name;
    bool saved;
    QString file;         // written (absolute), when saved
    QString fileName;     // FileName afterwards
    QString adjusted;     // the caller's variable afterwards
    QString message;      // the box's text (start), when refused
  };
  const Case cases[] = {
      {"Shift.xml", true, settingsFile("Shift.xml"), "Shift", "Shift", ""},
      {"Late.XmL", true, settingsFile("Late.xml"), "Late", "Late", ""},
      {"a.b", false, "", "", "a.b", "Invalid file name!"},
      {"dir.d\\name", false, "", "", "dir.d\\name", "Invalid file name!"},
      // One missing folder level is made; "\" and "/" both separate folders.
      {missingOne + "\\Night", true, missingOne + "/Night.xml", "Night", missingOne + "\\Night", ""},
      {missingTwo + "/Day", false, "", "", missingTwo + "/Day", "Error creating path: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    control->setFileName(QString());
    boxes.clear();
    changes.clear();
    QVariant name = c.name;
    EXPECT_EQ(byName("Save", name), c.saved);
    EXPECT_EQ(name.toString(), c.adjusted);
    EXPECT_EQ(control->FileName(), c.fileName);
    if (c.saved) {
      EXPECT_TRUE(boxes.boxes().isEmpty());
      QFile file(c.file);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray content = file.readAll();
      EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
      EXPECT_TRUE(content.contains("<SETTINGS><View>0</View><StartTime>12/17/2026 6:00:00 AM"
                                   "</StartTime><EndTime>12/19/2026</EndTime><ColumnWidths"));
      EXPECT_TRUE(content.contains("<SortOrderEventStatistics>"));
      EXPECT_TRUE(changes.contains(QStringLiteral("FileName")));
      EXPECT_EQ(control->cboFileName->Text(), c.fileName);
    } else {
      ASSERT_EQ(boxes.boxes().size(), 1);
      EXPECT_TRUE(boxes.boxes()[0].text.startsWith(c.message)) << boxes.boxes()[0].text.toStdString();
      EXPECT_EQ(boxes.boxes()[0].flags, 48);
      EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Save settings"));
    }
  }
  // Nothing of the refused path was made; the list holds the settings folder's files only.
  EXPECT_FALSE(QFileInfo::exists(library.file(QStringLiteral("far"))));
  EXPECT_EQ(listed(), (QStringList{"Late", "Shift"}));
  // Records no Back state and does not refresh.
  EXPECT_EQ(newData, 0);
}

TEST_F(SettingsFiles, LoadOfMissingAndRefusedNames) {
  struct Case {
    QString name;
    QString message;  // empty: no box
  };
  const Case cases[] = {
      {"Default", ""},
      {"default", "Settings file 'default' not found!"},
      {"Default.XML", ""},
      {"x.y", "Invalid file name!"},
  };
  control->setFileName(QStringLiteral("Before"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    boxes.clear();
    QVariant name = c.name;
    EXPECT_FALSE(byName("Load", name));
    EXPECT_EQ(control->FileName(), QStringLiteral("Before"));
    if (c.message.isEmpty()) {
      EXPECT_TRUE(boxes.boxes().isEmpty());
    } else {
      ASSERT_EQ(boxes.boxes().size(), 1);
      EXPECT_EQ(boxes.boxes()[0].text, c.message);
      EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Load settings"));
    }
  }
  EXPECT_EQ(newData, 0);
  EXPECT_FALSE(control->loading());
}

TEST_F(SettingsFiles, ANameWhoseLastPartIsEmptyIsRefusedAndWritesNothing) {
  QDir().mkpath(library.file(QStringLiteral("dir")));
  struct Case {
    QString name;
    QString hidden;  // the file the name would stand for, which must not come to be
    QString folder;  // a folder that Save would make for it, which must not come to be
  };
  const Case cases[] = {
      {library.file("endslash") + "/", library.file("endslash/.xml"), library.file("endslash")},
      {"/", "/.xml", ""},
      {library.file("a") + "\\", library.file("a/.xml"), library.file("a")},
      {library.file("dir/sub/"), library.file("dir/sub/.xml"), library.file("dir/sub")},
      {".XML", settingsFile(".xml"), ""},
  };
  const bool rootHadOne = QFileInfo::exists(QStringLiteral("/.xml"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    for (const char* method : {"Save", "Load"}) {
      SCOPED_TRACE(method);
      control->setFileName(QStringLiteral("Before"));
      boxes.clear();
      QVariant name = c.name;
      EXPECT_FALSE(byName(method, name));
      EXPECT_EQ(control->FileName(), QStringLiteral("Before"));
      ASSERT_EQ(boxes.boxes().size(), 1);
      EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Invalid file name!"));
      EXPECT_EQ(boxes.boxes()[0].flags, 48);
      EXPECT_EQ(boxes.boxes()[0].title,
                QString::fromLatin1(method) + QStringLiteral(" settings"));
    }
    if (c.hidden != u"/.xml" || !rootHadOne) {
      EXPECT_FALSE(QFileInfo::exists(c.hidden));
    }
    if (!c.folder.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(c.folder));
    }
  }
  // Deleting by such a name from the list (Ctrl+Delete, Yes) is refused the same way.
  QDir().mkpath(settingsFile("endslash"));
  writeFile("endslash/.xml", "<SETTINGS/>");
  control->setFileName(QStringLiteral("endslash/"));
  boxes.clear();
  boxes.answer(6);
  qint16 key = 46, shift = 2;
  emit control->cboFileName->KeyDown(key, shift);
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Invalid file name!"));
  EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("Delete settings"));
  EXPECT_TRUE(QFileInfo::exists(settingsFile("endslash/.xml")));
  EXPECT_EQ(control->FileName(), QStringLiteral("endslash/"));
  EXPECT_EQ(newData, 0);
}

// A save that the disk has no room for: a full file system and a file-size limit.
class SaveShortOfSpace
    : public SettingsFiles,
      public ::testing::WithParamInterface<testing_support::ShortOfSpace::Kind> {};

TEST_P(SaveShortOfSpace, ShowsTheReasonKeepsTheOldFileAndReturnsFalse) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  const testing_support::ShortOfSpace shortOfSpace(GetParam(), folder());
  if (!shortOfSpace.refused().isEmpty()) GTEST_SKIP() << shortOfSpace.refused().toStdString();
  const QByteArray old =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SETTINGS><View>3</View></SETTINGS>";
  writeFile("Night.xml", old);
  // Settings far larger than the folder takes.
  for (int i = 0; i < 2000; ++i)
    control->Filter()->Add(QStringLiteral("Tag"), FilterCond_Equal,
                           QStringLiteral("Tag value %1").arg(i));
  control->setFileName(QStringLiteral("Before"));
  changes.clear();

  bool saved = true;
  shortOfSpace.during([&] { saved = control->Save(QStringLiteral("Night")); });
  EXPECT_FALSE(saved);
  ASSERT_EQ(boxes.boxes().size(), 1);
  const QString reason = QString::fromLocal8Bit(
      std::strerror(GetParam() == testing_support::ShortOfSpace::FullFileSystem ? ENOSPC : EFBIG));
  EXPECT_TRUE(boxes.boxes()[0].text.contains(reason)) << boxes.boxes()[0].text.toStdString();
  EXPECT_TRUE(boxes.boxes()[0].text.contains(settingsFile("Night.xml")));
  EXPECT_EQ(boxes.boxes()[0].flags, 48);
  EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Save settings"));
  EXPECT_EQ(control->FileName(), QStringLiteral("Before"));
  EXPECT_FALSE(changes.contains(QStringLiteral("FileName")));

  QFile file(settingsFile("Night.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
  EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
            QStringList{"Night.xml"});
  boxes.clear();
  EXPECT_TRUE(control->Load(QStringLiteral("Night")));
  EXPECT_EQ(control->View(), AEView_AlarmAndEventHistory);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Limits, SaveShortOfSpace, testing_support::ShortOfSpace::kinds(),
                         testing_support::ShortOfSpace::nameOf);

// A save over a file that is not simply the saver's: a user's in a settings folder that only root
// may write, and root's over a user's file.
class SaveOverAnothersFile
    : public SettingsFiles,
      public ::testing::WithParamInterface<testing_support::SaveOverAnothersFile> {};

TEST_P(SaveOverAnothersFile, SavesAndKeepsTheFileAsItsOwnerHadIt) {
  const testing_support::AsAnotherUser user;
  if (!user.refused().isEmpty()) GTEST_SKIP() << user.refused().toStdString();
  ASSERT_TRUE(GetParam().prepare(settingsFile("Night.xml"),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SETTINGS><View>3</View></SETTINGS>"));
  control->setView(AEView_EventHistory);
  bool saved = false;
  GetParam().run(user, [&] { saved = control->Save(QStringLiteral("Night")); });
  EXPECT_TRUE(saved);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.boxes().value(0).text.toStdString();
  EXPECT_EQ(control->FileName(), QStringLiteral("Night"));
  EXPECT_EQ(testing_support::ownerGroupMode(settingsFile("Night.xml")), GetParam().expected());
  QByteArray content;
  user.during([&] {
    QFile file(settingsFile("Night.xml"));
    if (file.open(QIODevice::ReadOnly)) content = file.readAll();
  });
  EXPECT_TRUE(content.contains("<SETTINGS><View>2</View>")) << content.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Owners, SaveOverAnothersFile, testing_support::SaveOverAnothersFile::rows(),
                         testing_support::SaveOverAnothersFile::nameOf);

TEST_F(SettingsFiles, AFileWithOnlyAViewSwitchesTheViewRecordsAndRefreshes) {
  control->RefreshData();
  newData = 0;
  const std::string before = stateOf(*control, false);
  writeFile("Stats.xml", "<?xml version=\"1.0\"?><SETTINGS><View>4</View></SETTINGS>");
  EXPECT_TRUE(control->Load(QStringLiteral("Stats")));
  EXPECT_EQ(control->View(), AEView_AlarmStatistics);
  EXPECT_EQ(control->FileName(), QStringLiteral("Stats"));
  EXPECT_EQ(newData, 1);
  EXPECT_EQ(control->shownView(), AEView_AlarmStatistics);
  // Every other setting stays.
  EXPECT_EQ(stateOf(*control, false).substr(1), before.substr(1));
  // The loaded state went into the newest entry before the refresh opened the next.
  const QList<CBackMemPtr>& back = control->backMem();
  ASSERT_EQ(back.size(), 3);
  EXPECT_EQ(back[1]->View, AEView_AlarmStatistics);
  EXPECT_EQ(back[1]->FileName, QStringLiteral("Stats"));
  EXPECT_FALSE(control->loading());
}

TEST_F(SettingsFiles, AnEqualStartTimeLeavesTheBoxAndRecordsNothing) {
  const QString start = platform::locale::generalDateText(control->StartTime());
  writeFile("Same.xml", ("<SETTINGS><StartTime>" + start + "</StartTime></SETTINGS>").toUtf8());
  control->txtStartTime->setText(QStringLiteral("typed, not applied"));
  changes.clear();
  EXPECT_TRUE(control->Load(QStringLiteral("Same")));
  EXPECT_EQ(control->txtStartTime->text(), QStringLiteral("typed, not applied"));
  EXPECT_FALSE(changes.contains(QStringLiteral("StartTime")));
  // A different one goes through the setter.
  writeFile("Other.xml", "<SETTINGS><StartTime>12/18/2026 1:00:00 AM</StartTime></SETTINGS>");
  EXPECT_TRUE(control->Load(QStringLiteral("Other")));
  EXPECT_EQ(control->StartTime(), DateTime::fromFields(2026, 12, 18, 1, 0, 0));
  EXPECT_EQ(control->txtStartTime->text(), QStringLiteral("12/18/2026 1:00:00 AM"));
  EXPECT_TRUE(changes.contains(QStringLiteral("StartTime")));
}

TEST_F(SettingsFiles, AnIndentedFileLoadsLikeACompactOne) {
  const QByteArray compact =
      "<SETTINGS><View>1</View><EndTime>12/18/2026 11:00:00 PM</EndTime><FilterAlarmHistory>"
      "<FilterItem><ColumnName>Node</ColumnName><Condition>0</Condition><Value>N1</Value>"
      "</FilterItem></FilterAlarmHistory></SETTINGS>";
  const QByteArray indented =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SETTINGS>\n  <View>1</View>\n"
      "  <EndTime>12/18/2026 11:00:00 PM</EndTime>\n  <FilterAlarmHistory>\n    <FilterItem>\n"
      "      <ColumnName>Node</ColumnName>\n      <Condition>0</Condition>\n"
      "      <Value>N1</Value>\n    </FilterItem>\n  </FilterAlarmHistory>\n</SETTINGS>\n";
  writeFile("Compact.xml", compact);
  writeFile("Indented.xml", indented);
  ASSERT_TRUE(control->Load(QStringLiteral("Compact")));
  const std::string fromCompact = stateOf(*control);
  control->setView(AEView_AlarmList);
  control->Filter()->Clear();
  ASSERT_TRUE(control->Load(QStringLiteral("Indented")));
  EXPECT_EQ(stateOf(*control), fromCompact);
  EXPECT_EQ(control->Filter()->Count(), 1);
}

TEST_F(SettingsFiles, AReadingThatStopsKeepsWhatWasReadAndRefreshesNothing) {
  struct Case {
    const char* name;
    QByteArray content;
    qint32 error;
    qint32 view;  // the view afterwards
  };
  const Case cases[] = {
      {"does not parse", "<SETTINGS><View>4</View>", 91, 0},
      {"view no number", "<SETTINGS><View>4</View><View>four</View><View>5</View></SETTINGS>", 13, 4},
      {"a comment", "<SETTINGS><View>4</View><!-- a note --><View>5</View></SETTINGS>", 13, 4},
      {"time no date", "<SETTINGS><View>4</View><EndTime>soon</EndTime></SETTINGS>", 13, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startFromNamedAlarmList();
    writeFile("Broken.xml", c.content);
    EXPECT_EQ(errorOf([&] { control->Load(QStringLiteral("Broken")); }), c.error);
    EXPECT_EQ(control->View(), c.view);
    EXPECT_EQ(control->FileName(), QStringLiteral("Before"));
    EXPECT_EQ(newData, 0);
    EXPECT_FALSE(control->loading());
    // No Back state: the newest entry still holds the view shown before.
    ASSERT_EQ(control->backMem().size(), 2);
    EXPECT_EQ(control->backMem().last()->View, AEView_AlarmList);
  }
  EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: AlarmList::Load()")));
}

TEST_F(SettingsFiles, SaveThenLoadGivesBackEverySetting) {
  CAlarmDatabase& db = *control->alarmDatabase();
  // Settings of all six views made different from the defaults, each view its own.
  for (qint32 view = 0; view <= 5; ++view) {
    db.setView(view);
    db.CurrentFilter->Add(QStringLiteral("Node"), 1, QStringLiteral("N%1").arg(view));
    db.CurrentSortOrder->Add(QStringLiteral("Node"), view % 2);
    db.CurrentColumns->Remove(QVariant(1));
  }
  control->setView(AEView_EventHistory);
  control->setStartTime(DateTime::fromFields(2026, 12, 17, 7, 30, 5));
  control->setEndTime(DateTime::fromFields(2026, 12, 18, 23, 0, 0));
  control->ColumnWidths->Item(QStringLiteral("Node"))->Width = 2345;
  // The refresh after loading learns the widths of the view's columns: so has this one.
  control->RefreshData();
  const std::string saved = stateOf(*control);
  ASSERT_TRUE(control->Save(QStringLiteral("Trip")));

  // A second control (as after a restart) takes all of it from the file.
  auto other = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
  other->setConnectionString(archive->connectionString());
  EXPECT_NE(stateOf(*other), saved);
  ASSERT_TRUE(other->Load(QStringLiteral("Trip")));
  EXPECT_EQ(stateOf(*other), saved);
  EXPECT_EQ(other->shownView(), AEView_EventHistory);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SettingsFiles, ManyFilterConditionsLoadAsFastAsAsManyColumns) {
  // Loading adds every condition to its filter and to the two Back snapshots' copies; merging
  // equal conditions must not cost a search through all the conditions before.
  const int count = 20000;
  QByteArray filters = "<SETTINGS><ColumnsAlarmStatistics/><FilterAlarmStatistics>";
  QByteArray columns = "<SETTINGS><FilterAlarmStatistics/><ColumnsAlarmStatistics>";
  for (int i = 0; i < count; ++i) {
    filters += "<FilterItem><ColumnName>Tag</ColumnName><Condition>0</Condition><Value>T" +
               QByteArray::number(i) + "</Value></FilterItem>";
    columns += "<Column><Name>Column" + QByteArray::number(i) + "</Name></Column>";
  }
  writeFile("Filters.xml", filters + "</FilterAlarmStatistics></SETTINGS>");
  writeFile("Columns.xml", columns + "</ColumnsAlarmStatistics></SETTINGS>");
  CAlarmDatabase& db = *control->alarmDatabase();
  const auto timeOf = [&](const QString& name) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(control->Load(name));
    return timer.nsecsElapsed();
  };
  qint64 filterTime = 0, columnsTime = 0;
  for (int run = 0; run < 2; ++run) {  // the better of two, against noise
    const qint64 f = timeOf(QStringLiteral("Filters"));
    ASSERT_EQ(db.filtersInMemberOrder().at(4)->Count(), count);
    const qint64 c = timeOf(QStringLiteral("Columns"));
    ASSERT_EQ(db.columnsInMemberOrder().at(4)->Count(), count);
    filterTime = run == 0 ? f : std::min(filterTime, f);
    columnsTime = run == 0 ? c : std::min(columnsTime, c);
  }
  // Three times the bytes of the columns' file, so a few times the columns' time at most.
  EXPECT_LT(filterTime, 6 * columnsTime)
      << filterTime / 1e6 << " ms against " << columnsTime / 1e6 << " ms";
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SettingsFiles, PickingAndEnterInTheListLoadTheNamedSettings) {
  writeFile("Events.xml", "<SETTINGS><View>2</View></SETTINGS>");
  writeFile("Stats.xml", "<SETTINGS><View>4</View></SETTINGS>");
  ASSERT_TRUE(control->Save(QStringLiteral("Stats")));  // refills the list
  writeFile("Stats.xml", "<SETTINGS><View>4</View></SETTINGS>");
  ASSERT_EQ(listed(), (QStringList{"Events", "Stats"}));
  // A pick: the list's Change sets FileName, its Click loads.
  control->cboFileName->setListIndex(0);
  EXPECT_EQ(control->FileName(), QStringLiteral("Events"));
  EXPECT_EQ(control->View(), AEView_EventHistory);
  EXPECT_EQ(newData, 1);
  // Typing changes FileName only; Enter loads the typed name.
  control->cboFileName->setText(QStringLiteral("Stats"));
  EXPECT_EQ(control->FileName(), QStringLiteral("Stats"));
  EXPECT_EQ(control->View(), AEView_EventHistory);
  qint16 key = 13, shift = 1;
  emit control->cboFileName->KeyDown(key, shift);
  EXPECT_EQ(control->View(), AEView_AlarmStatistics);
  EXPECT_EQ(newData, 2);
}

TEST_F(SettingsFiles, CtrlDeleteAsksAndOnlyYesDeletes) {
  struct Case {
    const char* name;
    QString text;
    qint16 shift;
    qint32 answer;  // 0: no question expected
    bool deleted;
  };
  const Case cases[] = {
      {"empty text", "", 2, 0, false},
      {"ctrl+shift", "Night", 3, 0, false},
      {"no", "Night", 2, 7, false},
      {"cancel", "Night", 2, 2, false},
      {"yes", "Night", 2, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("Night.xml", "<SETTINGS><View>3</View></SETTINGS>");
    ASSERT_TRUE(control->Load(QStringLiteral("Night")));  // the loaded settings
    control->setFileName(c.text);
    const qint32 rows = control->grdAlarmList->Rows();
    boxes.clear();
    if (c.answer) boxes.answer(c.answer);
    qint16 key = 46, shift = c.shift;
    emit control->cboFileName->KeyDown(key, shift);
    EXPECT_EQ(key, c.shift == 2 ? 0 : 46);
    if (c.answer) {
      ASSERT_EQ(boxes.boxes().size(), 1);
      EXPECT_EQ(boxes.boxes()[0].text,
                QStringLiteral("Are you sure you want to delete settings 'Night'?"));
      EXPECT_EQ(boxes.boxes()[0].flags, 35);
      EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Delete settings"));
    } else {
      EXPECT_TRUE(boxes.boxes().isEmpty());
    }
    EXPECT_EQ(QFile::exists(settingsFile("Night.xml")), !c.deleted);
    if (c.deleted) {
      EXPECT_EQ(control->FileName(), QString());
      EXPECT_EQ(control->cboFileName->Text(), QString());
      EXPECT_TRUE(listed().isEmpty());
      // The grid and the settings in force stay.
      EXPECT_EQ(control->grdAlarmList->Rows(), rows);
      EXPECT_EQ(control->View(), AEView_AlarmAndEventHistory);
    } else {
      EXPECT_EQ(control->FileName(), c.text);
    }
  }
}

TEST_F(SettingsFiles, TheSaveButtonWithoutANameOpensThePickerAndCancelIsQuiet) {
  QString caption, proposal, button;
  whenModal<frmFileNameSelect>([&](frmFileNameSelect* dialog) {
    caption = dialog->windowTitle();
    proposal = dialog->txtFileName->text();
    button = dialog->cmdOK->text();
    dialog->cmdCancel->click();
  });
  control->cmdSave->click();
  EXPECT_EQ(caption, QStringLiteral("Save settings to file"));
  EXPECT_EQ(button, QStringLiteral("Save"));
  EXPECT_EQ(proposal, QString());
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());

  // Confirming a name saves under it; the name chosen goes back to a by-name caller.
  whenModal<frmFileNameSelect>([&](frmFileNameSelect* dialog) {
    dialog->txtFileName->setText(QStringLiteral("Picked.XML"));
    dialog->cmdOK->click();
  });
  QVariant name;
  EXPECT_TRUE(byName("Save", name));
  EXPECT_EQ(name.toString(), QStringLiteral("Picked"));
  EXPECT_TRUE(QFile::exists(settingsFile("Picked.xml")));
  EXPECT_EQ(listed(), QStringList{"Picked"});
}

}  // namespace
}  // namespace alarmlist_test
