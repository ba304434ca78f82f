/*
 * Publishes one component with properties of many kinds and then reaches them by name alone, as a
 * form loader has to. Publishing connects each name with a way to read it and mostly one to write
 * it; the Get and Set functions look the name up, check the kind and the value, and then go
 * through that connection. The tests confirm results through the typed getters, so both ends are
 * compared. Wrong names, kinds, values and classes must raise.
 */
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Component.h"
#include "vcl/core/ShiftState.h"
#include "vcl/core/StringList.h"

#include <gtest/gtest.h>

enum TTestAlign { alNone, alTop, alBottom, alClient };
// Names belong to values by position, so they must stay in the order of the enum: alTop is 1 and
// gets the second name.
VCL_ENUM_NAMES(TTestAlign, "alNone", "alTop", "alBottom", "alClient")

enum TTestAnchorKind { akLeft, akTop, akRight, akBottom };
VCL_ENUM_NAMES(TTestAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
using TTestAnchors = TSet<TTestAnchorKind>;

// Translates a name into a number for the Color property. An unknown name gives false and leaves
// value as it was.
bool colorIdent(std::string_view ident, Int64& value) {
    if (ident == "clBtnFace") {
        // Negative on purpose of the check below: the sign has to survive the way from Int64 into
        // the Integer property.
        value = -16777201;
        return true;
    }
    return false;
}

// Properties of every kind, the way controls publish them.
class TPropertyProbe : public TComponent {
    VCL_CLASS(TPropertyProbe, TComponent)
public:
    using TComponent::TComponent;

    // From here on each published value has a getter called like the property and a setter with
    // Set in front, the pairing that is spelled out for Color in the publishing block.
    TTestAlign Align() const { return align_; }
    void SetAlign(TTestAlign Value) { align_ = Value; }
    TTestAnchors Anchors() const { return anchors_; }
    void SetAnchors(TTestAnchors Value) { anchors_ = Value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool Value) { visible_ = Value; }
    double Scale() const { return scale_; }
    void SetScale(double Value) { scale_ = Value; }
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char Value) { passwordChar_ = Value; }
    Integer Color() const { return color_; }
    void SetColor(Integer Value) { color_ = Value; }
    const String& Caption() const { return caption_; }
    void SetCaption(const String& Value) { caption_ = Value; }
    // Has no setter, so it is published as read-only. The list can be changed through the pointer
    // but not exchanged.
    TStringList* Items() const { return items_; }
    TPropertyProbe* Buddy() const { return buddy_; }
    void SetBuddy(TPropertyProbe* Value) { buddy_ = Value; }
    // A plain public field, published directly without getter or setter.
    TShiftState Shift = {ssCtrl};
    Int64 Big = 0;
    TNotifyEvent OnChange;

private:
    TTestAlign align_ = alNone;
    TTestAnchors anchors_{akLeft, akTop};
    bool visible_ = true;
    double scale_ = 1;
    char passwordChar_ = 0;
    Integer color_ = 0;
    String caption_;
    // Owned by the probe and deleted in its destructor, unlike buddy_, which only points to
    // another probe.
    TStringList* items_ = new TStringList;
    TPropertyProbe* buddy_ = nullptr;

public:
    ~TPropertyProbe() override { delete items_; }
};

// The order of these lines is the order in which the class lists its properties, after those it
// inherits.
VCL_PUBLISH(TPropertyProbe, "Probes") {
    VCL_PROPERTY(Align);
    VCL_PROPERTY(Anchors);
    VCL_PROPERTY(Visible);
    VCL_PROPERTY(Scale);
    VCL_PROPERTY(PasswordChar);
    // Written out in full to pass colorIdent along, so that this property also understands names
    // for its numbers.
    c.property<&TPropertyProbe::Color, &TPropertyProbe::SetColor>("Color", &colorIdent);
    VCL_PROPERTY(Caption);
    VCL_READONLY_PROPERTY(Items);
    VCL_PROPERTY(Buddy);
    // The same field is named twice, once for reading and once for writing.
    c.property<&TPropertyProbe::Shift, &TPropertyProbe::Shift>("Shift");
    c.property<&TPropertyProbe::Big, &TPropertyProbe::Big>("Big");
    VCL_EVENT(OnChange);
}

namespace {

TEST(Properties, EveryKindIsReadAndWrittenByName) {
    TPropertyProbe probe(nullptr);
    const TClass cls = TPropertyProbe::classRecord();
    struct Kind {
        const char* name;
        TTypeKind kind;
    };
    // A bool counts as an enumeration, which is why Visible can later be set with the name False.
    // Tag and Name are not published by the probe itself, so finding them shows that the search
    // includes the parent classes.
    for (const Kind& k :
         {Kind{"Align", tkEnumeration}, Kind{"Anchors", tkSet}, Kind{"Visible", tkEnumeration},
          Kind{"Scale", tkFloat}, Kind{"PasswordChar", tkChar}, Kind{"Color", tkInteger},
          Kind{"Caption", tkString}, Kind{"Items", tkClass}, Kind{"Shift", tkSet},
          Kind{"Big", tkInt64}, Kind{"OnChange", tkMethod}, Kind{"Tag", tkInt64},
          Kind{"Name", tkString}}) {
        SCOPED_TRACE(k.name);
        const TPropInfo* info = cls->findProperty(k.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Kind, k.kind);
    }

    // Both the property name and the value name are in the wrong case and must still match.
    SetEnumProp(&probe, "align", "ALCLIENT");
    EXPECT_EQ(probe.Align(), alClient);
    EXPECT_EQ(GetEnumProp(&probe, "Align"), "alClient");
    SetOrdProp(&probe, "Align", 1);
    EXPECT_EQ(probe.Align(), alTop);
    // The values run from 0 to 3, so 4 is the first ordinal out of range.
    EXPECT_THROW(SetOrdProp(&probe, "Align", 4), EPropertyError);
    EXPECT_THROW(SetEnumProp(&probe, "Align", "alLeftish"), EPropertyError);

    EXPECT_EQ(GetSetProp(&probe, "Anchors"), "[akLeft,akTop]");
    // Replaces the whole set: the default akLeft and akTop are gone afterwards. An empty list of
    // names clears it.
    SetSetProp(&probe, "Anchors", {"akRight", "AKBOTTOM"});
    EXPECT_EQ(probe.Anchors(), (TTestAnchors{akRight, akBottom}));
    SetSetProp(&probe, "Anchors", {});
    EXPECT_TRUE(probe.Anchors().Empty());
    EXPECT_THROW(SetSetProp(&probe, "Anchors", {"akMiddle"}), EPropertyError);
    EXPECT_EQ(GetSetProp(&probe, "Shift"), "[ssCtrl]");

    SetEnumProp(&probe, "Visible", "False");
    EXPECT_FALSE(probe.Visible());
    SetFloatProp(&probe, "Scale", 1.5);
    EXPECT_DOUBLE_EQ(probe.Scale(), 1.5);
    SetOrdProp(&probe, "PasswordChar", '*');
    EXPECT_EQ(probe.PasswordChar(), '*');
    // Bit 40 would be lost if the value passed through 32 bits anywhere on its way.
    SetOrdProp(&probe, "Big", Int64(1) << 40);
    EXPECT_EQ(probe.Big, Int64(1) << 40);
    SetStrProp(&probe, "Caption", "OK");
    EXPECT_EQ(probe.Caption(), "OK");

    Int64 color = 0;
    // Two steps are needed: the name is first turned into a number by the property's own function,
    // then the number is stored.
    ASSERT_TRUE(cls->findProperty("Color")->IdentToInt("clBtnFace", color));
    SetOrdProp(&probe, "Color", color);
    EXPECT_EQ(probe.Color(), -16777201);

    TPropertyProbe other(nullptr);
    SetObjectProp(&probe, "Buddy", &other);
    EXPECT_EQ(probe.Buddy(), &other);
    TStringList notAProbe;
    // Buddy takes a TPropertyProbe, and an object of another class is refused with EInvalidCast,
    // not with EPropertyError as for a bad name or kind.
    EXPECT_THROW(SetObjectProp(&probe, "Buddy", &notAProbe), EInvalidCast);
    EXPECT_EQ(GetObjectProp(&probe, "Items"), probe.Items());
    EXPECT_EQ(cls->findProperty("Items")->PropClass(), TStringList::classRecord());
    try {
        SetObjectProp(&probe, "Items", nullptr);
        FAIL();
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Property Items is read-only");
    }
    try {
        SetStrProp(&probe, "Hint", "x");
        FAIL();
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Property Hint does not exist");
    }
    // A property accepts only the setter that fits its kind: text is not parsed into the float
    // Scale, and a number is not turned into text for Caption.
    EXPECT_THROW(SetStrProp(&probe, "Scale", "x"), EPropertyError);
    EXPECT_THROW(SetFloatProp(&probe, "Caption", 1), EPropertyError);
}

TEST(Properties, AllPropertiesListTheParentsFirst) {
    const auto all = TPropertyProbe::classRecord()->allProperties();
    // Stops the test before the indexing below could reach past the end.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0]->Name, "Name");
    EXPECT_EQ(all[1]->Name, "Tag");
    EXPECT_EQ(all[2]->Name, "Align");
    // The temporary probe lives until the whole expression is done, so the raw pointer is valid
    // during the call.
    EXPECT_TRUE(IsPublishedProp(&*std::make_unique<TPropertyProbe>(nullptr), "onchange"));
    EXPECT_EQ(GetEnumName(alBottom), "alBottom");
    EXPECT_EQ(GetEnumValue<TTestAlign>("alclient"), 3);
    // Names need their full spelling, prefix included; an unknown one gives -1 and does not raise.
    EXPECT_EQ(GetEnumValue<TTestAlign>("none"), -1);
}

} // namespace
