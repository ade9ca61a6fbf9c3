// The property phase on stores whose values have other types than their keys: values that convert
// are taken, one that does not stops the phase at its key (the keys after it not applied, no
// settings file, no timer, no settings-name list), always with one error box and the loading
// flag cleared.
#include <QDir>
#include <QFile>
#include <QTimer>

#include "AlarmListFixture.h"
#include "database/CBackMem.h"
#include "listcontrols/VEZSafeCombo.h"
#include "platform/Clock.h"
#include "platform/framework/Container.h"
#include "platform/framework/PropertyBag.h"

namespace alarmlist_test {
namespace {

class StoredValueTypes : public AlarmListOnArchive {
 protected:
  StoredValueTypes() {
    platform::clock::setFixedNow(DateTime::fromFields(2026, 12, 18, 10, 0, 0));
    control->setContainer(&container);
    QDir().mkpath(library.file(QStringLiteral("QLXSettings")));
    QFile file(library.file(QStringLiteral("QLXSettings/Listed.xml")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<SETTINGS><View>4</View></SETTINGS>");
  }
  ~StoredValueTypes() override { platform::clock::setFixedNow(std::nullopt); }
  platform::Container container;
};

TEST_F(StoredValueTypes, AValueThatDoesNotConvertStopsThePhaseAtItsKey) {
  struct Case {
    const char* key;
    QVariant value;
  };
  const Case cases[] = {
      {"View", QStringLiteral("four")},
      {"FileName", QVariant::fromValue(QVariantList{1, 2})},
      {"Font", QStringLiteral("no font")},
      {"PrintMarginTop", QStringLiteral("wide")},
      {"PrintLandscape", QStringLiteral("maybe")},
      {"AutoRefresh", QStringLiteral("maybe")},
      {"GridLineColor", QStringLiteral("grey")},
      {"SelectedBackColor", QStringLiteral("red")},
      {"StartTime", QStringLiteral("never")},
      {"ConnectionTimeout", QStringLiteral("long")},
      {"ConnectionTimeout", 1e12},
      {"ShowOldActiveAlarms", QStringLiteral("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value.toString().toStdString());
    auto fresh = std::unique_ptr<AlarmList>(platform::UserControl::create<AlarmList>(&top));
    fresh->setContainer(&container);
    platform::PropertyBag bag;
    bag.WriteProperty(QString::fromLatin1(c.key), c.value, QVariant());
    // Read after every key of the table: applied only when the phase gets there.
    bag.WriteProperty(QStringLiteral("ShowToolbar"), false, true);
    boxes.clear();
    container.Load(*fresh, bag);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("AlarmList::UserControl_ReadProperties(")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_FALSE(fresh->loading());
    EXPECT_TRUE(fresh->ShowToolbar());
    EXPECT_FALSE(fresh->tmrHideAlmIdx->isActive());
    EXPECT_EQ(fresh->cboFileName->ListCount(), 0);
  }
}

TEST_F(StoredValueTypes, ValuesThatConvertAreTakenAndThePhaseEnds) {
  platform::PropertyBag bag;
  bag.WriteProperty(QStringLiteral("View"), QStringLiteral("2"), QVariant());
  bag.WriteProperty(QStringLiteral("FileName"), 17, QVariant());
  bag.WriteProperty(QStringLiteral("AutoRefresh"), 0, QVariant());
  bag.WriteProperty(QStringLiteral("ConnectionTimeout"), 12.5, QVariant());
  bag.WriteProperty(QStringLiteral("ConnectionString"), archive->connectionString(), QString());
  container.Load(*control, bag);
  // The stored name "17" names no file: the not-found box, nothing else.
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Settings file '17' not found!"));
  EXPECT_EQ(control->View(), AEView_EventHistory);
  EXPECT_EQ(control->FileName(), QStringLiteral("17"));
  EXPECT_FALSE(control->AutoRefresh());
  EXPECT_EQ(control->ConnectionTimeout(), 12);  // half to even
  EXPECT_TRUE(control->tmrHideAlmIdx->isActive());
  EXPECT_EQ(control->cboFileName->ListCount(), 1);
  EXPECT_TRUE(control->backMem().isEmpty());
}

}  // namespace
}  // namespace alarmlist_test
