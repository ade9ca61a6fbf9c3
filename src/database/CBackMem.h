// One entry of the control's Back list: the grid position, settings name, time range and view the
// control fills, and deep copies of the six views' settings that the database object fills.
// The entry owns its copies alone: nothing else refers to them.
#pragma once

#include <QList>
#include <QString>

#include "platform/DateTime.h"
#include "settings/Columns.h"
#include "settings/Filter.h"
#include "settings/SortOrder.h"

class CBackMem {
 public:
  // Makes the three empty collections, in the order Filters, Columns, SortOrders. Logs and raises
  // an error.
  CBackMem();
  // Releases the collections and the copies they hold; an error is only logged.
  ~CBackMem();

  qint32 Row = 0;
  qint32 Col = 0;
  qint32 RowSel = 0;
  qint32 ColSel = 0;
  qint32 TopRow = 0;
  qint32 LeftCol = 0;
  QString FileName;
  DateTime StartTime;  // local time, as the control shows it
  DateTime EndTime;    // local time
  qint32 View = 0;
  // Six copies each, in the member order (Alarm History, Event History, Alarm & Event History,
  // Alarm List, Alarm Statistics, Event Statistics); positions from 1 are list index + 1.
  QList<FilterPtr> Filters;
  QList<ColumnsPtr> Columns;
  QList<SortOrderPtr> SortOrders;
};
