// Items held by a host: the handles that the meta-object members hand out keep their item alive
// through whatever the collection does, and release it with the last holder; a script engine
// holds them as its own objects. Numbers a host writes into an item's fields by name go through
// the interface's conversion.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QJSValue>
#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "common/TestSupport.h"
#include "platform/QxError.h"
#include "settings/ColumnWidths.h"
#include "settings/Columns.h"
#include "settings/Enums.h"
#include "settings/Filter.h"
#include "settings/SettingsFixtures.h"
#include "settings/SortOrder.h"

using settings_test::collectScriptGarbage;
using settings_test::errorOf;
using settings_test::exposeToScript;
using settings_test::Held;
using settings_test::itemOf;

namespace {

QObject* call(QObject* target, const char* method, const QVariant& a) {
  QObject* result = nullptr;
  EXPECT_TRUE(QMetaObject::invokeMethod(target, method, Q_RETURN_ARG(QObject*, result),
                                        Q_ARG(QVariant, a)));
  return result;
}

QObject* call(QObject* target, const char* method, const QVariant& a, const QVariant& b) {
  QObject* result = nullptr;
  EXPECT_TRUE(QMetaObject::invokeMethod(target, method, Q_RETURN_ARG(QObject*, result),
                                        Q_ARG(QVariant, a), Q_ARG(QVariant, b)));
  return result;
}

QObject* call(QObject* target, const char* method, const QVariant& a, const QVariant& b,
              const QVariant& c) {
  QObject* result = nullptr;
  EXPECT_TRUE(QMetaObject::invokeMethod(target, method, Q_RETURN_ARG(QObject*, result),
                                        Q_ARG(QVariant, a), Q_ARG(QVariant, b),
                                        Q_ARG(QVariant, c)));
  return result;
}

QObject* firstOfNewEnum(QObject* target) {
  QVariantList items;
  EXPECT_TRUE(
      QMetaObject::invokeMethod(target, "NewEnum", Q_RETURN_ARG(QVariantList, items)));
  for (qsizetype i = 1; i < items.size(); ++i) delete items[i].value<QObject*>();
  return items.isEmpty() ? nullptr : items[0].value<QObject*>();
}

struct LifetimeCase {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;      // a collection holding one item or more
  std::function<QObject*(QObject*)> obtain;            // a handle, by name
  std::function<void(std::unique_ptr<QObject>&)> drop;  // lets the collection let go of it
  const char* property;
  QVariant value;  // of property, as the item was made
};

std::unique_ptr<QObject> columnsOf(std::initializer_list<const char*> names) {
  auto columns = std::make_unique<Columns>();
  for (const char* name : names) columns->Add(name);
  return columns;
}

std::unique_ptr<QObject> filterOf(const char* value) {
  auto filter = std::make_unique<Filter>();
  filter->Add("Tag", FilterCond_Contain, value);
  return filter;
}

std::unique_ptr<QObject> sortOrderOf() {
  auto sortOrder = std::make_unique<SortOrder>();
  sortOrder->Add("Tag", SortOrderDir_Descending);
  sortOrder->Add("Node", SortOrderDir_Ascending);
  return sortOrder;
}

template <class Collection>
Collection& as(std::unique_ptr<QObject>& collection) {
  return *static_cast<Collection*>(collection.get());
}

}  // namespace

TEST(HostItem, AHeldItemOutlivesTheCollectionsHoldAndIsFreedWithTheLastHolder) {
  testing_support::LibraryFolder folder;  // the collections' ends would log an error here
  const auto clear = [](std::unique_ptr<QObject>& c) {
    QMetaObject::invokeMethod(c.get(), "Clear");
  };
  const auto removeFirst = [](std::unique_ptr<QObject>& c) {
    QMetaObject::invokeMethod(c.get(), "Remove", Q_ARG(QVariant, QVariant(1)));
  };
  const auto end = [](std::unique_ptr<QObject>& c) { c.reset(); };
  const LifetimeCase cases[] = {
      {"Columns.Add, Clear", [] { return columnsOf({"Node"}); },
       [](QObject* c) { return call(c, "Add", QStringLiteral("Area")); }, clear, "Name", "Area"},
      {"Columns.Item, Remove", [] { return columnsOf({"Node", "Tag"}); },
       [](QObject* c) { return call(c, "Item", QStringLiteral("node")); }, removeFirst, "Name",
       "Node"},
      {"Columns.NewEnum, Copy", [] { return columnsOf({"Node", "Tag"}); }, firstOfNewEnum,
       [](std::unique_ptr<QObject>& c) {
         Columns other;
         other.Add("Node");
         as<Columns>(c).Copy(other);
       },
       "Name", "Node"},
      {"Columns, the collection's end", [] { return columnsOf({"Node"}); },
       [](QObject* c) { return call(c, "Item", 1); }, end, "Name", "Node"},
      {"Filter.Add, Clear", [] { return filterOf("x"); },
       [](QObject* c) { return call(c, "Add", QStringLiteral("Node"), 1, QStringLiteral("y")); },
       clear, "Value", "y"},
      {"Filter.Item, Copy", [] { return filterOf(" "); },
       [](QObject* c) { return call(c, "Item", 1); },
       [](std::unique_ptr<QObject>& c) {
         Filter other;
         other.Add("Tag", FilterCond_Contain, " ");
         as<Filter>(c).Copy(other);
       },
       "Value", " "},
      {"Filter.NewEnum, the filter's end", [] { return filterOf("x"); }, firstOfNewEnum, end,
       "Condition", FilterCond_Contain},
      {"SortOrder.Add, Remove", [] { return std::unique_ptr<QObject>(new SortOrder); },
       [](QObject* c) { return call(c, "Add", QStringLiteral("Tag"), 1); }, removeFirst,
       "OrderDirection", 1},
      {"SortOrder.Item, the sort order's end", sortOrderOf,
       [](QObject* c) { return call(c, "Item", 2); }, end, "ColumnName", "Node"},
      {"SortOrder.NewEnum, Clear", sortOrderOf, firstOfNewEnum, clear, "ColumnName", "Tag"},
      {"ColumnWidths.Item, GetFromXML",
       [] { return std::unique_ptr<QObject>(new ColumnWidths); },
       [](QObject* c) { return call(c, "Item", QStringLiteral("Tag")); },
       [](std::unique_ptr<QObject>& c) {
         as<ColumnWidths>(c).GetFromXML(
             settings_test::documentOf("<ColumnWidths/>").documentElement());
       },
       "Width", 1500},
      {"ColumnWidths.Item, the collection's end",
       [] { return std::unique_ptr<QObject>(new ColumnWidths); },
       [](QObject* c) { return call(c, "Item", QStringLiteral("Tag")); }, end, "Width", 1500},
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QObject> collection = c.make();
    Held handle(c.obtain(collection.get()));
    ASSERT_NE(handle, nullptr);
    const QPointer<QObject> item = itemOf(handle.get());
    ASSERT_FALSE(item.isNull());
    c.drop(collection);
    ASSERT_FALSE(item.isNull());
    EXPECT_EQ(handle->property(c.property).toString(), c.value.toString());
    EXPECT_EQ(item->property(c.property).toString(), c.value.toString());
    handle.reset();
    EXPECT_TRUE(item.isNull());
  }
  EXPECT_EQ(folder.logText(), QString());
}

TEST(HostItem, AnItemTheCollectionStillHoldsOutlivesItsHandles) {
  Columns columns;
  columns.Add("Node");
  const QPointer<QObject> item = columns.Item(1).data();
  Held(call(&columns, "Item", 1)).reset();
  Held(firstOfNewEnum(&columns)).reset();
  ASSERT_FALSE(item.isNull());
  EXPECT_EQ(columns.Item(1)->Name, "Node");
}

TEST(HostItem, AScriptHoldsItemsAsItsOwnObjects) {
  testing_support::LibraryFolder folder;
  QJSEngine engine;
  auto filter = std::make_unique<Filter>();
  auto widths = std::make_unique<ColumnWidths>();
  auto sortOrder = std::make_unique<SortOrder>();
  sortOrder->Add("Tag", SortOrderDir_Descending);
  exposeToScript(engine, {{"filter", filter.get()},
                          {"widths", widths.get()},
                          {"sortOrder", sortOrder.get()}});

  QPointer<QObject> filterItem, widthItem, sortItem, handle;
  {
    const QJSValue held = engine.evaluate(
        "var item = filter.Add('Tag', 6, ' '); filter.Clear();"
        "var width = widths.Item('Tag');"
        "var terms = sortOrder.NewEnum(); sortOrder.Clear();"
        "[item, width, terms[0]]");
    ASSERT_FALSE(held.isError()) << qPrintable(held.toString());
    handle = held.property(0).toQObject();
    filterItem = itemOf(held.property(0).toQObject());
    widthItem = itemOf(held.property(1).toQObject());
    sortItem = itemOf(held.property(2).toQObject());
  }
  ASSERT_FALSE(filterItem.isNull());
  ASSERT_FALSE(widthItem.isNull());
  ASSERT_FALSE(sortItem.isNull());
  widths.reset();  // the collection's end
  collectScriptGarbage(engine);
  ASSERT_FALSE(filterItem.isNull());
  ASSERT_FALSE(widthItem.isNull());
  ASSERT_FALSE(sortItem.isNull());
  EXPECT_EQ(engine.evaluate("'[' + item.Value + ']' + width.Width + terms[0].ColumnName"
                            " + terms[0].OrderDirection")
                .toString(),
            "[ ]1500Tag1");

  // A write the conversion refuses is a script error carrying the number; nothing is stored.
  EXPECT_EQ(engine.evaluate("var caught = ''; try { width.Width = 40000; } catch (e) {"
                            " caught = e.number + ' ' + (e instanceof Error); } caught")
                .toString(),
            "6 true");
  EXPECT_EQ(engine.evaluate("try { item.Condition = 'abc'; } catch (e) { e.number }").toInt(),
            ErrorNumber::TypeMismatch);
  EXPECT_EQ(engine.evaluate("width.Width = 2.5; item.Condition = '11';"
                            "width.Width + ',' + item.Condition")
                .toString(),
            "2,11");

  engine.evaluate("item = null; terms = null;");
  collectScriptGarbage(engine);
  EXPECT_TRUE(handle.isNull());
  EXPECT_TRUE(filterItem.isNull());
  EXPECT_TRUE(sortItem.isNull());
  EXPECT_FALSE(widthItem.isNull());  // the script still holds it
  engine.evaluate("width = null;");
  collectScriptGarbage(engine);
  EXPECT_TRUE(widthItem.isNull());
  EXPECT_EQ(folder.logText(), QString());
}

namespace {

struct WriteCase {
  const char* name;
  const char* property;
  QVariant value;
  qint32 expected;  // the stored value, or the error number when error is set
  bool error;
};

// The item of each property's class, freshly made, with its field at 7.
std::unique_ptr<QObject> itemFor(const char* property) {
  const QByteArray name(property);
  if (name == "Width") {
    auto item = std::make_unique<ColumnWidth>();
    item->Width = 7;
    return item;
  }
  if (name == "Condition") {
    auto item = std::make_unique<FilterItem>();
    item->setCondition(7);
    return item;
  }
  auto item = std::make_unique<SortOrderItem>();
  item->OrderDirection = 7;
  return item;
}

qint32 fieldOf(QObject* item) {
  if (auto* width = qobject_cast<ColumnWidth*>(item)) return width->Width;
  if (auto* filterItem = qobject_cast<FilterItem*>(item)) return filterItem->Condition;
  return qobject_cast<SortOrderItem*>(item)->OrderDirection;
}

}  // namespace

TEST(HostItem, NumbersWrittenByNameGoThroughTheConversion) {
  const WriteCase cases[] = {
      {"Width beyond 16 bits", "Width", 40000, ErrorNumber::Overflow, true},
      {"Width below 16 bits", "Width", -32769, ErrorNumber::Overflow, true},
      {"Width half rounding past the top", "Width", 32767.5, ErrorNumber::Overflow, true},
      {"Width text beyond 16 bits", "Width", QStringLiteral("40000"), ErrorNumber::Overflow, true},
      {"Width text that is no number", "Width", QStringLiteral("wide"), ErrorNumber::TypeMismatch,
       true},
      {"Width half to even, down", "Width", 2.5, 2, false},
      {"Width half to even, up", "Width", 3.5, 4, false},
      {"Width numeric text", "Width", QStringLiteral(" 2400 "), 2400, false},
      {"Width lowest", "Width", -32768, -32768, false},
      {"Condition beyond 32 bits", "Condition", 3e9, ErrorNumber::Overflow, true},
      {"Condition text that is no number", "Condition", QStringLiteral("abc"),
       ErrorNumber::TypeMismatch, true},
      {"Condition half to even", "Condition", 2.5, 2, false},
      {"Condition an enumeration", "Condition", QVariant::fromValue(FilterCond_DoesNotContain),
       11, false},
      {"OrderDirection beyond 32 bits", "OrderDirection", -3e9, ErrorNumber::Overflow, true},
      {"OrderDirection text that is no number", "OrderDirection", QStringLiteral("down"),
       ErrorNumber::TypeMismatch, true},
      {"OrderDirection half to even", "OrderDirection", 0.5, 0, false},
      {"OrderDirection numeric text", "OrderDirection", QStringLiteral("1"), 1, false},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // On the item itself (a C++ holder) and on a handle (a host), alike.
    for (const bool throughHandle : {false, true}) {
      std::unique_ptr<QObject> owned = itemFor(c.property);
      QObject* item = owned.get();
      Held handle;
      if (throughHandle) {
        if (qobject_cast<ColumnWidth*>(item))
          handle.reset(HostItem::handOut(ColumnWidthPtr(static_cast<ColumnWidth*>(owned.release()))));
        else if (qobject_cast<FilterItem*>(item))
          handle.reset(HostItem::handOut(FilterItemPtr(static_cast<FilterItem*>(owned.release()))));
        else
          handle.reset(
              HostItem::handOut(SortOrderItemPtr(static_cast<SortOrderItem*>(owned.release()))));
      }
      QObject* target = throughHandle ? handle.get() : item;
      if (c.error) {
        EXPECT_EQ(errorOf([&] { target->setProperty(c.property, c.value); }).number(),
                  c.expected);
        EXPECT_EQ(fieldOf(item), 7);  // nothing stored
      } else {
        EXPECT_TRUE(target->setProperty(c.property, c.value));
        EXPECT_EQ(fieldOf(item), c.expected);
        EXPECT_EQ(target->property(c.property).toInt(), c.expected);
      }
    }
  }
}
