// An AlarmList on a generated archive with its settings folder in the temporary library folder:
// settings files written by hand, Save and Load called by name as a host script calls them, and
// the plain state a reading starts from.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include "AlarmListFixture.h"

namespace alarmlist_test {

class SettingsFolderTest : public AlarmListOnArchive {
 protected:
  // The folder that settings names without a path stand for.
  QString folder() const { return library.file(QStringLiteral("QLXSettings")); }
  QString settingsFile(const QString& name) const { return folder() + u'/' + name; }

  // Writes a settings file by hand (the settings folder made when missing).
  void writeFile(const QString& name, const QByteArray& content) {
    QDir().mkpath(folder());
    QFile file(settingsFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // Save or Load (method) of list by name, as a host script calls them: the name goes by
  // reference and may come back adjusted. Returns what the method returned.
  bool byName(AlarmList& list, const char* method, QVariant& name) {
    bool result = false;
    EXPECT_TRUE(QMetaObject::invokeMethod(&list, method, Q_RETURN_ARG(bool, result),
                                          Q_ARG(QVariant&, name)));
    return result;
  }
  bool byName(const char* method, QVariant& name) { return byName(*control, method, name); }

  // The Alarm List shown under the settings name "Before", the Back list begun again with it,
  // and NewData counted from 0: what a reading that stops must leave as it is.
  void startFromNamedAlarmList() {
    control->setView(AEView_AlarmList);
    control->setFileName(QStringLiteral("Before"));
    control->RenewBackMem();
    control->RefreshData();
    newData = 0;
  }
};

}  // namespace alarmlist_test
