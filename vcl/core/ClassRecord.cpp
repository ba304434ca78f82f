/*
 * Builds class records and answers lookups about ancestry, published members, message handlers and
 * virtual slots. Fields, methods, handlers and properties stay in the record that declares them
 * and are found by walking parent_ upwards, so later additions to a parent show in its descendants
 * at once. Slots work differently: a record copies its parent's table when it is made, and later
 * changes to the parent do not reach that copy. Instances come from the nearest C++ class's
 * factory, with requestClass announcing a run-time class around the call.
 */
#include "vcl/core/ClassRecord.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/Object.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/StringRoutines.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Records live as long as the process; they are kept here so that they stay reachable, and
// so that an address can be checked for being a record's self slot without reading it.
std::unordered_set<const void*>& selfSlots() {
    // The set is created on first use, so records can be made during static initialization, and it
    // is never destroyed, so lookups still work while other static objects are being torn down.
    static auto* slots = new std::unordered_set<const void*>();
    return *slots;
}

TClass keep(TClassRecord* record) {
    selfSlots().insert(record->selfSlot());
    return record;
}

} // namespace

TClass TClassRecord::fromSelfSlot(const void* Address) {
    if (Address == nullptr || selfSlots().count(Address) == 0) {
        return nullptr;
    }
    // Membership in the set proves that the address is a live self slot, so it can now be read.
    return *static_cast<const TClass*>(Address);
}

TClass TClassRecord::makeNativeRecord(const char* Name, const char* UnitName, TClass Parent,
                                      size_t CppSize, Factory AFactory, ItemFactory AnItemFactory,
                                      const void* ImageAddress) {
    auto* record = new TClassRecord();
    record->name_ = Name;
    record->unitName_ = UnitName;
    record->imageAddress_ = ImageAddress;
    record->parent_ = Parent;
    record->native_ = record;
    record->definedAt_ = Name;
    record->factory_ = AFactory;
    record->itemFactory_ = AnItemFactory;
    record->cppSize_ = CppSize;
    if (Parent != nullptr) {
        record->slots_ = Parent->slots_;
    }
    return keep(record);
}

TClass TClassRecord::createClass(const String& Name, TClass Parent, size_t ExtraDataSize,
                                 const String& UnitName) {
    if (Parent == nullptr) {
        throw EInvalidOperation("A class made at run time needs a parent");
    }
    auto* record = new TClassRecord();
    record->name_ = Name;
    record->unitName_ = UnitName;
    record->parent_ = Parent;
    record->native_ = Parent->native_;
    record->cppSize_ = Parent->cppSize_;
    record->slots_ = Parent->slots_;
    // The new block follows those of the ancestors: if the parent's extra data ends at 8 and this
    // class adds 4 bytes, its block starts at 8 and the total becomes 12.
    record->extraDataOffset_ = Parent->totalExtraDataSize();
    record->extraDataSize_ = ExtraDataSize;
    return keep(record);
}

bool TClassRecord::ClassNameIs(std::string_view Name) const {
    return SameText(name_, Name);
}

// A null AClass answers false, since the walk ends before null is compared.
bool TClassRecord::InheritsFrom(TClass AClass) const {
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        if (c == AClass) {
            return true;
        }
    }
    return false;
}

// Counted on demand over the whole chain, because fields can be added to this class or a parent at
// any time.
int TClassRecord::runtimeFieldCount() const {
    int count = 0;
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const auto& field : c->fields_) {
            count += field->IsRuntime() ? 1 : 0;
        }
    }
    return count;
}

size_t TClassRecord::InstanceSize() const {
    // With 8-byte pointers, a 200-byte C++ object with 12 bytes of extra data and two run-time
    // fields gives 200 + 12 + 16 = 228.
    return cppSize_ + totalExtraDataSize() + runtimeFieldCount() * sizeof(void*);
}

TObject* TClassRecord::Create(TComponent* AOwner) {
    if (native_->factory_ == nullptr) {
        throw EInvalidOperation(Format(SNoFactory, {name_}));
    }
    if (native_ == this) {
        return vcl::detail::finishConstruction(factory_(AOwner));
    }
    // The factory knows only the C++ class, so the run-time class is announced before the
    // constructor runs. The request is cleared on success and on failure alike; left standing, it
    // could apply to an object made later.
    vcl::detail::requestClass(this);
    TObject* instance = nullptr;
    try {
        instance = native_->factory_(AOwner);
        vcl::detail::requestClass(nullptr);
    } catch (...) {
        vcl::detail::requestClass(nullptr);
        throw;
    }
    // Runs after the request is cleared, so objects created during this step are not made under
    // it.
    return vcl::detail::finishConstruction(instance);
}

TObject* TClassRecord::CreateItem(TCollection* Collection) {
    if (native_->itemFactory_ == nullptr) {
        throw EInvalidOperation(Format(SNoFactory, {name_}));
    }
    if (native_ == this) {
        return itemFactory_(Collection);
    }
    // Same protocol as in Create: announce the class, construct, and clear the request on both
    // paths.
    vcl::detail::requestClass(this);
    try {
        TObject* instance = native_->itemFactory_(Collection);
        vcl::detail::requestClass(nullptr);
        return instance;
    } catch (...) {
        vcl::detail::requestClass(nullptr);
        throw;
    }
}

const TPublishedField* TClassRecord::findField(std::string_view Name) const {
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const auto& field : c->fields_) {
            if (SameText(field->Name, Name)) {
                return field.get();
            }
        }
    }
    return nullptr;
}

TClass TClassRecord::findFieldClass(std::string_view ClassName) const {
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const auto& field : c->fields_) {
            // The search compares the name of the field's class, not of the field. Resolving a
            // declared field's class calls its classRecord function; a field without a class is
            // skipped.
            const TClass cls = field->FieldClass();
            if (cls != nullptr && cls->ClassNameIs(ClassName)) {
                return cls;
            }
        }
    }
    return nullptr;
}

const TPublishedField& TClassRecord::addField(const String& Name, TClass FieldClass) {
    TPublishedField field;
    field.Name = Name;
    field.RuntimeFieldClass = FieldClass;
    return addField(std::move(field));
}

const TPublishedField& TClassRecord::addField(TPublishedField Field) {
    Field.Owner = this;
    // Each entry has its own allocation, so references returned here and pointers from findField
    // stay valid when the vector grows.
    fields_.push_back(std::make_unique<TPublishedField>(std::move(Field)));
    return *fields_.back();
}

const TPublishedMethod* TClassRecord::findMethod(std::string_view Name) const {
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const TPublishedMethod& method : c->methods_) {
            if (SameText(method.Name, Name)) {
                // Methods are stored by value, so this pointer holds only until the next addMethod
                // on the same record.
                return &method;
            }
        }
    }
    return nullptr;
}

const TPublishedMethod* TClassRecord::findMethodByCode(TMethodCode Code) const {
    // Entries may carry null code, so a null search is turned away before it could match one of
    // them.
    if (Code == nullptr) {
        return nullptr;
    }
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const TPublishedMethod& method : c->methods_) {
            // When one handler is published under two names in a class, the name added first is
            // the one found.
            if (method.Code == Code) {
                return &method;
            }
        }
    }
    return nullptr;
}

void TClassRecord::addMethod(const String& Name, TMethodCode Code,
                             const std::type_info* Signature) {
    methods_.push_back(TPublishedMethod{Name, Code, Signature});
}

TMessageCode TClassRecord::findMessageHandler(Cardinal Id) const {
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const TMessageHandler& handler : c->messageHandlers_) {
            // A handler in the class itself hides its parents' handlers for the same id.
            if (handler.Id == Id) {
                return handler.Code;
            }
        }
    }
    return nullptr;
}

void TClassRecord::addMessageHandler(Cardinal Id, TMessageCode Code) {
    messageHandlers_.push_back(TMessageHandler{Id, Code});
}

int TClassRecord::virtualSlotIndex(std::string_view Name) const {
    // One table is enough, because it already includes the inherited slots. If a name occurs
    // twice, the lower index wins.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (SameText(slots_[i].Name, Name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const TVirtualSlotEntry* TClassRecord::virtualSlot(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(slots_.size())) {
        // An index outside the table answers null, which virtualSlotCode passes on as null code.
        return nullptr;
    }
    return &slots_[static_cast<size_t>(Index)];
}

TMethodCode TClassRecord::virtualSlotCode(int Index) const {
    const TVirtualSlotEntry* slot = virtualSlot(Index);
    return slot ? slot->Code : nullptr;
}

int TClassRecord::addVirtualSlot(const String& Name, TMethodCode Code,
                                 const std::type_info* Signature) {
    // Growing the table can move its entries, so pointers from virtualSlot do not outlast this
    // call; indexes do.
    slots_.push_back(TVirtualSlotEntry{Name, Code, Signature});
    return static_cast<int>(slots_.size()) - 1;
}

void TClassRecord::overrideVirtualSlot(int Index, TMethodCode Code) {
    if (Index < 0) {
        throw EInvalidOperation(Format("Invalid virtual slot %d", {Index}));
    }
    if (Index >= static_cast<int>(slots_.size())) {
        // With 3 slots and Index 5 the table grows to 6; slots 3 and 4 have no name and null code,
        // and slot 5 receives the code but no name or signature.
        slots_.resize(static_cast<size_t>(Index) + 1);
    }
    slots_[static_cast<size_t>(Index)].Code = Code;
}

const TPropInfo* TClassRecord::findProperty(std::string_view Name) const {
    for (const TClassRecord* c = this; c != nullptr; c = c->parent_) {
        for (const auto& info : c->properties_) {
            if (SameText(info->Name, Name)) {
                return info.get();
            }
        }
    }
    return nullptr;
}

std::vector<const TPropInfo*> TClassRecord::allProperties() const {
    std::vector<const TPropInfo*> result;
    if (parent_ != nullptr) {
        result = parent_->allProperties();
    }
    for (const auto& info : properties_) {
        // A redeclared property takes over its parent's position instead of appearing twice:
        // parent Tag, Hint and a child with Tag and Color give the child's Tag, then Hint, then
        // Color.
        const auto hidden = std::find_if(result.begin(), result.end(), [&](const TPropInfo* p) {
            return SameText(p->Name, info->Name);
        });
        if (hidden != result.end()) {
            *hidden = info.get();
        } else {
            result.push_back(info.get());
        }
    }
    return result;
}

void TClassRecord::addProperty(TPropInfo Info) {
    properties_.push_back(std::make_unique<TPropInfo>(std::move(Info)));
}
