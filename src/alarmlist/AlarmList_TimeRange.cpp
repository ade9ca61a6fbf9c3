// The time range: the StartTime and EndTime properties, the two time boxes and their "..."
// buttons.
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "alarmlist/AlarmList.h"
#include "alarmlist/HostArguments.h"
#include "alarmlist/frmTimeSelect.h"
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/Locale.h"
#include "platform/QxError.h"

namespace {

// Reports a time box's Enter key and its loss of the focus as signals, which the control
// connects to its handlers, so that they end with the control's termination like every other
// connection of its children. The key goes on to the box unchanged.
class TimeBoxEvents : public QObject {
  Q_OBJECT

 public:
  explicit TimeBoxEvents(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

 signals:
  void EnterPressed();
  void FocusLeft();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) emit EnterPressed();
    } else if (event->type() == QEvent::FocusOut) {
      // Another window becoming active (a message box, another program) or a popup opening
      // leaves the focus with the box inside its own window: that is not leaving the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit FocusLeft();
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void AlarmList::ConnectTimeRange() {
  connect(txtStartTime, &QLineEdit::textChanged, this, &AlarmList::txtStartTime_Change);
  connect(txtEndTime, &QLineEdit::textChanged, this, &AlarmList::txtEndTime_Change);
  const auto* startEvents = new TimeBoxEvents(txtStartTime);
  connect(startEvents, &TimeBoxEvents::EnterPressed, this, [this] {
    qint16 KeyAscii = 13;
    txtStartTime_KeyPress(KeyAscii);
  });
  connect(startEvents, &TimeBoxEvents::FocusLeft, this, &AlarmList::txtStartTime_LostFocus);
  const auto* endEvents = new TimeBoxEvents(txtEndTime);
  connect(endEvents, &TimeBoxEvents::EnterPressed, this, [this] {
    qint16 KeyAscii = 13;
    txtEndTime_KeyPress(KeyAscii);
  });
  connect(endEvents, &TimeBoxEvents::FocusLeft, this, &AlarmList::txtEndTime_LostFocus);
  connect(cmdStartTime, &QPushButton::clicked, this, &AlarmList::cmdStartTime_Click);
  connect(cmdEndTime, &QPushButton::clicked, this, &AlarmList::cmdEndTime_Click);
}

// --- Properties ----------------------------------------------------------------------------------

DateTime AlarmList::StartTime() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::StartTime[Get]",
                                   [&] { return db().StartTimeClient(); });
}

void AlarmList::setStartTime(DateTime New_StartTime) {
  trail::logAndPassOnToHost(this, u"AlarmList::StartTime[Let]", [&] {
    UpdateBackMem();
    db().setStartTimeClient(New_StartTime);
    // The value read back has been through UTC and back: the box shows it to the whole second.
    txtStartTime->setText(platform::locale::generalDateText(db().StartTimeClient()));
    // After the text: writing the box marked it as edited.
    bStartTimeChanged = false;
    PropertyChanged(QStringLiteral("StartTime"));
  });
}

DateTime AlarmList::EndTime() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::EndTime[Get]",
                                   [&] { return db().EndTimeClient(); });
}

void AlarmList::setEndTime(DateTime New_EndTime) {
  trail::logAndPassOnToHost(this, u"AlarmList::EndTime[Let]", [&] {
    UpdateBackMem();
    db().setEndTimeClient(New_EndTime);
    txtEndTime->setText(platform::locale::generalDateText(db().EndTimeClient()));
    bEndTimeChanged = false;
    PropertyChanged(QStringLiteral("EndTime"));
  });
}

QVariant AlarmList::StartTimeValue() const { return QVariant::fromValue(StartTime()); }
QVariant AlarmList::EndTimeValue() const { return QVariant::fromValue(EndTime()); }

void AlarmList::setStartTime(const QVariant& New_StartTime) {
  platform::hostMember(this, [&] {
    setStartTime(trail::logAndPassOn(u"AlarmList::StartTime[Let]",
                                     [&] { return host_arguments::ToDate(New_StartTime); }));
  });
}

void AlarmList::setEndTime(const QVariant& New_EndTime) {
  platform::hostMember(this, [&] {
    setEndTime(trail::logAndPassOn(u"AlarmList::EndTime[Let]",
                                   [&] { return host_arguments::ToDate(New_EndTime); }));
  });
}

// --- The boxes -----------------------------------------------------------------------------------

void AlarmList::ApplyTimeBox(QLineEdit* box, bool& bChanged, void (AlarmList::*setter)(DateTime),
                             const QString& sTitle) {
  // Nothing may leave this handler: it runs inside the box's event delivery. The control's
  // destruction inside it (in the refresh, or while the box below is open) ends it quietly.
  platform::eventHandler(this, [&] {
    try {
      bChanged = false;
      const std::optional<DateTime> dtTyped = platform::locale::parseDateTime(box->text());
      if (!dtTyped) raiseError(ErrorNumber::TypeMismatch);
      (this->*setter)(*dtTyped);
      CheckRefresh();
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      // The operator's text stays in the box (a text that did not convert changed nothing), and
      // the box stays marked as edited, so leaving it again tries again.
      try {
        modMsgBoxCenter::MsgBoxCenter(hWnd(), QStringLiteral("Invalid time entered!"), 48, sTitle);
      } catch (const platform::ControlDestroyed&) {
        throw;
      } catch (...) {
        // The message is lost; the text and the mark stay as they are.
      }
      box->setFocus(Qt::OtherFocusReason);
      bChanged = true;
    }
  });
}

void AlarmList::txtStartTime_Change() {
  trail::endTrail(this, u"AlarmList::txtStartTime_Change", [&] { bStartTimeChanged = true; });
}

void AlarmList::txtStartTime_KeyPress(qint16& KeyAscii) {
  if (KeyAscii == 13)
    ApplyTimeBox(txtStartTime, bStartTimeChanged, &AlarmList::setStartTime,
                 QStringLiteral("Start Time"));
}

void AlarmList::txtStartTime_LostFocus() {
  if (bStartTimeChanged)
    ApplyTimeBox(txtStartTime, bStartTimeChanged, &AlarmList::setStartTime,
                 QStringLiteral("Start Time"));
}

void AlarmList::txtEndTime_Change() {
  trail::endTrail(this, u"AlarmList::txtEndTime_Change", [&] { bEndTimeChanged = true; });
}

void AlarmList::txtEndTime_KeyPress(qint16& KeyAscii) {
  if (KeyAscii == 13)
    ApplyTimeBox(txtEndTime, bEndTimeChanged, &AlarmList::setEndTime, QStringLiteral("End Time"));
}

void AlarmList::txtEndTime_LostFocus() {
  if (bEndTimeChanged)
    ApplyTimeBox(txtEndTime, bEndTimeChanged, &AlarmList::setEndTime, QStringLiteral("End Time"));
}

// --- The "..." buttons ---------------------------------------------------------------------------

void AlarmList::cmdStartTime_Click() {
  trail::endTrail(this, u"AlarmList::cmdStartTime_Click", [&] {
    // The value in force, not the box's unapplied text.
    DateTime dt = StartTime();
    if (frmTimeSelect::Edit(dt, hWnd())) {
      setStartTime(dt);
      CheckRefresh();
    }
  });
}

void AlarmList::cmdEndTime_Click() {
  trail::endTrail(this, u"AlarmList::cmdEndTime_Click", [&] {
    DateTime dt = EndTime();
    if (frmTimeSelect::Edit(dt, hWnd())) {
      setEndTime(dt);
      CheckRefresh();
    }
  });
}

#include "AlarmList_TimeRange.moc"
