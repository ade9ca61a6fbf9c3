// The public properties that pass through to the grid, the database object and the control's own
// fields, their by-name forms for hosts, and the Run and Stop buttons of automatic refresh.
#include <QFrame>
#include <QToolButton>
#include <limits>

#include "alarmlist/AlarmList.h"
#include "alarmlist/HostArguments.h"
#include "database/CAlarmDatabase.h"
#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/OleColor.h"
#include "settings/HostItem.h"

namespace {

// A position of the grid as the interface's 16-bit integer.
qint16 toInt16(qint32 value) {
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(value);
}

// A host's value converted under the setter's entry: a refused value is logged and raised as the
// setter's own error, before anything changed.
template <class Convert>
auto converted(QStringView entry, Convert&& convert) {
  return trail::logAndPassOn(entry, std::forward<Convert>(convert));
}

}  // namespace

// --- Grid cells and selection ----------------------------------------------------------------------

qint16 AlarmList::Rows() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Rows",
                                   [&] { return toInt16(grdAlarmList->Rows() - 2); });
}

QString AlarmList::TextMatrix(qint16 Row, qint16 Column) const {
  return trail::logAndPassOnToHost(this, u"AlarmList::TextMatrix",
                                   [&] { return grdAlarmList->TextMatrix(Row, Column); });
}

QString AlarmList::TextMatrix(QVariant& Row, QVariant& Column) const {
  return trail::logAndPassOnToHost(this, u"AlarmList::TextMatrix", [&] {
    return grdAlarmList->TextMatrix(host_arguments::ToInt16(Row),
                                    host_arguments::ToInt16(Column));
  });
}

QString AlarmList::Text() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Text", [&] { return grdAlarmList->Text(); });
}

qint16 AlarmList::Row() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Row[Get]",
                                   [&] { return toInt16(grdAlarmList->Row()); });
}

void AlarmList::setRow(qint16 nNewRow) {
  trail::logAndPassOnToHost(this, u"AlarmList::Row[Let]", [&] {
    platform::FlexGrid& grid = *grdAlarmList;
    if (nNewRow >= 1) {
      grid.setRow(nNewRow);
      // A row already in view stays where it is; one out of view comes to the top.
      if (!grid.RowIsVisible(nNewRow)) grid.setTopRow(nNewRow);
    } else {
      grid.setRow(1);
      grid.setTopRow(1);
      grid.setRowSel(grid.Rows() - 1);
    }
  });
}

void AlarmList::setRow(const QVariant& nNewRow) {
  platform::hostMember(this, [&] {
    setRow(converted(u"AlarmList::Row[Let]", [&] { return host_arguments::ToInt16(nNewRow); }));
  });
}

qint16 AlarmList::Column() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Column[Get]",
                                   [&] { return toInt16(grdAlarmList->Col()); });
}

void AlarmList::setColumn(qint16 nNewColumn) {
  trail::logAndPassOnToHost(this, u"AlarmList::Column[Let]", [&] {
    platform::FlexGrid& grid = *grdAlarmList;
    if (nNewColumn >= 1) {
      grid.setCol(nNewColumn);
    } else {
      grid.setCol(1);
      grid.setColSel(grid.Cols() - 1);
    }
  });
}

void AlarmList::setColumn(const QVariant& nNewColumn) {
  platform::hostMember(this, [&] {
    setColumn(
        converted(u"AlarmList::Column[Let]", [&] { return host_arguments::ToInt16(nNewColumn); }));
  });
}

void AlarmList::setShowToolbar(const QVariant& bNewShowToolbar) {
  platform::hostMember(this, [&] {
    setShowToolbar(converted(u"AlarmList::ShowToolbar[Let]",
                             [&] { return host_arguments::ToBool(bNewShowToolbar); }));
  });
}

// --- The current view's settings objects -----------------------------------------------------------

ColumnsPtr AlarmList::Columns() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Columns[Get]",
                                   [&] { return db().CurrentColumns; });
}

FilterPtr AlarmList::Filter() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Filter[Get]",
                                   [&] { return db().CurrentFilter; });
}

SortOrderPtr AlarmList::SortOrder() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::SortOrder[Get]",
                                   [&] { return db().CurrentSortOrder; });
}

// The objects stay owned by the database object: a host that wants one for longer than the view
// keeps it holds the control.
QObject* AlarmList::ColumnsObject() const { return Columns().data(); }
QObject* AlarmList::FilterObject() const { return Filter().data(); }
QObject* AlarmList::SortOrderObject() const { return SortOrder().data(); }

QVariant AlarmList::ColumnWidthsObject() const {
  // A handle that holds the collection: a host keeps what it read alive, whichever collection
  // the control uses afterwards.
  return QVariant::fromValue(HostItem::handOut(ColumnWidths));
}

void AlarmList::setColumnWidthsObject(const QVariant& New_ColumnWidths) {
  trail::logAndPassOnToHost(this, u"AlarmList::ColumnWidths[Set]", [&] {
    if (!New_ColumnWidths.isValid() || New_ColumnWidths.isNull())
      raiseError(ErrorNumber::ObjectNotSet);
    // Any pointer to a QObject a host holds (QObject*, ColumnWidths*, ...); anything else is no
    // object at all.
    if (!New_ColumnWidths.metaType().flags().testFlag(QMetaType::PointerToQObject))
      raiseError(ErrorNumber::TypeMismatch);
    QObject* object = New_ColumnWidths.value<QObject*>();
    if (!object) raiseError(ErrorNumber::ObjectNotSet);
    ColumnWidthsPtr shared;
    if (auto* handle = qobject_cast<HostColumnWidths*>(object)) {
      shared = handle->widths();
    } else {
      auto* widths = qobject_cast<::ColumnWidths*>(object);
      if (!widths) raiseError(ErrorNumber::TypeMismatch);
      shared = widths->sharedFromThis();
      if (!shared) raiseError(ErrorNumber::TypeMismatch);  // not shared by reference
    }
    ColumnWidths = shared;
  });
}

// --- View ------------------------------------------------------------------------------------------

QVariant AlarmList::ViewValue() const { return QVariant::fromValue(View()); }

void AlarmList::setView(const QVariant& nNewView) {
  platform::hostMember(this, [&] {
    setView(static_cast<Quarlex::AEViews>(
        converted(u"AlarmList::View[Let]", [&] { return host_arguments::ToInt32(nNewView); })));
  });
}

// --- Font, printing, automatic refresh, background ------------------------------------------------

QFont AlarmList::Font() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::Font[Get]",
                                   [&] { return grdAlarmList->Font(); });
}

void AlarmList::setFont(const QFont& New_Font) {
  trail::logAndPassOnToHost(this, u"AlarmList::Font[Set]", [&] {
    grdAlarmList->setFont(New_Font);
    PropertyChanged(QStringLiteral("Font"));
  });
}

void AlarmList::setFont(const QVariant& New_Font) {
  platform::hostMember(this, [&] {
    setFont(converted(u"AlarmList::Font[Set]", [&] { return host_arguments::ToFont(New_Font); }));
  });
}

// The four margins and the orientation are plain fields; each setter reports its own name.
#define QX_PRINT_PROPERTY(Name, field, Type, convert)                                            \
  Type AlarmList::Name() const {                                                                 \
    return trail::logAndPassOnToHost(this, u"AlarmList::" #Name "[Get]", [&] { return field; }); \
  }                                                                                              \
  void AlarmList::set##Name(Type New_##Name) {                                                   \
    trail::logAndPassOnToHost(this, u"AlarmList::" #Name "[Let]", [&] {                          \
      field = New_##Name;                                                                        \
      PropertyChanged(QStringLiteral(#Name));                                                    \
    });                                                                                          \
  }                                                                                              \
  void AlarmList::set##Name(const QVariant& New_##Name) {                                        \
    platform::hostMember(this, [&] {                                                             \
      set##Name(converted(u"AlarmList::" #Name "[Let]",                                          \
                          [&] { return host_arguments::convert(New_##Name); }));                 \
    });                                                                                          \
  }

QX_PRINT_PROPERTY(PrintMarginTop, sngPrintMarginTop, float, ToSingle)
QX_PRINT_PROPERTY(PrintMarginLeft, sngPrintMarginLeft, float, ToSingle)
QX_PRINT_PROPERTY(PrintMarginRight, sngPrintMarginRight, float, ToSingle)
QX_PRINT_PROPERTY(PrintMarginBottom, sngPrintMarginBottom, float, ToSingle)
QX_PRINT_PROPERTY(PrintLandscape, bPrintLandscape, bool, ToBool)
#undef QX_PRINT_PROPERTY

bool AlarmList::AutoRefresh() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::AutoRefresh[Get]",
                                   [&] { return bAutoRefresh; });
}

void AlarmList::setAutoRefresh(bool New_AutoRefresh) {
  trail::logAndPassOnToHost(this, u"AlarmList::AutoRefresh[Let]", [&] {
    bAutoRefresh = New_AutoRefresh;
    ShowAutoRefreshFaces(New_AutoRefresh);
    PropertyChanged(QStringLiteral("AutoRefresh"));
  });
}

void AlarmList::setAutoRefresh(const QVariant& New_AutoRefresh) {
  platform::hostMember(this, [&] {
    setAutoRefresh(converted(u"AlarmList::AutoRefresh[Let]",
                             [&] { return host_arguments::ToBool(New_AutoRefresh); }));
  });
}

quint32 AlarmList::BackColor() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::BackColor[Get]", [&] { return nBackColor; });
}

void AlarmList::setBackColor(quint32 New_BackColor) {
  trail::logAndPassOnToHost(this, u"AlarmList::BackColor[Let]", [&] {
    if (!platform::olecolor::isValid(New_BackColor))
      raiseError(platform::FlexGrid::kInvalidPropertyValue,
                 QStringLiteral("Invalid property value"));
    nBackColor = New_BackColor;
    const QColor colour = platform::olecolor::toColor(New_BackColor, palette());
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(fraToolbar)}) {
      QPalette look = widget->palette();
      look.setColor(QPalette::Window, colour);
      widget->setPalette(look);
      widget->setAutoFillBackground(true);
    }
    PropertyChanged(QStringLiteral("BackColor"));
  });
}

void AlarmList::setBackColor(const QVariant& New_BackColor) {
  platform::hostMember(this, [&] {
    setBackColor(converted(u"AlarmList::BackColor[Let]",
                           [&] { return host_arguments::ToColor(New_BackColor); }));
  });
}

// --- Connection settings ----------------------------------------------------------------------------

qint32 AlarmList::ConnectionTimeout() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::ConnectionTimeout[Get]",
                                   [&] { return db().ConnectionTimeout(); });
}

void AlarmList::setConnectionTimeout(qint32 New_ConnectionTimeout) {
  trail::logAndPassOnToHost(this, u"AlarmList::ConnectionTimeout[Let]", [&] {
    db().setConnectionTimeout(New_ConnectionTimeout);
    PropertyChanged(QStringLiteral("ConnectionTimeout"));
  });
}

void AlarmList::setConnectionTimeout(const QVariant& New_ConnectionTimeout) {
  platform::hostMember(this, [&] {
    setConnectionTimeout(converted(u"AlarmList::ConnectionTimeout[Let]",
                                   [&] { return host_arguments::ToInt32(New_ConnectionTimeout); }));
  });
}

QString AlarmList::ConnectionString() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::ConnectionString[Get]",
                                   [&] { return db().ConnectionString(); });
}

void AlarmList::setConnectionString(const QString& New_ConnectionString) {
  trail::logAndPassOnToHost(this, u"AlarmList::ConnectionString[Let]", [&] {
    db().setConnectionString(New_ConnectionString);
    PropertyChanged(QStringLiteral("ConnectionString"));
  });
}

void AlarmList::setConnectionString(const QVariant& New_ConnectionString) {
  platform::hostMember(this, [&] {
    setConnectionString(converted(u"AlarmList::ConnectionString[Let]",
                                  [&] { return host_arguments::ToText(New_ConnectionString); }));
  });
}

bool AlarmList::ShowOldActiveAlarms() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::ShowOldActiveAlarms[Get]",
                                   [&] { return db().ShowOldActiveAlarms; });
}

void AlarmList::setShowOldActiveAlarms(bool New_ShowOldActiveAlarms) {
  trail::logAndPassOnToHost(this, u"AlarmList::ShowOldActiveAlarms[Let]", [&] {
    db().ShowOldActiveAlarms = New_ShowOldActiveAlarms;
    PropertyChanged(QStringLiteral("ShowOldActiveAlarms"));
  });
}

void AlarmList::setShowOldActiveAlarms(const QVariant& New_ShowOldActiveAlarms) {
  platform::hostMember(this, [&] {
    setShowOldActiveAlarms(converted(u"AlarmList::ShowOldActiveAlarms[Let]", [&] {
      return host_arguments::ToBool(New_ShowOldActiveAlarms);
    }));
  });
}

// --- Grid colours -------------------------------------------------------------------------------------

quint32 AlarmList::GridLineColor() const {
  return trail::logAndPassOnToHost(this, u"AlarmList::GridLineColor[Get]",
                                   [&] { return grdAlarmList->GridColor(); });
}

void AlarmList::setGridLineColor(quint32 New_GridLineColor) {
  trail::logAndPassOnToHost(this, u"AlarmList::GridLineColor[Let]", [&] {
    grdAlarmList->setGridColor(New_GridLineColor);
    grdAlarmList->setGridColorFixed(New_GridLineColor);
    PropertyChanged(QStringLiteral("GridLineColor"));
  });
}

void AlarmList::setGridLineColor(const QVariant& New_GridLineColor) {
  platform::hostMember(this, [&] {
    setGridLineColor(converted(u"AlarmList::GridLineColor[Let]",
                               [&] { return host_arguments::ToColor(New_GridLineColor); }));
  });
}

// Each of the other colours passes through to one grid member.
#define QX_GRID_COLOUR(Name, GridGetter, GridSetter)                              \
  quint32 AlarmList::Name() const {                                               \
    return trail::logAndPassOnToHost(this, u"AlarmList::" #Name "[Get]",          \
                                     [&] { return grdAlarmList->GridGetter(); }); \
  }                                                                               \
  void AlarmList::set##Name(quint32 New_##Name) {                                 \
    trail::logAndPassOnToHost(this, u"AlarmList::" #Name "[Let]", [&] {           \
      grdAlarmList->GridSetter(New_##Name);                                       \
      PropertyChanged(QStringLiteral(#Name));                                     \
    });                                                                           \
  }                                                                               \
  void AlarmList::set##Name(const QVariant& New_##Name) {                         \
    platform::hostMember(this, [&] {                                              \
      set##Name(converted(u"AlarmList::" #Name "[Let]",                           \
                          [&] { return host_arguments::ToColor(New_##Name); }));  \
    });                                                                           \
  }

QX_GRID_COLOUR(GridBackColor, BackColorBkg, setBackColorBkg)
QX_GRID_COLOUR(CellForeColor, ForeColor, setForeColor)
QX_GRID_COLOUR(CellBackColor, BackColor, setBackColor)
QX_GRID_COLOUR(HeaderForeColor, ForeColorFixed, setForeColorFixed)
QX_GRID_COLOUR(HeaderBackColor, BackColorFixed, setBackColorFixed)
QX_GRID_COLOUR(SelectedForeColor, ForeColorSel, setForeColorSel)
QX_GRID_COLOUR(SelectedBackColor, BackColorSel, setBackColorSel)
#undef QX_GRID_COLOUR

// --- The Run and Stop buttons of automatic refresh ----------------------------------------------------

void AlarmList::cmdRefresh_Click(qint16 Index) {
  Q_UNUSED(Index);  // either face of the pair
  trail::endTrail(this, u"AlarmList::cmdRefresh_Click", [&] {
    setAutoRefresh(true);
    RefreshData();
    FocusGrid();
  });
}

void AlarmList::cmdStop_Click(qint16 Index) {
  Q_UNUSED(Index);
  trail::endTrail(this, u"AlarmList::cmdStop_Click", [&] {
    setAutoRefresh(false);
    FocusGrid();
  });
}
