// The control's surface: the toolbar frame with its buttons, lists, labels and time boxes, the grid
// and the timer, each at its design position in twips.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "alarmlist/AlarmList.h"
#include "alarmlist/ToolbarPictures.h"
#include "listcontrols/VEZSafeCombo.h"
#include "listcontrols/VEZSafeDropList.h"
#include "platform/framework/Twips.h"
#include "platform/grid/FlexGrid.h"

namespace twips = platform::twips;

namespace {

// Places a child widget at a rectangle given in twips of its parent's coordinates.
void place(QWidget* widget, qint32 left, qint32 top, qint32 width, qint32 height) {
  widget->setGeometry(twips::toPixelsX(widget, left), twips::toPixelsY(widget, top),
                      twips::toPixelsX(widget, width), twips::toPixelsY(widget, height));
}

// A click on a picture button or a "..." button takes the keyboard focus before the button acts,
// as a click on the lists does, so that a time box being left applies its typed text (or refuses
// it) first. When the widget being left keeps the focus (a refused time returns it to its box),
// the click does not reach the button: the operator corrects the text first.
class ClickTakesFocus : public QObject {
 public:
  explicit ClickTakesFocus(QWidget* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonDblClick) {
      QWidget* before = QApplication::focusWidget();
      if (before == button_ || !button_->isEnabled()) return false;
      button_->setFocus(Qt::MouseFocusReason);
      // In a window that is not active the focus moves only when it is activated: nothing was
      // refused then, and the click goes on.
      QWidget* after = QApplication::focusWidget();
      if (before && after == before && before->window() == button_->window()) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* button_;
};

// A toolbar button that shows a picture, 315 x 315 twips.
QToolButton* pictureButton(QWidget* parent, const char* name, const QIcon& picture,
                           const QString& toolTip, qint32 left, qint32 top) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(picture);
  button->setIconSize(QSize(16, 16));
  button->setToolTip(toolTip);
  new ClickTakesFocus(button);
  place(button, left, top, 315, 315);
  return button;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, qint32 left, qint32 top) {
  auto* widget = new QLabel(caption, parent);
  widget->setObjectName(QLatin1String(name));
  place(widget, left, top, 1095, 255);
  return widget;
}

QLineEdit* timeBox(QWidget* parent, const char* name, qint32 left, qint32 top) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  place(box, left, top, 2055, 315);
  return box;
}

QPushButton* ellipsisButton(QWidget* parent, const char* name, qint32 left, qint32 top) {
  auto* button = new QPushButton(QStringLiteral("..."), parent);
  button->setObjectName(QLatin1String(name));
  // The click's focus is the filter's to give, once: given by the press as well, a refused time
  // would be refused twice.
  button->setFocusPolicy(Qt::TabFocus);
  new ClickTakesFocus(button);
  place(button, left, top, 315, 315);
  return button;
}

}  // namespace

void AlarmList::BuildSurface() {
  using namespace ToolbarPictures;

  // The toolbar: a borderless frame whose children keep their places whatever the control's
  // size; the control clips what lies beyond its right edge.
  fraToolbar = new QFrame(this);
  fraToolbar->setObjectName(QStringLiteral("fraToolbar"));
  fraToolbar->setFrameShape(QFrame::NoFrame);
  place(fraToolbar, 0, 0, 8055, 675);
  // The toolbar's own font, which its children take: its widths are those of the classic dialog
  // font, so that the twips layout holds every caption, a general date of the common locales in
  // the time boxes, and lists no taller than their row. Liberation Sans ships with the setup.
  QFont toolbarFont(QStringLiteral("Liberation Sans"));
  toolbarFont.setStyleHint(QFont::SansSerif);  // where that family is missing
  toolbarFont.setPointSizeF(8.25);
  fraToolbar->setFont(toolbarFont);

  // First row.
  const QString stop = QStringLiteral("Stop AutoRefresh");
  const QString run = QStringLiteral("Run AutoRefresh");
  cmdStop[0] = pictureButton(fraToolbar, "cmdStop_0", StopPicture(0), stop, 0, 0);
  cmdStop[1] = pictureButton(fraToolbar, "cmdStop_1", StopPicture(1), stop, 0, 0);
  cmdRefresh[0] = pictureButton(fraToolbar, "cmdRefresh_0", RunPicture(0), run, 360, 0);
  cmdRefresh[1] = pictureButton(fraToolbar, "cmdRefresh_1", RunPicture(1), run, 360, 0);
  cmdRefreshNow = pictureButton(fraToolbar, "cmdRefreshNow", RefreshNowPicture(),
                                QStringLiteral("Refresh Data"), 720, 0);
  cmdBack = pictureButton(fraToolbar, "cmdBack", BackPicture(), QStringLiteral("Back"), 1140, 0);
  cmdBack->setEnabled(false);
  cboFileName = platform::UserControl::create<VEZSafeCombo>(fraToolbar);
  cboFileName->setObjectName(QStringLiteral("cboFileName"));
  cboFileName->Move(1560, 0, 2775, 315);
  cmdSave = pictureButton(fraToolbar, "cmdSave", SavePicture(), QStringLiteral("Save Settings"),
                          4320, 0);
  Label1 = label(fraToolbar, "Label1", QStringLiteral("Start Time:"), 4860, 60);
  txtStartTime = timeBox(fraToolbar, "txtStartTime", 5700, 0);
  cmdStartTime = ellipsisButton(fraToolbar, "cmdStartTime", 7740, 0);

  // Second row.
  cmdFilter = pictureButton(fraToolbar, "cmdFilter", FilterPicture(), QStringLiteral("Filter"),
                            0, 360);
  cmdSortOrder = pictureButton(fraToolbar, "cmdSortOrder", SortOrderPicture(),
                               QStringLiteral("Sorting"), 360, 360);
  cmdSelectColumns = pictureButton(fraToolbar, "cmdSelectColumns", ColumnsPicture(),
                                   QStringLiteral("Columns"), 720, 360);
  cmdCopy = pictureButton(fraToolbar, "cmdCopy", CopyPicture(), QStringLiteral("Copy Data"),
                          1140, 360);
  cmdPrint = pictureButton(fraToolbar, "cmdPrint", PrintPicture(), QStringLiteral("Print Data"),
                           1500, 360);
  cboView = platform::UserControl::create<VEZSafeDropList>(fraToolbar);
  cboView->setObjectName(QStringLiteral("cboView"));
  cboView->Move(1920, 360, 2715, 315);
  Label2 = label(fraToolbar, "Label2", QStringLiteral("End Time:"), 4860, 420);
  txtEndTime = timeBox(fraToolbar, "txtEndTime", 5700, 360);
  cmdEndTime = ellipsisButton(fraToolbar, "cmdEndTime", 7740, 360);

  // Until AutoRefresh is set the control is in its off state.
  ShowAutoRefreshFaces(false);

  // The grid: as the grid starts, two empty rows and two columns, the first row and column fixed.
  grdAlarmList = new platform::FlexGrid(this);
  grdAlarmList->setObjectName(QStringLiteral("grdAlarmList"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);  // where that family is missing
  font.setPointSizeF(8.25);
  grdAlarmList->setFont(font);
  grdAlarmList->setLeft(0);
  grdAlarmList->setTop(720);
  grdAlarmList->setWidth(7935);
  grdAlarmList->setHeight(3075);
  // The area beyond the cells is dark grey, the stored properties' default for it.
  grdAlarmList->setBackColorBkg(0x808080u);

  tmrHideAlmIdx = new QTimer(this);
  tmrHideAlmIdx->setObjectName(QStringLiteral("tmrHideAlmIdx"));
  tmrHideAlmIdx->setInterval(100);
}

void AlarmList::ShowAutoRefreshFaces(bool bOn) {
  // Each spot shows one face: while on, Run shows its "in force" face 1 and Stop offers face 0;
  // while off the other way round.
  cmdRefresh[1]->setVisible(bOn);
  cmdStop[1]->setVisible(!bOn);
  cmdRefresh[0]->setVisible(!bOn);
  cmdStop[0]->setVisible(bOn);
}
