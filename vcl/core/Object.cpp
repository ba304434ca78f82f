/*
 * Gives each object its class record and uses that record to find published methods, fields and
 * message handlers. For a heap object, allocateInstance leaves a stamp for the thread and
 * TObject's constructor collects it through takeStamp; requestClass, called beforehand, swaps in a
 * run-time class. Data that such classes add lives in a separate block, made on first use.
 */
#include "vcl/core/Object.h"

#include "vcl/core/ClassBuilder.h"

#include <algorithm>
#include <new>
#include <vector>

namespace vcl::detail {

// The data block serves all class levels, each at its own offset; fields holds the values of
// published fields without accessors, keyed by the descriptor's address.
struct InstanceExtras {
    std::vector<Byte> data;
    std::vector<std::pair<const TPublishedField*, TObject*>> fields;
};

namespace {

// The class an instance being made is stamped with. operator new of a class fills it in
// before any constructor runs; TObject's constructor takes it when its object lies in the
// block just allocated, so the object knows its class through all of its construction.
struct PendingStamp {
    void* memory = nullptr;
    std::size_t size = 0;
    TClass cls = nullptr;
};

thread_local PendingStamp pending;
// A run-time class whose nearest C++ class is being instantiated for it.
thread_local TClass requested = nullptr;

} // namespace

void* allocateInstance(std::size_t size, TClass nativeClass) {
    void* memory = ::operator new(size);
    TClass cls = nativeClass;
    // An instance of another C++ class allocated first leaves the request waiting; a match uses it
    // up, so the next instance gets its own record again.
    if (requested != nullptr && requested->nativeClass() == nativeClass) {
        cls = requested;
        requested = nullptr;
    }
    pending = {memory, size, cls};
    return memory;
}

void releaseInstance(void* memory) noexcept {
    // A stamp nobody took must go with its block, or an object later placed at that address could
    // take it.
    if (pending.memory == memory) {
        pending = {};
    }
    ::operator delete(memory);
}

void destroyInstance(TObject* object) noexcept {
    // The cast finds the start of the complete object, which is the address to free, and must run
    // before the destructor ends the object.
    void* memory = dynamic_cast<void*>(object);
    object->BeforeDestruction();
    object->~TObject();
    releaseInstance(memory);
}

void requestClass(TClass cls) {
    requested = cls;
}

TClass takeStamp(const void* object) {
    const auto* at = static_cast<const char*>(object);
    const auto* begin = static_cast<const char*>(pending.memory);
    // A range test, because the TObject part need not sit at the start of the block. Objects
    // outside it, such as locals, get null and ClassType falls back on nativeClassRecord.
    if (begin != nullptr && at >= begin && at < begin + pending.size) {
        const TClass cls = pending.cls;
        // Taken once, so a TObject member built later in the same block does not get its owner's
        // class.
        pending = {};
        return cls;
    }
    return nullptr;
}

} // namespace vcl::detail

VCL_PUBLISH(TObject, "System") {}

TObject::TObject() : classType_(vcl::detail::takeStamp(this)) {}

TObject::~TObject() = default;

TClass TObject::nativeClassRecord() const {
    return classRecord();
}

TMethodCode TObject::MethodAddress(std::string_view Name) const {
    const TPublishedMethod* method = ClassType()->findMethod(Name);
    return method ? method->Code : nullptr;
}

String TObject::MethodName(TMethodCode Code) const {
    const TPublishedMethod* method = ClassType()->findMethodByCode(Code);
    return method ? method->Name : String();
}

TMethod TObject::publishedMethod(std::string_view Name) const {
    const TPublishedMethod* method = ClassType()->findMethod(Name);
    if (method == nullptr) {
        return TMethod{};
    }
    return TMethod{method->Code, const_cast<TObject*>(this), method->Signature};
}

TObject* TObject::fieldValue(std::string_view Name) {
    const TPublishedField* field = ClassType()->findField(Name);
    return field ? field->get(this) : nullptr;
}

void TObject::Dispatch(void* Message) {
    dispatchFrom(ClassType(), Message);
}

void TObject::dispatchFrom(TClass Start, void* Message) {
    // Message must not be null and must begin with its Cardinal id.
    const Cardinal id = *static_cast<const Cardinal*>(Message);
    for (TClass c = Start; c != nullptr; c = c->ClassParent()) {
        for (const TMessageHandler& handler : c->messageHandlers()) {
            if (handler.Id == id) {
                handler.Code(this, Message);
                return;
            }
        }
    }
    DefaultHandler(Message);
}

void TObject::DefaultHandler(void*) {}

vcl::detail::InstanceExtras& TObject::extras() {
    if (!extras_) {
        extras_ = std::make_unique<vcl::detail::InstanceExtras>();
        extras_->data.assign(ClassType()->totalExtraDataSize(), 0);
    }
    return *extras_;
}

Byte* TObject::extraData(TClass Level) {
    // The InheritsFrom test matters because an unrelated class's offset would point into other
    // data or past the block.
    if (Level == nullptr || Level->extraDataSize() == 0 || !ClassType()->InheritsFrom(Level)) {
        return nullptr;
    }
    return extras().data.data() + Level->extraDataOffset();
}

// Reading never creates the extras: a field not set yet gives nil.
TObject* TPublishedField::get(TObject* instance) const {
    if (Get != nullptr) {
        return Get(instance);
    }
    if (!instance->extras_) {
        return nullptr;
    }
    for (const auto& [field, value] : instance->extras_->fields) {
        if (field == this) {
            return value;
        }
    }
    return nullptr;
}

// The class check covers values stored in the extras; a Set accessor receives the value as it is.
// Storing nil keeps the entry and empties it.
void TPublishedField::set(TObject* instance, TObject* value) const {
    if (Set != nullptr) {
        Set(instance, value);
        return;
    }
    const TClass cls = FieldClass();
    if (value != nullptr && cls != nullptr && !value->InheritsFrom(cls)) {
        throw EInvalidCast(SInvalidCast);
    }
    auto& fields = instance->extras().fields;
    for (auto& entry : fields) {
        if (entry.first == this) {
            entry.second = value;
            return;
        }
    }
    fields.emplace_back(this, value);
}
