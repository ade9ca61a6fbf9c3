// VEZSafeCombo and VEZSafeDropList in a real widget tree: the workspace switch, writes to both
// combos with the Forms combo first, reads and events from the shown one only, the key write-back,
// a Forms combo that cannot be created, the stored properties and the font's height.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "common/TestSupport.h"
#include "listcontrols/VEZSafeCombo.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/QxError.h"
#include "platform/forms/FormsComboBox.h"
#include "platform/framework/ControlRegistry.h"
#include "platform/framework/PropertyBag.h"
#include "platform/framework/VBControlExtender.h"
#include "platform/stdcontrols/StdComboBox.h"

using platform::FormsComboBox;
using platform::PropertyBag;
using platform::StdComboBox;
using platform::UserControl;

namespace {

struct Kind {
  const char* name;
  bool combo;  // VEZSafeCombo (editable) or VEZSafeDropList
};
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class ListControlTest : public ::testing::TestWithParam<Kind> {
 protected:
  ~ListControlTest() override { control_.reset(); }

  bool isCombo() const { return GetParam().combo; }
  QString objectName() const {
    return isCombo() ? QStringLiteral("VEZSafeCombo") : QStringLiteral("VEZSafeDropList");
  }

  // Creates the control under parent (top_ when null) and records what it raises.
  VEZSafeListBase& make(QWidget* parent = nullptr) {
    parent = parent ? parent : &top_;
    if (isCombo())
      control_.reset(UserControl::create<VEZSafeCombo>(parent));
    else
      control_.reset(UserControl::create<VEZSafeDropList>(parent));
    VEZSafeListBase* control = control_.get();
    QObject::connect(control, &VEZSafeListBase::Click, [this] { events_ << "Click"; });
    QObject::connect(control, &VEZSafeListBase::Change, [this] { events_ << "Change"; });
    QObject::connect(control, &VEZSafeListBase::KeyDown, [this](qint16& code, qint16& shift) {
      events_ << QStringLiteral("KeyDown %1").arg(code);
      if (takeKey_ && code == takeKey_) code = 0;
      (void)shift;
    });
    QObject::connect(control, &VEZSafeListBase::KeyUp, [this](qint16& code, qint16&) {
      events_ << QStringLiteral("KeyUp %1").arg(code);
    });
    QObject::connect(control, &VEZSafeListBase::PropertyChangedReported,
                     [this](const QString& name) { changes_ << name; });
    return *control;
  }

  // Builds top_ > workspace (of the window class given) > panel, and the control on the panel.
  VEZSafeListBase& makeInWorkspace(const QString& className) {
    auto* workspace = new QWidget(&top_);
    workspace->setProperty("windowClass", className);
    auto* panel = new QWidget(workspace);
    return make(panel);
  }

  void fill(VEZSafeListBase& control) {
    for (const char* item : {"Alpha", "Beta", "Gamma"}) control.AddItem(QString::fromLatin1(item));
  }

  void show() {
    top_.resize(400, 200);
    top_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top_));
  }

  static qint32 errorOf(const std::function<void()>& action, QString* description = nullptr) {
    return testing_support::errorOf(action, description);
  }

  testing_support::LibraryFolder library_;
  testing_support::MessageBoxRecorder boxes_;
  QWidget top_;
  std::unique_ptr<VEZSafeListBase> control_;
  QStringList events_;
  QStringList changes_;
  qint16 takeKey_ = 0;
};

TEST_P(ListControlTest, OutsideTheWorkspaceTheStandardComboShowsAndFormsGetsEveryWrite) {
  VEZSafeListBase& control = make();
  fill(control);
  control.AddItem("Zero", 0);
  control.setListIndex(1);
  control.setList(2, "Bee");
  control.RemoveItem(3);
  control.setLocked(true);
  control.setEnabled(false);
  show();
  FormsComboBox* forms = control.formsCombo();
  StdComboBox* standard = control.standardCombo();
  ASSERT_NE(forms, nullptr);
  EXPECT_EQ(control.activeCombo(), standard);
  EXPECT_TRUE(forms->isHidden());
  EXPECT_TRUE(standard->isVisible());
  for (platform::ComboBoxCore* combo : {static_cast<platform::ComboBoxCore*>(forms),
                                        static_cast<platform::ComboBoxCore*>(standard)}) {
    EXPECT_EQ(combo->ListCount(), 3);
    EXPECT_EQ(combo->List(0), "Zero");
    EXPECT_EQ(combo->List(2), "Bee");
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(combo->Text(), "Alpha");
    EXPECT_TRUE(combo->Locked());
    EXPECT_FALSE(combo->Enabled());
  }
  // Reads come from cboStandard: what the hidden Forms combo holds on its own is not seen, and
  // what it raises is not heard.
  events_.clear();
  forms->setListIndex(2);
  EXPECT_EQ(control.ListIndex(), 1);
  EXPECT_EQ(control.Text(), "Alpha");
  EXPECT_EQ(control.ListCount(), 3);
  EXPECT_TRUE(events_.isEmpty());
  EXPECT_EQ(changes_, (QStringList{"ListIndex", "List", "Locked", "Enabled"}));
}

TEST_P(ListControlTest, PaintedInsideTheWorkspaceTheFormsComboTakesOverForGood) {
  struct Case {
    const char* name;
    QString className;
    bool switches;
  };
  const Case cases[] = {
      {"exact class", "WorkSpaceClass", true},
      {"other letter case", "workspaceclass", false},
      {"further characters", "WorkSpaceClassX", false},
      {"leading characters", "XWorkSpaceClass", false},
      {"cut at a NUL", QString("WorkSpaceClass") + QChar(u'\0') + "tail", true},
      {"longer than the buffer", "WorkSpaceClass" + QString(70, 'x'), false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    control_.reset();
    qDeleteAll(top_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    VEZSafeListBase& control = makeInWorkspace(test.className);
    fill(control);
    control.setListIndex(2);
    show();
    FormsComboBox* forms = control.formsCombo();
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(control.activeCombo() == forms, test.switches);
    EXPECT_EQ(forms->isVisible(), test.switches);
    EXPECT_EQ(control.standardCombo()->isVisible(), !test.switches);
    // Items and selection written before the switch are already in the Forms combo.
    EXPECT_EQ(forms->ListCount(), 3);
    EXPECT_EQ(control.ListIndex(), 2);
    EXPECT_EQ(control.Text(), "Gamma");
    top_.hide();
  }
  // For good: out of the workspace and painted again, the Forms combo stays.
  control_.reset();
  qDeleteAll(top_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  makeInWorkspace("WorkSpaceClass");
  show();
  ASSERT_EQ(control_->activeCombo(), control_->formsCombo());
  QWidget elsewhere;
  control_->setParent(&elsewhere);
  elsewhere.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
  control_->repaint();
  EXPECT_EQ(control_->activeCombo(), control_->formsCombo());
  control_->setParent(nullptr);
}

TEST_P(ListControlTest, TheControlsOwnWindowClassCounts) {
  VEZSafeListBase& control = make();
  control.setProperty("windowClass", "WorkSpaceClass");
  show();
  EXPECT_EQ(control.activeCombo(), control.formsCombo());
}

TEST_P(ListControlTest, WritesReachTheFormsComboFirst) {
  VEZSafeListBase& control = make();
  fill(control);
  QStringList order;
  QObject::connect(control.Controls().Item("cboFormsCombo"), &platform::VBControlExtender::ObjectEvent,
                   [&](const QString& name, QVariantList&) { order << "Forms " + name; });
  QObject::connect(control.standardCombo(), &StdComboBox::Click, [&] { order << "standard Click"; });
  control.setListIndex(1);
  EXPECT_EQ(order, (QStringList{"Forms Change", "Forms Click", "standard Click"}));

  // An error of the Forms combo stops the write before cboStandard and the change report.
  control.formsCombo()->Clear();
  changes_.clear();
  QString description;
  EXPECT_EQ(errorOf([&] { control.AddItem("x", 3); }, &description), 5);
  EXPECT_TRUE(description.startsWith(objectName() + "::AddItem() ")) << description.toStdString();
  EXPECT_EQ(control.standardCombo()->ListCount(), 3);
  EXPECT_EQ(errorOf([&] { control.setList(0, "x"); }), 381);
  EXPECT_EQ(control.List(0), "Alpha");
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_P(ListControlTest, EventsOnlyFromTheShownComboOncePerWrite) {
  struct Case {
    const char* name;
    bool comboOnly;
    std::function<void(VEZSafeListBase&)> write;
    QStringList events;
  };
  const Case cases[] = {
      {"new selection", false, [](VEZSafeListBase& c) { c.setListIndex(2); }, {"Change", "Click"}},
      {"selection already there", false, [](VEZSafeListBase& c) { c.setListIndex(1); }, {}},
      {"no selection", false, [](VEZSafeListBase& c) { c.setListIndex(-1); }, {}},
      {"new text", true, [](VEZSafeListBase& c) { static_cast<VEZSafeCombo&>(c).setText("Free"); },
       {"Change"}},
      {"items", false, [](VEZSafeListBase& c) { c.AddItem("x"); c.RemoveItem(0); c.Clear(); }, {}},
  };
  for (bool inWorkspace : {false, true}) {
    for (const Case& test : cases) {
      if (test.comboOnly && !isCombo()) continue;
      SCOPED_TRACE(std::string(test.name) + (inWorkspace ? " (Forms shown)" : " (standard shown)"));
      control_.reset();
      qDeleteAll(top_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
      VEZSafeListBase& control = inWorkspace ? makeInWorkspace("WorkSpaceClass") : make();
      fill(control);
      control.setListIndex(1);
      show();
      events_.clear();
      test.write(control);
      EXPECT_EQ(events_, test.events);
      top_.hide();
    }
  }
}

TEST_P(ListControlTest, AListIndexOutsideTheListIsRefused) {
  VEZSafeListBase& control = make();
  fill(control);
  control.setListIndex(0);
  events_.clear();
  changes_.clear();
  for (qint16 index : {qint16(-2), qint16(3)}) {
    QString description;
    EXPECT_EQ(errorOf([&] { control.setListIndex(index); }, &description), 380);
    EXPECT_EQ(description, objectName() + "::ListIndex[Let]() Invalid property value");
  }
  EXPECT_EQ(control.ListIndex(), 0);
  EXPECT_EQ(control.formsCombo()->ListIndex(), 0);
  EXPECT_TRUE(events_.isEmpty());
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_P(ListControlTest, KeyDownWritesBackOnlyWhileTheStandardComboIsActive) {
  for (bool inWorkspace : {false, true}) {
    SCOPED_TRACE(inWorkspace ? "Forms shown" : "standard shown");
    control_.reset();
    qDeleteAll(top_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    VEZSafeListBase& control = inWorkspace ? makeInWorkspace("WorkSpaceClass") : make();
    fill(control);
    control.setListIndex(0);
    show();
    takeKey_ = 40;  // the host takes the down arrow
    events_.clear();
    QTest::keyClick(control.activeCombo(), Qt::Key_Down);
    EXPECT_EQ(events_.count("KeyDown 40"), 1);
    EXPECT_EQ(events_.count("KeyUp 40"), 1);
    // Taken from cboStandard; only a local copy for the Forms combo, which moves on.
    EXPECT_EQ(control.ListIndex(), inWorkspace ? 1 : 0);
    top_.hide();
  }
}

TEST_P(ListControlTest, FormsEventNamesCompareExactly) {
  VEZSafeListBase& control = makeInWorkspace("WorkSpaceClass");
  show();
  platform::VBControlExtender* forms = control.Controls().Item("cboFormsCombo");
  QVariantList keys{qint16(13), qint16(0)};
  for (const char* name : {"click", "CLICK", "KeyUp", "keydown", "Other"}) {
    QVariantList parameters = keys;
    forms->raiseObjectEvent(name, parameters);
  }
  EXPECT_TRUE(events_.isEmpty());
  QVariantList none;
  forms->raiseObjectEvent("Click", none);
  forms->raiseObjectEvent("KeyDown", keys);
  EXPECT_EQ(events_, (QStringList{"Click", "KeyDown 13"}));
  // A parameter that is no 16-bit number ends the trail in the error box.
  QVariantList wrong{QStringLiteral("Enter"), qint16(0)};
  forms->raiseObjectEvent("KeyDown", wrong);
  ASSERT_EQ(boxes_.boxes().size(), 1);
  EXPECT_EQ(boxes_.boxes().at(0).text,
            "Error: " + objectName() + "::m_cboForms_ObjectEvent() Type mismatch");
}

TEST_P(ListControlTest, FormsChangeAndMatchEntry) {
  VEZSafeListBase& control = makeInWorkspace("WorkSpaceClass");
  fill(control);
  show();
  FormsComboBox* forms = control.formsCombo();
  EXPECT_EQ(forms->MatchEntry(), 2);
  EXPECT_EQ(forms->Style(), isCombo() ? 0 : 2);
  EXPECT_EQ(forms->EnterFieldBehavior(), isCombo() ? 1 : 0);
  forms->setMatchEntry(1);
  events_.clear();
  control.setListIndex(1);
  EXPECT_EQ(events_, (QStringList{"Change", "Click"}));
  EXPECT_EQ(forms->MatchEntry(), isCombo() ? 2 : 1);  // only the combo box sets it again
}

TEST_P(ListControlTest, AFormsComboThatCannotBeCreatedLeavesTheStandardOne) {
  {
    platform::controlregistry::CreationFailure failure("Forms.ComboBox.1");
    makeInWorkspace("WorkSpaceClass");
  }
  VEZSafeListBase& control = *control_;
  EXPECT_EQ(control.formsCombo(), nullptr);
  fill(control);
  control.setListIndex(1);
  show();
  EXPECT_EQ(control.activeCombo(), control.standardCombo());
  EXPECT_TRUE(control.standardCombo()->isVisible());
  EXPECT_EQ(control.Text(), "Beta");
  events_.clear();
  control.setListIndex(2);
  EXPECT_EQ(events_, (QStringList{"Change", "Click"}));
  EXPECT_EQ(control.Controls().Count(), 0);
  control_.reset();  // destruction removes nothing
  EXPECT_TRUE(boxes_.boxes().isEmpty());
  EXPECT_EQ(library_.logText(), "");
}

TEST_P(ListControlTest, StoredPropertiesComeFromTheStandardCombo) {
  VEZSafeListBase& control = makeInWorkspace("WorkSpaceClass");
  fill(control);
  control.setListIndex(0);
  show();
  // The operator types into the Forms combo, which cboStandard does not see.
  FormsComboBox* forms = control.formsCombo();
  if (isCombo()) {
    forms->setText("typed");
    EXPECT_EQ(control.Text(), "typed");
  }
  control.setLocked(true);
  PropertyBag bag;
  platform::Container container;
  container.Save(control, bag);
  EXPECT_EQ(bag.keys(), (QStringList{"Locked", "Text"}));
  EXPECT_EQ(bag.ReadProperty("Text").toString(), "Alpha");
  EXPECT_TRUE(bag.ReadProperty("Locked").toBool());

  // Restoring: both combos get each value, Forms first; only the combo box reads "Text".
  QFont font = control.Font();
  font.setPointSizeF(font.pointSizeF() + 6);
  PropertyBag stored;
  stored.WriteProperty("Enabled", false, true);
  stored.WriteProperty("Font", font, QFont());
  stored.WriteProperty("Text", "Stored", "");
  VEZSafeListBase& restored = make();
  fill(restored);
  container.Load(restored, stored);
  for (platform::ComboBoxCore* combo :
       {static_cast<platform::ComboBoxCore*>(restored.formsCombo()),
        static_cast<platform::ComboBoxCore*>(restored.standardCombo())}) {
    EXPECT_FALSE(combo->Enabled());
    EXPECT_EQ(combo->Font(), font);
    EXPECT_FALSE(combo->Locked());
    EXPECT_EQ(combo->Text(), isCombo() ? "Stored" : "");
    EXPECT_EQ(combo->ListIndex(), -1);
  }
  EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_P(ListControlTest, AStoredValueOfTheWrongKindEndsTheReadAtItsKey) {
  VEZSafeListBase& control = make();
  PropertyBag stored;
  stored.WriteProperty("Enabled", false, true);
  stored.WriteProperty("Font", "not a font", "");
  stored.WriteProperty("Locked", true, false);
  platform::Container().Load(control, stored);
  EXPECT_FALSE(control.formsCombo()->Enabled());  // read before the error
  EXPECT_FALSE(control.formsCombo()->Locked());   // after it: not read
  EXPECT_TRUE(control.standardCombo()->Enabled());
  ASSERT_EQ(boxes_.boxes().size(), 1);
  EXPECT_EQ(boxes_.boxes().at(0).text,
            "Error: " + objectName() + "::UserControl_ReadProperties() Type mismatch");
}

TEST_P(ListControlTest, ALargerFontMakesTheControlTaller) {
  VEZSafeListBase& control = make();
  show();
  const qint32 height = control.Height();
  EXPECT_EQ(height, control.standardCombo()->Height());  // the first resize shrank it
  EXPECT_EQ(control.Width(), 4800);
  qint32 heightWhenReported = 0;
  QObject::connect(&control, &UserControl::PropertyChangedReported, [&](const QString& name) {
    if (name == "Font") heightWhenReported = control.Height();
  });
  QFont big = control.Font();
  big.setPointSizeF(big.pointSizeF() * 3);
  control.setFont(big);
  EXPECT_GT(control.Height(), height);
  EXPECT_EQ(control.Height(), control.standardCombo()->Height());
  EXPECT_EQ(heightWhenReported, control.Height());  // reported after the resize
  EXPECT_EQ(control.formsCombo()->Font(), big);
  const qint32 tall = control.Height();
  control.setHeight(3000);  // the container's height does not hold
  EXPECT_EQ(control.Height(), tall);
  control.setWidth(2775);
  EXPECT_EQ(control.standardCombo()->Width(), 2775);
}

TEST_P(ListControlTest, TextFollowsTheSelection) {
  VEZSafeListBase& control = make();
  EXPECT_EQ(control.Text(), isCombo() ? "Combo1" : "");
  fill(control);
  EXPECT_EQ(control.ListIndex(), -1);
  control.setListIndex(2);
  EXPECT_EQ(control.Text(), "Gamma");
  control.AddItem("First", 0);  // inserts in both, the selection moves along
  EXPECT_EQ(control.ListIndex(), 3);
  EXPECT_EQ(control.formsCombo()->List(0), "First");
  EXPECT_EQ(control.formsCombo()->ListIndex(), 3);
  control.setListIndex(-1);
  EXPECT_EQ(control.Text(), "");
}

TEST_P(ListControlTest, DestructionRemovesTheFormsCombo) {
  VEZSafeListBase& control = make();
  QPointer<FormsComboBox> forms = control.formsCombo();
  ASSERT_FALSE(forms.isNull());
  control.runTerminate();
  EXPECT_TRUE(forms.isNull());
  EXPECT_EQ(control.Controls().Count(), 0);
  EXPECT_EQ(library_.logText(), "");  // nothing went wrong
}

INSTANTIATE_TEST_SUITE_P(BothControls, ListControlTest,
                         ::testing::Values(Kind{"Combo", true}, Kind{"DropList", false}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
