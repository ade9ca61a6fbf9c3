// The control framework: the property store, the handlers called at their moments, ambient
// properties and change reports through the container, the child-control collection with its
// registry and wrappers, and twips.
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "common/TestSupport.h"

#include "platform/QxError.h"
#include "platform/framework/Container.h"
#include "platform/framework/ControlRegistry.h"
#include "platform/framework/PropertyBag.h"
#include "platform/framework/Twips.h"
#include "platform/framework/UserControl.h"
#include "platform/framework/VBControlExtender.h"

using namespace platform;

namespace {

using testing_support::errorOf;

// A control that records which handler ran, with its argument.
class RecordingControl : public UserControl {
 public:
  explicit RecordingControl(QStringList* log, QWidget* parent = nullptr)
      : UserControl(parent), log_(log) {}
  ~RecordingControl() override { runTerminate(); }
  void report(const QString& name) { PropertyChanged(name); }
  std::function<void()> onResize;
  bool failInitialize = false;

 protected:
  void UserControl_Initialize() override {
    *log_ << "Initialize";
    if (failInitialize) raiseError(5);
  }
  void UserControl_InitProperties() override { *log_ << "InitProperties"; }
  void UserControl_ReadProperties(const PropertyBag& bag) override {
    *log_ << "ReadProperties " + bag.ReadProperty("Caption", "none").toString();
  }
  void UserControl_WriteProperties(PropertyBag& bag) override {
    *log_ << "WriteProperties";
    bag.WriteProperty("Caption", "saved", "");
  }
  void UserControl_AmbientChanged(const QString& name) override { *log_ << "AmbientChanged " + name; }
  void UserControl_Resize() override {
    *log_ << "Resize";
    if (onResize) onResize();
  }
  void UserControl_Paint() override { *log_ << "Paint"; }
  void UserControl_KeyUp(qint16& code, qint16& shift) override {
    *log_ << QString("KeyUp %1 %2").arg(code).arg(shift);
  }
  void UserControl_Terminate() override { *log_ << "Terminate"; }

 private:
  QStringList* log_;
};

// A failing Initialize arrives through create(), which leaves no control behind.
class FailingControl : public RecordingControl {
 public:
  FailingControl(QStringList* log, bool* destroyed) : RecordingControl(log), destroyed_(destroyed) {
    failInitialize = true;
  }
  ~FailingControl() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(PropertyBagTest, StoresOnlyWhatDiffersFromTheDefault) {
  PropertyBag bag;
  bag.WriteProperty("Enabled", true, true);
  bag.WriteProperty("Text", "abc", "");
  bag.WriteProperty("Locked", true, false);
  EXPECT_EQ(bag.keys(), (QStringList{"Locked", "Text"}));
  EXPECT_EQ(bag.ReadProperty("Enabled", true).toBool(), true);
  EXPECT_EQ(bag.ReadProperty("Text", "").toString(), "abc");
  bag.WriteProperty("Text", "", "");  // back to the default: dropped
  EXPECT_FALSE(bag.contains("Text"));
  EXPECT_EQ(bag.ReadProperty("Missing", 7).toInt(), 7);
}

TEST(PropertyBagTest, KeepsEveryKindOfValueInItsFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("control.json");
  QFont font("DejaVu Sans", 14);
  font.setBold(true);
  PropertyBag bag;
  bag.WriteProperty("Flag", true, false);
  bag.WriteProperty("Count", 42, 0);
  bag.WriteProperty("Ratio", 0.25, 0.0);
  bag.WriteProperty("Name", QString("Fünf\ttabs"), QString());
  bag.WriteProperty("Font", font, QFont());
  bag.SaveToFile(path);

  PropertyBag loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.keys(), bag.keys());
  EXPECT_EQ(loaded.ReadProperty("Flag").toBool(), true);
  EXPECT_EQ(loaded.ReadProperty("Count").toInt(), 42);
  EXPECT_DOUBLE_EQ(loaded.ReadProperty("Ratio").toDouble(), 0.25);
  EXPECT_EQ(loaded.ReadProperty("Name").toString(), "Fünf\ttabs");
  EXPECT_EQ(loaded.ReadProperty("Font").value<QFont>(), font);
}

TEST(PropertyBagTest, BadFilesRaiseAndLeaveTheStore) {
  QTemporaryDir dir;
  QFile broken(dir.filePath("broken.json"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("[1, 2");
  broken.close();
  PropertyBag bag;
  bag.WriteProperty("Kept", 1, 0);
  EXPECT_EQ(errorOf([&] { bag.LoadFromFile(dir.filePath("missing.json")); }), 53);
  EXPECT_EQ(errorOf([&] { bag.LoadFromFile(broken.fileName()); }), 321);
  EXPECT_EQ(errorOf([&] { bag.SaveToFile(dir.filePath("no/such/folder/x.json")); }), 75);
  EXPECT_EQ(bag.ReadProperty("Kept").toInt(), 1);
}

// A store that has no room keeps the old one: a full file system and a file-size limit.
class PropertyBagShortOfSpaceTest
    : public ::testing::TestWithParam<testing_support::ShortOfSpace::Kind> {};

TEST_P(PropertyBagShortOfSpaceTest, KeepsTheOldFileAndRaises) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("store");
  ASSERT_TRUE(QDir().mkpath(folder));
  const testing_support::ShortOfSpace shortOfSpace(GetParam(), folder);
  if (!shortOfSpace.refused().isEmpty()) GTEST_SKIP() << shortOfSpace.refused().toStdString();
  const QString path = folder + "/control.json";
  PropertyBag old;
  old.WriteProperty("Caption", "old", "");
  old.SaveToFile(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray oldBytes = file.readAll();
  file.close();

  PropertyBag big;  // far more than the folder takes
  for (int i = 0; i < 4000; ++i)
    big.WriteProperty(QString("Key%1").arg(i), QString("a value of some length %1").arg(i), "");
  qint32 number = 0;
  shortOfSpace.during([&] { number = errorOf([&] { big.SaveToFile(path); }); });
  EXPECT_EQ(number, 75);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), oldBytes);
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot),
            QStringList{"control.json"});
  PropertyBag loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.ReadProperty("Caption").toString(), "old");
}

INSTANTIATE_TEST_SUITE_P(Limits, PropertyBagShortOfSpaceTest,
                         testing_support::ShortOfSpace::kinds(),
                         testing_support::ShortOfSpace::nameOf);

// A store saved over a file that is not simply the saver's: a user's in a folder that only root
// may write, and root's over a user's file.
class PropertyBagOverAnothersFileTest
    : public ::testing::TestWithParam<testing_support::SaveOverAnothersFile> {};

TEST_P(PropertyBagOverAnothersFileTest, SavesAndKeepsTheFileAsItsOwnerHadIt) {
  const testing_support::AsAnotherUser user;
  if (!user.refused().isEmpty()) GTEST_SKIP() << user.refused().toStdString();
  QTemporaryDir dir;
  const QString path = dir.filePath("store/control.json");
  ASSERT_TRUE(GetParam().prepare(path, R"({"Caption": "old"})"));
  PropertyBag bag;
  bag.WriteProperty("Caption", "new", "");
  qint32 number = -1;
  GetParam().run(user, [&] { number = errorOf([&] { bag.SaveToFile(path); }); });
  EXPECT_EQ(number, 0);
  EXPECT_EQ(testing_support::ownerGroupMode(path), GetParam().expected());
  PropertyBag loaded;
  user.during([&] { number = errorOf([&] { loaded.LoadFromFile(path); }); });
  EXPECT_EQ(number, 0);
  EXPECT_EQ(loaded.ReadProperty("Caption").toString(), "new");
}

INSTANTIATE_TEST_SUITE_P(Owners, PropertyBagOverAnothersFileTest,
                         testing_support::SaveOverAnothersFile::rows(),
                         testing_support::SaveOverAnothersFile::nameOf);

TEST(UserControlTest, HandlersRunAtTheirMoments) {
  QStringList log;
  Container container;
  QWidget host;
  auto* control = UserControl::create<RecordingControl>(&log, &host);
  control->setContainer(&container);
  EXPECT_EQ(log, QStringList{"Initialize"});

  log.clear();
  container.InitNew(*control);
  PropertyBag bag;
  container.Save(*control, bag);
  container.Load(*control, bag);
  container.setFont(QFont("DejaVu Sans", 20));
  container.setUserMode(false);
  EXPECT_EQ(log, (QStringList{"InitProperties", "WriteProperties", "ReadProperties saved",
                              "AmbientChanged Font", "AmbientChanged UserMode"}));
  EXPECT_EQ(control->Ambient().Font, QFont("DejaVu Sans", 20));
  EXPECT_FALSE(control->Ambient().UserMode);

  log.clear();
  control->setHeight(600);  // hidden: the handler runs all the same
  EXPECT_EQ(log, QStringList{"Resize"});
  host.show();
  EXPECT_TRUE(log.contains("Paint"));

  log.clear();
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::ControlModifier);
  QCoreApplication::sendEvent(control, &release);
  EXPECT_EQ(log, QStringList{"KeyUp 46 2"});

  log.clear();
  control->Destroy();
  EXPECT_EQ(log, QStringList{"Terminate"});
}

TEST(UserControlTest, AFailedInitializeLeavesNoControl) {
  QStringList log;
  bool destroyed = false;
  EXPECT_EQ(errorOf([&] { UserControl::create<FailingControl>(&log, &destroyed); }), 5);
  EXPECT_TRUE(destroyed);
}

TEST(UserControlTest, ResizeInsideResizeDoesNotRecurse) {
  QStringList log;
  std::unique_ptr<RecordingControl> control(UserControl::create<RecordingControl>(&log));
  control->onResize = [&] { control->setHeight(315); };
  control->setHeight(3600);
  EXPECT_EQ(log.count("Resize"), 1);
  EXPECT_EQ(control->Height(), 315);
  control->Move(150, 300, 4800, 1000);
  EXPECT_EQ(control->Width(), 4800);
  EXPECT_EQ(control->Height(), 315);
}

TEST(UserControlTest, ChangesReachTheContainerAndAmbientDefaults) {
  QStringList log;
  std::unique_ptr<RecordingControl> control(UserControl::create<RecordingControl>(&log));
  EXPECT_TRUE(control->Ambient().UserMode);
  EXPECT_EQ(control->Ambient().Font, QApplication::font());
  Container container;
  QList<std::pair<UserControl*, QString>> changes;
  QObject::connect(&container, &Container::PropertyChanged,
                   [&](UserControl* source, const QString& name) { changes.append({source, name}); });
  control->setContainer(&container);
  control->report("Text");
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes.at(0).first, control.get());
  EXPECT_EQ(changes.at(0).second, "Text");
}

// A creatable class for the tests: a line edit whose "Edited" event asks the host, by
// reference, whether to keep the text.
const bool registered = [] {
  controlregistry::registerClass("Test.Edit.1", [](QWidget* parent, VBControlExtender& extender) {
    auto* edit = new QLineEdit(parent);
    QObject::connect(edit, &QLineEdit::textEdited, [edit, &extender](const QString& text) {
      QVariantList parameters{text, true};
      extender.raiseObjectEvent("Edited", parameters);
      if (!parameters.at(1).toBool()) edit->clear();
    });
    return edit;
  });
  return true;
}();

TEST(ControlCollectionTest, AddsRemovesAndWrapsChildren) {
  QStringList log;
  std::unique_ptr<RecordingControl> control(UserControl::create<RecordingControl>(&log));
  ControlCollection& controls = control->Controls();
  VBControlExtender* extender = controls.Add("Test.Edit.1", "txtChild");
  ASSERT_NE(extender, nullptr);
  auto* edit = qobject_cast<QLineEdit*>(extender->object());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->parentWidget(), control.get());
  EXPECT_EQ(edit->objectName(), "txtChild");
  EXPECT_FALSE(extender->Visible());
  extender->setVisible(true);
  EXPECT_TRUE(extender->Visible());
  extender->setWidth(1500);
  extender->setHeight(450);
  EXPECT_EQ(extender->Width(), 1500);
  EXPECT_EQ(extender->Height(), 450);
  EXPECT_EQ(controls.Item("TXTCHILD"), extender);

  QStringList names;
  QObject::connect(extender, &VBControlExtender::ObjectEvent,
                   [&](const QString& name, QVariantList& parameters) {
                     names << name + ":" + parameters.at(0).toString();
                     parameters[1] = false;  // written back: the child clears its text
                   });
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(names, (QStringList{"Edited:a", "Edited:b"}));
  EXPECT_EQ(edit->text(), "");

  EXPECT_EQ(errorOf([&] { controls.Add("Test.Edit.1", "txtchild"); }), 727);
  EXPECT_EQ(errorOf([&] { controls.Add("No.Such.1", "other"); }), 711);
  EXPECT_EQ(errorOf([&] { controls.Remove("nothing"); }), 730);
  QPointer<QWidget> child = edit;
  controls.Remove("txtChild");
  EXPECT_TRUE(child.isNull());
  EXPECT_EQ(controls.Count(), 0);
}

TEST(ControlCollectionTest, CreationCanBeMadeToFail) {
  QWidget owner;
  ControlCollection controls(&owner);
  {
    controlregistry::CreationFailure failure("Forms.ComboBox.1");
    EXPECT_EQ(errorOf([&] { controls.Add("Forms.ComboBox.1", "cbo"); }), 711);
    EXPECT_EQ(controls.Count(), 0);
  }
  EXPECT_NE(controls.Add("Forms.ComboBox.1", "cbo"), nullptr);
}

TEST(TwipsTest, ConvertAtTheLogicalDpiHalvesToEven) {
  QWidget widget;
  const int dpi = widget.logicalDpiX();
  EXPECT_EQ(twips::toPixelsX(&widget, 1440), dpi);
  EXPECT_EQ(twips::fromPixelsX(&widget, dpi), 1440);
  EXPECT_EQ(twips::toPixelsY(&widget, 2880), 2 * widget.logicalDpiY());
  if (dpi == 96) {  // 15 twips a pixel
    EXPECT_EQ(twips::toPixelsX(&widget, 7.5), 0);   // 0.5 -> 0
    EXPECT_EQ(twips::toPixelsX(&widget, 22.5), 2);  // 1.5 -> 2
    EXPECT_DOUBLE_EQ(twips::fromPixelsXExact(&widget, 0.5), 7.5);
  }
}

}  // namespace
