#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/core/TypInfo.h"

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

class TObject;
class TComponent;
class TCollection;
class TClassRecord;
using TClass = TClassRecord*;

/** Code of a message handler: the instance, then the message (a struct whose first member
 *  is its Cardinal id). */
using TMessageCode = void (*)(TObject* Self, void* Message);

/**
 * A published field. Declared fields are C++ members reached through Get and Set; fields
 * added at run time live in the instance's extra storage. Either way the value is a
 * TObject* of FieldClass() (or nil).
 */
struct TPublishedField {
    String Name;
    TClass (*FieldClassOf)() = nullptr; // resolved on use: classes may name each other
    TClass RuntimeFieldClass = nullptr;
    TClass Owner = nullptr; // the record that declares it
    TObject* (*Get)(TObject* Self) = nullptr;
    void (*Set)(TObject* Self, TObject* Value) = nullptr; // EInvalidCast for a wrong class

    TClass FieldClass() const { return FieldClassOf ? FieldClassOf() : RuntimeFieldClass; }
    bool IsRuntime() const { return Get == nullptr; }
    TObject* get(TObject* instance) const;
    /** Stores the value; EInvalidCast when it is not of the field's class. */
    void set(TObject* instance, TObject* value) const;
};

/** A published method: its name and code (Signature is null for code added by address). */
struct TPublishedMethod {
    String Name;
    TMethodCode Code = nullptr;
    const std::type_info* Signature = nullptr;
};

struct TMessageHandler {
    Cardinal Id = 0;
    TMessageCode Code = nullptr;
};

/** An overridable virtual slot; its position in the table is its index. */
struct TVirtualSlotEntry {
    String Name;
    TMethodCode Code = nullptr; // null: abstract
    const std::type_info* Signature = nullptr;
};

/**
 * The run-time record of a class: name, parent, unit, factory, the tables of published
 * fields, published methods, message handlers, virtual slots and published properties,
 * and the extra instance data of classes made at run time.
 *
 * Records of C++ classes are made by VCL_PUBLISH; records of classes made at run time
 * (createClass) instantiate their nearest C++ class and stamp it with themselves. Records
 * live as long as the process. Name lookups ignore ASCII case and search the class, then
 * its parents; within one class the first entry wins, and entries added later follow the
 * existing ones.
 */
class TClassRecord {
public:
    using Factory = TObject* (*)(TComponent* AOwner);
    using ItemFactory = TObject* (*)(TCollection* Collection);

    const String& ClassName() const { return name_; }
    bool ClassNameIs(std::string_view Name) const;
    TClass ClassParent() const { return parent_; }
    const String& UnitName() const { return unitName_; }
    /** True for this class and its descendants. */
    bool InheritsFrom(TClass AClass) const;
    /** Bytes of an instance: the C++ object, the extra data and the run-time fields. */
    size_t InstanceSize() const;

    /**
     * The location that holds this record's own address. Class-modification scripts name a
     * class by it, and class slots receive it for the classes a script makes.
     */
    const TClass* selfSlot() const { return &self_; }
    /** The class whose self slot lies at Address; null when there is none (Address itself is
     *  never read, so any value may be asked about). */
    static TClass fromSelfSlot(const void* Address);
    /** An address in the image of the program or library that defines the class's code; null
     *  for classes made at run time. */
    const void* imageAddress() const { return imageAddress_; }

    /** The nearest class that is a C++ class (this record for C++ classes). */
    TClass nativeClass() const { return native_; }
    bool isRuntimeClass() const { return native_ != this; }
    /** An address inside the module that defines a C++ class (its compiled name); nil for a
     *  class made at run time, which lives in no module. */
    const void* definitionAddress() const { return definedAt_; }
    bool canCreate() const { return native_->factory_ != nullptr; }
    /**
     * A new instance (of the nearest C++ class, stamped with this record), made through the
     * C++ class's constructor taking the owner (components) or no argument, then its
     * AfterConstruction. Raises EInvalidOperation for a class that cannot be instantiated.
     */
    TObject* Create(TComponent* AOwner = nullptr);
    /** A new collection item of this class (its C++ class's constructor taking the
     *  collection); EInvalidOperation when the class has none. */
    TObject* CreateItem(TCollection* Collection);

    /**
     * A new class made at run time: Parent's record with its virtual slot table copied,
     * ExtraDataSize bytes of zeroed per-instance data, no fields, methods or handlers of its
     * own yet. Caller does not own it (it lives as long as the process).
     */
    static TClass createClass(const String& Name, TClass Parent, size_t ExtraDataSize,
                              const String& UnitName);

    // Published fields.
    const TPublishedField* findField(std::string_view Name) const;
    /** The class of a published field of this class or a parent named ClassName. */
    TClass findFieldClass(std::string_view ClassName) const;
    /** Adds a field kept in the instances' extra storage (instances made from now on and
     *  earlier ones alike see it; it starts nil). */
    const TPublishedField& addField(const String& Name, TClass FieldClass);
    /** Adds a field entry as given (declared fields come this way from the builder). */
    const TPublishedField& addField(TPublishedField Field);
    const std::vector<std::unique_ptr<TPublishedField>>& fields() const { return fields_; }

    // Published methods.
    const TPublishedMethod* findMethod(std::string_view Name) const;
    const TPublishedMethod* findMethodByCode(TMethodCode Code) const;
    void addMethod(const String& Name, TMethodCode Code, const std::type_info* Signature = nullptr);
    const std::vector<TPublishedMethod>& methods() const { return methods_; }

    // Message handlers.
    TMessageCode findMessageHandler(Cardinal Id) const;
    void addMessageHandler(Cardinal Id, TMessageCode Code);
    const std::vector<TMessageHandler>& messageHandlers() const { return messageHandlers_; }

    // Virtual slots: a table copied from the parent when the record is made; an override
    // replaces the entry at its index (byte offset = index * sizeof(void*)).
    int virtualSlotCount() const { return static_cast<int>(slots_.size()); }
    int virtualSlotIndex(std::string_view Name) const;
    const TVirtualSlotEntry* virtualSlot(int Index) const;
    TMethodCode virtualSlotCode(int Index) const;
    /** Appends a new slot; answers its index. */
    int addVirtualSlot(const String& Name, TMethodCode Code, const std::type_info* Signature);
    /** Replaces the code of a slot; a table too short is first extended with abstract slots. */
    void overrideVirtualSlot(int Index, TMethodCode Code);

    // Published properties.
    const TPropInfo* findProperty(std::string_view Name) const;
    /** Every published property, the parents' first. */
    std::vector<const TPropInfo*> allProperties() const;
    void addProperty(TPropInfo Info);

    // Extra instance data of run-time classes: this class's block starts at
    // extraDataOffset() in the instance's extra data.
    size_t extraDataSize() const { return extraDataSize_; }
    size_t extraDataOffset() const { return extraDataOffset_; }
    size_t totalExtraDataSize() const { return extraDataOffset_ + extraDataSize_; }

    /** Makes the record of a C++ class; used by VCL_PUBLISH. */
    static TClass makeNativeRecord(const char* Name, const char* UnitName, TClass Parent,
                                   size_t CppSize, Factory AFactory,
                                   ItemFactory AnItemFactory = nullptr,
                                   const void* ImageAddress = nullptr);

private:
    TClassRecord() = default;
    int runtimeFieldCount() const;

    TClass self_ = this;
    String name_;
    String unitName_;
    const void* imageAddress_ = nullptr;
    TClass parent_ = nullptr;
    TClass native_ = nullptr;
    const void* definedAt_ = nullptr;
    Factory factory_ = nullptr;
    ItemFactory itemFactory_ = nullptr;
    size_t cppSize_ = 0;
    size_t extraDataSize_ = 0;
    size_t extraDataOffset_ = 0;
    std::vector<std::unique_ptr<TPublishedField>> fields_;
    std::vector<TPublishedMethod> methods_;
    std::vector<TMessageHandler> messageHandlers_;
    std::vector<TVirtualSlotEntry> slots_;
    std::vector<std::unique_ptr<TPropInfo>> properties_;
};
