#pragma once

#include "vcl/core/ClassRecord.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/SystemTypes.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

template <class T>
class TClassBuilder;

namespace vcl::detail {
void* allocateInstance(std::size_t size, TClass nativeClass);
void releaseInstance(void* memory) noexcept;
/** The run-time class the next instance of its nearest C++ class is made for (or null). */
void requestClass(TClass cls);
TClass takeStamp(const void* object);
struct InstanceExtras;
/** Runs AfterConstruction of a new object; deletes it when that raises. */
template <class T>
T* finishConstruction(T* object);
/** What `delete` does to a class-library object: BeforeDestruction, then the destructors. */
void destroyInstance(TObject* object) noexcept;
} // namespace vcl::detail

/**
 * Declares a class of the class library, first thing in its body:
 *
 *   class TFormMain : public TForm {
 *       VCL_CLASS(TFormMain, TForm)
 *   public:
 *       ...
 *   };
 *
 * and, in its source file, VCL_PUBLISH(TFormMain, "UnitName") { ...published members... }.
 * Instances made with new know their class from the start of their construction, so ClassType
 * answers there too; `inherited` names the parent class.
 *
 * TFormMain::Create(args...) makes an instance and then runs its AfterConstruction, on the
 * whole object (forms read their resources and run OnCreate there);
 * deleting an instance runs BeforeDestruction while the whole object still exists, then the
 * destructors.
 */
#define VCL_CLASS(Self, Parent)                                                                    \
public:                                                                                            \
    using inherited = Parent;                                                                      \
    static TClass classRecord();                                                                   \
    static void publish(TClassBuilder<Self>& c);                                                   \
    static void* operator new(std::size_t size) {                                                  \
        return ::vcl::detail::allocateInstance(size, classRecord());                               \
    }                                                                                              \
    static void* operator new(std::size_t, void* place) noexcept {                                 \
        return place;                                                                              \
    }                                                                                              \
    static void operator delete(void* memory) noexcept {                                           \
        ::vcl::detail::releaseInstance(memory);                                                    \
    }                                                                                              \
    static void operator delete(void*, void*) noexcept {}                                          \
    static void operator delete(Self* object, std::destroying_delete_t) noexcept {                 \
        ::vcl::detail::destroyInstance(object);                                                    \
    }                                                                                              \
    /* The dependent S keeps abstract classes declarable: nothing is made until called. */     \
    template <class S = Self, class... CreateArgs>                                                 \
    static S* Create(CreateArgs&&... args) {                                                       \
        return ::vcl::detail::finishConstruction(new S(std::forward<CreateArgs>(args)...));        \
    }                                                                                              \
                                                                                                   \
protected:                                                                                         \
    TClass nativeClassRecord() const override {                                                    \
        return classRecord();                                                                      \
    }                                                                                              \
                                                                                                   \
private:

/**
 * Defines the class record of a class declared with VCL_CLASS; the block that follows
 * publishes its members through the builder `c` (see ClassBuilder.h):
 *
 *   VCL_PUBLISH(TFormMain, "FormMain") {
 *       VCL_FIELD(ButtonOk);
 *       VCL_METHOD(ButtonOkClick);
 *   }
 */
#define VCL_PUBLISH(Self, UnitName)                                                                \
    TClass Self::classRecord() {                                                                   \
        static const TClass record = ::vcl::detail::defineClass<Self>(#Self, UnitName);            \
        return record;                                                                             \
    }                                                                                              \
    void Self::publish([[maybe_unused]] TClassBuilder<Self>& c)

/**
 * The root of the class library's classes. Every instance knows its class record
 * (ClassType), which may be a class made at run time; published fields, methods and
 * message handlers are looked up through it.
 */
class TObject {
public:
    TObject();
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static TClass classRecord();
    static void publish(TClassBuilder<TObject>& c);
    static void* operator new(std::size_t size) {
        return vcl::detail::allocateInstance(size, classRecord());
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* memory) noexcept { vcl::detail::releaseInstance(memory); }
    static void operator delete(void*, void*) noexcept {}
    static void operator delete(TObject* object, std::destroying_delete_t) noexcept {
        vcl::detail::destroyInstance(object);
    }
    template <class... CreateArgs>
    static TObject* Create(CreateArgs&&... args) {
        return vcl::detail::finishConstruction(new TObject(std::forward<CreateArgs>(args)...));
    }

    /** Runs after the constructors of an instance made with Create or through its class
     *  record; forms read their resources here. */
    virtual void AfterConstruction() {}
    /** Runs when the instance is deleted, before any destructor. */
    virtual void BeforeDestruction() {}

    TClass ClassType() const { return classType_ ? classType_ : nativeClassRecord(); }
    const String& ClassName() const { return ClassType()->ClassName(); }
    bool ClassNameIs(std::string_view Name) const { return ClassType()->ClassNameIs(Name); }
    TClass ClassParent() const { return ClassType()->ClassParent(); }
    bool InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }
    size_t InstanceSize() const { return ClassType()->InstanceSize(); }
    const String& UnitName() const { return ClassType()->UnitName(); }

    /** Code of the published method of that name (this class or a parent), or null. */
    TMethodCode MethodAddress(std::string_view Name) const;
    /** Name of the published method with that code, or empty. */
    String MethodName(TMethodCode Code) const;
    /** The published method bound to this object, as events hold it; null code if none. */
    TMethod publishedMethod(std::string_view Name) const;
    /** The value of the published field of that name (declared or added at run time); nil
     *  when there is no such field or it is empty. */
    TObject* fieldValue(std::string_view Name);

    /**
     * Calls the message handler for the message's id (its first Cardinal), searching the
     * class and then its parents; DefaultHandler when none has one.
     */
    void Dispatch(void* Message);
    /** As Dispatch, starting at Start's handlers (a handler's `inherited` call passes its
     *  class's parent). */
    void dispatchFrom(TClass Start, void* Message);
    virtual void DefaultHandler(void* Message);

    /**
     * The extra instance data that the run-time class Level asked for (zeroed when the
     * instance was made); null when Level has none.
     */
    Byte* extraData(TClass Level);

protected:
    /** The record of the C++ class; VCL_CLASS overrides it. */
    virtual TClass nativeClassRecord() const;

private:
    friend struct TPublishedField;
    vcl::detail::InstanceExtras& extras();

    TClass classType_ = nullptr;
    std::unique_ptr<vcl::detail::InstanceExtras> extras_;
};

/** True when the object is a T; false for nil. */
template <class T>
bool is(const TObject* Object) {
    return dynamic_cast<const T*>(Object) != nullptr;
}

/** The object as T, EInvalidCast "Invalid class typecast" when it is not one; nil stays
 *  nil. */
template <class T>
T* as(TObject* Object) {
    if (Object == nullptr) {
        return nullptr;
    }
    T* result = dynamic_cast<T*>(Object);
    if (result == nullptr) {
        throw EInvalidCast(SInvalidCast);
    }
    return result;
}

namespace vcl::detail {
template <class T>
T* finishConstruction(T* object) {
    try {
        object->AfterConstruction();
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}
} // namespace vcl::detail

/** Deletes the object and sets the pointer to nil. */
template <class T>
void FreeAndNil(T*& Object) {
    T* doomed = Object;
    Object = nullptr;
    delete doomed;
}
