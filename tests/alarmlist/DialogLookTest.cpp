// The two dialogs as a person sees them, grabbed offscreen at 96 and at 144 logical DPI: every
// control lies whole inside the dialog, no two overlap, and every caption and text fits its
// control in the dialog's font. 144 DPI needs a screen of that DPI from the start, so the test
// runs itself again in a child process on such a screen.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "alarmlist/frmFileNameSelect.h"
#include "alarmlist/frmTimeSelect.h"
#include "common/TestSupport.h"
#include "platform/Locale.h"
#include "platform/calendar/MonthView.h"

namespace alarmlist_test {
namespace {

constexpr const char* kChildDpi = "QUARLEX_TEST_DIALOG_DPI";

// The room a text has in its control, in pixels.
QRect textRoom(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // The frame and the box's own margins of 2 pixels either side and 1 above and below.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    return edit->rect().adjusted(frame + 2, frame + 1, -frame - 2, -frame - 1);
  }
  return widget->contentsRect();
}

QString textOf(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return QString();
}

// Checks one shown dialog: the grab, the controls' places and their texts.
void checkLook(QWidget* dialog, const QList<QWidget*>& controls, const QString& pngPath,
               const char* what) {
  SCOPED_TRACE(what);
  const QImage grab = dialog->grab().toImage();
  ASSERT_TRUE(grab.save(pngPath));
  const QImage image(pngPath);
  ASSERT_EQ(image.size(), dialog->size() * dialog->devicePixelRatio());

  for (qsizetype i = 0; i < controls.size(); ++i) {
    QWidget* control = controls[i];
    const QString name = control->objectName();
    const QRect place = control->geometry();
    EXPECT_TRUE(dialog->rect().contains(place)) << name.toStdString() << " reaches outside";
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(place.intersects(controls[j]->geometry()))
          << name.toStdString() << " overlaps " << controls[j]->objectName().toStdString();

    // Something is drawn where the control stands: more than one colour.
    const QImage part = image.copy(place);
    bool drawn = false;
    for (int y = 0; y < part.height() && !drawn; ++y)
      for (int x = 0; x < part.width() && !drawn; ++x) drawn = part.pixel(x, y) != part.pixel(0, 0);
    EXPECT_TRUE(drawn) << name.toStdString() << " is blank in the picture";

    const QString text = textOf(control);
    if (text.isEmpty()) continue;
    const QFontMetrics metrics(control->font(), control);
    const QRect room = textRoom(control);
    EXPECT_LE(metrics.horizontalAdvance(text), room.width())
        << name.toStdString() << ": \"" << text.toStdString() << "\" is cut off";
    EXPECT_LE(metrics.height(), room.height()) << name.toStdString() << " cuts the line's height";
  }
}

void checkDialogsAt(int dpi, const QString& folder) {
  QWidget probe;
  ASSERT_EQ(probe.logicalDpiX(), dpi);
  ASSERT_EQ(probe.logicalDpiY(), dpi);
  for (const char* localeName : {"en_US", "de_DE"}) {
    testing_support::LocaleAndZone zone{QString::fromLatin1(localeName), "Europe/Berlin"};
    const QLocale locale = platform::locale::current();
    {
      frmTimeSelect dialog;
      // The widest date and time of the year: two-digit month and day, late evening.
      dialog.txtTime->setText(locale.toString(QTime(23, 58, 58), platform::locale::generalTimeFormat()));
      dialog.txtDate->setText(locale.toString(QDate(2026, 12, 28), platform::locale::generalDateFormat()));
      dialog.MonthView1->setValue(QDate(2026, 12, 28));
      dialog.show();
      checkLook(&dialog,
                {dialog.txtTime, dialog.txtDate, dialog.MonthView1, dialog.cmdOK, dialog.cmdCancel,
                 dialog.Label1, dialog.Label2},
                folder + QStringLiteral("/frmTimeSelect-%1-%2.png").arg(dpi).arg(localeName),
                "frmTimeSelect");
    }
    {
      frmFileNameSelect dialog;
      dialog.setWindowTitle(QStringLiteral("Load settings from file"));
      dialog.cmdOK->setText(QStringLiteral("Load"));
      dialog.lstFiles->addItems({QStringLiteral("Default"), QStringLiteral("Night shift")});
      dialog.txtFileName->setText(QStringLiteral("Night shift"));
      dialog.show();
      checkLook(&dialog,
                {dialog.lstFiles, dialog.Label1, dialog.txtFileName, dialog.cmdOK, dialog.cmdCancel},
                folder + QStringLiteral("/frmFileNameSelect-%1-%2.png").arg(dpi).arg(localeName),
                "frmFileNameSelect");
    }
  }
}

TEST(DialogLook, EveryControlWholeAndEveryTextFitsAt96And144Dpi) {
  testing_support::LibraryFolder library;
  QTemporaryDir pictures;
  const QByteArray childDpi = qgetenv(kChildDpi);
  if (!childDpi.isEmpty()) {
    checkDialogsAt(childDpi.toInt(), pictures.path());
    return;
  }
  checkDialogsAt(96, pictures.path());

  // The same checks on a screen of 144 logical DPI, unscaled.
  QFile config(pictures.filePath(QStringLiteral("screen144.json")));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(R"({"screens":[{"name":"s144","x":0,"y":0,"width":1920,"height":1200,)"
               R"("logicalDpi":144,"logicalBaseDpi":144,"dpr":1}]})");
  config.close();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                     QStringLiteral("offscreen:configfile=") + config.fileName());
  environment.insert(QLatin1String(kChildDpi), QStringLiteral("144"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=DialogLook.EveryControlWholeAndEveryTextFitsAt96And144Dpi")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAll();
  EXPECT_EQ(child.exitCode(), 0) << output.constData();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

}  // namespace
}  // namespace alarmlist_test
