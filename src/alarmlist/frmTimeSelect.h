// frmTimeSelect: the modal date and time picker behind the "..." buttons of the time range.
//
// The dialog, captioned "Select Time", is a fixed window (no minimize or maximize button) with a
// time box txtTime, a date box txtDate and the month calendar MonthView1 beside the labels
// "Time:" and "Date:", and the buttons cmdOK ("OK", the default button: Enter) and cmdCancel
// ("Cancel", the cancel button: Esc). Its client area is 3615 x 3675 twips as designed; its
// width follows the calendar, whose size depends on its font (see Form_Resize).
//
// Texts: the date box holds the date alone in the locale's short date with a four-digit year, the
// time box the time of day alone in the locale's long time (with seconds); both are read back
// together as "date time" by the locale's date-time parser (platform/Locale.h).
//
// Errors travel along the error trail with entries "frmTimeSelect::<member>(...)".
#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

#include "platform/DateTime.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class MonthView;
}

class frmTimeSelect : public QDialog {
  Q_OBJECT

 public:
  // Opens a new picker on dtTime (to the whole second) modally over owner's window (may be null),
  // waits until the operator ends it and destroys it. Returns true when the operator confirmed
  // with OK; dtTime then holds the date and time of the two boxes. Returns false after Cancel,
  // Esc or the close box, with dtTime unchanged. Passes errors on ("frmTimeSelect::Edit(").
  static bool Edit(DateTime& dtTime, QWidget* owner = nullptr);

  // A picker laid out as designed, its boxes empty and not shown; Edit builds its own.
  explicit frmTimeSelect(QWidget* owner = nullptr);

  // Esc and the close box end the dialog as Cancel does.
  void reject() override;

  // --- Controls, owned by the dialog ----------------------------------------------------------
  QLineEdit* txtTime = nullptr;
  QLineEdit* txtDate = nullptr;
  platform::MonthView* MonthView1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* Label1 = nullptr;  // "Time:"
  QLabel* Label2 = nullptr;  // "Date:"

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // OK: the two texts must form a date-time; then confirmed and hidden. Otherwise the box
  // "Invalid time entered!" (exclamation, "Select Time") over the dialog, which stays open with
  // its texts. Logs nothing.
  void cmdOK_Click();
  // Not confirmed; hidden. Ends the trail.
  void cmdCancel_Click();
  // The width follows the calendar: outer width = calendar left + width + 150 twips; the boxes
  // take the calendar's width; Cancel's right edge is the calendar's, OK stands 150 twips left of
  // it. Tops and the height stay as designed while the calendar ends above the buttons; a taller
  // calendar pushes the buttons down, 90 twips below it, and the height grows with them, so no
  // control covers another. Ends the trail.
  void Form_Resize();
  // A day clicked: the date box gets that date and the focus; the time box is untouched.
  // Ends the trail.
  void MonthView1_DateClick(const QDate& DateClicked);

  // The date-time of the two boxes, or nothing when they do not form one.
  std::optional<DateTime> TypedDateTime() const;

  bool bConfirmed = false;  // OK ended the showing
  bool bInResize = false;   // Form_Resize is sizing the window
};
