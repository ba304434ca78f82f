/*
 * Turns a C++ class's member list into entries of its run-time class record, so that members can
 * be reached by name, message id or slot index without knowing the C++ type. defineClass drives
 * the process: it obtains the parent's record, picks the factories, makes the new record and hands
 * a TClassBuilder to T::publish, which describes the members to it. Member pointers are template
 * arguments, so the generated accessors need no captured state. Those accessors cast the instance
 * to T without a check, so an entry may be used only with instances of its class.
 */
#pragma once

#include "vcl/core/Object.h"

#include <type_traits>

class TComponent;
class TCollection;

/**
 * Publishes the members of class T into its record, inside a VCL_PUBLISH block. The
 * macros below name the member once:
 *
 *   VCL_PUBLISH(TFormMain, "FormMain") {
 *       VCL_FIELD(ButtonOk);                        // TButton* ButtonOk;
 *       VCL_METHOD(ButtonOkClick);                  // void ButtonOkClick(TObject* Sender);
 *       VCL_METHOD_AS(RadioButtonBClick, RadioButtonAClick); // one handler, two names
 *       VCL_MESSAGE(WM_HSCROLL, WMHScroll);         // void WMHScroll(TWMHScroll& Message);
 *       VCL_PROPERTY(Tag);                          // Tag() and SetTag(v)
 *       VCL_READONLY_PROPERTY(Font);                // Font() only (an object property)
 *       VCL_EVENT(OnClick);                         // TNotifyEvent OnClick;
 *       VCL_VIRTUAL_SLOT(Execute, DoExecute);       // a slot that runs virtual DoExecute
 *   }
 */
template <class T>
class TClassBuilder {
public:
    using Class = T;

    explicit TClassBuilder(TClass record) : record_(record) {}
    TClass record() const { return record_; }

    /** A published field: a data member holding a pointer to a class-library object. */
    template <auto Member>
    void field(const char* name) {
        using Value =
            std::remove_pointer_t<std::remove_cvref_t<decltype(std::declval<T&>().*Member)>>;
        static_assert(std::is_base_of_v<TObject, Value>, "a published field holds an object");
        TPublishedField f;
        f.Name = name;
        f.FieldClassOf = &Value::classRecord;
        // A non-null Get is also what marks the field as declared, since
        // TPublishedField::IsRuntime tests for it.
        f.Get = [](TObject* self) -> TObject* { return static_cast<T*>(self)->*Member; };
        f.Set = [](TObject* self, TObject* value) {
            // A null value is stored as it is. Any other must pass the dynamic_cast to the
            // member's own type, and a mismatch throws before the assignment, so the old pointer
            // stays. The object previously held is not deleted.
            Value* typed = nullptr;
            if (value != nullptr) {
                typed = dynamic_cast<Value*>(value);
                if (typed == nullptr) {
                    throw EInvalidCast(SInvalidCast);
                }
            }
            static_cast<T*>(self)->*Member = typed;
        };
        addDeclaredField(std::move(f));
    }

    /** A published method (an event handler) under a name. */
    template <auto Member>
    void method(const char* name) {
        using Traits = vcl::detail::MemberFunction<decltype(Member)>;
        using Event = typename Traits::Event;
        // The cast to TMethodCode drops the parameter types, so the signature is stored beside the
        // code to tell which event type it fits. The code has to be cast back to its real type
        // before it is called.
        record_->addMethod(name, reinterpret_cast<TMethodCode>(&Traits::template call<Member>),
                           &Event::signature());
    }

    /** A message handler: a member function taking the message struct by reference. */
    template <auto Member>
    void message(Cardinal id) {
        record_->addMessageHandler(id, &messageCall<Member>);
    }

    /** A new virtual slot whose code calls the member (normally a C++ virtual function). */
    template <auto Member>
    int virtualSlot(const char* name) {
        using Traits = vcl::detail::MemberFunction<decltype(Member)>;
        using Event = typename Traits::Event;
        // The slot is appended after those copied from the parent: with three inherited slots at
        // indexes 0 to 2, the first new one answers 3.
        return record_->addVirtualSlot(
            name, reinterpret_cast<TMethodCode>(&Traits::template call<Member>),
            &Event::signature());
    }

    /** Replaces an inherited slot's code with the member. */
    template <auto Member>
    void overrideSlot(const char* name) {
        using Traits = vcl::detail::MemberFunction<decltype(Member)>;
        // The lookup finds inherited slots because the record already holds a copy of the parent's
        // table, and an unknown name throws instead of adding a slot. Only the code is replaced;
        // name, index and signature stay. The signatures are not compared, so the member must take
        // the same parameters as the slot it replaces.
        const int index = record_->virtualSlotIndex(name);
        if (index < 0) {
            throw EInvalidOperation(String("No virtual slot ") + name);
        }
        record_->overrideVirtualSlot(index,
                                     reinterpret_cast<TMethodCode>(&Traits::template call<Member>));
    }

    /**
     * A published property. Getter is a member function returning the value or a data
     * member; Setter a member function taking it, the same data member, or nullptr
     * (read-only). IdentToInt names constants of an integer property ("clBtnFace").
     */
    template <auto Getter, auto Setter = nullptr>
    void property(const char* name, TIdentToInt identToInt = nullptr);

private:
    // Member is passed on twice: as a template argument for the call itself, and as an ordinary
    // argument so that callMessage can deduce the message struct M from its type.
    template <auto Member>
    static void messageCall(TObject* self, void* message) {
        using Traits = vcl::detail::MemberFunction<decltype(Member)>;
        // The cast goes to the class in the member pointer's type, which is a base of T when the
        // handler is inherited. callMessage deduces C from both the instance and the pointer, and
        // the two must agree.
        callMessage<Member>(static_cast<typename Traits::Class*>(self), message, Member);
    }
    template <auto Member, class C, class M>
    static void callMessage(C* self, void* message, void (C::*)(M&)) {
        (self->*Member)(*static_cast<M*>(message));
    }

    void addDeclaredField(TPublishedField f);

    TClass record_;
};

namespace vcl::detail {

// Recognises TSet<E> and yields E, from which a set property takes the names of its elements.
template <class V>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {
    using Element = E;
};
template <class V>
struct IsMethodPointer : std::false_type {};
template <class S>
struct IsMethodPointer<TMethodPointer<S>> : std::true_type {};

// The parentheses around the member access make decltype(auto) yield a reference to a data member,
// so nothing is copied until the caller needs a value. A getter function keeps its own return
// type.
template <auto Getter, class T>
decltype(auto) readMember(T* self) {
    if constexpr (std::is_member_object_pointer_v<decltype(Getter)>) {
        return (self->*Getter);
    } else {
        return (self->*Getter)();
    }
}

// A data member is simply assigned, while a setter function is called and can do further work.
template <auto Setter, class T, class V>
void writeMember(T* self, V&& value) {
    if constexpr (std::is_member_object_pointer_v<decltype(Setter)>) {
        self->*Setter = std::forward<V>(value);
    } else {
        (self->*Setter)(std::forward<V>(value));
    }
}

template <class T>
TObject* createInstance(TComponent* owner) {
    // The owner constructor wins even when T also has a default one. Without it the owner argument
    // is ignored.
    if constexpr (std::is_constructible_v<T, TComponent*>) {
        return new T(owner);
    } else {
        return new T();
    }
}

template <class T>
TObject* createItem(TCollection* collection) {
    return new T(collection);
}

// The order of steps matters: the parent's record comes first because the new record copies its
// slot table, and publish comes last because overrideSlot searches that copy. Each call makes
// another record, so the caller has to keep the result.
template <class T>
TClass defineClass(const char* name, const char* unitName) {
    TClass parent = nullptr;
    // TObject is the root of the hierarchy and keeps a null parent.
    if constexpr (!std::is_same_v<T, TObject>) {
        parent = T::inherited::classRecord();
    }
    TClassRecord::Factory factory = nullptr;
    // An abstract class, or one with neither constructor, keeps a null factory, and
    // TClassRecord::Create then throws. The test has to be made at compile time, since
    // createInstance<T> would not compile for such a class.
    if constexpr (!std::is_abstract_v<T> &&
                  (std::is_constructible_v<T, TComponent*> || std::is_default_constructible_v<T>)) {
        factory = &createInstance<T>;
    }
    TClassRecord::ItemFactory itemFactory = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TCollection*>) {
        itemFactory = &createItem<T>;
    }
    TClass record =
        TClassRecord::makeNativeRecord(name, unitName, parent, sizeof(T), factory, itemFactory,
                                       reinterpret_cast<const void*>(&T::publish));
    TClassBuilder<T> builder(record);
    T::publish(builder);
    return record;
}

} // namespace vcl::detail

template <class T>
void TClassBuilder<T>::addDeclaredField(TPublishedField f) {
    record_->addField(std::move(f));
}

template <class T>
template <auto Getter, auto Setter>
void TClassBuilder<T>::property(const char* name, TIdentToInt identToInt) {
    using Value =
        std::remove_cvref_t<decltype(vcl::detail::readMember<Getter>(std::declval<T*>()))>;
    // The value type comes from the getter with const and references removed, so a getter
    // returning const String& still publishes a tkString property. Without a setter, the write
    // function of the chosen kind is left unassigned.
    constexpr bool writable = !std::is_same_v<decltype(Setter), std::nullptr_t>;
    TPropInfo info;
    info.Name = name;
    info.IdentToInt = identToInt;
    if constexpr (vcl::detail::IsMethodPointer<Value>::value) {
        info.Kind = tkMethod;
        info.MethodSignature = &Value::signature();
        info.GetMethod = [](TObject* self) {
            return vcl::detail::readMember<Getter>(static_cast<T*>(self)).toMethod();
        };
        if constexpr (writable) {
            // No signature is compared here, so the caller has to match the method against
            // MethodSignature beforehand.
            info.SetMethod = [](TObject* self, const TMethod& m) {
                vcl::detail::writeMember<Setter>(static_cast<T*>(self), Value::fromMethod(m));
            };
        }
    } else if constexpr (std::is_same_v<Value, String>) {
        info.Kind = tkString;
        info.GetStr = [](TObject* self) -> String {
            return vcl::detail::readMember<Getter>(static_cast<T*>(self));
        };
        if constexpr (writable) {
            info.SetStr = [](TObject* self, const String& v) {
                vcl::detail::writeMember<Setter>(static_cast<T*>(self), v);
            };
        }
    } else if constexpr (std::is_floating_point_v<Value>) {
        info.Kind = tkFloat;
        info.GetFloat = [](TObject* self) -> double {
            return vcl::detail::readMember<Getter>(static_cast<T*>(self));
        };
        if constexpr (writable) {
            info.SetFloat = [](TObject* self, double v) {
                // Values travel as double and are narrowed for a float property: 0.1 reads back as
                // about 0.100000001.
                vcl::detail::writeMember<Setter>(static_cast<T*>(self), static_cast<Value>(v));
            };
        }
    } else if constexpr (std::is_pointer_v<Value>) {
        using Object = std::remove_cv_t<std::remove_pointer_t<Value>>;
        static_assert(std::is_base_of_v<TObject, Object>, "an object property holds an object");
        info.Kind = tkClass;
        info.PropClassOf = &Object::classRecord;
        info.GetObject = [](TObject* self) -> TObject* {
            // A getter may return a pointer to const; the cast removes that so the object fits the
            // plain TObject* result.
            return const_cast<Object*>(vcl::detail::readMember<Getter>(static_cast<T*>(self)));
        };
        if constexpr (writable) {
            info.SetObject = [](TObject* self, TObject* v) {
                // As with a field, null passes and an object of the wrong class throws before the
                // setter runs.
                Object* typed = nullptr;
                if (v != nullptr) {
                    typed = dynamic_cast<Object*>(v);
                    if (typed == nullptr) {
                        throw EInvalidCast(SInvalidCast);
                    }
                }
                vcl::detail::writeMember<Setter>(static_cast<T*>(self), typed);
            };
        }
    } else {
        // Ordinal kinds: the value travels as an Int64.
        if constexpr (vcl::detail::IsSet<Value>::value) {
            info.Kind = tkSet;
            info.Names = &TEnumTraits<typename vcl::detail::IsSet<Value>::Element>::names();
        } else if constexpr (std::is_same_v<Value, bool>) {
            // bool and char are tested before the integral case because both are integral types
            // and would otherwise be published as plain integers.
            info.Kind = tkEnumeration;
            info.Names = &TEnumTraits<bool>::names();
        } else if constexpr (std::is_enum_v<Value>) {
            info.Kind = tkEnumeration;
            info.Names = &TEnumTraits<Value>::names();
        } else if constexpr (std::is_same_v<Value, char>) {
            info.Kind = tkChar;
        } else {
            static_assert(std::is_integral_v<Value>, "unsupported property type");
            // Size alone decides the kind, signed or not: a 4-byte integer is tkInteger, an 8-byte
            // one tkInt64.
            info.Kind = sizeof(Value) > 4 ? tkInt64 : tkInteger;
        }
        info.GetOrd = [](TObject* self) -> Int64 {
            const Value v = vcl::detail::readMember<Getter>(static_cast<T*>(self));
            if constexpr (vcl::detail::IsSet<Value>::value) {
                return static_cast<Int64>(v.Bits());
            } else {
                return static_cast<Int64>(v);
            }
        };
        if constexpr (writable) {
            info.SetOrd = [](TObject* self, Int64 v) {
                if constexpr (vcl::detail::IsSet<Value>::value) {
                    vcl::detail::writeMember<Setter>(static_cast<T*>(self),
                                                     Value::FromBits(static_cast<uint64_t>(v)));
                } else {
                    // The cast narrows to the property's type, so the caller passes a value within
                    // its range: 300 for an unsigned byte would arrive as 44.
                    vcl::detail::writeMember<Setter>(static_cast<T*>(self), static_cast<Value>(v));
                }
            };
        }
    }
    record_->addProperty(std::move(info));
}

// The macros rely on the builder being named c and take the class from its type.
// VCL_FIELD(ButtonOk) becomes c.field<&Class::ButtonOk>("ButtonOk"), so the published name follows
// the C++ identifier and renaming the member renames the entry.
#define VCL_FIELD(Name) c.field<&std::remove_reference_t<decltype(c)>::Class::Name>(#Name)
#define VCL_METHOD(Name) c.method<&std::remove_reference_t<decltype(c)>::Class::Name>(#Name)
#define VCL_METHOD_AS(PublishedName, Member)                                                       \
    c.method<&std::remove_reference_t<decltype(c)>::Class::Member>(#PublishedName)
#define VCL_MESSAGE(Id, Member) c.message<&std::remove_reference_t<decltype(c)>::Class::Member>(Id)
// The setter's name is formed by pasting, so Tag needs SetTag. Neither member may be overloaded,
// because an auto template argument cannot choose from an overload set.
#define VCL_PROPERTY(Name)                                                                         \
    c.property<&std::remove_reference_t<decltype(c)>::Class::Name,                                 \
               &std::remove_reference_t<decltype(c)>::Class::Set##Name>(#Name)
#define VCL_READONLY_PROPERTY(Name)                                                                \
    c.property<&std::remove_reference_t<decltype(c)>::Class::Name>(#Name)
// The same data member serves for reading and writing, so a write assigns the event directly.
#define VCL_EVENT(Name)                                                                            \
    c.property<&std::remove_reference_t<decltype(c)>::Class::Name,                                 \
               &std::remove_reference_t<decltype(c)>::Class::Name>(#Name)
// A call through a pointer to a virtual member still dispatches, so C++ overrides in descendants
// run without replacing the slot.
#define VCL_VIRTUAL_SLOT(SlotName, Member)                                                         \
    c.virtualSlot<&std::remove_reference_t<decltype(c)>::Class::Member>(#SlotName)
