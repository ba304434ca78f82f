/*
 * Exercises TCatalog, a list of items kept in ascending ID order, through the test types TTestList
 * and TTestItem. The tests cover ordering and renumbering, the stream format, and copying. Most
 * build a list with makeIds or ResetCount, act on it, then compare the ID sequence from ids or the
 * saved bytes as hex. Stream tests spell their input out as hex, so a change of format shows up as
 * a byte difference. Pointer comparisons tell whether an item was kept or replaced.
 */
#include "BusyCursorRecorder.h"
#include "DataTestSupport.h"
#include "MapTestSupport.h"
#include "TestRecords.h"
#include "data/StreamUtils.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<Integer> ids(const TCatalog& list) {
    std::vector<Integer> result;
    for (Integer i = 0; i < list.Count(); ++i) {
        result.push_back(list.GetItem(i)->ID);
    }
    return result;
}

using Ids = std::vector<Integer>;

// The cast is unchecked: it holds only for items made by a TTestList. A null pointer stays null,
// so callers look up IDs they know to exist.
TTestItem* item(TCatalogItem* base) {
    return static_cast<TTestItem*>(base);
}

// Relies on ItemByID creating what is missing, so the order of the wanted IDs does not matter and
// a repeated ID adds nothing.
void makeIds(TTestList& list, const Ids& wanted) {
    list.Clear();
    for (Integer id : wanted) {
        list.ItemByID(id);
    }
}

TEST(CatalogOrderTest, ItemByIDCreatesMissingItemsInIdOrder) {
    TTestList list;
    TCatalogItem* five = list.ItemByID(5);
    EXPECT_EQ(ids(list), (Ids{5}));
    TCatalogItem* two = list.ItemByID(2);
    EXPECT_EQ(ids(list), (Ids{2, 5}));
    EXPECT_EQ(list.ItemByID(5), five);
    EXPECT_EQ(list.ItemByID(2), two);
    list.ItemByID(3);
    list.ItemByID(9);
    EXPECT_EQ(ids(list), (Ids{2, 3, 5, 9}));
}

TEST(CatalogOrderTest, FindIDAnswersNilForMissingIds) {
    TTestList list;
    EXPECT_EQ(list.FindID(1), nullptr);
    makeIds(list, {1, 2, 7});
    EXPECT_EQ(list.FindID(0), nullptr);
    EXPECT_EQ(list.FindID(-3), nullptr);
    EXPECT_EQ(list.FindID(8), nullptr);
    EXPECT_EQ(list.FindID(5), nullptr);
    ASSERT_NE(list.FindID(7), nullptr);
    EXPECT_EQ(list.FindID(7)->ID, 7);
    // Index and ID differ: with IDs 1, 2 and 7, the item with ID 2 sits at index 1.
    EXPECT_EQ(list.FindID(2), list.GetItem(1));
}

TEST(CatalogOrderTest, GetItemAnswersNilPastTheEnd) {
    TTestList list;
    makeIds(list, {1, 2});
    EXPECT_EQ(list.GetItem(1)->ID, 2);
    EXPECT_EQ(list.GetItem(2), nullptr);
    // The two ends differ: an index equal to the count answers null, while a negative one raises.
    EXPECT_THROW(list.GetItem(-1), EListError);
}

TEST(CatalogOrderTest, InsertRemoveAndDeleteRenumberAsDocumented) {
    struct Case {
        const char* name;
        Ids before;
        void (*operation)(TTestList&);
        Ids after;
    };
    // InsertID moves every ID from the given one upwards by one, even when that ID was free:
    // inserting 2 into 1, 4, 5 gives 1, 2, 5, 6. RemoveID closes the gap it makes, so 3 becomes 2,
    // but leaves the IDs alone when there was nothing to remove. AppendItem takes the last ID plus
    // one, not the count plus one: 2, 5 is followed by 6.
    const Case cases[] = {
        {"InsertID inside", {1, 2, 3}, [](TTestList& l) { l.InsertID(2); }, {1, 2, 3, 4}},
        {"InsertID past the end", {1, 2, 3}, [](TTestList& l) { l.InsertID(7); }, {1, 2, 3, 7}},
        {"InsertID into a gap", {1, 4, 5}, [](TTestList& l) { l.InsertID(2); }, {1, 2, 5, 6}},
        {"InsertID into an empty list", {}, [](TTestList& l) { l.InsertID(3); }, {3}},
        {"RemoveID", {1, 2, 3}, [](TTestList& l) { l.RemoveID(2); }, {1, 2}},
        {"RemoveID of a missing ID", {1, 3}, [](TTestList& l) { l.RemoveID(2); }, {1, 3}},
        {"DeleteID leaves a gap", {1, 2, 3}, [](TTestList& l) { l.DeleteID(2); }, {1, 3}},
        {"AppendItem", {2, 5}, [](TTestList& l) { l.AppendItem(); }, {2, 5, 6}},
        {"AppendItem to an empty list", {}, [](TTestList& l) { l.AppendItem(); }, {1}},
        {"SetCount shrinking",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         [](TTestList& l) { l.SetCount(4); },
         {1, 2, 3, 4}},
        {"SetCount growing", {1, 2, 3, 4}, [](TTestList& l) { l.SetCount(6); }, {1, 2, 3, 4, 5, 6}},
        {"ResetCount", {4, 9}, [](TTestList& l) { l.ResetCount(3); }, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestList list;
        makeIds(list, c.before);
        c.operation(list);
        EXPECT_EQ(ids(list), c.after);
    }
}

TEST(CatalogOrderTest, InsertIDPlacesTheNewItemAndShiftsTheOthers) {
    TTestList list;
    makeIds(list, {1, 2, 3});
    item(list.GetItem(1))->Value = 20;
    TCatalogItem* inserted = list.InsertID(2);
    EXPECT_EQ(list.GetItem(1), inserted);
    EXPECT_EQ(inserted->ID, 2);
    // The value set under ID 2 is now found under ID 3, so the existing item was renumbered and
    // its content did not stay behind with the old ID.
    EXPECT_EQ(item(list.FindID(3))->Value, 20);
}

TEST(CatalogOrderTest, SetCountKeepsExistingItemsAndCreatesNewOnesAtDefaults) {
    TTestList list;
    list.ResetCount(4);
    item(list.GetItem(0))->Value = 5;
    EXPECT_TRUE(list.SetCount(6));
    EXPECT_EQ(item(list.GetItem(0))->Value, 5);
    EXPECT_EQ(item(list.GetItem(5))->Value, 0);
    EXPECT_TRUE(list.SetCount(2));
    EXPECT_EQ(ids(list), (Ids{1, 2}));
}

TEST(CatalogOrderTest, SetCountShowsTheHourglassInTheEditor) {
    BusyCursorRecorder recorder(7);
    ScopedEditorMode editor;
    TTestList list;
    list.SetCount(3);
    // One show and one restore for three created items: the guard spans the whole call, not each
    // item.
    EXPECT_EQ(recorder.shown(), (std::vector<Integer>{BusyCursorRecorder::hourglass, 7}));
}

TEST(CatalogOrderTest, SortAndRenumberOrdersByCompareAndRenumbers) {
    TTestList list;
    const Integer values[] = {30, 10, 50, 20, 40};
    for (Integer v : values) {
        item(list.AppendItem())->Value = v;
    }
    // The untyped pointers go back to TCatalogItem first and only then down to TTestItem. The
    // difference serves as the sign of the comparison, and values of at most 50 cannot overflow
    // it.
    list.SortAndRenumber([](void* a, void* b) {
        return item(static_cast<TCatalogItem*>(a))->Value -
               item(static_cast<TCatalogItem*>(b))->Value;
    });
    EXPECT_EQ(ids(list), (Ids{1, 2, 3, 4, 5}));
    for (Integer i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(item(list.GetItem(i))->Value, (i + 1) * 10);
    }
}

TEST(CatalogStreamTest, SavesCountThenIdAndRecordPairs) {
    TTestList list;
    // An empty list is just its count, with no end marker after it.
    EXPECT_EQ(savedHex(list), "00");
    list.ItemByID(3);
    list.ItemByID(1)->Name = "A";
    // Item records: name (chunk 1) when set, the children list (chunk 3) always, 00.
    EXPECT_EQ(savedHex(list), "02 01 01 01 41 03 01 00 00 03 03 01 00 00");
}

TEST(CatalogStreamTest, LoadFilesItemsByIdAndReloadsRepeatedIds) {
    TTestList list;
    list.ItemByID(8);
    // Three records follow the count: ID 5 with value 1, ID 2 with value 2, then ID 5 with value
    // 3. In each, chunk 2 carries the value in one byte and 00 closes the record. The item with ID
    // 8 held before the load must vanish.
    loadHex(list, "03 05 02 01 01 00 02 02 01 02 00 05 02 01 03 00");
    EXPECT_EQ(ids(list), (Ids{2, 5}));
    EXPECT_EQ(item(list.FindID(2))->Value, 2);
    // The second record of ID 5 loads the same item again, from a cleared state.
    EXPECT_EQ(item(list.FindID(5))->Value, 3);
}

// Goes through WriteVarInt itself, so large numbers get the encoding the loader expects: seven
// bits a byte, highest group first, with the top bit set on all but the last byte. 3001 becomes 97
// 39.
std::string varIntHex(unsigned value) {
    TMemoryStream stream;
    WriteVarInt(&stream, value);
    return toHex(
        std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size())));
}

TEST(CatalogStreamTest, ItemsInDescendingOrderLoadIntoAscendingOrder) {
    // Written by another program, items may come in any order; thousands of them in
    // descending order load as quickly as in ascending order.
    constexpr Integer count = 3000;
    // The count announces records, not distinct IDs, so the repeated ID 5 at the end needs one
    // more.
    std::string hex = varIntHex(count + 1);
    for (Integer id = count; id >= 1; --id) {
        // The chunk size is fixed at 01, so the value must fit one VarInt byte. The remainder by
        // 100 keeps it below 128.
        hex += " " + varIntHex(static_cast<unsigned>(id)) + " 02 01 " +
               varIntHex(static_cast<unsigned>(id % 100)) + " 00";
    }
    hex += " 05 02 01 63 00"; // ID 5 again, last
    TTestList list;
    // An item with an ID the stream lacks. If the load kept it, the count below would be one too
    // high.
    list.ItemByID(count + 7);
    loadHex(list, hex);
    ASSERT_EQ(list.Count(), count);
    for (Integer i = 0; i < count; ++i) {
        ASSERT_EQ(list.GetItem(i)->ID, i + 1);
    }
    EXPECT_EQ(item(list.FindID(17))->Value, 17);
    EXPECT_EQ(item(list.FindID(5))->Value, 99) << "the last record of an ID is the one kept";
}

/** A list whose items' Clear leaves them as new: loads and resets keep the items they can. */
class TKeepingList : public TTestList {
public:
    // Sets the promise that a cleared item equals a new one, which lets the list reuse items in
    // place of making others.
    TKeepingList() { SetItemsClearAsNew(true); }
};

TEST(CatalogStreamTest, AListWhoseItemsClearAsNewReadsIntoTheItemsItHolds) {
    TKeepingList list;
    makeIds(list, {1, 2, 4});
    // These pointers are held across the load and the resets, so that equality later proves the
    // same objects are still in use.
    TCatalogItem* one = list.FindID(1);
    TCatalogItem* four = list.FindID(4);
    item(one)->Value = 7;
    item(one)->Children.ItemByID(3);
    // Records for IDs 1 (no value) and 4 (value 2); item 2 has none.
    loadHex(list, "02 01 03 01 00 00 04 02 01 02 03 01 00 00");
    EXPECT_EQ(ids(list), (Ids{1, 4}));
    EXPECT_EQ(list.FindID(1), one);
    EXPECT_EQ(list.FindID(4), four);
    EXPECT_EQ(item(one)->Value, 0) << "cleared before it was read";
    EXPECT_EQ(item(one)->Children.Count(), 0);
    EXPECT_EQ(item(four)->Value, 2);

    // The list now holds 1 and 4 but needs 1 to 3, so item 1 stays and the IDs without an item are
    // filled in.
    list.ResetCount(3);
    EXPECT_EQ(ids(list), (Ids{1, 2, 3}));
    EXPECT_EQ(list.FindID(1), one);
    list.ResetCount(1);
    EXPECT_EQ(ids(list), (Ids{1}));
    EXPECT_EQ(list.FindID(1), one);
    EXPECT_EQ(item(one)->Value, 0);

    // A damaged load still leaves the list empty.
    EXPECT_THROW(loadHex(list, "02 01 00 02"), EReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(CatalogStreamTest, ItemsSetAsideByAResetAreReadIntoByTheNextLoad) {
    TKeepingList list;
    makeIds(list, {1, 2, 3, 4});
    TCatalogItem* two = list.FindID(2);
    TCatalogItem* three = list.FindID(3);
    item(two)->Value = 5;
    item(three)->Children.ItemByID(2);
    // Items 2 to 4 leave the list, its count and its saved form, yet remain at hand for the next
    // load. The pointers taken above show whether that load picks them up.
    list.ResetCountKeepingItems(1);
    EXPECT_EQ(ids(list), (Ids{1}));
    EXPECT_EQ(savedHex(list), "01 01 03 01 00 00");

    // IDs 1, 2 (value 7) and 3: the items set aside come back, cleared before they are read.
    loadHex(list, "03 01 00 02 02 01 07 00 03 00");
    EXPECT_EQ(ids(list), (Ids{1, 2, 3}));
    EXPECT_EQ(list.FindID(2), two);
    EXPECT_EQ(list.FindID(3), three);
    EXPECT_EQ(item(two)->Value, 7);
    EXPECT_EQ(item(three)->Children.Count(), 0);

    // In descending order as well; what the load does not ask for is gone.
    list.ResetCountKeepingItems(1);
    loadHex(list, "02 03 00 02 00");
    EXPECT_EQ(ids(list), (Ids{2, 3}));
    EXPECT_EQ(list.FindID(2), two);
    EXPECT_EQ(list.FindID(3), three);
    // This record holds no value, so the 7 from the previous load must be cleared away.
    EXPECT_EQ(item(two)->Value, 0);

    // A list whose items do not clear as new just resets.
    TTestList plain;
    makeIds(plain, {1, 2});
    plain.ResetCountKeepingItems(1);
    EXPECT_EQ(ids(plain), (Ids{1}));
    loadHex(plain, "01 02 00");
    EXPECT_EQ(ids(plain), (Ids{2}));
}

TEST(CatalogStreamTest, EmptyListLoadsBackEmpty) {
    TTestList list;
    list.ItemByID(1);
    loadHex(list, "00");
    EXPECT_EQ(list.Count(), 0);
}

TEST(CatalogStreamTest, DamagedListIsLeftEmpty) {
    struct Case {
        const char* name;
        const char* hex;
    };
    // The second record lacks its chunk's content and end marker, or is missing after its ID. The
    // third case announces five records and holds two. In the last, the five-byte VarInt decodes
    // to 4294967295, which must end in a read error and not in a huge allocation.
    const Case cases[] = {
        {"second record cut short", "02 01 02 01 05 00 02 02 01"},
        {"second ID missing", "02 01 00"},
        {"count larger than the bytes", "05 01 00 02 00"},
        {"huge count", "8F FF FF FF 7F 01 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestList list;
        // Starts the list with an item, so that a count of zero afterwards comes from the failed
        // load and not from the initial state.
        list.ItemByID(9);
        EXPECT_THROW(loadHex(list, c.hex), EReadError);
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(CatalogAssignTest, CopiesEveryItemUnderItsId) {
    TTestList source;
    makeIds(source, {1, 4});
    item(source.FindID(4))->Value = 7;
    item(source.FindID(4))->Children.ItemByID(2)->Name = "c";
    TTestList copy;
    makeIds(copy, {1, 2, 3});
    copy.Assign(&source);
    EXPECT_EQ(ids(copy), (Ids{1, 4}));
    // The saved bytes cover the nested child and its name as well, so equal hex means the children
    // were copied too. The differing pointers below show that the copy has items of its own.
    EXPECT_EQ(savedHex(copy), savedHex(source));
    EXPECT_NE(copy.FindID(4), source.FindID(4));
}

} // namespace
