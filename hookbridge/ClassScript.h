#pragma once

#include "vcl/core/Object.h"

#include <cstdint>
#include <vector>

/**
 * Writes a class-modification script, the data the extension library applies to the class
 * records at start-up: records that modify a class or create one, each with its overridden
 * virtual slots (created classes only), published fields, published methods and message
 * handlers, in this order. Classes are named by their self slots; addresses are pointer-sized
 * and little-endian.
 */
class ClassScriptWriter {
public:
    /** Starts a record that adds to an existing class. */
    ClassScriptWriter& modify(TClass Class);
    /** Starts a record that creates a class from Parent with ExtraSize bytes of instance
     *  data, stored into Slot (one of the start-up data's class slots). */
    ClassScriptWriter& create(const void** Slot, const char* Name, TClass Parent,
                              uint16_t ExtraSize);
    /** The same with the parent taken from a class slot (filled before, or by an earlier
     *  record). */
    ClassScriptWriter& createFromSlot(const void** Slot, const char* Name, const void** ParentSlot,
                                      uint16_t ExtraSize);
    /** An overridden virtual slot of the record's created class, by its byte offset. */
    ClassScriptWriter& override(uint16_t Offset, TMethodCode Code);
    ClassScriptWriter& field(const char* Name, TClass Class);
    ClassScriptWriter& method(const char* Name, TMethodCode Code);
    ClassScriptWriter& message(uint16_t Id, TMessageCode Code);
    /** The script with its end record. */
    std::vector<uint8_t> finish();

    /** The byte offset of a virtual slot, as overrides name it. */
    static uint16_t slotOffset(TClass Class, const char* SlotName);

private:
    enum class Section { None, Overrides, Fields, Methods, Messages };

    void address(const void* Value);
    void word(uint16_t Value);
    void text(const char* Value);
    void moveTo(Section Next);
    void closeRecord();

    std::vector<uint8_t> bytes_;
    Section section_ = Section::None;
};

/** The slots of the classes the editor's script creates. */
inline constexpr int CreatedClassSlotCount = 6;
extern const void* CreatedClassSlots[CreatedClassSlotCount];
/** The class stored in a slot; null while the slot is empty. */
TClass CreatedClass(int Slot);

/** The editor's class-modification script, as the start-up loader hands it over. */
std::vector<uint8_t> EditorClassScript();
