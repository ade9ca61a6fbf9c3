#include "alarmlist/frmTimeSelect.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>

#include "alarmlist/FormDesign.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/Locale.h"
#include "platform/calendar/MonthView.h"
#include "platform/framework/Twips.h"

namespace twips = platform::twips;
using FormDesign::Place;

namespace {
// Design values in twips.
constexpr qint32 kClientWidth = 3615, kClientHeight = 3675;
constexpr qint32 kButtonsTop = 3300, kButtonHeight = 315;
constexpr qint32 kGap = 150;         // right of the calendar, and between OK and Cancel
constexpr qint32 kButtonsBelow = 90; // between the calendar and the buttons that it pushes down
}  // namespace

frmTimeSelect::frmTimeSelect(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmTimeSelect"));
  setWindowTitle(QStringLiteral("Select Time"));
  setFont(FormDesign::DialogFont());

  txtTime = new QLineEdit(this);
  txtTime->setObjectName(QStringLiteral("txtTime"));
  Place(txtTime, 1020, 60, 2475, 315);
  txtDate = new QLineEdit(this);
  txtDate->setObjectName(QStringLiteral("txtDate"));
  Place(txtDate, 1020, 480, 2475, 315);
  MonthView1 = new platform::MonthView(this);
  MonthView1->setObjectName(QStringLiteral("MonthView1"));
  MonthView1->setLeft(1020);
  MonthView1->setTop(840);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  Place(cmdOK, 1860, kButtonsTop, 795, kButtonHeight);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  Place(cmdCancel, 2760, kButtonsTop, 795, kButtonHeight);
  Label1 = new QLabel(QStringLiteral("Time:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Place(Label1, 60, 120, 795, 255);
  Label2 = new QLabel(QStringLiteral("Date:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Place(Label2, 60, 540, 795, 255);

  setTabOrder(txtTime, txtDate);
  setTabOrder(txtDate, MonthView1);
  setTabOrder(MonthView1, cmdOK);
  setTabOrder(cmdOK, cmdCancel);

  connect(cmdOK, &QPushButton::clicked, this, &frmTimeSelect::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmTimeSelect::cmdCancel_Click);
  connect(MonthView1, &platform::MonthView::DateClick, this, &frmTimeSelect::MonthView1_DateClick);

  resize(twips::toPixelsX(this, kClientWidth), twips::toPixelsY(this, kClientHeight));
  Form_Resize();
}

bool frmTimeSelect::Edit(DateTime& dtTime, QWidget* owner) {
  return trail::passOn(u"frmTimeSelect::Edit", [&] {
    // A fresh dialog for every call: nothing of an earlier showing survives it. QPointer, since
    // the owner's destruction during the modal loop takes the dialog with it, or leaves it for
    // the event loop to delete; the call then ends there, reading nothing of either.
    QPointer<frmTimeSelect> dialog = new frmTimeSelect(owner);
    const auto dispose = qScopeGuard([&] { delete dialog.data(); });
    dialog->bConfirmed = false;
    const DateTime::Fields f = dtTime.wholeSecondFields();
    const QLocale locale = platform::locale::current();
    dialog->txtTime->setText(
        locale.toString(QTime(f.hour, f.minute, f.second), platform::locale::generalTimeFormat()));
    const QDate date(f.year, f.month, f.day);
    dialog->txtDate->setText(locale.toString(date, platform::locale::generalDateFormat()));
    dialog->MonthView1->setValue(date);
    platform::outside(owner, dialog, [&] { dialog->exec(); });
    if (!dialog) return false;
    const bool bConfirmed = dialog->bConfirmed;
    // OK has tested the texts, so they convert.
    if (bConfirmed) dtTime = dialog->TypedDateTime().value_or(dtTime);
    return bConfirmed;
  });
}

std::optional<DateTime> frmTimeSelect::TypedDateTime() const {
  return platform::locale::parseDateTime(QString(txtDate->text() + u' ' + txtTime->text()));
}

void frmTimeSelect::cmdOK_Click() {
  if (!TypedDateTime()) {
    modMsgBoxCenter::MsgBoxCenter(this, QStringLiteral("Invalid time entered!"), 48,
                                  QStringLiteral("Select Time"));
    return;
  }
  bConfirmed = true;
  hide();
}

void frmTimeSelect::cmdCancel_Click() {
  trail::endTrail(this, u"frmTimeSelect::cmdCancel_Click", [&] {
    bConfirmed = false;
    hide();
  });
}

void frmTimeSelect::reject() {
  cmdCancel_Click();
  QDialog::reject();  // ends the modal loop; the dialog is hidden already
}

void frmTimeSelect::MonthView1_DateClick(const QDate& DateClicked) {
  trail::endTrail(this, u"frmTimeSelect::MonthView1_DateClick", [&] {
    txtDate->setText(
        platform::locale::current().toString(DateClicked, platform::locale::generalDateFormat()));
    txtDate->setFocus();
  });
}

void frmTimeSelect::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

void frmTimeSelect::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The calendar takes its new natural size with its font; the layout follows it.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Form_Resize();
}

void frmTimeSelect::Form_Resize() {
  if (bInResize || !MonthView1) return;
  bInResize = true;
  trail::endTrail(this, u"frmTimeSelect::Form_Resize", [&] {
    // In pixels, so that the edges meet exactly; the rules are in twips (see the header).
    const int gap = twips::toPixelsX(this, kGap);
    const QRect calendar = MonthView1->geometry();
    const int calendarRight = calendar.x() + calendar.width();
    // The outer width includes the window's borders, which the window system adds around the
    // client area.
    const int borders = frameGeometry().width() - width();
    const int clientWidth = calendarRight + gap - borders;

    txtDate->resize(calendar.width(), txtDate->height());
    txtTime->resize(calendar.width(), txtTime->height());

    int buttonsTop = twips::toPixelsY(this, kButtonsTop);
    int clientHeight = twips::toPixelsY(this, kClientHeight);
    const int lowestTop = calendar.y() + calendar.height() + twips::toPixelsY(this, kButtonsBelow);
    if (lowestTop > buttonsTop) {
      clientHeight += lowestTop - buttonsTop;
      buttonsTop = lowestTop;
    }
    cmdCancel->move(calendarRight - cmdCancel->width(), buttonsTop);
    cmdOK->move(cmdCancel->x() - gap - cmdOK->width(), buttonsTop);

    // A fixed window: the operator cannot size it.
    setFixedSize(clientWidth, clientHeight);
  });
  bInResize = false;
}
