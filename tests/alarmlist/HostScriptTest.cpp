// The control driven only by name, as a display's script drives it: every member reached through
// the meta-object, values passed in the forms a host holds them (numbers, texts, dates), refused
// values answered with the interface's error and nothing changed.
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMetaMethod>
#include <QMetaObject>

#include "AlarmListFixture.h"
#include "common/ModalDriver.h"
#include "database/CAlarmDatabase.h"
#include "settings/frmColumnSelect.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/Locale.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"

namespace alarmlist_test {
namespace {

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
  EXPECT_TRUE(control->setProperty("ColumnWidths", other->property("ColumnWidths")));
  EXPECT_EQ(control->ColumnWidths.data(), other->ColumnWidths.data());
  EXPECT_EQ(control->property("ColumnWidths").value<QObject*>(), other->ColumnWidths.data());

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
