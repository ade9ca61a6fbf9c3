// The launchers of the editing dialogs: which column details each view offers, and which of the
// current view's settings objects the dialog edits.
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"
#include "settings/frmColumnSelect.h"
#include "settings/frmFilter.h"
#include "settings/frmSortOrder.h"

namespace {

// The entries of the discovery that one field each of the statistics statement can carry: no
// millisecond companion. The alarm statistics also leave out StartTime and EndTime, which their
// statement selects after the shown columns under those very keys; shown as well, they would be
// keyed twice and every later request would fail.
ColumnDetailsCollectionPtr statisticsChoices(const ColumnDetailsCollectionPtr& discovery,
                                             bool bAlarms) {
  if (!discovery) return {};
  auto offered = ColumnDetailsCollectionPtr::create();
  for (const CColumnDetailsPtr& details : *discovery) {
    if (!details->NameMS.isEmpty()) continue;
    if (bAlarms && (details->Name.compare(u"StartTime", Qt::CaseInsensitive) == 0 ||
                    details->Name.compare(u"EndTime", Qt::CaseInsensitive) == 0))
      continue;
    offered->Add(details, details->Name);
  }
  return offered;
}

// A copy of list with record inserted before position nBefore under sKey. Raises 9 when the
// position does not exist (1..Count) and 457 when the key is present; list is not changed.
ColumnDetailsCollectionPtr insertedBefore(const ColumnDetailsCollection& list,
                                          const CColumnDetailsPtr& record, const QString& sKey,
                                          qint32 nBefore) {
  if (nBefore < 1 || nBefore > list.Count()) raiseError(ErrorNumber::SubscriptOutOfRange);
  if (list.Find(sKey)) raiseError(ErrorNumber::KeyAlreadyPresent);
  auto result = ColumnDetailsCollectionPtr::create();
  qint32 nPosition = 1;
  for (const CColumnDetailsPtr& details : list) {
    if (nPosition++ == nBefore) result->Add(record, sKey);
    // The shown details are all keyed by their names.
    result->Add(details, details->Name);
  }
  return result;
}

CColumnDetailsPtr synthetic(const char* name) {
  auto record = CColumnDetailsPtr::create();
  record->Name = QString::fromUtf8(name);
  return record;
}

}  // namespace

// --- Column choosers ---------------------------------------------------------------------------

bool CAlarmDatabase::SelectColumnsAlarmStatistics() {
  return trail::passOn(u"CAlarmDatabase::SelectColumnsAlarmStatistics", [&] {
    return frmColumnSelect::Edit(statisticsChoices(GetAlarmStatAllColumns(), true),
                                 *CurrentColumns, hWnd);
  });
}

bool CAlarmDatabase::SelectColumnsEventStatistics() {
  return trail::passOn(u"CAlarmDatabase::SelectColumnsEventStatistics", [&] {
    return frmColumnSelect::Edit(statisticsChoices(GetEventStatAllColumns(), false),
                                 *CurrentColumns, hWnd);
  });
}

bool CAlarmDatabase::SelectColumnsAlarmList() {
  return trail::passOn(u"CAlarmDatabase::SelectColumnsAlarmList", [&] {
    return frmColumnSelect::Edit(GetAlarmListAllColumns(), *CurrentColumns, hWnd);
  });
}

bool CAlarmDatabase::SelectColumnsAlarmHistory() {
  return trail::passOn(u"CAlarmDatabase::SelectColumnsAlarmHistory", [&] {
    return frmColumnSelect::Edit(GetAlarmHistoryAllColumns(), *CurrentColumns, hWnd);
  });
}

// --- Filter dialogs ----------------------------------------------------------------------------

bool CAlarmDatabase::SetFilterAlarmStats() {
  return trail::passOn(u"CAlarmDatabase::SetFilterAlarmStats", [&] {
    const ColumnDetailsCollectionPtr discovery = GetAlarmStatAllColumns();
    ColumnDetailsCollectionPtr offered = BuildColumnDetailsCollection(discovery, *CurrentColumns);
    // Each insertion that cannot be made (shown already, missing from the discovery, no such
    // position, nothing to insert into) is skipped.
    trail::ignore([&] {
      if (!offered) raiseError(ErrorNumber::ObjectNotSet);
      offered = insertedBefore(*offered, discovery->Item(QStringLiteral("StartTime")),
                               QStringLiteral("StartTime"), 1);
    });
    trail::ignore([&] {
      if (!offered) raiseError(ErrorNumber::ObjectNotSet);
      offered = insertedBefore(*offered, discovery->Item(QStringLiteral("EndTime")),
                               QStringLiteral("EndTime"), 2);
    });
    return frmFilter::Edit(offered, *CurrentFilter, hWnd);
  });
}

bool CAlarmDatabase::SetFilterEventStats() {
  return trail::passOn(u"CAlarmDatabase::SetFilterEventStats", [&] {
    return frmFilter::Edit(BuildColumnDetailsCollection(GetEventStatAllColumns(), *CurrentColumns),
                           *CurrentFilter, hWnd);
  });
}

bool CAlarmDatabase::SetFilterAlarmList() {
  return trail::passOn(u"CAlarmDatabase::SetFilterAlarmList", [&] {
    return frmFilter::Edit(BuildColumnDetailsCollection(GetAlarmListAllColumns(), *CurrentColumns),
                           *CurrentFilter, hWnd);
  });
}

bool CAlarmDatabase::SetFilterAlarmHistory() {
  return trail::passOn(u"CAlarmDatabase::SetFilterAlarmHistory", [&] {
    return frmFilter::Edit(
        BuildColumnDetailsCollection(GetAlarmHistoryAllColumns(), *CurrentColumns),
        *CurrentFilter, hWnd);
  });
}

// --- Sort-order dialogs ------------------------------------------------------------------------

bool CAlarmDatabase::SetSortOrderAlarmList() {
  return trail::passOn(u"CAlarmDatabase::SetSortOrderAlarmList", [&] {
    return frmSortOrder::Edit(
        BuildColumnDetailsCollection(GetAlarmListAllColumns(), *CurrentColumns),
        *CurrentSortOrder, hWnd);
  });
}

bool CAlarmDatabase::SetSortOrderAlarmHistory() {
  return trail::passOn(u"CAlarmDatabase::SetSortOrderAlarmHistory", [&] {
    return frmSortOrder::Edit(
        BuildColumnDetailsCollection(GetAlarmHistoryAllColumns(), *CurrentColumns),
        *CurrentSortOrder, hWnd);
  });
}

bool CAlarmDatabase::SetSortOrderAlarmStats() {
  return trail::passOn(u"CAlarmDatabase::SetSortOrderAlarmStats", [&] {
    const ColumnDetailsCollectionPtr offered =
        BuildColumnDetailsCollection(GetAlarmStatAllColumns(), *CurrentColumns);
    if (!offered) return false;
    offered->Add(synthetic("Total Time"));
    offered->Add(synthetic("Count"));
    return frmSortOrder::Edit(offered, *CurrentSortOrder, hWnd);
  });
}

bool CAlarmDatabase::SetSortOrderEventStats() {
  return trail::passOn(u"CAlarmDatabase::SetSortOrderEventStats", [&] {
    const ColumnDetailsCollectionPtr offered =
        BuildColumnDetailsCollection(GetEventStatAllColumns(), *CurrentColumns);
    if (!offered) return false;
    offered->Add(synthetic("Count"));
    return frmSortOrder::Edit(offered, *CurrentSortOrder, hWnd);
  });
}
