/*
 * Turns a binary script into changes to the editor's classes, in two passes. ScriptReader decodes
 * and checks the whole script through ScriptCursor into a list of ScriptRecord; a fault there
 * throws a Refusal, which ApplyClassScript catches before anything has been changed. Only then
 * does apply walk the list in script order, creating or modifying classes through Host() and
 * storing the created ones in the start-up data's class slots. The order matters, since a record
 * may take as its parent a class that an earlier one creates. FindClassModuleOf recognises created
 * classes by the unit name they are given here.
 */
#include "ostrel/ClassEngine.h"

#include "ostrel/ModuleState.h"
#include "platform/SharedLibrary.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrel {
namespace {

// Script records; every address in a script is pointer-sized and little-endian.
constexpr uintptr_t EndRecord = 0;
// These two values stand where a record otherwise has the address of the class to modify.
constexpr uintptr_t CreateRecord = 1;
// Being odd, this cannot be mistaken for a real offset, which has to be a multiple of the pointer
// size.
constexpr uint16_t EndOfOverrides = 0xFFFF;

// Pads with zeros on the left: hex(8, 4) gives "0008". The buffer has room for the digits of a
// full address and the closing zero, so digits must not exceed 2 * sizeof(uintptr_t), or the text
// would be cut.
std::string hex(uintptr_t value, int digits) {
    char text[2 * sizeof(uintptr_t) + 1];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string addressText(uintptr_t value) {
    return hex(value, 2 * sizeof(uintptr_t));
}

// Thrown to leave the nested reading methods at once; reason completes the trace line that
// ApplyClassScript writes.
struct Refusal {
    std::string reason;
};

// Reads the script from front to back. Each read checks the bytes left before touching them, so
// at_ never passes size_ and the subtraction size_ - at_ cannot wrap round.
class ScriptCursor {
public:
    ScriptCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t offset() const { return at_; }
    bool atEnd() const { return at_ == size_; }

    uintptr_t address() { return static_cast<uintptr_t>(number(sizeof(uintptr_t))); }
    uint16_t word() { return static_cast<uint16_t>(number(2)); }
    uint8_t byte() { return static_cast<uint8_t>(number(1)); }
    std::string text() {
        // The search covers only the bytes left, so a name without its closing zero is refused. A
        // zero right at the cursor gives an empty text, which readSections takes as the end of a
        // list.
        const void* zero = at_ < size_ ? std::memchr(data_ + at_, 0, size_ - at_) : nullptr;
        if (zero == nullptr) {
            throw Refusal{"a name at byte " + std::to_string(at_) + " runs past the script's end"};
        }
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data_) - at_;
        std::string value(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length + 1;
        return value;
    }

private:
    uint64_t number(size_t bytes) {
        if (size_ - at_ < bytes) {
            throw Refusal{"a value at byte " + std::to_string(at_) + " runs past the script's end"};
        }
        uint64_t value = 0;
        // The lowest byte comes first in the script, so the loop runs from the last byte down: 34
        // 12 gives 0x12, then 0x1200 | 0x34 = 0x1234. Going byte by byte also lets a value lie at
        // an unaligned offset.
        for (size_t i = bytes; i-- > 0;) {
            value = (value << 8) | data_[at_ + i];
        }
        at_ += bytes;
        return value;
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct FieldEntry {
    std::string name;
    EditorClass fieldClass = nullptr;
};
struct MethodEntry {
    std::string name;
    CodeAddress code = nullptr;
};
struct MessageEntry {
    uint16_t id = 0;
    CodeAddress code = nullptr;
};
struct OverrideEntry {
    // In bytes, as the script gives it; apply turns it into a slot index.
    uint16_t offset = 0;
    CodeAddress code = nullptr;
};

// A record as read and checked. A created class's parent may be a class an earlier record
// creates; parentRecord then names that record.
struct ScriptRecord {
    uintptr_t head = 0;
    EditorClass target = nullptr; // modify
    size_t slotIndex = 0;         // create
    std::string name;
    EditorClass parent = nullptr;
    // An index and not a pointer, because the vector moves its records when it grows. It is lower
    // than the record's own index, so apply has dealt with that record first.
    std::optional<size_t> parentRecord;
    size_t extraSize = 0;
    std::vector<OverrideEntry> overrides;
    std::vector<FieldEntry> fields;
    std::vector<MethodEntry> methods;
    std::vector<MessageEntry> messages;
    // Set by apply, not by the reader, for later records that refer to this one through
    // parentRecord.
    EditorClass created = nullptr;
};

// Serves for one script: the cursor and the slot map carry over from record to record. The
// start-up data is held by reference and must outlive the reader.
class ScriptReader {
public:
    explicit ScriptReader(const ExtensionStartup& startup)
        : startup_(startup), cursor_(startup.Script, startup.ScriptSize) {}

    std::vector<ScriptRecord> read() {
        std::vector<ScriptRecord> records;
        for (;;) {
            // Tells a script that stops between two records from one that is cut inside a value,
            // which the cursor reports itself.
            if (cursor_.atEnd()) {
                throw Refusal{"it ends without its end record"};
            }
            const size_t start = cursor_.offset();
            const uintptr_t head = cursor_.address();
            // Reading stops here, so bytes after the end record are not looked at.
            if (head == EndRecord) {
                return records;
            }
            ScriptRecord record;
            record.head = head;
            if (head == CreateRecord) {
                readCreation(record, start);
            } else {
                record.target = classAt(head, start);
            }
            readSections(record, start);
            if (head == CreateRecord) {
                // Entered only once the record is read, so a record that takes its parent from its
                // own slot gets what was there before and not itself. The size is the index the
                // record is about to receive; a later creation for the same slot replaces the
                // entry.
                createdBySlot_[record.slotIndex] = records.size();
            }
            records.push_back(std::move(record));
        }
    }

private:
    // Runs while the script is being read, when none of its classes exist yet. A field's class or
    // a direct parent must therefore be one the editor already has.
    EditorClass classAt(uintptr_t selfSlot, size_t recordStart) {
        const EditorClass cls = Host().ClassOfSelfSlot(reinterpret_cast<const void*>(selfSlot));
        if (cls == nullptr) {
            throw Refusal{"the record at byte " + std::to_string(recordStart) +
                          " names the address " + addressText(selfSlot) + ", which is no class"};
        }
        return cls;
    }

    // Compares addresses without reading through location. It must be the exact start of a slot;
    // an address within one does not match.
    std::optional<size_t> slotIndexOf(uintptr_t location) const {
        for (size_t i = 0; i < startup_.ClassSlotCount; ++i) {
            if (reinterpret_cast<uintptr_t>(&startup_.ClassSlots[i]) == location) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The script holds bare values without tags, so the reads must keep this order: slot, name,
    // parent, indirect flag, extra size, overrides.
    void readCreation(ScriptRecord& record, size_t start) {
        const uintptr_t slot = cursor_.address();
        const auto index = slotIndexOf(slot);
        if (!index) {
            throw Refusal{"the record at byte " + std::to_string(start) + " stores its class at " +
                          addressText(slot) + ", which is no class slot"};
        }
        record.slotIndex = *index;
        record.name = cursor_.text();
        if (record.name.empty()) {
            throw Refusal{"the record at byte " + std::to_string(start) +
                          " creates a class without a name"};
        }
        const uintptr_t parent = cursor_.address();
        const bool indirect = cursor_.byte() != 0;
        record.extraSize = cursor_.word();
        if (!indirect) {
            record.parent = classAt(parent, start);
        } else {
            // Only a class slot may stand between: one an earlier record filled, or one the
            // editor filled before.
            const auto parentSlot = slotIndexOf(parent);
            if (!parentSlot) {
                throw Refusal{"the record at byte " + std::to_string(start) +
                              " takes its parent from " + addressText(parent) +
                              ", which is no class slot"};
            }
            // An earlier record goes before the slot's present content, because apply will have
            // overwritten that content by the time this class is created.
            if (const auto earlier = createdBySlot_.find(*parentSlot);
                earlier != createdBySlot_.end()) {
                record.parentRecord = earlier->second;
            } else {
                record.parent =
                    classAt(reinterpret_cast<uintptr_t>(startup_.ClassSlots[*parentSlot]), start);
            }
        }
        for (uint16_t offset = cursor_.word(); offset != EndOfOverrides; offset = cursor_.word()) {
            // With pointers of 8 bytes, 0x0010 passes and 0x000C is refused.
            if (offset % sizeof(void*) != 0) {
                throw Refusal{"the record at byte " + std::to_string(start) +
                              " overrides the offset " + hex(offset, 4) + ", which is no slot"};
            }
            record.overrides.push_back({offset, code(start)});
        }
    }

    CodeAddress code(size_t recordStart) {
        const uintptr_t address = cursor_.address();
        if (address == 0) {
            throw Refusal{"the record at byte " + std::to_string(recordStart) +
                          " gives an entry without code"};
        }
        return reinterpret_cast<CodeAddress>(address);
    }

    // Both kinds of record end with these three lists. Each needs its end mark even when it has no
    // entries, or the bytes after it would be read as the wrong list. Since id 0 is the end mark,
    // no handler can be given for message 0.
    void readSections(ScriptRecord& record, size_t start) {
        for (std::string name = cursor_.text(); !name.empty(); name = cursor_.text()) {
            record.fields.push_back({name, classAt(cursor_.address(), start)});
        }
        for (std::string name = cursor_.text(); !name.empty(); name = cursor_.text()) {
            record.methods.push_back({name, code(start)});
        }
        for (uint16_t id = cursor_.word(); id != 0; id = cursor_.word()) {
            record.messages.push_back({id, code(start)});
        }
    }

    const ExtensionStartup& startup_;
    ScriptCursor cursor_;
    // Class slot -> the latest record so far that stores its class there.
    std::map<size_t, size_t> createdBySlot_;
};

void trace(const std::string& line) {
    platform::trace(line);
}

void applySections(const ScriptRecord& record, EditorClass cls) {
    const EditorHost& host = Host();
    for (const FieldEntry& field : record.fields) {
        trace("Control: " + field.name + " : " + host.ClassName(field.fieldClass));
        host.AddField(cls, field.name.c_str(), field.fieldClass);
    }
    for (const MethodEntry& method : record.methods) {
        trace("Event: " + method.name);
        host.AddMethod(cls, method.name.c_str(), method.code);
    }
    for (const MessageEntry& message : record.messages) {
        trace("Message: " + hex(message.id, 4));
        host.AddMessageHandler(cls, message.id, message.code);
    }
}

// Takes the records as mutable because it notes each created class in them, where a later record
// finds its parent.
void apply(std::vector<ScriptRecord>& records, const ExtensionStartup& startup) {
    const EditorHost& host = Host();
    for (ScriptRecord& record : records) {
        EditorClass cls = record.target;
        if (record.head == CreateRecord) {
            const EditorClass parent =
                record.parentRecord ? records[*record.parentRecord].created : record.parent;
            trace("Create class: " + record.name + " : " + host.ClassName(parent));
            cls = host.CreateClass(record.name.c_str(), parent, record.extraSize,
                                   CreatedClassUnitName);
            for (const OverrideEntry& entry : record.overrides) {
                trace("Override method: " + hex(entry.offset, 4));
                // The byte offset becomes an index: 0x0010 / 8 = 2 with pointers of 8 bytes.
                host.OverrideVirtualSlot(cls, entry.offset / sizeof(void*), entry.code);
            }
            // The slot receives the address of the self slot, which is the form classAt expects
            // when it takes a parent from a slot.
            startup.ClassSlots[record.slotIndex] = host.SelfSlotOf(cls);
            record.created = cls;
        } else {
            trace("Modify class: " + addressText(record.head) + " = " + host.ClassName(cls));
        }
        applySections(record, cls);
    }
}

} // namespace

bool ApplyClassScript(const ExtensionStartup& Startup) {
    trace("Starting class modifications");
    std::vector<ScriptRecord> records;
    try {
        if (Startup.Script == nullptr) {
            throw Refusal{"there is none"};
        }
        records = ScriptReader(Startup).read();
    } catch (const Refusal& refusal) {
        trace("Class modifications refused: " + refusal.reason);
        return false;
    }
    // A script with nothing but its end record counts as applied, though without the closing trace
    // line.
    if (records.empty()) {
        return true;
    }
    apply(records, Startup);
    trace("Done modifying classes");
    return true;
}

ModuleHandle FindClassModuleOf(EditorClass Class) {
    if (Class == nullptr || !HasHost()) {
        return 0;
    }
    // The string_view makes this a comparison of characters; two plain pointers would be compared
    // by address.
    if (std::string_view(Host().UnitName(Class)) == CreatedClassUnitName) {
        return platform::mainModule();
    }
    return Host().FindClassModule(Class);
}

} // namespace ostrel
