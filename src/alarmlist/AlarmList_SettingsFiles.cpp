// Settings files: FileName, Save and Load, deleting a settings file, the settings-name list
// cboFileName with its handlers, and the Save button.
#include <QToolButton>

#include "alarmlist/AlarmList.h"
#include "alarmlist/HostArguments.h"
#include "alarmlist/frmFileNameSelect.h"
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "listcontrols/VEZSafeCombo.h"
#include "platform/Files.h"
#include "platform/Locale.h"
#include "platform/QxError.h"
#include "platform/Xml.h"
#include "platform/grid/FlexGrid.h"

namespace files = platform::files;
namespace xml = platform::xml;

namespace {

const QString kExtension = QStringLiteral(".xml");

// The name without a trailing ".xml" in any letter case.
void removeExtension(QString& sFileName) {
  if (sFileName.endsWith(kExtension, Qt::CaseInsensitive)) sFileName.chop(kExtension.size());
}

// A settings name with a folder separator ("\" or "/") is a path.
qsizetype lastSeparator(const QString& sFileName) {
  return files::normalPath(sFileName).lastIndexOf(u'/');
}

// The settings name that a (checked) name stands for: the part after the last separator.
QString settingsNameOf(const QString& sFileName) {
  const qsizetype separator = lastSeparator(sFileName);
  return separator < 0 ? sFileName : sFileName.mid(separator + 1);
}

// Whether a name (its ".xml" removed) can stand for no settings file: a "." is left (another
// extension, or a folder with a dot), or the part after the last separator is empty ("Night/",
// "/", an empty name), which would name the hidden file ".xml" of a folder.
bool canBeNoFile(const QString& sFileName) {
  return sFileName.contains(u'.') || settingsNameOf(sFileName).isEmpty();
}

// The file of a (checked) settings name: a path followed by ".xml", or the settings folder's file.
QString fileOf(const QString& sFolder, const QString& sFileName) {
  if (lastSeparator(sFileName) >= 0) return files::normalPath(sFileName) + kExtension;
  return sFolder + u'/' + sFileName + kExtension;
}

// The file on disk for a path ending in ".xml": the settings-name list offers every file that
// matches "*.xml" without regard to case, so a file whose extension differs in letter case only
// ("Night.XML") is that name's file as well. The path itself when there is no such file.
QString existingFile(const QString& sPath) {
  if (files::fileExists(sPath)) return sPath;
  const qsizetype slash = sPath.lastIndexOf(u'/');
  const QString sDir = slash == 0 ? QStringLiteral("/") : sPath.left(slash);
  const QString sBase = sPath.mid(slash + 1).chopped(kExtension.size());
  for (const QString& sFile : files::listFiles(sDir, u'*' + kExtension))
    if (sFile.chopped(kExtension.size()) == sBase) return sPath.left(slash + 1) + sFile;
  return sPath;
}

// A host's name argument as text; an empty variant (a variable never assigned) is the empty name.
QString nameArgument(const QVariant& sFileName) {
  return sFileName.isValid() ? host_arguments::ToText(sFileName) : QString();
}

// The description of the error being handled.
QString currentDescription() { return QxError::fromCurrentException().description(); }

}  // namespace

QString AlarmList::SettingsFolder() {
  return files::libraryDir() + QStringLiteral("/QLXSettings");
}

void AlarmList::ConnectSettingsFiles() {
  connect(cboFileName, &VEZSafeCombo::Change, this, &AlarmList::cboFileName_Change);
  connect(cboFileName, &VEZSafeCombo::Click, this, &AlarmList::cboFileName_Click);
  connect(cboFileName, &VEZSafeCombo::KeyDown, this,
          [this](qint16& KeyCode, qint16& Shift) { cboFileName_KeyDown(KeyCode, Shift); });
  connect(cmdSave, &QToolButton::clicked, this, &AlarmList::cmdSave_Click);
}

// --- FileName ------------------------------------------------------------------------------------

QString AlarmList::FileName() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::FileName[Get]",
                                   [&] { return sCurrentFileName; });
}

void AlarmList::setFileName(const QString& sNewFileName) {
  trail::logAndPassOnToHost(this, u"AlarmList::FileName[Let]", [&] {
    sCurrentFileName = sNewFileName;
    bIgnoreFileNameChange = true;
    try {
      cboFileName->setText(sNewFileName);
    } catch (...) {
      // The list must not stay deaf to the operator after a failed write.
      bIgnoreFileNameChange = false;
      throw;
    }
    bIgnoreFileNameChange = false;
    PropertyChanged(QStringLiteral("FileName"));
  });
}

void AlarmList::setFileName(const QVariant& sNewFileName) {
  platform::hostMember(this, [&] {
    setFileName(trail::logAndPassOn(u"AlarmList::FileName[Let]",
                                    [&] { return host_arguments::ToText(sNewFileName); }));
  });
}

// --- Save ------------------------------------------------------------------------------------------

bool AlarmList::Save() {
  QString sFileName;
  return Save(sFileName);
}

bool AlarmList::Save(const QString& sFileName) {
  QString sName = sFileName;
  return Save(sName);
}

bool AlarmList::Save(QVariant& sFileName) {
  return platform::hostMember(this, [&] {
    QString sName =
        trail::logAndPassOn(u"AlarmList::Save", [&] { return nameArgument(sFileName); });
    const bool bSaved = Save(sName);
    sFileName = sName;
    return bSaved;
  });
}

bool AlarmList::Save(QString& sFileName) {
  return trail::logAndPassOnToHost(this, u"AlarmList::Save", [&](QString& sLocation) {
    const QString sFolder = SettingsFolder();
    const QString sTitle = QStringLiteral("Save settings");
    if (!files::folderExists(sFolder)) files::makeFolder(sFolder);
    if (sFileName.isEmpty()) {
      sFileName = frmFileNameSelect::Result(0, sFolder, sCurrentFileName, hWnd());
      if (sFileName.isEmpty()) return false;
    }
    removeExtension(sFileName);
    if (canBeNoFile(sFileName)) {
      modMsgBoxCenter::MsgBoxCenter(hWnd(), QStringLiteral("Invalid file name!"), 48, sTitle);
      return false;
    }
    const qsizetype separator = lastSeparator(sFileName);
    if (separator >= 0) {
      // A path's last folder level is made when missing; a path from the root keeps "/".
      const QString sPathFolder =
          separator == 0 ? QStringLiteral("/") : files::normalPath(sFileName).left(separator);
      if (!files::folderExists(sPathFolder)) {
        sLocation = QStringLiteral("MkDir");
        try {
          files::makeFolder(sPathFolder);
        } catch (...) {
          modMsgBoxCenter::MsgBoxCenter(
              hWnd(), QStringLiteral("Error creating path: ") + currentDescription(), 48, sTitle);
          return false;
        }
        sLocation.clear();
      }
    }

    xml::Document document;
    document.loadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SETTINGS></SETTINGS>"));
    xml::Node root = document.documentElement();
    const auto appendText = [&](const QString& sName, const QString& sText) {
      xml::Node element = document.createElement(sName);
      element.setText(sText);
      root.appendChild(element);
    };
    appendText(QStringLiteral("View"), QString::number(static_cast<qint32>(View())));
    appendText(QStringLiteral("StartTime"), platform::locale::generalDateText(StartTime()));
    appendText(QStringLiteral("EndTime"), platform::locale::generalDateText(EndTime()));
    ColumnWidths->AppendXMLTo(root);
    db().AppendXMLTo(root);

    sLocation = QStringLiteral("Save");
    try {
      document.save(existingFile(fileOf(sFolder, sFileName)));
    } catch (...) {
      modMsgBoxCenter::MsgBoxCenter(hWnd(), currentDescription(), 48, sTitle);
      return false;
    }
    sLocation.clear();
    setFileName(settingsNameOf(sFileName));
    ReadSettingFiles();
    return true;
  });
}

// --- Load ------------------------------------------------------------------------------------------

bool AlarmList::Load() {
  QString sFileName;
  return Load(sFileName);
}

bool AlarmList::Load(const QString& sFileName) {
  QString sName = sFileName;
  return Load(sName);
}

bool AlarmList::Load(QVariant& sFileName) {
  return platform::hostMember(this, [&] {
    QString sName =
        trail::logAndPassOn(u"AlarmList::Load", [&] { return nameArgument(sFileName); });
    const bool bLoaded = Load(sName);
    sFileName = sName;
    return bLoaded;
  });
}

bool AlarmList::Load(QString& sFileName) {
  return trail::logAndPassOnToHost(this, u"AlarmList::Load", [&] {
    try {
      const QString sFolder = SettingsFolder();
      const QString sTitle = QStringLiteral("Load settings");
      if (sFileName.isEmpty()) {
        sFileName = frmFileNameSelect::Result(1, sFolder, sCurrentFileName, hWnd());
        if (sFileName.isEmpty()) return false;
      }
      removeExtension(sFileName);
      if (canBeNoFile(sFileName)) {
        modMsgBoxCenter::MsgBoxCenter(hWnd(), QStringLiteral("Invalid file name!"), 48, sTitle);
        return false;
      }
      const QString sPath = existingFile(fileOf(sFolder, sFileName));
      if (!files::fileExists(sPath)) {
        // The start-up's "Default" is optional; any other name was asked for.
        if (sFileName != u"Default")
          modMsgBoxCenter::MsgBoxCenter(
              hWnd(), QStringLiteral("Settings file '") + sFileName + QStringLiteral("' not found!"),
              48, sTitle);
        return false;
      }

      // A file that does not parse raises 91 here: the document has no root to read.
      xml::Document document;
      document.load(sPath);
      bLoading = true;
      const xml::Node root = document.documentElement();
      if (root.isNull()) raiseError(ErrorNumber::ObjectNotSet);
      for (const xml::Node& child : root.childNodes()) {
        if (!child.isElement()) raiseError(ErrorNumber::TypeMismatch);
        const QString sName = child.nodeName();
        if (sName == u"ColumnWidths") {
          ColumnWidths->GetFromXML(child);
          UpdateColumnWidths();
        } else if (sName == u"View") {
          const std::optional<double> number = platform::locale::parseNumber(child.text());
          if (!number) raiseError(ErrorNumber::TypeMismatch);
          if (*number != static_cast<double>(View()))
            setView(static_cast<Quarlex::AEViews>(host_arguments::ToInt32(QVariant(*number))));
        } else if (sName == u"StartTime" || sName == u"EndTime") {
          const std::optional<DateTime> dt = platform::locale::parseDateTime(child.text());
          if (!dt) raiseError(ErrorNumber::TypeMismatch);
          if (sName == u"StartTime") {
            if (*dt != StartTime()) setStartTime(*dt);
          } else if (*dt != EndTime()) {
            setEndTime(*dt);
          }
        } else {
          db().GetFromXML(child);
        }
      }
      bLoading = false;
      setFileName(settingsNameOf(sFileName));
      UpdateBackMem();
      RefreshData();
      return true;
    } catch (const platform::ControlDestroyed&) {
      throw;
    } catch (...) {
      bLoading = false;
      throw;
    }
  });
}

// --- Deleting and listing --------------------------------------------------------------------------

bool AlarmList::DeleteSettings(const QString& sFileName) {
  return trail::passOn(u"AlarmList::DeleteSettings", [&](QString& sLocation) {
    const QString sTitle = QStringLiteral("Delete settings");
    const QString sTrimmed = sFileName.trimmed();
    // Only names of the settings folder: no extension, no path from the root.
    if (canBeNoFile(sFileName) || sTrimmed.startsWith(u'\\') || sTrimmed.startsWith(u'/')) {
      modMsgBoxCenter::MsgBoxCenter(hWnd(), QStringLiteral("Invalid file name!"), 48, sTitle);
      return false;
    }
    const QString sPath = existingFile(SettingsFolder() + u'/' + sFileName + kExtension);
    if (!files::fileExists(sPath)) {
      modMsgBoxCenter::MsgBoxCenter(
          hWnd(), QStringLiteral("Settings file '") + sFileName + QStringLiteral("' not found!"), 48,
          sTitle);
      return false;
    }
    sLocation = QStringLiteral("DeleteFile");
    try {
      files::deleteFile(sPath);
    } catch (...) {
      modMsgBoxCenter::MsgBoxCenter(
          hWnd(), QStringLiteral("Unable to delete settings!\r") + currentDescription(), 48,
          QStringLiteral("Delete Settings"));
      return false;
    }
    sLocation.clear();
    return true;
  });
}

void AlarmList::ReadSettingFiles() {
  trail::passOn(u"AlarmList::ReadSettingFiles", [&] {
    bIgnoreFileNameChange = true;
    try {
      cboFileName->Clear();
      for (const QString& sFile : files::listFiles(SettingsFolder(), QStringLiteral("*.xml")))
        cboFileName->AddItem(sFile.chopped(4));
    } catch (...) {
      bIgnoreFileNameChange = false;
      throw;
    }
    bIgnoreFileNameChange = false;
    // With the flag cleared, the Change this write raises sets FileName to the same text.
    cboFileName->setText(FileName());
  });
}

// --- The list's handlers and the Save button -------------------------------------------------------

void AlarmList::cboFileName_Change() {
  trail::endTrail(this, u"AlarmList::cboFileName_Change", [&] {
    if (bIgnoreFileNameChange) return;
    setFileName(cboFileName->Text());
  });
}

void AlarmList::LoadListedSettings() {
  UpdateBackMem();
  QString sFileName = cboFileName->Text();
  if (Load(sFileName)) FocusGrid();
}

void AlarmList::cboFileName_Click() {
  trail::endTrail(this, u"AlarmList::cboFileName_Click", [&] {
    if (bIgnoreFileNameChange) return;
    LoadListedSettings();
  });
}

void AlarmList::cboFileName_KeyDown(qint16& KeyCode, qint16& Shift) {
  trail::endTrail(this, u"AlarmList::cboFileName_KeyDown", [&] {
    if (KeyCode == 46 && Shift == 2) {  // Ctrl+Delete
      KeyCode = 0;
      const QString sText = cboFileName->Text();
      if (sText.isEmpty()) return;
      const qint16 answer = modMsgBoxCenter::MsgBoxCenter(
          hWnd(),
          QStringLiteral("Are you sure you want to delete settings '") + sText + QStringLiteral("'?"),
          35, QStringLiteral("Delete settings"));
      if (answer != 6) return;  // only Yes deletes
      if (DeleteSettings(sText)) {
        setFileName(QString());
        ReadSettingFiles();
      }
    } else if (KeyCode == 13) {  // Enter, with any shift state
      LoadListedSettings();
    }
  });
}

void AlarmList::cmdSave_Click() {
  trail::endTrail(this, u"AlarmList::cmdSave_Click", [&] {
    QString sFileName = sCurrentFileName;
    Save(sFileName);
    ReadSettingFiles();
    FocusGrid();
  });
}
