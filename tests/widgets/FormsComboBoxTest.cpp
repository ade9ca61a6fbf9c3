// The Forms combo: created by class identifier, its events through the wrapper's generic event
// with parameters by position, MatchEntry, EnterFieldBehavior, its key release going on to the
// widget that holds it.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/QxError.h"
#include "platform/forms/FormsComboBox.h"
#include "platform/framework/ControlCollection.h"
#include "platform/framework/VBControlExtender.h"

using platform::FormsComboBox;
using platform::VBControlExtender;

namespace {

// The widget that holds the combo; it counts the key releases that reach it.
class Holder : public QWidget {
 public:
  int releases = 0;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override {
    ++releases;
    event->accept();
  }
};

class FormsComboBoxTest : public ::testing::Test {
 protected:
  FormsComboBoxTest() : controls_(&holder_) {
    extender_ = controls_.Add("Forms.ComboBox.1", "cboFormsCombo");
    combo_ = qobject_cast<FormsComboBox*>(extender_->object());
    QObject::connect(extender_, &VBControlExtender::ObjectEvent,
                     [this](const QString& name, QVariantList& parameters) {
                       events_ << name;
                       parameters_ << parameters;
                       if (onEvent_) onEvent_(name, parameters);
                     });
  }
  void fill() {
    for (const char* item : {"Alpha", "Beta", "Gamma"}) combo_->AddItem(QString::fromLatin1(item));
  }

  Holder holder_;
  platform::ControlCollection controls_;
  VBControlExtender* extender_;
  FormsComboBox* combo_;
  QStringList events_;
  QList<QVariantList> parameters_;
  std::function<void(const QString&, QVariantList&)> onEvent_;
};

TEST_F(FormsComboBoxTest, IsCreatedHiddenWithItsDefaults) {
  ASSERT_NE(combo_, nullptr);
  EXPECT_FALSE(extender_->Visible());
  EXPECT_EQ(combo_->Style(), 0);
  EXPECT_EQ(combo_->MatchEntry(), 1);
  EXPECT_EQ(combo_->EnterFieldBehavior(), 0);
}

TEST_F(FormsComboBoxTest, WritesRaiseTheirEventsByName) {
  struct Case {
    const char* name;
    qint32 style;
    std::function<void(FormsComboBox&)> write;
    QStringList events;
  };
  const Case cases[] = {
      {"new selection", 0, [](FormsComboBox& c) { c.setListIndex(2); }, {"Change", "Click"}},
      {"selection already there", 0, [](FormsComboBox& c) { c.setListIndex(0); }, {}},
      {"new text", 0, [](FormsComboBox& c) { c.setText("Delta"); }, {"Change"}},
      {"list style selection", 2, [](FormsComboBox& c) { c.setListIndex(1); }, {"Change", "Click"}},
      {"items", 0, [](FormsComboBox& c) { c.AddItem("x", 0); c.RemoveItem(3); }, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    combo_->Clear();
    combo_->setStyle(test.style);
    fill();
    combo_->setListIndex(0);
    events_.clear();
    test.write(*combo_);
    EXPECT_EQ(events_, test.events);
  }
}

TEST_F(FormsComboBoxTest, KeyParametersByPositionAndWrittenBack) {
  combo_->setText("abc");
  combo_->lineEdit()->setCursorPosition(0);
  onEvent_ = [](const QString& name, QVariantList& parameters) {
    if (name == "KeyDown" && parameters.at(0).toInt() == 46) parameters[0] = 0;  // take Delete
    if (name == "KeyPress" && parameters.at(0).toInt() == 'x') parameters[0] = int('y');
  };
  events_.clear();
  QTest::keyClick(combo_, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(combo_->Text(), "abc");
  // Ctrl goes down first, then Delete; both come up again.
  EXPECT_EQ(events_, (QStringList{"KeyDown", "KeyDown", "KeyUp", "KeyUp"}));
  EXPECT_TRUE(parameters_.contains(QVariantList{qint16(46), qint16(2)}));  // KeyCode, Shift
  QTest::keyClick(combo_, Qt::Key_X);
  EXPECT_EQ(combo_->Text(), "yabc");
  EXPECT_EQ(holder_.releases, 3);  // each release went on to the holder
}

TEST_F(FormsComboBoxTest, MatchEntryCompletesOrNot) {
  fill();
  combo_->setText("");
  QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);  // completion works in the field
  QCoreApplication::sendEvent(combo_, &focusIn);
  QTest::keyClicks(combo_, "ga");
  EXPECT_EQ(combo_->Text(), "gamma");  // completed from the list (1, the default)
  combo_->setMatchEntry(FormsComboBox::kMatchEntryNone);
  combo_->setText("");
  QTest::keyClicks(combo_, "ga");
  EXPECT_EQ(combo_->Text(), "ga");

  combo_->setStyle(2);  // drop-down list: typing selects only while MatchEntry is not 2
  combo_->setListIndex(0);
  QTest::keyClick(combo_, Qt::Key_G);
  EXPECT_EQ(combo_->ListIndex(), 0);
  combo_->setMatchEntry(FormsComboBox::kMatchEntryComplete);
  QTest::keyClick(combo_, Qt::Key_G);
  EXPECT_EQ(combo_->ListIndex(), 2);
}

TEST_F(FormsComboBoxTest, EnterFieldBehaviorOnFocus) {
  combo_->setText("hello");
  auto focus = [this](QEvent::Type type) {
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo_, &event);
  };
  combo_->lineEdit()->setSelection(1, 2);
  focus(QEvent::FocusOut);
  focus(QEvent::FocusIn);
  EXPECT_EQ(combo_->lineEdit()->selectedText(), "hello");  // 0: all selected
  combo_->setEnterFieldBehavior(FormsComboBox::kEnterFieldRecallSelection);
  combo_->lineEdit()->setSelection(1, 2);
  focus(QEvent::FocusOut);
  focus(QEvent::FocusIn);
  EXPECT_EQ(combo_->lineEdit()->selectedText(), "el");  // 1: the selection it had
}

TEST_F(FormsComboBoxTest, RefusesValuesOutsideItsSettings) {
  for (auto write : {std::function<void()>([this] { combo_->setMatchEntry(3); }),
                     std::function<void()>([this] { combo_->setEnterFieldBehavior(2); }),
                     std::function<void()>([this] { combo_->setListIndex(0); })}) {
    try {
      write();
      ADD_FAILURE() << "no error";
    } catch (const QxError& error) {
      EXPECT_EQ(error.number(), 380);
    }
  }
}

}  // namespace
