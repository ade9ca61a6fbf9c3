// A look a person would take at the three editing dialogs: each is grabbed to PNG at 96 and at 144
// logical DPI (each DPI in a process of its own, on an offscreen screen of that DPI), and checked:
// the window has its client area, every control lies inside it, controls that the layout keeps
// apart do not touch, something is drawn in each, and every text fits its control in the system
// font.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <functional>

#include "SettingsFixtures.h"
#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "platform/framework/Twips.h"
#include "platform/stdcontrols/StdComboBox.h"
#include "settings/ColumnFilter.h"
#include "settings/ColumnSortOrder.h"
#include "settings/Columns.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"
#include "settings/frmColumnSelect.h"
#include "settings/frmFilter.h"
#include "settings/frmSortOrder.h"

using settings_test::offeredColumns;
using testing_support::ModalDriver;
namespace twips = platform::twips;

namespace {

// One control as the layout places it, in twips of its parent.
struct Placed {
  QWidget* widget;
  QRect design;  // twips
};

// Long names as the archive's attributes and columns may have them.
const QStringList kNames{"StartTime", "EndTime", "Node", "Tag", "EventText", "Alarm Class",
                         "Total Time", "Count"};

// The text a control shows, and the room it has for it (in the widget's own coordinates).
void expectTextsFit(QWidget* widget, const char* name) {
  const QFontMetrics metrics(widget->font());
  auto fits = [&](const QString& text, int room, int height) {
    EXPECT_LE(metrics.horizontalAdvance(text), room)
        << name << ": \"" << text.toStdString() << "\" is wider than its control";
    EXPECT_LE(metrics.height(), height) << name << ": \"" << text.toStdString()
                                        << "\" is taller than its control";
  };
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    fits(label->text(), label->contentsRect().width(), label->contentsRect().height());
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    fits(button->text(), room.width(), room.height());
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) fits(combo->itemText(i), room.width(), room.height());
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    for (int i = 0; i < list->count(); ++i)
      fits(list->item(i)->text(), list->viewport()->width(), list->viewport()->height());
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    EXPECT_GE(edit->height(), metrics.height()) << name;
  }
}

// Checks one dialog as it is on the screen and saves its picture as file.
void checkLook(QWidget* dialog, QSize clientTwips, const QList<Placed>& controls,
               const QString& file) {
  const QImage image = dialog->grab().toImage();
  ASSERT_TRUE(image.save(file)) << file.toStdString();
  const QSize client(twips::toPixelsX(dialog, clientTwips.width()),
                     twips::toPixelsY(dialog, clientTwips.height()));
  EXPECT_EQ(dialog->size(), client);
  EXPECT_EQ(image.size(), client);
  const QRect area = dialog->rect();
  QList<QRect> placed;
  for (const Placed& control : controls) {
    const QString name = control.widget->objectName();
    const std::string label = name.toStdString();
    const QRect rect(control.widget->mapTo(dialog, QPoint(0, 0)), control.widget->size());
    placed.append(rect);
    EXPECT_TRUE(control.widget->isVisible()) << label;
    EXPECT_TRUE(area.contains(rect)) << label << " is cut off by the dialog's edge";
    // Something is drawn in it: more than one colour.
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom() && colours.size() < 2; y += 2)
      for (int x = rect.left(); x <= rect.right() && colours.size() < 2; x += 2)
        colours.insert(image.pixel(x, y));
    EXPECT_GE(colours.size(), 2) << label << " is blank in the picture";
    expectTextsFit(control.widget, label.c_str());
  }
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j) {
      if (controls[i].design.intersects(controls[j].design)) continue;  // overlapping by design
      if (controls[i].widget->parentWidget() != controls[j].widget->parentWidget()) continue;
      EXPECT_FALSE(placed[i].intersects(placed[j]))
          << controls[i].widget->objectName().toStdString() << " overlaps "
          << controls[j].widget->objectName().toStdString();
    }
}

// Design rectangles of a row's parts, inside a row placed at rowTop.
QRect inRow(int rowTop, int left, int width) { return QRect(60 + left, rowTop, width, 315); }

void lookAtTheDialogs(const QString& folder, int dpi) {
  const QString suffix = QStringLiteral("-%1.png").arg(dpi);
  {
    Columns columns;
    columns.Add("Alarm Class");
    columns.Add("EventText");
    ModalDriver driver([&](QWidget* modal) {
      auto* f = qobject_cast<frmColumnSelect*>(modal);
      ASSERT_NE(f, nullptr);
      checkLook(f, {6690, 5010},
                {{f->lstColsAvail, {60, 300, 2475, 4155}}, {f->cmdSelOne, {2760, 1500, 435, 375}},
                 {f->cmdSelAll, {2760, 1920, 435, 375}}, {f->cmdDeSelOne, {2760, 2460, 435, 375}},
                 {f->cmdDeSelAll, {2760, 2880, 435, 375}}, {f->lstColsSel, {3420, 300, 2475, 4155}},
                 {f->cmdUp, {6000, 1920, 615, 375}}, {f->cmdDown, {6000, 2460, 615, 375}},
                 {f->cmdOK, {4920, 4620, 795, 315}}, {f->cmdCancel, {5820, 4620, 795, 315}},
                 {f->Label1, {120, 60, 2415, 255}}, {f->Label2, {3420, 60, 2415, 255}}},
                folder + "/frmColumnSelect" + suffix);
      f->cmdCancel->click();
    });
    frmColumnSelect::Edit(offeredColumns(kNames), columns);
    EXPECT_TRUE(driver.ran());
  }
  {
    Filter filter;
    filter.Add("Alarm Class", FilterCond_GreaterThanOrEqual, "2026-12-18 10:00:00");
    filter.Add("EventText", FilterCond_DoesNotBeginWith, "Pump");
    ModalDriver driver([&](QWidget* modal) {
      auto* f = qobject_cast<frmFilter*>(modal);
      ASSERT_NE(f, nullptr);
      QList<Placed> controls{{f->Label1, {120, 60, 1875, 255}}, {f->Label2, {2100, 60, 1875, 255}},
                             {f->Label3, {4500, 60, 1875, 255}}};
      for (int i = 0; i < frmFilter::kRows; ++i) {
        const int top = 300 + 360 * i;
        ColumnFilter* row = f->ctrlColumnFilter[i];
        controls.append({row, {60, top, 7335, 315}});
        controls.append({row->cboColumn, inRow(top, 0, 1935)});
        controls.append({row->cboCondition, inRow(top, 1980, 2415)});
        controls.append({row->txtValue, inRow(top, 4440, 2895)});
      }
      controls.append({{f->cmdClear, {60, 2880, 795, 315}},
                       {f->cmdOK, {5700, 2880, 795, 315}},
                       {f->cmdCancel, {6600, 2880, 795, 315}}});
      checkLook(f, {7500, 3270}, controls, folder + "/frmFilter" + suffix);
      f->cmdCancel->click();
    });
    frmFilter::Edit(offeredColumns(kNames), filter);
    EXPECT_TRUE(driver.ran());
  }
  {
    SortOrder sortOrder;
    sortOrder.Add("Total Time", SortOrderDir_Descending);
    sortOrder.Add("Alarm Class", SortOrderDir_Ascending);
    ModalDriver driver([&](QWidget* modal) {
      auto* f = qobject_cast<frmSortOrder*>(modal);
      ASSERT_NE(f, nullptr);
      QList<Placed> controls{{f->Label1, {120, 60, 1875, 255}}, {f->Label2, {2520, 60, 1875, 255}}};
      for (int i = 0; i < frmSortOrder::kRows; ++i) {
        const int top = 300 + 360 * i;
        ColumnSortOrder* row = f->ctrlSortOrder[i];
        controls.append({row, {60, top, 4755, 315}});
        controls.append({row->cboColumn, inRow(top, 0, 2355)});
        controls.append({row->cboOrder, inRow(top, 2400, 2355)});
      }
      controls.append({{f->cmdClear, {60, 2160, 795, 315}},
                       {f->cmdOK, {3120, 2160, 795, 315}},
                       {f->cmdCancel, {4020, 2160, 795, 315}}});
      checkLook(f, {4890, 2535}, controls, folder + "/frmSortOrder" + suffix);
      f->cmdCancel->click();
    });
    frmSortOrder::Edit(offeredColumns(kNames), sortOrder);
    EXPECT_TRUE(driver.ran());
  }
}

}  // namespace

// Runs inside the process that DialogLook.At96And144Dpi starts for one DPI.
TEST(DialogLook, InThisProcess) {
  const QByteArray dpi = qgetenv("QUARLEX_LOOK_DPI");
  if (dpi.isEmpty()) GTEST_SKIP() << "started by DialogLook.At96And144Dpi";
  QWidget probe;
  ASSERT_EQ(probe.logicalDpiX(), dpi.toInt());
  ASSERT_EQ(probe.logicalDpiY(), dpi.toInt());
  testing_support::LibraryFolder library;
  lookAtTheDialogs(QString::fromLocal8Bit(qgetenv("QUARLEX_LOOK_DIR")), dpi.toInt());
}

TEST(DialogLook, At96And144Dpi) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const int dpi : {96, 144}) {
    // An offscreen screen of that logical DPI, without scaling.
    const QString config = folder.filePath(QStringLiteral("screen-%1.json").arg(dpi));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\":[{\"name\":\"look\",\"x\":0,\"y\":0,\"width\":1920,"
                              "\"height\":1080,\"logicalDpi\":%1,\"logicalBaseDpi\":%1,"
                              "\"dpr\":1}]}")
                   .arg(dpi)
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    environment.insert("QUARLEX_LOOK_DPI", QString::number(dpi));
    environment.insert("QUARLEX_LOOK_DIR", folder.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DialogLook.InThisProcess")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << dpi << " DPI:\n" << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
  }
  // The same dialogs, half as large again at 144 DPI.
  for (const char* name : {"frmColumnSelect", "frmFilter", "frmSortOrder"}) {
    const QImage at96(folder.filePath(QStringLiteral("%1-96.png").arg(name)));
    const QImage at144(folder.filePath(QStringLiteral("%1-144.png").arg(name)));
    ASSERT_FALSE(at96.isNull()) << name;
    ASSERT_FALSE(at144.isNull()) << name;
    EXPECT_NEAR(at144.width(), at96.width() * 1.5, 1) << name;
    EXPECT_NEAR(at144.height(), at96.height() * 1.5, 1) << name;
  }
}
