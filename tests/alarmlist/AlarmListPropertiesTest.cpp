// The public interface as a host script drives it, by name through the meta-object: properties
// read and set with their reports, refused values with their errors, the methods with their
// by-reference indexes, the row and column rules, the view switch with and without automatic
// refresh, the settings objects, the colours and the events.
#include <QApplication>
#include <QFrame>
#include <QMetaMethod>
#include <QMetaObject>
#include <QSignalSpy>

#include "AlarmListFixture.h"
#include "database/CAlarmDatabase.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"
#include "settings/SettingsFixtures.h"

namespace alarmlist_test {
namespace {

using settings_test::Held;
using testing_support::raisedError;
using AlarmListProperties = AlarmListOnArchive;

// Values compared as a host sees them: numbers by value, fonts by family and size.
bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.metaType() == QMetaType::fromType<QFont>() || b.metaType() == QMetaType::fromType<QFont>())
    return a.value<QFont>().family() == b.value<QFont>().family() &&
           a.value<QFont>().pointSizeF() == b.value<QFont>().pointSizeF();
  return a == b;
}

TEST_F(AlarmListProperties, EveryPropertyIsSetAndReadByNameAndReported) {
  struct Case {
    const char* name;
    QVariant value;
    QVariant expected;  // read back
    bool reported;
  };
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(12);
  const Case cases[] = {
      {"PrintMarginTop", 720.5, 720.5f, true},
      {"PrintMarginLeft", QStringLiteral("1000"), 1000.0f, true},
      {"PrintMarginRight", 0, 0.0f, true},
      {"PrintMarginBottom", 1440, 1440.0f, true},
      {"PrintLandscape", true, true, true},
      {"AutoRefresh", QStringLiteral("True"), true, true},
      {"AutoRefresh", 0, false, true},
      {"BackColor", 0x00FF00, 0x00FF00u, true},
      {"ConnectionTimeout", 45.0, 45, true},
      {"ConnectionString", QStringLiteral("Provider=SQLite;Data Source=/no/such.sqlite"),
       QStringLiteral("Provider=SQLite;Data Source=/no/such.sqlite"), true},
      {"ShowOldActiveAlarms", -1, true, true},
      {"GridLineColor", 0xFF, 0xFFu, true},
      // A host's signed literal for system colour 5.
      {"GridBackColor", static_cast<qint32>(0x80000005u), 0x80000005u, true},
      {"CellForeColor", 0x112233u, 0x112233u, true},
      {"CellBackColor", 0x80000018u, 0x80000018u, true},
      {"HeaderForeColor", 0x0000FFu, 0x0000FFu, true},
      {"HeaderBackColor", 0x808080u, 0x808080u, true},
      {"SelectedForeColor", 0x80000008u, 0x80000008u, true},
      {"SelectedBackColor", 0x00C000u, 0x00C000u, true},
      {"Font", font, font, true},
      {"View", QVariant::fromValue(AEView_AlarmStatistics),
       QVariant::fromValue(AEView_AlarmStatistics), true},
      {"View", 2, QVariant::fromValue(AEView_EventHistory), true},
      {"ShowToolbar", false, false, false},
      {"Row", 1, 1, false},
      {"Column", 1, 1, false},
  };
  const QMetaObject* meta = control->metaObject();
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    ASSERT_GE(meta->indexOfProperty(item.name), 0);
    changes.clear();
    control->setProperty(item.name, item.value);
    EXPECT_TRUE(sameValue(control->property(item.name), item.expected))
        << qPrintable(control->property(item.name).toString());
    // A new View is reported by the view list's click as well as by the setter itself.
    EXPECT_EQ(changes.isEmpty(), !item.reported);
    EXPECT_EQ(changes.count(QString::fromLatin1(item.name)), changes.size());
  }
  // What the properties reach.
  EXPECT_EQ(control->grdAlarmList->GridColorFixed(), 0xFFu);
  EXPECT_EQ(control->grdAlarmList->BackColorBkg(), 0x80000005u);
  EXPECT_EQ(control->grdAlarmList->Font().family(), font.family());
  EXPECT_EQ(control->alarmDatabase()->ConnectionTimeout(), 45);
  EXPECT_TRUE(control->alarmDatabase()->ShowOldActiveAlarms);
  EXPECT_EQ(control->cboView->Text(), QStringLiteral("Event History"));
  EXPECT_EQ(library.logText(), QString());
}

TEST_F(AlarmListProperties, RefusedValuesRaiseThePartsErrorAndChangeNothing) {
  struct Case {
    const char* name;
    QVariant value;
    qint32 error;
    const char* entry;
  };
  const Case cases[] = {
      {"Row", QStringLiteral("abc"), ErrorNumber::TypeMismatch, "AlarmList::Row[Let]() "},
      {"Row", 40000, ErrorNumber::Overflow, "AlarmList::Row[Let]() "},
      {"Row", 9, 381, "AlarmList::Row[Let]() "},  // outside the grid
      {"Column", QVariantList{1}, ErrorNumber::TypeMismatch, "AlarmList::Column[Let]() "},
      {"PrintMarginTop", QStringLiteral("wide"), ErrorNumber::TypeMismatch,
       "AlarmList::PrintMarginTop[Let]() "},
      {"PrintMarginLeft", 1e300, ErrorNumber::Overflow, "AlarmList::PrintMarginLeft[Let]() "},
      {"AutoRefresh", QVariant(), ErrorNumber::InvalidUseOfNull, "AlarmList::AutoRefresh[Let]() "},
      {"ShowToolbar", QStringLiteral("maybe"), ErrorNumber::TypeMismatch,
       "AlarmList::ShowToolbar[Let]() "},
      {"BackColor", 0x12000000u, 380, "AlarmList::BackColor[Let]() "},
      {"GridLineColor", 5e10, ErrorNumber::Overflow, "AlarmList::GridLineColor[Let]() "},
      {"CellBackColor", 0x80000019u, 380, "AlarmList::CellBackColor[Let]() "},
      {"View", 6, 380, "AlarmList::View[Let]() "},
      {"View", QStringLiteral("Alarm List"), ErrorNumber::TypeMismatch, "AlarmList::View[Let]() "},
      {"Font", 5, ErrorNumber::TypeMismatch, "AlarmList::Font[Set]() "},
      {"Font", QVariant(), ErrorNumber::ObjectNotSet, "AlarmList::Font[Set]() "},
      {"ConnectionTimeout", QVariantList{}, ErrorNumber::TypeMismatch,
       "AlarmList::ConnectionTimeout[Let]() "},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const QVariant before = control->property(item.name);
    changes.clear();
    const QxError error = raisedError([&] { control->setProperty(item.name, item.value); });
    EXPECT_EQ(error.number(), item.error);
    EXPECT_TRUE(error.description().startsWith(QString::fromLatin1(item.entry)))
        << qPrintable(error.description());
    EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: ") +
                                           QString::fromLatin1(item.entry)));
    EXPECT_TRUE(sameValue(control->property(item.name), before));
    EXPECT_TRUE(changes.isEmpty());
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListProperties, MethodsByNameTakeTheirIndexesByReference) {
  control->setView(AEView_EventHistory);
  ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "RefreshData"));
  ASSERT_EQ(newData, 1);
  const platform::FlexGrid& grid = *control->grdAlarmList;

  qint16 rows = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "Rows", Q_RETURN_ARG(qint16, rows)));
  EXPECT_EQ(rows, grid.Rows() - 2);

  QVariant row = 0, column = 1;
  QString text;
  ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "TextMatrix", Q_RETURN_ARG(QString, text),
                                        Q_ARG(QVariant&, row), Q_ARG(QVariant&, column)));
  EXPECT_EQ(text, grid.TextMatrix(0, 1));  // the first column name
  EXPECT_EQ(row, QVariant(0));              // the host's variables stay as they were
  row = rows + 1;                           // the empty last row
  QMetaObject::invokeMethod(control.get(), "TextMatrix", Q_RETURN_ARG(QString, text),
                            Q_ARG(QVariant&, row), Q_ARG(QVariant&, column));
  EXPECT_EQ(text, QString());
  row = rows + 2;
  EXPECT_EQ(raisedError([&] {
              QMetaObject::invokeMethod(control.get(), "TextMatrix", Q_RETURN_ARG(QString, text),
                                        Q_ARG(QVariant&, row), Q_ARG(QVariant&, column));
            }).number(),
            381);
  row = QStringLiteral("first");
  EXPECT_EQ(raisedError([&] {
              QMetaObject::invokeMethod(control.get(), "TextMatrix", Q_RETURN_ARG(QString, text),
                                        Q_ARG(QVariant&, row), Q_ARG(QVariant&, column));
            }).number(),
            ErrorNumber::TypeMismatch);
  EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: AlarmList::TextMatrix() ")));

  control->setRow(2);
  control->setColumn(2);
  ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "Text", Q_RETURN_ARG(QString, text)));
  EXPECT_EQ(text, grid.TextMatrix(2, 2));
}

TEST_F(AlarmListProperties, RowsPastSixteenBitsRaiseOverflow) {
  control->grdAlarmList->setRows(32770);
  const QxError error = raisedError([&] { control->Rows(); });
  EXPECT_EQ(error.number(), ErrorNumber::Overflow);
  EXPECT_TRUE(error.description().startsWith(QStringLiteral("AlarmList::Rows() ")));
  control->grdAlarmList->setRow(32768);
  EXPECT_EQ(raisedError([&] { control->property("Row"); }).number(), ErrorNumber::Overflow);
}

TEST_F(AlarmListProperties, RowAndColumnSelectAndScrollAsTheHostExpects) {
  top.resize(900, 700);
  control->resize(800, 600);
  top.show();
  platform::FlexGrid& grid = *control->grdAlarmList;
  // 100 data rows below the header, and the empty last row; 4 columns.
  grid.setRows(0);
  grid.setCols(4);
  for (int r = 0; r <= 101; ++r) grid.AddItem(QStringLiteral("%1\ta\tb\tc").arg(r));
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  QCoreApplication::processEvents();
  ASSERT_TRUE(grid.RowIsVisible(10));
  ASSERT_FALSE(grid.RowIsVisible(50));

  control->setProperty("Row", 10);  // in view: no scrolling
  EXPECT_EQ(grid.Row(), 10);
  EXPECT_EQ(grid.TopRow(), 1);
  control->setProperty("Row", 50);  // out of view: to the top
  EXPECT_EQ(grid.Row(), 50);
  EXPECT_EQ(grid.TopRow(), 50);
  control->setProperty("Row", 0);  // everything from the first data row to the last row
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.RowSel(), 101);

  control->setProperty("Column", 3);
  EXPECT_EQ(grid.Col(), 3);
  EXPECT_EQ(grid.ColSel(), 3);
  control->setProperty("Column", -4);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.ColSel(), 3);
  EXPECT_EQ(control->property("Column").toInt(), 1);
}

TEST_F(AlarmListProperties, ViewSetByScriptRefreshesOnceOnlyWithAutomaticRefresh) {
  struct Case {
    const char* name;
    bool autoRefresh;
    qint32 view;
    int refreshes;
  };
  const Case cases[] = {
      {"off: the list moves, the grid stays", false, AEView_AlarmStatistics, 0},
      {"on: another view refreshes once", true, AEView_EventHistory, 1},
      {"on: the view shown already does nothing", true, AEView_AlarmList, 0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    control->setAutoRefresh(false);
    control->setView(AEView_AlarmList);
    control->RefreshData();
    const QStringList header = rowTexts(0);
    control->setAutoRefresh(item.autoRefresh);
    newData = 0;
    control->setProperty("View", item.view);
    EXPECT_EQ(newData, item.refreshes);
    EXPECT_EQ(control->property("View").value<Quarlex::AEViews>(), item.view);
    EXPECT_EQ(control->cboView->ListIndex(), item.view);
    EXPECT_EQ(control->shownView(), item.refreshes ? item.view : AEView_AlarmList);
    if (!item.refreshes) {
      EXPECT_EQ(rowTexts(0), header);
    }
  }
  // Picking a view in the list with automatic refresh on refreshes once.
  control->setAutoRefresh(true);
  newData = 0;
  control->cboView->setListIndex(AEView_EventStatistics);
  EXPECT_EQ(newData, 1);
  EXPECT_EQ(control->shownView(), AEView_EventStatistics);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AlarmListProperties, SettingsObjectsAreTheCurrentViewsAndColumnWidthsIsShared) {
  control->setView(AEView_AlarmHistory);
  CAlarmDatabase& db = *control->alarmDatabase();
  EXPECT_EQ(control->property("Columns").value<QObject*>(), db.CurrentColumns.data());
  EXPECT_EQ(control->property("Filter").value<QObject*>(), db.CurrentFilter.data());
  EXPECT_EQ(control->property("SortOrder").value<QObject*>(), db.CurrentSortOrder.data());
  EXPECT_EQ(settings_test::itemOf(Held(control->property("ColumnWidths").value<QObject*>()).get()),
            control->ColumnWidths.data());

  // A script's edit of the current columns shows at the next refresh.
  QObject* added = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(control->property("Columns").value<QObject*>(), "Add",
                                        Q_RETURN_ARG(QObject*, added),
                                        Q_ARG(QVariant, QStringLiteral("Priority"))));
  std::unique_ptr<QObject> handle(added);  // the caller owns the handle Add hands out
  control->RefreshData();
  EXPECT_TRUE(rowTexts(0).contains(QStringLiteral("Priority")));

  // Set by reference: both controls use one collection afterwards.
  std::unique_ptr<AlarmList> other(platform::UserControl::create<AlarmList>(&top));
  changes.clear();
  EXPECT_TRUE(
      control->setProperty("ColumnWidths", QVariant::fromValue(other->ColumnWidths.data())));
  EXPECT_EQ(control->ColumnWidths, other->ColumnWidths);
  EXPECT_TRUE(changes.isEmpty());  // not reported
  QObject plain;
  ::ColumnWidths unshared;
  for (QObject* wrong : {&plain, static_cast<QObject*>(&unshared)})
    EXPECT_EQ(raisedError([&] { control->setProperty("ColumnWidths", QVariant::fromValue(wrong)); })
                  .number(),
              ErrorNumber::TypeMismatch);
  EXPECT_EQ(control->ColumnWidths, other->ColumnWidths);
}

TEST_F(AlarmListProperties, ColoursReachTheControlToolbarAndGrid) {
  control->setProperty("BackColor", static_cast<qint32>(0x8000000Fu));  // button face
  const QColor face = QApplication::palette(control.get()).color(QPalette::Button);
  EXPECT_EQ(control->palette().color(QPalette::Window), face);
  EXPECT_EQ(control->fraToolbar->palette().color(QPalette::Window), face);
  EXPECT_EQ(control->property("BackColor").toUInt(), 0x8000000Fu);
  control->setBackColor(0x0000FFu);
  EXPECT_EQ(control->fraToolbar->palette().color(QPalette::Window), QColor(255, 0, 0));

  control->setGridLineColor(0xFFu);
  EXPECT_EQ(control->grdAlarmList->GridColor(), 0xFFu);
  EXPECT_EQ(control->grdAlarmList->GridColorFixed(), 0xFFu);
}

TEST_F(AlarmListProperties, EventsAreSignalsOfTheirNames) {
  const QMetaObject* meta = control->metaObject();
  for (const char* signature : {"GridClick()", "GridDblClick()", "NewData()"})
    EXPECT_GE(meta->indexOfSignal(signature), 0) << signature;
  QSignalSpy clicks(control.get(), SIGNAL(GridClick()));
  QSignalSpy doubleClicks(control.get(), SIGNAL(GridDblClick()));
  QSignalSpy data(control.get(), SIGNAL(NewData()));
  emit control->grdAlarmList->Click();
  emit control->grdAlarmList->DblClick();
  QMetaObject::invokeMethod(control.get(), "RefreshData");
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(doubleClicks.count(), 1);
  EXPECT_EQ(data.count(), 1);
}

}  // namespace
}  // namespace alarmlist_test
