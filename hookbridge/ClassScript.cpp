/*
 * Builds a byte script that describes changes to class records, and keeps the slots for classes
 * such a script creates. Each modify or create call closes the record before it, and the calls
 * that follow append to that record through one shared byte buffer. A section marker remembers
 * which list is open, so lists can be skipped but not revisited. finish() closes the last record,
 * adds the end mark and hands the buffer over.
 */
#include "hookbridge/ClassScript.h"

#include "vcl/core/Exceptions.h"

#include <cstring>

namespace {

// Stands where a modify record has its class's self slot and the end of the script has null, so
// the first address tells the three apart.
constexpr uintptr_t CreateRecord = 1;
constexpr uint16_t EndOfOverrides = 0xFFFF;

} // namespace

const void* CreatedClassSlots[CreatedClassSlotCount] = {};

TClass CreatedClass(int Slot) {
    if (Slot < 0 || Slot >= CreatedClassSlotCount) {
        return nullptr;
    }
    return TClassRecord::fromSelfSlot(CreatedClassSlots[Slot]);
}

void ClassScriptWriter::address(const void* Value) {
    // Lowest byte first: 0x1234 becomes 34 12, then zeros up to the size of a pointer.
    auto bits = reinterpret_cast<uintptr_t>(Value);
    for (size_t i = 0; i < sizeof bits; ++i, bits >>= 8) {
        bytes_.push_back(static_cast<uint8_t>(bits & 0xFF));
    }
}

void ClassScriptWriter::word(uint16_t Value) {
    bytes_.push_back(static_cast<uint8_t>(Value & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(Value >> 8));
}

void ClassScriptWriter::text(const char* Value) {
    bytes_.insert(bytes_.end(), Value, Value + std::strlen(Value) + 1);
}

// Sections come in their order; each one left behind is closed, empty or not.
void ClassScriptWriter::moveTo(Section Next) {
    if (section_ == Section::None || Next < section_) {
        throw EInvalidOperation("A class script section is out of its order");
    }
    // Writes the terminator of every list passed over. After create(), a direct message() call
    // emits FF FF for the overrides, then one zero byte each for fields and methods.
    while (section_ < Next) {
        switch (section_) {
        case Section::Overrides:
            word(EndOfOverrides);
            section_ = Section::Fields;
            break;
        case Section::Fields:
            bytes_.push_back(0);
            section_ = Section::Methods;
            break;
        case Section::Methods:
            bytes_.push_back(0);
            section_ = Section::Messages;
            break;
        default:
            return;
        }
    }
}

void ClassScriptWriter::closeRecord() {
    if (section_ == Section::None) {
        return;
    }
    moveTo(Section::Messages);
    // The message list ends with a zero word, so zero cannot serve as a handler's Id.
    word(0);
    section_ = Section::None;
}

ClassScriptWriter& ClassScriptWriter::modify(TClass Class) {
    closeRecord();
    address(Class->selfSlot());
    // Starting at the fields means no override terminator is written, and override() throws for
    // this record.
    section_ = Section::Fields;
    return *this;
}

ClassScriptWriter& ClassScriptWriter::create(const void** Slot, const char* Name, TClass Parent,
                                             uint16_t ExtraSize) {
    closeRecord();
    address(reinterpret_cast<const void*>(CreateRecord));
    address(Slot);
    text(Name);
    address(Parent->selfSlot());
    bytes_.push_back(0);
    word(ExtraSize);
    section_ = Section::Overrides;
    return *this;
}

ClassScriptWriter& ClassScriptWriter::createFromSlot(const void** Slot, const char* Name,
                                                     const void** ParentSlot, uint16_t ExtraSize) {
    closeRecord();
    address(reinterpret_cast<const void*>(CreateRecord));
    address(Slot);
    text(Name);
    // Writes the address of the slot, not its content, which may still be empty now; the 1 after
    // it marks this indirection, where create() writes 0.
    address(ParentSlot);
    bytes_.push_back(1);
    word(ExtraSize);
    section_ = Section::Overrides;
    return *this;
}

ClassScriptWriter& ClassScriptWriter::override(uint16_t Offset, TMethodCode Code) {
    if (section_ != Section::Overrides) {
        throw EInvalidOperation("Only a created class overrides virtual slots");
    }
    word(Offset);
    address(reinterpret_cast<const void*>(Code));
    return *this;
}

ClassScriptWriter& ClassScriptWriter::field(const char* Name, TClass Class) {
    moveTo(Section::Fields);
    text(Name);
    address(Class->selfSlot());
    return *this;
}

ClassScriptWriter& ClassScriptWriter::method(const char* Name, TMethodCode Code) {
    moveTo(Section::Methods);
    text(Name);
    address(reinterpret_cast<const void*>(Code));
    return *this;
}

ClassScriptWriter& ClassScriptWriter::message(uint16_t Id, TMessageCode Code) {
    moveTo(Section::Messages);
    word(Id);
    address(reinterpret_cast<const void*>(Code));
    return *this;
}

std::vector<uint8_t> ClassScriptWriter::finish() {
    closeRecord();
    address(nullptr);
    return std::move(bytes_);
}

uint16_t ClassScriptWriter::slotOffset(TClass Class, const char* SlotName) {
    const int index = Class->virtualSlotIndex(SlotName);
    if (index < 0) {
        throw EInvalidOperation(String("No virtual slot ") + SlotName);
    }
    // Slot index 3 gives offset 24 with 8-byte pointers.
    return static_cast<uint16_t>(index * sizeof(void*));
}

std::vector<uint8_t> EditorClassScript() {
    // The editor's forms declare the members they bind themselves so far; records join
    // here as the dialogs that the library extends come.
    return ClassScriptWriter().finish();
}
