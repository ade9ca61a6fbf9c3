// A whole working session with the viewer, driven as an operator drives it: real key presses and
// mouse clicks (xdotool) on the real program under a virtual X display of its own, no window
// manager. The results are read where an operator sees them: the clipboard (xclip), the printed
// PDF (pdftotext), the settings file, the property store, the screen.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "VirtualDisplay.h"
#include "common/ArchiveFixture.h"

#ifdef QUARLEX_HAVE_XCB
#include <xcb/xcb.h>

namespace {

// Positions in pixels: the toolbar's controls in the viewer's window (at the screen's corner, as
// there is no window manager), each at the middle of its design rectangle at 96 DPI.
struct Spot {
  int x, y;
};
constexpr Spot kRefreshNow{58, 10}, kBack{86, 10}, kFileNameText{190, 10}, kFileNameArrow{277, 10},
    kSave{298, 10}, kStartBox{450, 10}, kStartPicker{526, 10}, kEndBox{450, 34}, kFilter{10, 34},
    kSorting{34, 34}, kColumns{58, 34}, kCopy{86, 34}, kPrint{110, 34}, kViewList{220, 34},
    kFirstTagCell{330, 76};

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QThread::msleep(50);
  }
  return true;
}

// One X server of its own and the programs run on it; everything waits a bounded time.
class OperatorSession : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xdotool", "xclip", "pdftotext", "pdfinfo"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
        GTEST_SKIP() << program << " is not installed";
    ASSERT_TRUE(folder_.isValid());
    display_ = std::make_unique<testing_support::VirtualDisplay>();
    ASSERT_FALSE(display_->name().isEmpty()) << display_->refused().toStdString();
    connection_ = xcb_connect(display_->name().toLocal8Bit().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection_))
        << "cannot reach " << display_->name().toStdString();
  }

  void TearDown() override {
    if (viewer_ && viewer_->state() != QProcess::NotRunning) {
      viewer_->kill();
      viewer_->waitForFinished(5000);
    }
    if (connection_) xcb_disconnect(connection_);
    display_.reset();
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUARLEX_LIBRARY_DIR"), folder_.path());
    environment.insert(QStringLiteral("QUARLEX_PRINT_TO"), pdf());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    return environment;
  }

  // Runs a helper program to its end (at most timeout ms); its standard output.
  QString run(const QString& program, const QStringList& arguments, int timeout = 15000) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForFinished(timeout)) {
      process.kill();
      process.waitForFinished(5000);
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
  }
  QString xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }

  // Starts the viewer (its standard error kept for the test); startViewer also waits for its
  // window.
  void launchViewer(const QStringList& arguments) {
    viewer_ = std::make_unique<QProcess>();
    viewer_->setProcessEnvironment(environment());
    viewer_->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    viewer_->start(QStringLiteral(QUARLEX_VIEWER), arguments);
    ASSERT_TRUE(viewer_->waitForStarted(10000));
  }
  void startViewer(const QStringList& arguments) {
    ASSERT_NO_FATAL_FAILURE(launchViewer(arguments));
    window_ = waitForWindow(QStringLiteral("^Quarlex Viewer"));
    ASSERT_NE(window_, 0u) << "the viewer's window did not appear";
  }

  // The first visible window whose name matches, waiting at most 15 s; 0 for none.
  quint32 waitForWindow(const QString& name) {
    const QString found = run(QStringLiteral("timeout"),
                              {QStringLiteral("15"), QStringLiteral("xdotool"),
                               QStringLiteral("search"), QStringLiteral("--sync"),
                               QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name},
                              20000);
    return found.section(u'\n', 0, 0).toUInt();
  }
  bool windowVisible(const QString& name) {
    return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), name})
                .trimmed()
                .isEmpty();
  }
  bool waitGone(const QString& name) {
    return waitUntil([&] { return !windowVisible(name); }, 15000);
  }
  // The top-left corner of a window on the screen.
  Spot origin(quint32 window) {
    const QString shell = xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    const auto value = [&](const char* key) {
      const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)),
                                    QRegularExpression::MultilineOption);
      return line.match(shell).captured(1).toInt();
    };
    return {value("X"), value("Y")};
  }
  // The program's windows without a name: its open drop-down lists and menus.
  int popups() {
    int count = 0;
    const QStringList windows =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--classname"), QStringLiteral("quarlex-viewer")})
            .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& window : windows)
      if (xdotool({QStringLiteral("getwindowname"), window}).trimmed() == u"quarlex-viewer") ++count;
    return count;
  }
  bool waitForPopup() { return waitUntil([&] { return popups() > 0; }, 10000); }
  bool waitPopupGone() { return waitUntil([&] { return popups() == 0; }, 10000); }

  void click(Spot at, Spot from = {0, 0}, int button = 1) {
    xdotool({QStringLiteral("mousemove"), QString::number(from.x + at.x),
             QString::number(from.y + at.y), QStringLiteral("click"), QString::number(button)});
  }
  void keys(const QStringList& names) { xdotool(QStringList{QStringLiteral("key")} + names); }
  void type(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
  }
  // Replaces the text of the box at a spot and presses Enter.
  void retype(Spot box, const QString& text) {
    click(box);
    keys({QStringLiteral("ctrl+a")});
    type(text);
    keys({QStringLiteral("Return")});
  }
  // Opens the drop-down list at a spot and picks with the keys given.
  void pickFromList(Spot arrow, Spot from, const QStringList& names) {
    click(arrow, from);
    ASSERT_TRUE(waitForPopup()) << "the list did not drop down";
    keys(names);
    ASSERT_TRUE(waitPopupGone());
  }

  QString clipboard() {
    return run(QStringLiteral("xclip"),
               {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
               5000);
  }
  // Presses Copy and waits until the clipboard holds a text that satisfies the check.
  QString copy(const std::function<bool(const QString&)>& check) {
    click(kCopy);
    QString text;
    waitUntil(
        [&] {
          text = clipboard();
          return check(text);
        },
        15000);
    return text;
  }
  QString copyChanged(const QString& before) {
    return copy([&](const QString& t) { return !t.isEmpty() && t != before; });
  }
  QString title() { return xdotool({QStringLiteral("getwindowname"), QString::number(window_)}).trimmed(); }

  // Closes the window as a window manager's close box does, and waits for the program's end.
  int closeViewer() {
    const auto atom = [&](const char* name) {
      xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
          connection_, xcb_intern_atom(connection_, 0, quint16(qstrlen(name)), name), nullptr);
      const xcb_atom_t value = reply ? reply->atom : 0;
      free(reply);
      return value;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window_;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
    if (!viewer_->waitForFinished(30000)) return -1;
    return viewer_->exitStatus() == QProcess::NormalExit ? viewer_->exitCode() : -1;
  }

  // The viewer's window as the screen shows it.
  QImage screenshot() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const quint16 width = 900, height = 500;  // the window's size at its corner
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, width, height,
                      ~0u),
        nullptr);
    if (!reply) return {};
    QImage image(xcb_get_image_data(reply), width, height, QImage::Format_RGB32);
    QImage copy = image.copy();
    free(reply);
    return copy;
  }

  QString pdf() const { return folder_.filePath(QStringLiteral("printed.pdf")); }
  QString store() const { return folder_.filePath(QStringLiteral("store/properties.json")); }
  QString settingsFile(const QString& name) const {
    return folder_.filePath(QStringLiteral("QLXSettings/%1.xml").arg(name));
  }

  QTemporaryDir folder_;
  std::unique_ptr<testing_support::VirtualDisplay> display_;
  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<QProcess> viewer_;
  quint32 window_ = 0;
};

// Colours of the image (sampled) and lines of a band that hold dark (text) pixels.
int colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y) & 0xFFFFFFu);
  return int(seen.size());
}
int linesWithText(const QImage& image, int top, int bottom, int left = 0) {
  int lines = 0;
  for (int y = top; y < qMin(bottom, image.height()); ++y)
    for (int x = left; x < image.width() - 20; ++x)
      if (qGray(image.pixel(x, y)) < 90) {
        ++lines;
        break;
      }
  return lines;
}

// The copied grid: lines without their CR LF, fields split at tabs.
QList<QStringList> table(const QString& text) {
  QList<QStringList> rows;
  for (const QString& line : text.split(QStringLiteral("\r\n"))) rows.append(line.split(u'\t'));
  while (!rows.isEmpty() && rows.last().join(QString()).isEmpty()) rows.removeLast();
  return rows;
}

// A time stamp of the grid: the general date with its milliseconds after a point.
QDateTime stamp(const QString& text) {
  return QDateTime::fromString(text.section(u'.', 0, 0), QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

TEST_F(OperatorSession, ASessionOfViewsDialogsDrillDownSettingsCopyPrintAndRestart) {
  // Twenty days of records up to a fixed moment, so that the calendar's pages are known.
  const auto archive = testing_support::TemporaryArchive::generated(
      {QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--alarms"),
       QStringLiteral("300"), QStringLiteral("--history"), QStringLiteral("3000"),
       QStringLiteral("--events"), QStringLiteral("800"), QStringLiteral("--span-hours"),
       QStringLiteral("480"), QStringLiteral("--end"), QStringLiteral("2024-03-20 12:00:00")});
  ASSERT_NO_FATAL_FAILURE(startViewer(
      {QStringLiteral("--archive"), archive.path(), QStringLiteral("--properties"), store()}));

  // The window shows its toolbar.
  QImage shown;
  EXPECT_TRUE(waitUntil(
      [&] {
        shown = screenshot();
        return linesWithText(shown, 0, 45) > 8;
      },
      15000))
      << "no toolbar on the screen";
  EXPECT_GT(colours(shown), 8);

  // The alarm history of a typed time range.
  ASSERT_NO_FATAL_FAILURE(pickFromList(kViewList, {0, 0}, {QStringLiteral("Down"), QStringLiteral("Return")}));
  retype(kStartBox, QStringLiteral("3/12/2024 6:00:00 AM"));
  retype(kEndBox, QStringLiteral("3/14/2024 6:00:00 PM"));
  click(kRefreshNow);

  // The start day picked in the calendar: March 2024 begins on a Friday and the locale's weeks
  // begin on Sunday, so Monday the 11th is the second day of its third row.
  click(kStartPicker);
  const quint32 picker = waitForWindow(QStringLiteral("^Select Time$"));
  ASSERT_NE(picker, 0u);
  const Spot pickerAt = origin(picker);
  click({84 + 33, 107 + 2 * 16}, pickerAt);
  keys({QStringLiteral("Return")});
  ASSERT_TRUE(waitGone(QStringLiteral("^Select Time$")));

  // Columns: Priority added.
  click(kColumns);
  const quint32 columns = waitForWindow(QStringLiteral("^Columns$"));
  ASSERT_NE(columns, 0u);
  const Spot columnsAt = origin(columns);
  click({28, 144}, columnsAt);   // "Priority" among the available columns
  click({198, 112}, columnsAt);  // ">"
  click({353, 318}, columnsAt);  // OK
  ASSERT_TRUE(waitGone(QStringLiteral("^Columns$")));

  // Filter: Node equals BOILER.
  click(kFilter);
  const quint32 filter = waitForWindow(QStringLiteral("^Filter$"));
  ASSERT_NE(filter, 0u);
  const Spot filterAt = origin(filter);
  ASSERT_NO_FATAL_FAILURE(pickFromList({120, 30}, filterAt,
                                       {QStringLiteral("Down"), QStringLiteral("Down"),
                                        QStringLiteral("Return")}));
  click({285, 30}, filterAt);
  ASSERT_TRUE(waitForPopup());
  click({160, 31}, filterAt);  // "equals", the first condition
  ASSERT_TRUE(waitPopupGone());
  click({390, 30}, filterAt);
  type(QStringLiteral("BOILER"));
  click({406, 202}, filterAt);  // OK
  ASSERT_TRUE(waitGone(QStringLiteral("^Filter$")));

  // Sorting: the time stamp descending.
  click(kSorting);
  const quint32 sorting = waitForWindow(QStringLiteral("^Sort Order$"));
  ASSERT_NE(sorting, 0u);
  const Spot sortingAt = origin(sorting);
  click({308, 30}, sortingAt);
  ASSERT_TRUE(waitForPopup());
  click({233, 53}, sortingAt);  // "Descending (Z->A)"
  ASSERT_TRUE(waitPopupGone());
  click({233, 154}, sortingAt);  // OK
  ASSERT_TRUE(waitGone(QStringLiteral("^Sort Order$")));

  // The refreshed grid, copied whole (a single cell selected).
  click(kRefreshNow);
  click(kFirstTagCell);
  const QString header = QStringLiteral("TimeStamp\tNode\tTag\tEventText\tEvent\tValue\tUnit\tPriority");
  const QString boilers = copy([&](const QString& t) { return t.startsWith(header + u'\r'); });
  const QList<QStringList> rows = table(boilers);
  ASSERT_GT(rows.size(), 20) << boilers.left(400).toStdString();
  const QDateTime from(QDate(2024, 3, 11), QTime(6, 0)), to(QDate(2024, 3, 14), QTime(18, 0));
  QDateTime previous = to;
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QStringList& row = rows[i];
    SCOPED_TRACE(row.join(u'|').toStdString());
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[1], u"BOILER");
    const QDateTime at = stamp(row[0]);
    ASSERT_TRUE(at.isValid());
    EXPECT_GE(at, from);
    EXPECT_LE(at, previous);  // newest first, within the range
    previous = at;
  }
  // The range reaches back to the day picked: records of the 11th are there.
  EXPECT_LT(previous, QDateTime(QDate(2024, 3, 12), QTime(6, 0)));

  // Drill-down from the first row's tag to its statistics, and Back.
  const QString tag = rows[1][2];
  click(kFirstTagCell, {0, 0}, 3);
  ASSERT_TRUE(waitForPopup()) << "no menu on the cell";
  click({73, 126}, kFirstTagCell);  // "Show Statistics"
  ASSERT_TRUE(waitPopupGone());
  const QString statistics = copyChanged(boilers);
  const QList<QStringList> statisticsRows = table(statistics);
  ASSERT_GE(statisticsRows.size(), 2) << statistics.toStdString();
  EXPECT_EQ(statisticsRows[0], (QStringList{QStringLiteral("Tag"), QStringLiteral("Total Time"),
                                            QStringLiteral("Count")}));
  EXPECT_EQ(statisticsRows[1].value(0), tag);
  click(kBack);
  EXPECT_EQ(copyChanged(statistics), boilers) << "Back did not return to the list drilled from";

  // Saved under a name given in the picker.
  click(kSave);
  ASSERT_NE(waitForWindow(QStringLiteral("^Save settings to file$")), 0u);
  type(QStringLiteral("Boiler shift"));
  keys({QStringLiteral("Return")});
  ASSERT_TRUE(waitGone(QStringLiteral("^Save settings to file$")));
  EXPECT_TRUE(waitUntil([&] { return title() == u"Quarlex Viewer - Boiler shift"; }, 10000))
      << title().toStdString();
  QFile saved(settingsFile(QStringLiteral("Boiler shift")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(saved.readAll());
  for (const char* part : {"<View>1</View>", "<StartTime>3/11/2024 6:00:00 AM</StartTime>",
                           "<EndTime>3/14/2024 6:00:00 PM</EndTime>", "BOILER", "<Name>Priority</Name>"})
    EXPECT_TRUE(xml.contains(QLatin1String(part))) << part;

  // Another view, then the settings picked again from the list bring the saved state back.
  ASSERT_NO_FATAL_FAILURE(pickFromList(kViewList, {0, 0}, {QStringLiteral("Down"), QStringLiteral("Return")}));
  click(kRefreshNow);
  const QString events = copy([&](const QString& t) {
    return t.startsWith(QStringLiteral("TimeStamp\tNode\tTag\tEventText\tEvent\r"));
  });
  ASSERT_FALSE(events.isEmpty()) << "the event history did not come";
  click(kFileNameText);
  keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
  EXPECT_TRUE(waitUntil([&] { return title() == u"Quarlex Viewer"; }, 10000));
  click(kFileNameArrow);
  ASSERT_TRUE(waitForPopup());
  click({150, 27});  // the one name listed
  ASSERT_TRUE(waitPopupGone());
  EXPECT_EQ(copyChanged(events), boilers) << "picking the settings did not restore them";

  // Printed: the heading, the header row and the boiler's records only.
  click(kPrint);
  EXPECT_TRUE(waitUntil(
      [&] {
        return run(QStringLiteral("pdfinfo"), {pdf()}, 5000).contains(QStringLiteral("Pages:"));
      },
      20000))
      << "nothing was printed";
  const QString printed = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
  EXPECT_TRUE(printed.contains(QStringLiteral("Quarlex: "))) << printed.left(300).toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Page: 1")));
  EXPECT_TRUE(printed.contains(QStringLiteral("TimeStamp")));
  EXPECT_TRUE(printed.contains(QStringLiteral("BOILER")));
  EXPECT_FALSE(printed.contains(QStringLiteral("PLANT1")));

  // Closed: the store holds the settings name and the view; a restart brings all of it back.
  ASSERT_EQ(closeViewer(), 0);
  QFile file(store());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(stored.value(QStringLiteral("FileName")).toString(), u"Boiler shift");
  EXPECT_EQ(stored.value(QStringLiteral("View")).toInt(), 1);
  EXPECT_TRUE(stored.value(QStringLiteral("ConnectionString")).toString().contains(archive.path()));

  ASSERT_NO_FATAL_FAILURE(startViewer({QStringLiteral("--properties"), store()}));
  EXPECT_EQ(title(), u"Quarlex Viewer - Boiler shift");
  click(kFirstTagCell);
  EXPECT_EQ(copy([&](const QString& t) { return t == boilers; }), boilers)
      << "the restarted viewer shows another list";
  shown = screenshot();
  EXPECT_GT(colours(shown), 8);
  EXPECT_GT(linesWithText(shown, 0, 45), 8) << "no toolbar";
  EXPECT_GT(linesWithText(shown, 70, shown.height() - 20, 104), 120) << "the grid shows no rows";
  EXPECT_EQ(closeViewer(), 0);
}

TEST_F(OperatorSession, AStoredValueThatDoesNotFitSetsTheStoreAsideAndTheArchiveAskedForIsShown) {
  // Records around the present moment, so that a new control's range (today) holds many.
  const auto archive = testing_support::TemporaryArchive::generated(
      {QStringLiteral("--alarms"), QStringLiteral("400"), QStringLiteral("--history"),
       QStringLiteral("2000"), QStringLiteral("--span-hours"), QStringLiteral("54"),
       QStringLiteral("--end"),
       QDateTime::currentDateTimeUtc().addSecs(6 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  const QByteArray original =
      R"({"View":"abc","ConnectionTimeout":77,"ShowToolbar":false,"PrintMarginTop":500,"AutoRefresh":true})";
  QDir().mkpath(QFileInfo(store()).absolutePath());
  QFile file(store());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(original);
  file.close();

  ASSERT_NO_FATAL_FAILURE(launchViewer(
      {QStringLiteral("--archive"), archive.path(), QStringLiteral("--properties"), store()}));
  // The control's box for the value of View, answered as an operator answers it.
  ASSERT_NE(waitForWindow(QStringLiteral("^Quarlex$")), 0u) << "no box for the value that does not fit";
  keys({QStringLiteral("Return")});
  window_ = waitForWindow(QStringLiteral("^Quarlex Viewer"));
  ASSERT_NE(window_, 0u) << "the viewer's window did not appear";
  QImage shown;
  EXPECT_TRUE(waitUntil(
      [&] {
        shown = screenshot();
        return linesWithText(shown, 70, shown.height() - 20, 104) > 120;
      },
      20000))
      << "the grid shows no records of the archive asked for";
  ASSERT_EQ(closeViewer(), 0);

  const QString errors = QString::fromLocal8Bit(viewer_->readAllStandardError());
  EXPECT_TRUE(errors.contains(
      QStringLiteral("quarlex-viewer: cannot read the property store %1 (a stored value does not "
                     "fit); kept it as %1.unreadable, starting with the defaults")
          .arg(store())))
      << errors.toStdString();
  QFile aside(store() + QStringLiteral(".unreadable"));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "the store was not set aside";
  EXPECT_EQ(aside.readAll(), original);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QJsonDocument::fromJson(file.readAll())
                  .object()
                  .value(QStringLiteral("ConnectionString"))
                  .toString()
                  .contains(archive.path()));
}

}  // namespace
#endif
