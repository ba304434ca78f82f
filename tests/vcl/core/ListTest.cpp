/*
 * Exercises the container classes from the bare pointer list up to the collection that creates its
 * own items. What changes from one to the next is ownership: the plain list leaves its pointers
 * alone, the object list deletes its objects unless told otherwise, and a collection makes and
 * removes items that know their place in it. Small helper classes make this visible by recording
 * deletions and counting updates.
 */
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Collection.h"
#include "vcl/core/ObjectList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Keyed {
    int key;
    char tag;
};

// Negative, zero or positive, as the sort expects. Subtraction is enough because the keys here lie
// between 0 and 100; keys far apart could overflow an int.
int byKey(void* a, void* b) {
    return static_cast<Keyed*>(a)->key - static_cast<Keyed*>(b)->key;
}

// Joins the tags in list order, so that an arrangement can be compared as one string.
std::string tags(const TList& list) {
    std::string s;
    for (int i = 0; i < list.Count(); ++i) {
        s += static_cast<Keyed*>(list.Items(i))->tag;
    }
    return s;
}

TEST(List, SortsWithAnUnstableQuicksortSoEqualItemsEndInAFixedOrder) {
    Keyed a{1, 'a'}, zero{0, '0'}, b{1, 'b'};
    TList list;
    list.Add(&a);
    list.Add(&zero);
    list.Add(&b);
    list.Sort(byKey);
    // Both a and b have key 1 and a was added first, yet b comes out ahead. Another correct
    // sorting method could order them differently and would fail here.
    EXPECT_EQ(tags(list), "0ba"); // not "0ab": the sort is not stable

    std::vector<Keyed> many;
    for (int i = 0; i < 500; ++i) {
        // Spreads 500 items over at most 101 keys, so many are equal: i = 1, 2, 3 give 41, 82, 22.
        many.push_back({(i * 7919) % 101, 'x'});
    }
    TList big;
    // Pointers are taken only after the vector is full, since growing it would move the elements
    // and leave the list with stale addresses.
    for (Keyed& k : many) {
        big.Add(&k);
    }
    big.Sort(byKey);
    for (int i = 1; i < big.Count(); ++i) {
        ASSERT_LE(static_cast<Keyed*>(big.Items(i - 1))->key,
                  static_cast<Keyed*>(big.Items(i))->key);
    }
}

TEST(List, IndexErrorsNameTheIndex) {
    TList list;
    int x = 0;
    list.Add(&x);
    try {
        list.Items(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list.Delete(-1), EListError);
    // The list holds one item, so position 2 would leave a gap.
    EXPECT_THROW(list.Insert(2, &x), EListError);
    list.Clear();
    try {
        // The last index of an empty list is Count - 1, hence the -1 in the message.
        list.Last();
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
    }
}

TEST(List, EditingOperations) {
    int v[4] = {};
    TList list;
    list.Add(&v[0]);
    list.Add(nullptr);
    list.Add(&v[1]);
    // The order is now v2, v0, null, v1. Each following step works on the result of the one
    // before.
    list.Insert(0, &v[2]);
    EXPECT_EQ(list.IndexOf(&v[1]), 3);
    // Takes out the null entry and closes the gap, leaving v2, v0, v1.
    list.Pack();
    EXPECT_EQ(list.Count(), 3);
    // Item 0 ends up at index 2 and the others move forward: v0, v1, v2.
    list.Move(0, 2);
    EXPECT_EQ(list.Items(2), &v[2]);
    list.Exchange(0, 1);
    EXPECT_EQ(list.First(), &v[1]);
    // v[3] was never added, so the answer is -1; a successful removal returns the index the item
    // had.
    EXPECT_EQ(list.Remove(&v[3]), -1);
    EXPECT_EQ(list.Remove(&v[1]), 0);
    EXPECT_EQ(list.Extract(&v[0]), &v[0]);
    EXPECT_EQ(list.Count(), 1);
    // Growing from one to three entries fills the new places with null.
    list.SetCount(3);
    EXPECT_EQ(list.Items(2), nullptr);
}

// Writes its id into a shared vector when destroyed, so a test can read which objects died and in
// what order. The vector is not owned and must outlive the object; without one, nothing is
// recorded.
class TCounted : public TObject {
    VCL_CLASS(TCounted, TObject)
public:
    explicit TCounted(std::vector<int>* deleted = nullptr, int id = 0)
        : deleted_(deleted), id_(id) {}
    ~TCounted() override {
        if (deleted_) {
            deleted_->push_back(id_);
        }
    }

private:
    std::vector<int>* deleted_;
    int id_;
};

VCL_PUBLISH(TCounted, "Tests") {}

TEST(ObjectList, DeletesTheObjectsItOwns) {
    // Declared outside the inner block because the list's destructor still writes the last id into
    // it.
    std::vector<int> deleted;
    {
        TObjectList list;
        for (int i = 1; i <= 3; ++i) {
            list.Add(new TCounted(&deleted, i));
        }
        list.Delete(0);
        EXPECT_EQ(deleted, std::vector<int>{1});
        TObject* kept = list.Extract(list.Items(0));
        delete kept; // extracted: the list no longer owns it
        EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
        // Replacing an entry deletes the object that was there, number 3; number 4 goes when the
        // list itself is destroyed.
        list.SetItems(0, new TCounted(&deleted, 4));
        EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4}));

    // Lives on the stack, so a list that tried to delete it would break the program. It is
    // declared before the list and therefore outlives it.
    TCounted outside;
    TObjectList borrowing(false);
    borrowing.Add(&outside);
    borrowing.Clear(); // does not delete what it does not own
}

class TTestColumn : public TCollectionItem {
    VCL_CLASS(TTestColumn, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    int Width = 0;
    // Copies Width from another column and hands any other source, null included, to the base
    // class.
    void Assign(TPersistent* Source) override {
        if (auto* other = dynamic_cast<TTestColumn*>(Source)) {
            Width = other->Width;
            return;
        }
        TCollectionItem::Assign(Source);
    }
};

VCL_PUBLISH(TTestColumn, "TestControls") {}

class TTestColumns : public TCollection {
    VCL_CLASS(TTestColumns, TCollection)
public:
    // Tells the base which class to create in Add and Insert. The static_casts in the test below
    // depend on it.
    TTestColumns() : TCollection(TTestColumn::classRecord()) {}
    int updates = 0;

protected:
    // Counts the notifications, so the test can tell that changes were reported.
    void Update(TCollectionItem*) override { ++updates; }
};

VCL_PUBLISH(TTestColumns, "TestControls") {}

TEST(Collection, MakesOrdersAndDeletesItems) {
    TTestColumns columns;
    auto* a = static_cast<TTestColumn*>(columns.Add());
    auto* b = static_cast<TTestColumn*>(columns.Add());
    // IDs follow the order of creation and not the position: a, b, c get 0, 1, 2, while the order
    // is now c, a, b.
    auto* c = static_cast<TTestColumn*>(columns.Insert(0));
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns.Items(0), c);
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(c->ID(), 2);
    EXPECT_EQ(columns.FindItemID(1), b);
    b->SetIndex(0);
    EXPECT_EQ(columns.Items(0), b);
    // After b moved to the front the order is b, c, a, so this deletes c; its pointer must not be
    // used any more.
    columns.Delete(1);
    EXPECT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns.FindItemID(2), nullptr);
    EXPECT_THROW(columns.Items(2), EListError);
    EXPECT_GT(columns.updates, 0);

    a->Width = 120;
    TTestColumns copy;
    copy.Assign(&columns);
    ASSERT_EQ(copy.Count(), 2);
    // Width is known to TTestColumn alone, so the 120 shows that its own Assign was used for the
    // copied items.
    EXPECT_EQ(static_cast<TTestColumn*>(copy.Items(1))->Width, 120);
    // Deleting an item directly also takes it out of its collection.
    delete a;
    EXPECT_EQ(columns.Count(), 1);

    // A collection of a class made at run time makes stamped items.
    const TClass madeItem =
        TClassRecord::createClass("TTestMadeColumn", TTestColumn::classRecord(), 4, "X");
    TCollection made(madeItem);
    TCollectionItem* item = made.Add();
    EXPECT_EQ(item->ClassName(), "TTestMadeColumn");
    // The item carries extra data for the class made at run time, found through that class's
    // record.
    EXPECT_NE(item->extraData(madeItem), nullptr);
}

} // namespace
