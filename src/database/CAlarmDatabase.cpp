// Construction, the view switch, the time window and the connection.
#include "database/CAlarmDatabase.h"

#include "foundation/ErrorTrail.h"
#include "foundation/modMsgBoxCenter.h"
#include "foundation/modRegistry.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"

namespace {

const QString kArchiverKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Zerudevodod, Inc.\\vOvevivozu\\Services\\AlarmArchiver\\");

ColumnsPtr makeColumns(std::initializer_list<const char*> names) {
  auto columns = ColumnsPtr::create();
  for (const char* name : names) columns->Add(QString::fromLatin1(name));
  return columns;
}

SortOrderPtr makeSortOrder(std::initializer_list<std::pair<const char*, qint32>> items) {
  auto sortOrder = SortOrderPtr::create();
  for (const auto& [name, direction] : items) sortOrder->Add(QString::fromLatin1(name), direction);
  return sortOrder;
}

}  // namespace

CAlarmDatabase::CAlarmDatabase() {
  trail::logAndPassOn(u"CAlarmDatabase::Class_Initialize", [&] {
    ColumnsAlarmHistory =
        makeColumns({"TimeStamp", "Node", "Tag", "EventText", "Event", "Value", "Unit"});
    ColumnsEventHistory = makeColumns({"TimeStamp", "Node", "Tag", "EventText", "Event"});
    ColumnsAlarmEventHistory =
        makeColumns({"TimeStamp", "Node", "Tag", "EventText", "Event", "Value", "Unit"});
    ColumnsAlarmList = makeColumns({"StartTime", "Node", "Tag", "EventText", "StartEvent",
                                    "LastEvent", "StartValue", "LastValue", "Unit"});
    ColumnsAlarmStatistics = makeColumns({"Node", "Tag"});
    ColumnsEventStatistics = makeColumns({"Event", "EventText"});
    CurrentColumns = ColumnsPtr::create();
    CurrentColumns->Copy(*ColumnsAlarmList);

    FilterAlarmHistory = FilterPtr::create();
    FilterEventHistory = FilterPtr::create();
    FilterAlarmEventHistory = FilterPtr::create();
    FilterAlarmList = FilterPtr::create();
    FilterAlarmStatistics = FilterPtr::create();
    FilterEventStatistics = FilterPtr::create();
    CurrentFilter = FilterPtr::create();
    CurrentFilter->Copy(*FilterAlarmList);

    SortOrderAlarmHistory = makeSortOrder({{"TimeStamp", SortOrderDir_Ascending}});
    SortOrderEventHistory = makeSortOrder({{"TimeStamp", SortOrderDir_Ascending}});
    SortOrderAlarmEventHistory = makeSortOrder({{"TimeStamp", SortOrderDir_Ascending}});
    SortOrderAlarmList = makeSortOrder({{"StartTime", SortOrderDir_Ascending}});
    SortOrderAlarmStatistics = makeSortOrder(
        {{"Count", SortOrderDir_Descending}, {"Total Time", SortOrderDir_Descending}});
    SortOrderEventStatistics = makeSortOrder({{"Count", SortOrderDir_Descending}});
    CurrentSortOrder = SortOrderPtr::create();
    CurrentSortOrder->Copy(*SortOrderAlarmList);
  });
}

CAlarmDatabase::~CAlarmDatabase() = default;

QList<ColumnsPtr> CAlarmDatabase::columnsInMemberOrder() const {
  return {ColumnsAlarmHistory, ColumnsEventHistory, ColumnsAlarmEventHistory,
          ColumnsAlarmList,    ColumnsAlarmStatistics, ColumnsEventStatistics};
}

QList<FilterPtr> CAlarmDatabase::filtersInMemberOrder() const {
  return {FilterAlarmHistory, FilterEventHistory,    FilterAlarmEventHistory,
          FilterAlarmList,    FilterAlarmStatistics, FilterEventStatistics};
}

QList<SortOrderPtr> CAlarmDatabase::sortOrdersInMemberOrder() const {
  return {SortOrderAlarmHistory, SortOrderEventHistory,    SortOrderAlarmEventHistory,
          SortOrderAlarmList,    SortOrderAlarmStatistics, SortOrderEventStatistics};
}

qint32 CAlarmDatabase::ConnectionTimeout() const {
  return trail::passOn(u"CAlarmDatabase::ConnectionTimeout[Get]", [&] { return nConnectionTimeout; });
}

void CAlarmDatabase::setConnectionTimeout(qint32 nNewConnectionTimeout) {
  trail::passOn(u"CAlarmDatabase::ConnectionTimeout[Let]", [&] {
    nConnectionTimeout = nNewConnectionTimeout;
    // A held connection carries the old time-out: drop it (and what was discovered on it) so the
    // next request opens one with the new value.
    if (objConnection) setConnectionString(sConnectionString);
  });
}

QString CAlarmDatabase::ConnectionString() const {
  return trail::passOn(u"CAlarmDatabase::ConnectionString[Get]", [&] { return sConnectionString; });
}

void CAlarmDatabase::setConnectionString(const QString& NewConnectionString) {
  trail::passOn(u"CAlarmDatabase::ConnectionString[Let]", [&] {
    sConnectionString = NewConnectionString;
    objConnection.reset();
    colAlarmHistoryAllColumns.reset();
    colAlarmListAllColumns.reset();
    colAlarmStatAllColumns.reset();
    colEventStatAllColumns.reset();
    bHasMSColumns = false;
  });
}

DateTime CAlarmDatabase::StartTimeClient() const {
  return trail::passOn(u"CAlarmDatabase::StartTimeClient[Get]",
                       [&] { return modQuarlex::TimeFromUTC(dtStartTime); });
}

void CAlarmDatabase::setStartTimeClient(DateTime NewStartTimeClient) {
  trail::passOn(u"CAlarmDatabase::StartTimeClient[Let]",
                [&] { dtStartTime = modQuarlex::TimeToUTC(NewStartTimeClient); });
}

DateTime CAlarmDatabase::EndTimeClient() const {
  return trail::passOn(u"CAlarmDatabase::EndTimeClient[Get]",
                       [&] { return modQuarlex::TimeFromUTC(dtEndTime); });
}

void CAlarmDatabase::setEndTimeClient(DateTime NewEndTimeClient) {
  trail::passOn(u"CAlarmDatabase::EndTimeClient[Let]",
                [&] { dtEndTime = modQuarlex::TimeToUTC(NewEndTimeClient); });
}

DateTime CAlarmDatabase::StartTime() const {
  return trail::passOn(u"CAlarmDatabase::StartTime[Get]", [&] { return dtStartTime; });
}

DateTime CAlarmDatabase::EndTime() const {
  return trail::passOn(u"CAlarmDatabase::EndTime[Get]", [&] { return dtEndTime; });
}

qint32 CAlarmDatabase::View() const {
  return trail::passOn(u"CAlarmDatabase::View[Get]", [&] { return nView; });
}

void CAlarmDatabase::setView(qint32 nNewView) {
  trail::passOn(u"CAlarmDatabase::View[Let]", [&] {
    nView = nNewView;
    // From here on the current-view fields share the view's own objects, so an edit through
    // either reaches the other.
    switch (nView) {
      case AEView_AlarmList:
        CurrentColumns = ColumnsAlarmList;
        CurrentFilter = FilterAlarmList;
        CurrentSortOrder = SortOrderAlarmList;
        break;
      case AEView_AlarmHistory:
        CurrentColumns = ColumnsAlarmHistory;
        CurrentFilter = FilterAlarmHistory;
        CurrentSortOrder = SortOrderAlarmHistory;
        break;
      case AEView_EventHistory:
        CurrentColumns = ColumnsEventHistory;
        CurrentFilter = FilterEventHistory;
        CurrentSortOrder = SortOrderEventHistory;
        break;
      case AEView_AlarmAndEventHistory:
        CurrentColumns = ColumnsAlarmEventHistory;
        CurrentFilter = FilterAlarmEventHistory;
        CurrentSortOrder = SortOrderAlarmEventHistory;
        break;
      case AEView_AlarmStatistics:
        CurrentColumns = ColumnsAlarmStatistics;
        CurrentFilter = FilterAlarmStatistics;
        CurrentSortOrder = SortOrderAlarmStatistics;
        break;
      case AEView_EventStatistics:
        CurrentColumns = ColumnsEventStatistics;
        CurrentFilter = FilterEventStatistics;
        CurrentSortOrder = SortOrderEventStatistics;
        break;
      default:
        break;  // only stored
    }
  });
}

std::shared_ptr<ado::Connection> CAlarmDatabase::GetConnection() {
  QString sOpened;  // the string being opened, to keep its passwords out of the message
  try {
    if (objConnection) return objConnection;
    if (!sConnectionString.isEmpty()) {
      objConnection = std::make_shared<ado::Connection>();
      sOpened = sConnectionString;
      objConnection->Open(sConnectionString, QString(), QString(), -1);
      objConnection->setCommandTimeout(ConnectionTimeout());
      return objConnection;
    }
    QString sServer, sDatabase;
    if (!modRegistry::ReadRegValue(kArchiverKey + "DbServerName", sServer)) return nullptr;
    if (!modRegistry::ReadRegValue(kArchiverKey + "DatabaseName", sDatabase)) return nullptr;
    objConnection = std::make_shared<ado::Connection>();
    sOpened =
        "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=" +
        sDatabase + ";Data Source=" + sServer;
    objConnection->Open(sOpened, QString(), QString(), -1);
    return objConnection;
  } catch (const platform::ControlDestroyed&) {
    throw;
  } catch (...) {
    CErrHandler handler;
    handler.SaveError();
    // Nothing is held afterwards, so the next request tries again (and reports again).
    objConnection.reset();
    // The description never carries a password of the string (the connection layer sees to
    // that); masked here again, before the text is built, as every text from a connection string.
    const QString description =
        ado::hidePasswords(handler.Description, ado::passwordsOf(sOpened));
    modMsgBoxCenter::MsgBoxCenter(hWnd, "Unable to connect to database.\rError: " + description,
                                  16, modQuarlex::sAppTitle);
    return nullptr;
  }
}
