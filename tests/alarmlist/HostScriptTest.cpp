// The control driven only by name, as a display's script drives it: every member reached through
// the meta-object, values passed in the forms a host holds them (numbers, texts, dates), refused
// values answered with the interface's error and nothing changed.
#include <QDateTime>
#include <QJSEngine>
#include <QJSValue>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>

#include "AlarmListFixture.h"
#include "common/ModalDriver.h"
#include "database/CAlarmDatabase.h"
#include "settings/frmColumnSelect.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/Locale.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"
#include "settings/SettingsFixtures.h"

namespace alarmlist_test {
namespace {

using settings_test::Held;
using testing_support::raisedError;
using HostScript = AlarmListOnArchive;
using testing_support::whenModal;

// Invokes a method without arguments by name; fails the test when the name is unknown.
void call(QObject* target, const char* method) {
  ASSERT_TRUE(QMetaObject::invokeMethod(target, method)) << method;
}

qint16 rowsByName(QObject* target) {
  qint16 rows = -1;
  EXPECT_TRUE(QMetaObject::invokeMethod(target, "Rows", Q_RETURN_ARG(qint16, rows)));
  return rows;
}

TEST_F(HostScript, EveryMemberOfTheInterfaceIsFoundByName) {
  const QMetaObject* meta = control->metaObject();
  // Properties with a setter, and those the script may only read.
  for (const char* name :
       {"ColumnWidths", "Row", "Column", "ShowToolbar", "View", "Font", "PrintMarginTop",
        "PrintMarginLeft", "PrintMarginRight", "PrintMarginBottom", "PrintLandscape",
        "AutoRefresh", "BackColor", "StartTime", "EndTime", "ConnectionTimeout",
        "ConnectionString", "ShowOldActiveAlarms", "GridLineColor", "GridBackColor",
        "CellForeColor", "CellBackColor", "HeaderForeColor", "HeaderBackColor",
        "SelectedForeColor", "SelectedBackColor"}) {
    const int index = meta->indexOfProperty(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_TRUE(meta->property(index).isWritable()) << name;
  }
  for (const char* name : {"SortOrder", "Filter", "Columns"}) {
    const int index = meta->indexOfProperty(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_FALSE(meta->property(index).isWritable()) << name;
  }
  for (const char* signature :
       {"Rows()", "TextMatrix(QVariant&,QVariant&)", "Text()", "RefreshData()", "EditFilter()",
        "EditColumns()", "EditSortOrder()", "CopyData()", "PrintData()"})
    EXPECT_GE(meta->indexOfMethod(signature), 0) << signature;
  for (const char* signature : {"GridClick()", "GridDblClick()", "NewData()"})
    EXPECT_GE(meta->indexOfSignal(signature), 0) << signature;
  // The parameter names a script sees where the interface names them.
  const QMetaMethod textMatrix =
      meta->method(meta->indexOfMethod("TextMatrix(QVariant&,QVariant&)"));
  EXPECT_EQ(textMatrix.parameterNames(), (QList<QByteArray>{"Row", "Column"}));
  for (const char* name : {"StartTime", "EndTime"}) {
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    const QByteArray setter = QByteArray("set") + name;
    bool found = false;
    for (int i = 0; i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.name() != setter || method.parameterCount() != 1) continue;
      found = true;
      EXPECT_EQ(method.parameterNames().value(0), QByteArray("New_") + name);
    }
    EXPECT_TRUE(found) << name;
    EXPECT_TRUE(property.isWritable());
  }
  // The enumerations by their member names.
  const QMetaObject& enums = Quarlex::staticMetaObject;
  for (const char* name : {"AEViews", "FilterCondition", "SortOrderDir"})
    EXPECT_GE(enums.indexOfEnumerator(name), 0) << name;
}

// The time range in the forms a script holds a date: the date type itself, a number of days, a
// date-time, a text in the general date format. Each is stored to the whole second, shown in its
// box and reported under its own name.
TEST_F(HostScript, TheTimeRangeTakesEveryFormOfADate) {
  const DateTime expected = DateTime::fromFields(2026, 12, 18, 7, 30, 15);
  struct Case {
    const char* form;
    QVariant value;
  };
  const Case cases[] = {
      {"date type", QVariant::fromValue(expected)},
      {"days", expected.value()},
      {"date-time", QDateTime(QDate(2026, 12, 18), QTime(7, 30, 15))},
      {"text", platform::locale::generalDateText(expected)},
  };
  for (const char* name : {"StartTime", "EndTime"}) {
    for (const Case& item : cases) {
      SCOPED_TRACE(std::string(name) + " as " + item.form);
      control->setProperty(name, QVariant::fromValue(DateTime::fromFields(2026, 12, 17, 6)));
      changes.clear();
      EXPECT_TRUE(control->setProperty(name, item.value));
      EXPECT_EQ(control->property(name).value<DateTime>(), expected);
      EXPECT_EQ(changes, QStringList{QString::fromLatin1(name)});
    }
  }
  EXPECT_EQ(control->txtStartTime->text(), platform::locale::generalDateText(expected));
  EXPECT_EQ(library.logText(), QString());
}

// A value that is no date: the interface's error under the setter's entry, logged; the range, its
// box, the Back list and the container are left as they were.
TEST_F(HostScript, AValueThatIsNoDateIsRefusedAndChangesNothing) {
  struct Case {
    QVariant value;
    qint32 error;
  };
  const Case cases[] = {
      {QStringLiteral("yesterday noon"), ErrorNumber::TypeMismatch},
      {QStringLiteral(""), ErrorNumber::TypeMismatch},
      {QVariantList{1.0}, ErrorNumber::TypeMismatch},
      {QVariant(), ErrorNumber::InvalidUseOfNull},
  };
  for (const char* name : {"StartTime", "EndTime"}) {
    QLineEdit* box = QByteArray(name) == "StartTime" ? control->txtStartTime : control->txtEndTime;
    control->setProperty(name, QVariant::fromValue(DateTime::fromFields(2026, 12, 17, 6)));
    const DateTime before = control->property(name).value<DateTime>();
    const QString boxBefore = box->text();
    for (const Case& item : cases) {
      SCOPED_TRACE(std::string(name) + " = " + item.value.toString().toStdString());
      changes.clear();
      const qsizetype backBefore = control->backMem().size();
      const QxError error = raisedError([&] { control->setProperty(name, item.value); });
      EXPECT_EQ(error.number(), item.error);
      const QString entry = QStringLiteral("AlarmList::%1[Let]() ").arg(QLatin1String(name));
      EXPECT_TRUE(error.description().startsWith(entry)) << qPrintable(error.description());
      EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: ") + entry));
      EXPECT_EQ(control->property(name).value<DateTime>(), before);
      EXPECT_EQ(box->text(), boxBefore);
      EXPECT_EQ(control->backMem().size(), backBefore);
      EXPECT_TRUE(changes.isEmpty());
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Refresh by name on the archive: k result lines give k + 1 grid rows and one NewData; the row and
// column rules of a script; a view by name refreshes once with AutoRefresh and not without.
TEST_F(HostScript, AScriptRefreshesMovesAndSwitchesViews) {
  control->resize(800, 400);
  control->setProperty("View", 1);
  call(control.get(), "RefreshData");
  const ResultLinesForGrid lines = linesOfView(1);
  ASSERT_TRUE(lines && lines->size() > 60);
  const platform::FlexGrid& grid = *control->grdAlarmList;
  EXPECT_EQ(grid.Rows(), lines->size() + 1);
  EXPECT_EQ(rowsByName(control.get()), lines->size() - 1);
  EXPECT_EQ(newData, 1);

  // Row 0: the first data row current, the view at the top, every row down to the empty last
  // one selected.
  control->setProperty("Row", 0);
  EXPECT_EQ(control->property("Row").toInt(), 1);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.RowSel(), grid.Rows() - 1);
  // A row out of view comes to the top; a row in view does not move the view.
  control->setProperty("Row", 50);
  EXPECT_EQ(grid.TopRow(), 50);
  control->setProperty("Row", 51);
  EXPECT_EQ(grid.TopRow(), 50);
  control->setProperty("Column", 0);
  EXPECT_EQ(control->property("Column").toInt(), 1);
  EXPECT_EQ(grid.ColSel(), grid.Cols() - 1);

  // View by name: with AutoRefresh off nothing is refreshed, with it on exactly once, and the
  // view already shown changes nothing.
  int refreshes = 0;
  QObject::connect(control.get(), &AlarmList::RefreshStarting, [&] { ++refreshes; });
  control->setProperty("AutoRefresh", false);
  control->setProperty("View", 4);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(newData, 1);
  EXPECT_EQ(control->cboView->Text(), QStringLiteral("Alarm Statistics"));
  control->setProperty("AutoRefresh", true);
  control->setProperty("View", 2);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(newData, 2);
  control->setProperty("View", 2);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(control->shownView(), 2);
  // A refused view leaves the view and the data shown.
  const QString firstCell = grid.TextMatrix(1, 1);
  EXPECT_EQ(raisedError([&] { control->setProperty("View", 6); }).number(), 380);
  EXPECT_EQ(control->property("View").toInt(), 2);
  EXPECT_EQ(grid.TextMatrix(1, 1), firstCell);
  EXPECT_EQ(refreshes, 1);
}

// ColumnWidths by reference: a script hands one control's widths to another, which then uses that
// very object; anything that is no ColumnWidths object is refused and the old object kept.
TEST_F(HostScript, ColumnWidthsAreSetByReferenceAndOtherValuesAreRefused) {
  std::unique_ptr<AlarmList> other(platform::UserControl::create<AlarmList>(&top));
  other->ColumnWidths->Item(QStringLiteral("Node"))->Width = 2222;
  {
    const QVariant read = other->property("ColumnWidths");
    Held handle(read.value<QObject*>());
    EXPECT_TRUE(control->setProperty("ColumnWidths", read));
  }
  EXPECT_EQ(control->ColumnWidths.data(), other->ColumnWidths.data());
  EXPECT_EQ(settings_test::itemOf(Held(control->property("ColumnWidths").value<QObject*>()).get()),
            other->ColumnWidths.data());

  struct Case {
    QVariant value;
    qint32 error;
  };
  const Case cases[] = {
      {5, ErrorNumber::TypeMismatch},
      {QStringLiteral("Node"), ErrorNumber::TypeMismatch},
      {QVariant::fromValue(static_cast<QObject*>(other.get())), ErrorNumber::TypeMismatch},
      {QVariant::fromValue(static_cast<QObject*>(nullptr)), ErrorNumber::ObjectNotSet},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.value.typeName());
    const QxError error = raisedError([&] { control->setProperty("ColumnWidths", item.value); });
    EXPECT_EQ(error.number(), item.error);
    EXPECT_EQ(control->ColumnWidths.data(), other->ColumnWidths.data());
  }
  EXPECT_TRUE(changes.isEmpty());
}

// The grid's width of the column named name after a refresh; -1 when no column has that name.
qint32 shownWidth(const AlarmList& control, const QString& name) {
  const platform::FlexGrid& grid = *control.grdAlarmList;
  for (qint32 c = 0; c < grid.Cols(); ++c)
    if (grid.TextMatrix(0, c) == name) return grid.ColWidth(c);
  return -1;
}

// The widths a script keeps: AL.ColumnWidths in a variable stays that collection while the
// script holds it, through another collection set in its place and a garbage collection; set back,
// its widths are the grid's again.
TEST_F(HostScript, ColumnWidthsAScriptKeepsStayAliveAndSetBackRestoreTheWidths) {
  std::unique_ptr<AlarmList> other(platform::UserControl::create<AlarmList>(&top));
  QJSEngine engine;
  engine.installExtensions(QJSEngine::GarbageCollectionExtension);  // gc()
  settings_test::exposeToScript(engine, {{"AL", control.get()}, {"Other", other.get()}});
  const QJSValue replaced = engine.evaluate(
      "var kept = AL.ColumnWidths; kept.Item('Node').Width = 2345;"
      "Other.ColumnWidths.Item('Node').Width = 1111;"
      "AL.ColumnWidths = Other.ColumnWidths; gc();"
      "AL.RefreshData(); AL.ColumnWidths.Item('Node').Width");
  ASSERT_FALSE(replaced.isError()) << qPrintable(replaced.toString());
  EXPECT_EQ(replaced.toInt(), 1111);
  EXPECT_EQ(shownWidth(*control, QStringLiteral("Node")), 1111);
  // The script owns what it read: a handle it drops goes at the next collection, the one it
  // keeps stays.
  const QPointer<QObject> keptHandle = engine.globalObject().property("kept").toQObject();
  const QPointer<QObject> dropped = engine.evaluate("AL.ColumnWidths").toQObject();
  ASSERT_FALSE(dropped.isNull());
  settings_test::collectScriptGarbage(engine);
  EXPECT_TRUE(dropped.isNull());
  ASSERT_FALSE(keptHandle.isNull());

  const QJSValue setBack = engine.evaluate(
      "var width = kept.Item('Node').Width; AL.ColumnWidths = kept; AL.RefreshData();"
      "kept.Item('Tag').Width = 999; width + ' ' + AL.ColumnWidths.Item('Tag').Width");
  ASSERT_FALSE(setBack.isError()) << qPrintable(setBack.toString());
  EXPECT_EQ(setBack.toString(), "2345 999");  // one collection, the script's and the control's
  // A name the collection refuses is an error the script can catch.
  EXPECT_EQ(engine.evaluate("try { kept.Item(null); } catch (e) { e.number }").toInt(),
            ErrorNumber::InvalidUseOfNull);
  EXPECT_EQ(shownWidth(*control, QStringLiteral("Node")), 2345);
  EXPECT_NE(control->ColumnWidths, other->ColumnWidths);
  engine.evaluate("kept = null");
  settings_test::collectScriptGarbage(engine);
  EXPECT_TRUE(keptHandle.isNull());
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(library.logText(), QString());
}

// What a C++ host reads it holds: the collection lives while the host holds the object read, also
// after the control let go of it, and goes with the last holder; set back, its widths are the
// grid's again.
TEST_F(HostScript, ColumnWidthsAHostHoldsLiveWhileHeldAndGoWithTheLastHolder) {
  std::unique_ptr<AlarmList> other(platform::UserControl::create<AlarmList>(&top));
  const QPointer<QObject> collection = control->ColumnWidths.data();
  QObject* read = control->property("ColumnWidths").value<QObject*>();
  ASSERT_NE(read, control->ColumnWidths.data()) << "the bare collection, held by the control alone";
  Held kept(read);
  const auto widthOf = [](QObject* widths, const char* name) {
    QObject* entry = nullptr;
    EXPECT_TRUE(QMetaObject::invokeMethod(widths, "Item", Q_RETURN_ARG(QObject*, entry),
                                          Q_ARG(QVariant, QString::fromLatin1(name))));
    return Held(entry);
  };
  ASSERT_TRUE(widthOf(kept.get(), "Node")->setProperty("Width", 2345));

  const auto setFromOther = [&] {
    Held handle(other->property("ColumnWidths").value<QObject*>());
    EXPECT_TRUE(control->setProperty("ColumnWidths", QVariant::fromValue(handle.get())));
  };
  setFromOther();
  EXPECT_EQ(control->ColumnWidths, other->ColumnWidths);
  ASSERT_FALSE(collection.isNull());  // the host's object holds it
  EXPECT_EQ(widthOf(kept.get(), "Node")->property("Width").toInt(), 2345);

  EXPECT_TRUE(control->setProperty("ColumnWidths", QVariant::fromValue(kept.get())));
  EXPECT_EQ(control->ColumnWidths.data(), collection.data());
  control->RefreshData();
  EXPECT_EQ(shownWidth(*control, QStringLiteral("Node")), 2345);

  setFromOther();
  ASSERT_FALSE(collection.isNull());
  kept.reset();  // the last holder
  EXPECT_TRUE(collection.isNull());
  EXPECT_EQ(library.logText(), QString());
}

// Whatever the alarm statistics column chooser offers, an operator may take all of it: on both
// archive kinds ">>" then OK gives a view whose refreshes keep working, each shown column one grid
// column (StartTime and EndTime among the choices made every later request fail).
TEST_F(HostScript, EveryColumnTheAlarmStatisticsChooserOffersCanBeShown) {
  for (const char* kind : {"companions", "plain"}) {
    testing_support::TemporaryArchive archiveOfKind = testing_support::TemporaryArchive::generated(
        {"--kind", kind, "--seed", "5", "--alarms", "20", "--history", "60", "--events", "30",
         "--end", "2026-12-18 12:00:00", "--span-hours", "24", "--nodes", "2"});
    control->setProperty("ConnectionString", archiveOfKind.connectionString());
    for (int view : {4}) {
      SCOPED_TRACE(std::string(kind) + " view " + std::to_string(view));
      control->setProperty("View", view);
      QStringList offered;
      whenModal<QDialog>([&](QDialog* modal) {
        auto* dialog = qobject_cast<frmColumnSelect*>(modal);
        ASSERT_TRUE(dialog);
        for (int i = 0; i < dialog->lstColsAvail->count(); ++i)
          offered << dialog->lstColsAvail->item(i)->text();
        dialog->cmdSelAll->click();
        dialog->cmdOK->click();
      });
      bool confirmed = false;
      ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "EditColumns",
                                            Q_RETURN_ARG(bool, confirmed)));
      ASSERT_TRUE(confirmed);
      ASSERT_FALSE(offered.isEmpty());
      // Twice: a refresh that worked once must keep working.
      for (int round = 0; round < 2; ++round) {
        const int before = newData;
        call(control.get(), "RefreshData");
        EXPECT_EQ(newData, before + 1);
        const QStringList header = rowTexts(0);
        for (const QString& name : offered) EXPECT_EQ(header.count(name), 1) << qPrintable(name);
      }
      EXPECT_TRUE(boxes.boxes().isEmpty()) << qPrintable(boxes.boxes().value(0).text);
      boxes.clear();
    }
  }
  EXPECT_EQ(library.logText(), QString());
}

}  // namespace
}  // namespace alarmlist_test
