/*
 * Stores a form's window placement in the registry and applies it again later. The form is the
 * component's owner, and KeyName picks the key under Software; without either, loading and saving
 * do nothing. SavePlacement writes the record through encode as one binary value and LoadPlacement
 * reads it back through decode, so these two must agree on the order of the fields.
 */
#include "foundation/FormArranger.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Registry.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/WindowFunctions.h"

#include <array>

VCL_PUBLISH(TFormArranger, "FormArranger") {
    VCL_PROPERTY(KeyName);
}

namespace {

constexpr Integer PlacementSize = sizeof(TWindowPlacement);
using PlacementBytes = std::array<uint8_t, PlacementSize>;

PlacementBytes encode(const TWindowPlacement& p) {
    PlacementBytes bytes{};
    const int32_t values[] = {static_cast<int32_t>(p.length),
                              static_cast<int32_t>(p.flags),
                              static_cast<int32_t>(p.showCmd),
                              p.ptMinPosition.X,
                              p.ptMinPosition.Y,
                              p.ptMaxPosition.X,
                              p.ptMaxPosition.Y,
                              p.rcNormalPosition.Left,
                              p.rcNormalPosition.Top,
                              p.rcNormalPosition.Right,
                              p.rcNormalPosition.Bottom};
    for (size_t i = 0; i < std::size(values); ++i) {
        // Each field takes four bytes, low byte first, whatever the machine's own order:
        // rcNormalPosition.Left is value 7 and starts at byte 28. The eleven values fill 44 bytes,
        // which PlacementSize must cover.
        putU32le(bytes.data() + 4 * i, static_cast<uint32_t>(values[i]));
    }
    return bytes;
}

TWindowPlacement decode(const PlacementBytes& bytes) {
    const auto at = [&](int i) { return getI32le(bytes.data() + 4 * i); };
    TWindowPlacement p;
    p.length = static_cast<Cardinal>(at(0));
    p.flags = static_cast<Cardinal>(at(1));
    p.showCmd = static_cast<Cardinal>(at(2));
    p.ptMinPosition = Point(at(3), at(4));
    p.ptMaxPosition = Point(at(5), at(6));
    p.rcNormalPosition = Rect(at(7), at(8), at(9), at(10));
    return p;
}

} // namespace

TFormArranger::TFormArranger(TComponent* AOwner) : TComponent(AOwner) {}

TCustomForm* TFormArranger::form() const {
    return dynamic_cast<TCustomForm*>(Owner());
}

String TFormArranger::ValueName() const {
    const TCustomForm* owner = form();
    // A form named MainForm uses "MainForm_Placement". A renamed form therefore no longer finds
    // what was saved under its old name.
    return (owner != nullptr ? owner->Name() : String()) + "_Placement";
}

void TFormArranger::LoadPlacement(bool Restore) {
    TCustomForm* owner = form();
    if (keyName_.empty() || owner == nullptr) {
        return;
    }
    TRegistry registry;
    const String key = "\\Software\\" + keyName_;
    if (!registry.KeyExists(key) || !registry.OpenKey(key, false)) {
        return;
    }
    // A value of another type or size than the record is no placement: it is passed over
    // rather than stopping the form.
    TRegDataInfo info;
    if (!registry.GetDataInfo(ValueName(), info) || info.RegData != rdBinary ||
        info.DataSize > PlacementSize) {
        return;
    }
    // Starts as zeros because a value shorter than the record passes the size test, and the fields
    // it does not reach then read as 0.
    PlacementBytes bytes{};
    registry.ReadBinaryData(ValueName(), bytes.data(), PlacementSize);
    TWindowPlacement placement = decode(bytes);
    if (!Restore) {
        // Without Restore the stored show state is replaced, so the position is applied but the
        // call does not show the window.
        placement.showCmd = SW_HIDE;
    }
    SetWindowPlacement(owner->Handle(), &placement);
}

void TFormArranger::SavePlacement() {
    TCustomForm* owner = form();
    if (keyName_.empty() || owner == nullptr) {
        return;
    }
    TRegistry registry;
    // Unlike loading, saving creates the key when it is not there yet.
    if (!registry.OpenKey("\\Software\\" + keyName_, true)) {
        return;
    }
    TWindowPlacement placement;
    // If the placement cannot be read, nothing is written and the value saved before stays.
    if (GetWindowPlacement(owner->Handle(), &placement)) {
        const PlacementBytes bytes = encode(placement);
        registry.WriteBinaryData(ValueName(), bytes.data(), PlacementSize);
    }
}
