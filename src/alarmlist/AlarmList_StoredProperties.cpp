// The container's property phase: a new control's defaults, the stored properties read and
// written, the end of the phase (the "Default" settings, the first refresh, the settings-name
// list, a new Back list), and the ambient changes.
//
// Write defaults are given in the value's own type: the property store leaves out a value equal
// to its default only when type and value agree, so a margin of 1000 (a float) is compared with
// 1000.0f, not with the 16-bit 1000 that the read default is.
//
// A phase that an error stops (its box shown, its trail ended here) is reported to the container
// (PropertyPhaseStopped), so that the host knows the properties are only partly applied.
#include <QTimer>

#include "alarmlist/AlarmList.h"
#include "alarmlist/HostArguments.h"
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "platform/Clock.h"
#include "platform/framework/PropertyBag.h"
#include "platform/grid/FlexGrid.h"

namespace ha = host_arguments;

namespace {

constexpr quint32 kButtonFace = 0x8000000Fu;
constexpr quint32 kLightGrey = 0xC0C0C0u;
constexpr quint32 kBlack = 0u;
constexpr quint32 kDarkGrey = 0x808080u;
constexpr quint32 kWindowText = 0x80000008u;
constexpr quint32 kWindowBackground = 0x80000005u;
constexpr quint32 kButtonText = 0x80000012u;
constexpr quint32 kHighlightText = 0x8000000Eu;
constexpr quint32 kHighlight = 0x8000000Du;
constexpr qint16 kMarginDefault = 1000;  // twips
constexpr qint16 kTimeoutDefault = 30;   // seconds

// A colour as the store keeps it: a number (quint32 written, qint32 or double read back).
QVariant colour(quint32 value) { return QVariant::fromValue(value); }

}  // namespace

void AlarmList::UserControl_InitProperties() {
  trail::endTrail(this, u"AlarmList::UserControl_InitProperties", [&] {
    try {
      bLoading = true;
      setView(Quarlex::AEViews(0));
      setFileName(QString());
      sngPrintMarginTop = kMarginDefault;
      sngPrintMarginLeft = kMarginDefault;
      sngPrintMarginRight = kMarginDefault;
      sngPrintMarginBottom = kMarginDefault;
      bPrintLandscape = false;
      setAutoRefresh(true);
      // Today from 00:00 to tomorrow 00:00.
      const DateTime dtToday = DateTime::fromDateAndTime(platform::clock::Now().date(), QTime(0, 0));
      setStartTime(dtToday);
      setEndTime(dtToday.addDays(1));
      setConnectionString(QString());
      setConnectionTimeout(qint32(kTimeoutDefault));
      setShowOldActiveAlarms(false);
      setShowToolbar(true);
      EndPropertyPhase();
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      bLoading = false;
      PropertyPhaseStopped();
      throw;
    }
  });
}

void AlarmList::UserControl_ReadProperties(const platform::PropertyBag& PropBag) {
  trail::endTrail(this, u"AlarmList::UserControl_ReadProperties", [&] {
    try {
      bLoading = true;
      const auto read = [&](const char* key, const QVariant& defaultValue) {
        return PropBag.ReadProperty(QString::fromLatin1(key), defaultValue);
      };
      setView(read("View", qint32(0)));
      setFileName(read("FileName", QString()));
      grdAlarmList->setFont(ha::ToFont(read("Font", Ambient().Font)));
      sngPrintMarginTop = ha::ToSingle(read("PrintMarginTop", QVariant::fromValue(kMarginDefault)));
      sngPrintMarginLeft = ha::ToSingle(read("PrintMarginLeft", QVariant::fromValue(kMarginDefault)));
      sngPrintMarginRight = ha::ToSingle(read("PrintMarginRight", QVariant::fromValue(kMarginDefault)));
      sngPrintMarginBottom = ha::ToSingle(read("PrintMarginBottom", QVariant::fromValue(kMarginDefault)));
      bPrintLandscape = ha::ToBool(read("PrintLandscape", QVariant::fromValue(qint16(0))));
      setAutoRefresh(read("AutoRefresh", true));
      setBackColor(read("BackColor", colour(kButtonFace)));
      // One stored value for both line colours; absent, data lines are light grey and header
      // lines black.
      grdAlarmList->setGridColor(ha::ToColor(read("GridLineColor", colour(kLightGrey))));
      grdAlarmList->setGridColorFixed(ha::ToColor(read("GridLineColor", colour(kBlack))));
      grdAlarmList->setBackColorBkg(ha::ToColor(read("GridBackColor", colour(kDarkGrey))));
      grdAlarmList->setForeColor(ha::ToColor(read("CellForeColor", colour(kWindowText))));
      grdAlarmList->setBackColor(ha::ToColor(read("CellBackColor", colour(kWindowBackground))));
      grdAlarmList->setForeColorFixed(ha::ToColor(read("HeaderForeColor", colour(kButtonText))));
      grdAlarmList->setBackColorFixed(ha::ToColor(read("HeaderBackColor", colour(kButtonFace))));
      grdAlarmList->setForeColorSel(ha::ToColor(read("SelectedForeColor", colour(kHighlightText))));
      grdAlarmList->setBackColorSel(ha::ToColor(read("SelectedBackColor", colour(kHighlight))));
      const DateTime dtNow = platform::clock::Now();
      setStartTime(read("StartTime", QVariant::fromValue(dtNow.addDays(-1))));
      setEndTime(read("EndTime", QVariant::fromValue(dtNow)));
      setConnectionString(read("ConnectionString", QString()));
      setConnectionTimeout(read("ConnectionTimeout", QVariant::fromValue(kTimeoutDefault)));
      setShowOldActiveAlarms(read("ShowOldActiveAlarms", false));
      setShowToolbar(read("ShowToolbar", true));
      EndPropertyPhase();
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      bLoading = false;
      PropertyPhaseStopped();
      throw;
    }
  });
}

void AlarmList::EndPropertyPhase() {
  db().hWnd = hWnd();
  bLoading = false;
  QString sFileName = sCurrentFileName;
  if (!sFileName.isEmpty()) {
    Load(sFileName);
  } else {
    // An optional start-up file: missing, it is skipped without a message.
    Load(QStringLiteral("Default"));
    setFileName(QString());
  }
  if (Ambient().UserMode) {
    bFirstRefreshPending = true;
    tmrHideAlmIdx->start();
  } else {
    tmrHideAlmIdx->stop();
  }
  ReadSettingFiles();
  RenewBackMem();
}

void AlarmList::UserControl_WriteProperties(platform::PropertyBag& PropBag) {
  trail::endTrail(this, u"AlarmList::UserControl_WriteProperties", [&] {
    const auto write = [&](const char* key, const QVariant& value, const QVariant& defaultValue) {
      PropBag.WriteProperty(QString::fromLatin1(key), value, defaultValue);
    };
    write("View", static_cast<qint32>(View()), qint32(0));
    write("FileName", FileName(), QString());
    write("Font", grdAlarmList->Font(), Ambient().Font);
    write("PrintMarginTop", sngPrintMarginTop, float(kMarginDefault));
    write("PrintMarginLeft", sngPrintMarginLeft, float(kMarginDefault));
    write("PrintMarginRight", sngPrintMarginRight, float(kMarginDefault));
    write("PrintMarginBottom", sngPrintMarginBottom, float(kMarginDefault));
    write("PrintLandscape", bPrintLandscape, false);
    write("AutoRefresh", bAutoRefresh, true);
    write("BackColor", colour(BackColor()), colour(kButtonFace));
    write("GridLineColor", colour(grdAlarmList->GridColor()), colour(kLightGrey));
    write("GridBackColor", colour(grdAlarmList->BackColorBkg()), colour(kDarkGrey));
    write("CellForeColor", colour(grdAlarmList->ForeColor()), colour(kWindowText));
    write("CellBackColor", colour(grdAlarmList->BackColor()), colour(kWindowBackground));
    write("HeaderForeColor", colour(grdAlarmList->ForeColorFixed()), colour(kButtonText));
    write("HeaderBackColor", colour(grdAlarmList->BackColorFixed()), colour(kButtonFace));
    write("SelectedForeColor", colour(grdAlarmList->ForeColorSel()), colour(kHighlightText));
    write("SelectedBackColor", colour(grdAlarmList->BackColorSel()), colour(kHighlight));
    const DateTime dtNow = platform::clock::Now();
    write("StartTime", QVariant::fromValue(StartTime()), QVariant::fromValue(dtNow.addDays(-1)));
    write("EndTime", QVariant::fromValue(EndTime()), QVariant::fromValue(dtNow));
    write("ConnectionString", ConnectionString(), QString());
    write("ConnectionTimeout", ConnectionTimeout(), qint32(kTimeoutDefault));
    write("ShowOldActiveAlarms", ShowOldActiveAlarms(), false);
    write("ShowToolbar", ShowToolbar(), true);
  });
}

void AlarmList::UserControl_AmbientChanged(const QString& PropertyName) {
  Q_UNUSED(PropertyName);  // every change re-arms the same way
  trail::endTrail(this, u"AlarmList::UserControl_AmbientChanged", [&] {
    if (Ambient().UserMode) {
      bFirstRefreshPending = true;
      tmrHideAlmIdx->start();
      db().hWnd = hWnd();
      trail::ignore([&] { FocusGrid(); });
    } else {
      tmrHideAlmIdx->stop();
    }
  });
}
