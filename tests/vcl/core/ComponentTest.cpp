/*
 * Checks component ownership, naming, notifications, state flags, published properties and
 * assignment. Probe components record what happens to them in two places: deletions go to a log
 * outside the probe, notifications to notes inside it. The tests build small owner trees, act on
 * them, and compare the records and pointers with what is expected. Owned probes are made with new
 * and deleted by their owner, unless a test deletes one itself.
 */
#include "vcl/core/Component.h"

#include "vcl/core/ClassBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records the lives of components: construction, notifications and deletion.
class TProbe : public TComponent {
    VCL_CLASS(TProbe, TComponent)
public:
    TProbe(TComponent* AOwner, std::vector<std::string>* log = nullptr, std::string label = "")
        : TComponent(AOwner), log_(log), label_(std::move(label)) {}
    // The entry is written before the base destructor runs, so an owner is logged ahead of the
    // components it owns.
    ~TProbe() override {
        if (log_) {
            log_->push_back("delete " + label_);
        }
    }

    TComponent* watched = nullptr;
    TProbe* Child = nullptr; // a published field
    std::vector<std::string> notes;

protected:
    // Reads the class name of AComponent, so a removal has to arrive while that component can
    // still be used.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        notes.push_back(std::string(Operation == opInsert ? "insert " : "remove ") +
                        AComponent->ClassName());
        // Compares addresses only, and clears the pointer so that it can't dangle after the
        // deletion.
        if (Operation == opRemove && AComponent == watched) {
            watched = nullptr;
        }
    }

private:
    // Not owned. It must outlive the probe, whose destructor still writes to it; null turns
    // logging off.
    std::vector<std::string>* log_;
    std::string label_;
};

VCL_PUBLISH(TProbe, "Probes") {
    // A component owned by the probe is stored here when it takes this name, in upper or lower
    // case.
    VCL_FIELD(Child);
}

class TProbeWithColor : public TPersistent {
    VCL_CLASS(TProbeWithColor, TPersistent)
public:
    int color = 0;
    // A null or unrelated Source fails the cast and goes to the base method, which raises
    // EConvertError.
    void Assign(TPersistent* Source) override {
        if (auto* other = dynamic_cast<TProbeWithColor*>(Source)) {
            color = other->color;
            return;
        }
        TPersistent::Assign(Source);
    }
};

VCL_PUBLISH(TProbeWithColor, "Probes") {}

namespace {

TEST(Component, OwnedComponentsAreDeletedLastMadeFirst) {
    std::vector<std::string> log;
    auto* owner = new TProbe(nullptr, &log, "owner");
    new TProbe(owner, &log, "a");
    auto* b = new TProbe(owner, &log, "b");
    new TProbe(b, &log, "b1");
    new TProbe(owner, &log, "c");
    // b1 belongs to b, so only a, b and c count here.
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(b->Owner(), owner);
    delete owner;
    // The owner logs itself, then deletes from the end of its list: c, then b, which takes b1 with
    // it, then a.
    const std::vector<std::string> expected = {"delete owner", "delete c", "delete b", "delete b1",
                                               "delete a"};
    EXPECT_EQ(log, expected);
}

TEST(Component, ADeletedComponentLeavesItsOwner) {
    TProbe owner(nullptr);
    auto* a = new TProbe(&owner);
    auto* b = new TProbe(&owner);
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    // Index 1 was b until a was deleted; b then moved down to 0.
    EXPECT_THROW(owner.Components(1), EListError);
    const std::vector<std::string> notes = {"insert TProbe", "insert TProbe", "remove TProbe"};
    EXPECT_EQ(owner.notes, notes);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwnerIgnoringCase) {
    TProbe owner(nullptr);
    auto* a = new TProbe(&owner);
    auto* b = new TProbe(&owner);
    a->SetName("ButtonHelp");
    EXPECT_EQ(owner.FindComponent("BUTTONHELP"), a);
    // b has no name yet, so this also shows that an empty text doesn't find an unnamed component.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(owner.FindComponent("Other"), nullptr);
    try {
        b->SetName("buttonhelp");
        // FAIL returns from the test and throws nothing, so the handler below can't swallow it.
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named buttonhelp already exists");
    }
    try {
        b->SetName("1Button");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "'1Button' is not a valid component name");
    }
    a->SetName("BUTTONHELP"); // a new case of its own name is fine
    EXPECT_EQ(a->Name(), "BUTTONHELP");
    a->SetName("");
    EXPECT_EQ(owner.FindComponent("ButtonHelp"), nullptr);
    // Without a name, the path falls back to the class name.
    EXPECT_EQ(a->GetNamePath(), "TProbe");
}

TEST(Component, NamingStoresTheComponentInTheOwnersField) {
    TProbe owner(nullptr);
    auto* child = new TProbe(&owner);
    EXPECT_EQ(owner.Child, nullptr);
    child->SetName("Child");
    EXPECT_EQ(owner.Child, child);
    // No published field has this name, so the old field is only emptied.
    child->SetName("Renamed");
    EXPECT_EQ(owner.Child, nullptr);
    child->SetName("child");
    EXPECT_EQ(owner.Child, child);
    // Deletion must empty the field too, or the owner would keep a dangling pointer.
    delete child;
    EXPECT_EQ(owner.Child, nullptr);
}

TEST(Component, FreeNotificationTellsTheWatcherOfTheDeletion) {
    TProbe watcher(nullptr);
    auto* menu = new TProbe(nullptr);
    watcher.watched = menu;
    // The two have no owner in common, so this registration is what brings the removal notice. It
    // adds no note itself: the count below is one.
    menu->FreeNotification(&watcher);
    EXPECT_TRUE(menu->ComponentState().Contains(csFreeNotification));
    delete menu;
    EXPECT_EQ(watcher.watched, nullptr);
    ASSERT_EQ(watcher.notes.size(), 1u);
    EXPECT_EQ(watcher.notes[0], "remove TProbe");

    // A watcher deleted first is forgotten by the watched component.
    auto* watched = new TProbe(nullptr);
    auto* shortLived = new TProbe(nullptr);
    watched->FreeNotification(shortLived);
    delete shortLived;
    delete watched; // must not notify the deleted watcher
}

TEST(Component, StateFlagsAndLoaded) {
    TProbe owner(nullptr);
    auto* child = new TProbe(&owner);
    owner.setComponentState(csLoading, true);
    owner.setComponentState(csReading, true);
    EXPECT_TRUE(owner.ComponentState().Contains(csReading));
    owner.Loaded();
    EXPECT_FALSE(owner.ComponentState().Contains(csLoading));
    // The flag reaches components already owned, and those made later take it from their owner.
    owner.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    auto* late = new TProbe(&owner);
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
}

TEST(Component, PublishedNameAndTagAreProperties) {
    TProbe owner(nullptr);
    auto* child = new TProbe(&owner);
    // Setting the property has the same effect as SetName, so the owner's field is filled as well.
    SetStrProp(child, "Name", "Child");
    // Property names ignore case: "tag" reaches Tag.
    SetOrdProp(child, "tag", 666);
    EXPECT_EQ(owner.Child, child);
    EXPECT_EQ(child->Tag(), 666);
    EXPECT_EQ(GetStrProp(child, "Name"), "Child");
    EXPECT_THROW(SetOrdProp(child, "Color", 1), EPropertyError);
    // Tag exists but is ordinal, so writing text to it raises the same error as an unknown
    // property.
    EXPECT_THROW(SetStrProp(child, "Tag", "x"), EPropertyError);
}

TEST(Persistent, AssignCopiesOrNamesBothClasses) {
    TProbeWithColor a;
    TProbeWithColor b;
    b.color = 7;
    a.Assign(&b);
    EXPECT_EQ(a.color, 7);
    TProbe component(nullptr);
    try {
        a.Assign(&component);
        FAIL();
    } catch (const EConvertError& e) {
        // The source class is named first, then the target; a null source is called nil.
        EXPECT_EQ(e.Message(), "Cannot assign a TProbe to a TProbeWithColor");
    }
    try {
        a.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TProbeWithColor");
    }
}

} // namespace
