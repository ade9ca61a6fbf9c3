// An error that the control or a settings object raises to a display's script: the script gets an
// Error it can catch, carrying the error's number and description, nothing changes and the engine
// goes on. A C++ host calling the same members still gets the QxError; a member the control calls
// inside a script's call still raises to the control's own handler.
#include <QJSEngine>
#include <QJSValue>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <functional>

#include "SettingsFolderFixture.h"
#include "alarmlist/frmFileNameSelect.h"
#include "common/ModalDriver.h"
#include "database/CAlarmDatabase.h"
#include "platform/QxError.h"
#include "settings/SettingsFixtures.h"

namespace alarmlist_test {
namespace {

using testing_support::raisedError;

class ScriptErrors : public SettingsFolderTest {
 protected:
  ScriptErrors() { settings_test::exposeToScript(engine, {{"AL", control.get()}}); }

  // What a script sees of the statement: "number|message" of the Error it caught, or "none".
  QString caughtBy(const QString& statement) {
    const QJSValue caught = engine.evaluate(
        "(function () { try { " + statement +
        "; return 'none'; } catch (e) { return e.number + '|' + e.message; } })()");
    return caught.isError() ? QStringLiteral("uncaught: ") + caught.toString() : caught.toString();
  }

  // The state that a refused call must leave alone.
  QString stateText() const {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(control->View())
        .arg(control->StartTime().value(), 0, 'f', 8)
        .arg(control->EndTime().value(), 0, 'f', 8)
        .arg(control->PrintMarginTop())
        .arg(control->Columns()->Count())
        .arg(control->Filter()->Count())
        .arg(control->SortOrder()->Count())
        .arg(reinterpret_cast<quintptr>(control->ColumnWidths.data()));
  }

  QJSEngine engine;
};

// The C++ host's form of a call: the QxError that the meta-object call raises.
QString raisedText(const std::function<void()>& call) {
  const QxError error = raisedError(call);
  return QString::number(error.number()) + u'|' + error.description();
}

QObject* objectProperty(QObject* control, const char* name) {
  return control->property(name).value<QObject*>();
}

TEST_F(ScriptErrors, AScriptCatchesTheErrorAsTheHostGetsItAndNothingChanges) {
  struct Case {
    const char* script;
    std::function<void(QObject*)> byCpp;  // the same call as a C++ host makes it
  };
  const auto setter = [](const char* name, QVariant value) {
    return [=](QObject* control) { control->setProperty(name, value); };
  };
  const auto itemOf = [](const char* collection, QVariant index) {
    return [=](QObject* control) {
      QObject* item = nullptr;
      QMetaObject::invokeMethod(objectProperty(control, collection), "Item",
                                Q_RETURN_ARG(QObject*, item), Q_ARG(QVariant, index));
    };
  };
  const QString shownFirst = control->Columns()->Item(1)->Name;  // Add refuses it: 457
  const Case cases[] = {
      {"AL.View = 99", setter("View", 99)},
      {"AL.StartTime = 'soon'", setter("StartTime", QStringLiteral("soon"))},
      {"AL.PrintMarginTop = 'wide'", setter("PrintMarginTop", QStringLiteral("wide"))},
      {"AL.Row = 40000", setter("Row", 40000)},
      {"AL.ColumnWidths = 5", setter("ColumnWidths", 5)},
      {"AL.Columns.Item('NoSuchColumn')", itemOf("Columns", QStringLiteral("NoSuchColumn"))},
      {"AL.Filter.Item(99)", itemOf("Filter", 99)},
      {"AL.SortOrder.Item(99)", itemOf("SortOrder", 99)},
      {"AL.Columns.Add(AL.Columns.Item(1).Name)",
       [&](QObject* control) {
         QObject* added = nullptr;
         QMetaObject::invokeMethod(objectProperty(control, "Columns"), "Add",
                                   Q_RETURN_ARG(QObject*, added), Q_ARG(QVariant, shownFirst));
       }},
      {"AL.SortOrder.Remove('Tag')",
       [](QObject* control) {
         QMetaObject::invokeMethod(objectProperty(control, "SortOrder"), "Remove",
                                   Q_ARG(QVariant, QStringLiteral("Tag")));
       }},
  };
  const QString before = stateText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const QString byScript = caughtBy(QString::fromUtf8(c.script));
    EXPECT_EQ(stateText(), before);
    const QString byCpp = raisedText([&] { c.byCpp(control.get()); });
    EXPECT_NE(byCpp.section(u'|', 0, 0), "0") << "the C++ host gets its QxError";
    EXPECT_EQ(byScript, byCpp);
    EXPECT_EQ(stateText(), before);
  }
  // The engine goes on, and a script that does not catch ends with the Error as its result.
  EXPECT_EQ(engine.evaluate("1 + 1").toInt(), 2);
  const QJSValue uncaught = engine.evaluate("AL.View = 99; 'not reached'");
  ASSERT_TRUE(uncaught.isError());
  EXPECT_EQ(uncaught.property("number").toInt(),
            raisedError([&] { control->setProperty("View", 99); }).number());
  EXPECT_EQ(engine.evaluate("AL.View = 2; AL.View").toInt(), 2);
  EXPECT_TRUE(boxes.boxes().isEmpty());
  // The trail logs as it does for a C++ host.
  EXPECT_TRUE(library.logText().contains(QStringLiteral("Error: AlarmList::View[Let]()")));
}

// Who gets which form: the caller of the member that failed, whatever else runs around it.
TEST_F(ScriptErrors, TheCallerOfTheFailingMemberGetsTheErrorInItsOwnForm) {
  const qint32 refusedView = raisedError([&] { control->setProperty("View", 99); }).number();
  ASSERT_NE(refusedView, 0);

  // A C++ host's slot of NewData, run inside a script's RefreshData: the slot gets the QxError,
  // the script's call ends normally.
  QxError inSlot(0, QString());
  QMetaObject::Connection slot = QObject::connect(control.get(), &AlarmList::NewData, [&] {
    inSlot = raisedError([&] { control->setProperty("View", 99); });
  });
  EXPECT_EQ(caughtBy("AL.RefreshData()"), "none");
  EXPECT_EQ(inSlot.number(), refusedView);
  QObject::disconnect(slot);

  // A script's handler of NewData, run inside a C++ host's RefreshData: the handler catches the
  // Error, the host's call ends normally.
  engine.evaluate(
      "var caught = 0; function onNewData() { try { AL.View = 99; } catch (e) { caught = e.number; } }"
      "AL.NewData.connect(onNewData);");
  EXPECT_EQ(raisedError([&] { control->RefreshData(); }).number(), 0);
  EXPECT_EQ(engine.evaluate("caught").toInt(), refusedView);
  engine.evaluate("AL.NewData.disconnect(onNewData)");

  // A member that Load calls raises to Load's handler: the error travels the whole trail, Load
  // stops there and refreshes nothing, and the script gets what a C++ host gets. (A script
  // reaches Load without a name: the operator picks the file.)
  writeFile(QStringLiteral("BadView.xml"), "<SETTINGS><View>99</View><View>4</View></SETTINGS>");
  const auto pickBadView = [] {
    testing_support::whenModal<frmFileNameSelect>([](frmFileNameSelect* dialog) {
      dialog->txtFileName->setText(QStringLiteral("BadView"));
      dialog->cmdOK->click();
    });
  };
  const int newDataBefore = newData;
  pickBadView();
  const QString byScript = caughtBy("AL.Load()");
  EXPECT_EQ(newData, newDataBefore);
  EXPECT_TRUE(byScript.contains(QStringLiteral("|AlarmList::Load() AlarmList::View[Let]() ")))
      << qPrintable(byScript);
  EXPECT_EQ(control->View(), AEView_AlarmList);
  pickBadView();
  EXPECT_EQ(byScript, raisedText([&] { QMetaObject::invokeMethod(control.get(), "Load"); }));
  EXPECT_EQ(engine.evaluate("1 + 1").toInt(), 2);
}

}  // namespace
}  // namespace alarmlist_test
