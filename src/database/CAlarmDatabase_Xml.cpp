// The view settings in settings files: 21 wrapper elements, the current view's first within each
// kind, then the six views in member order.
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"

namespace {

const char* const kViewSuffixes[] = {"AlarmHistory",    "EventHistory",      "AlarmEventHistory",
                                     "AlarmList",       "AlarmStatistics",   "EventStatistics"};

}  // namespace

void CAlarmDatabase::AppendXMLTo(const platform::xml::Node& node) {
  trail::passOn(u"CAlarmDatabase::AppendXMLTo", [&] {
    platform::xml::Document document = node.ownerDocument();
    platform::xml::Node parent = node;  // a handle onto the same element
    auto wrapper = [&](const QString& name) {
      platform::xml::Node element = document.createElement(name);
      parent.appendChild(element);
      return element;
    };
    CurrentColumns->AppendXMLTo(wrapper(QStringLiteral("ColumnsCurrent")));
    const QList<ColumnsPtr> columns = columnsInMemberOrder();
    for (int i = 0; i < 6; ++i)
      columns[i]->AppendXMLTo(wrapper("Columns" + QLatin1String(kViewSuffixes[i])));
    CurrentFilter->AppendXMLTo(wrapper(QStringLiteral("FilterCurrent")));
    const QList<FilterPtr> filters = filtersInMemberOrder();
    for (int i = 0; i < 6; ++i)
      filters[i]->AppendXMLTo(wrapper("Filter" + QLatin1String(kViewSuffixes[i])));
    CurrentSortOrder->AppendXMLTo(wrapper(QStringLiteral("SortOrderCurrent")));
    const QList<SortOrderPtr> sortOrders = sortOrdersInMemberOrder();
    for (int i = 0; i < 6; ++i)
      sortOrders[i]->AppendXMLTo(wrapper("SortOrder" + QLatin1String(kViewSuffixes[i])));
  });
}

void CAlarmDatabase::GetFromXML(const platform::xml::Node& node) {
  trail::passOn(u"CAlarmDatabase::GetFromXML", [&] {
    // Names are matched with their letter case; the objects are filled in place, so a current-view
    // wrapper loads into whatever view is in force when it is met.
    const QString name = node.nodeName();
    if (name == u"ColumnsCurrent") return CurrentColumns->GetFromXML(node);
    if (name == u"FilterCurrent") return CurrentFilter->GetFromXML(node);
    if (name == u"SortOrderCurrent") return CurrentSortOrder->GetFromXML(node);
    const QList<ColumnsPtr> columns = columnsInMemberOrder();
    const QList<FilterPtr> filters = filtersInMemberOrder();
    const QList<SortOrderPtr> sortOrders = sortOrdersInMemberOrder();
    for (int i = 0; i < 6; ++i) {
      const QLatin1String suffix(kViewSuffixes[i]);
      if (name == "Columns" + suffix) return columns[i]->GetFromXML(node);
      if (name == "Filter" + suffix) return filters[i]->GetFromXML(node);
      if (name == "SortOrder" + suffix) return sortOrders[i]->GetFromXML(node);
    }
  });
}
