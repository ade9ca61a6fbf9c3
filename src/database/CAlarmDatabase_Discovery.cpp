// Column discovery: what each view can deliver, probed once per connection.
#include "database/CAlarmDatabase.h"

#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/QxError.h"
#include "settings/Conversion.h"

ColumnDetailsCollectionPtr CAlarmDatabase::GetAlarmStatAllColumns() {
  return Discover(colAlarmStatAllColumns, u"CAlarmDatabase::GetAlarmStatAllColumns",
                  QStringLiteral("vw_QLX_AlmList"));
}

ColumnDetailsCollectionPtr CAlarmDatabase::GetEventStatAllColumns() {
  return Discover(colEventStatAllColumns, u"CAlarmDatabase::GetEventStatAllColumns",
                  QStringLiteral("vw_QLX_EvtHist"));
}

ColumnDetailsCollectionPtr CAlarmDatabase::GetAlarmListAllColumns() {
  return Discover(colAlarmListAllColumns, u"CAlarmDatabase::GetAlarmListAllColumns",
                  QStringLiteral("vw_QLX_AlmList"));
}

ColumnDetailsCollectionPtr CAlarmDatabase::GetAlarmHistoryAllColumns() {
  return Discover(colAlarmHistoryAllColumns, u"CAlarmDatabase::GetAlarmHistoryAllColumns",
                  QStringLiteral("vw_QLX_AlmHist"));
}

ColumnDetailsCollectionPtr CAlarmDatabase::Discover(ColumnDetailsCollectionPtr& holder,
                                                    QStringView sMember,
                                                    const QString& sViewName) {
  QString sLocation;
  try {
    if (holder) return holder;
    const std::shared_ptr<ado::Connection> connection = GetConnection();
    if (!connection) return nullptr;

    ado::Recordset probe;
    sLocation = QStringLiteral("SQL");
    probe.Open("SELECT * FROM " + sViewName + " WHERE AlarmID = 0 AND AlarmID <> 0", connection,
               -1, -1, -1);
    sLocation.clear();

    // Held before it is filled: an error part-way keeps what was read, and it serves later
    // requests until the next reset.
    holder = ColumnDetailsCollectionPtr::create();
    for (ado::Field field : probe.Fields()) {
      const QString& name = field.Name();
      if (name.endsWith(u"MS", Qt::CaseSensitive)) {
        // A companion pairs with a base column met earlier in the field order; the lookup
        // ignores case, the suffix test does not.
        if (CColumnDetailsPtr base = holder->Find(name.chopped(2))) {
          bHasMSColumns = true;
          base->NameMS = name;
          continue;
        }
      }
      auto details = CColumnDetailsPtr::create();
      details->Name = name;
      details->AttrID = -1;
      holder->Add(details, details->Name);
    }
    probe.Close();

    ado::Recordset catalogue;
    catalogue.Open(QStringLiteral("SELECT * FROM vw_QLX_Attribs"), connection, -1, -1, -1);
    while (!catalogue.Eof()) {
      auto details = CColumnDetailsPtr::create();
      details->Name = settings_conversion::VariantToText(
          catalogue.Fields().Item(QStringLiteral("Name")).Value());
      const qint32 attrID = settings_conversion::VariantToInt32(
          catalogue.Fields().Item(QStringLiteral("AttrID")).Value());
      if (attrID < -32768 || attrID > 32767) raiseError(ErrorNumber::Overflow);
      details->AttrID = static_cast<qint16>(attrID);
      // An attribute whose name a view column (or an earlier attribute) already has is dropped.
      if (!holder->Find(details->Name)) holder->Add(details, details->Name);
      catalogue.MoveNext();
    }
    catalogue.Close();
    return holder;
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    CErrHandler handler;
    handler.SaveError();
    if (sLocation == u"SQL") {
      modMsgBoxCenter::MsgBoxCenter(
          hWnd,
          "Unable to fetch column names from view " + sViewName +
              "!\rMake sure the Quarlex views have been installed on the SQL Server.",
          48, QStringLiteral("Fetching column names"));
      return nullptr;
    }
    handler.PassOnError(trail::entry(sMember, QString()));
    throw;
  }
}

ColumnDetailsCollectionPtr CAlarmDatabase::BuildColumnDetailsCollection(
    const ColumnDetailsCollectionPtr& colAllColumns, const Columns& colSelectedColumns) {
  return trail::passOn(u"CAlarmDatabase::BuildColumnDetailsCollection",
                       [&]() -> ColumnDetailsCollectionPtr {
    if (!colAllColumns) return nullptr;
    auto selected = ColumnDetailsCollectionPtr::create();
    for (const ColumnPtr& column : colSelectedColumns) {
      const CColumnDetailsPtr details = colAllColumns->Find(column->Name);
      // A name the view lacks, or one selected twice, is left out.
      if (details && !selected->Find(details->Name)) selected->Add(details, details->Name);
    }
    return selected;
  });
}
