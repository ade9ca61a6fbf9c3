#include "database/CBackMem.h"

#include "foundation/ErrorTrail.h"

CBackMem::CBackMem() {
  trail::logAndPassOn(u"CBackMem::Class_Initialize", [&] {
    Filters.clear();
    Columns.clear();
    SortOrders.clear();
  });
}

CBackMem::~CBackMem() {
  trail::onlyLog(u"CBackMem::Class_Terminate", [&] {
    Filters.clear();
    Columns.clear();
    SortOrders.clear();
  });
}
