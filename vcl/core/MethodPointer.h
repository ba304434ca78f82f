#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>

class TObject;

/** Code of a published method, message handler or virtual slot, with its type erased. */
using TMethodCode = void (*)();

/**
 * A method pointer with its type erased: code and the object it runs on. Signature is the
 * code's function type (R (*)(TObject*, Args...)) when known; code added by raw address
 * has none and binds to any event.
 */
struct TMethod {
    TMethodCode Code = nullptr;
    TObject* Data = nullptr;
    const std::type_info* Signature = nullptr;

    bool operator==(const TMethod& other) const { return Code == other.Code && Data == other.Data; }
};

template <class Signature>
class TMethodPointer;

/**
 * An event type ("procedure(...) of object"): code taking the object first, and the
 * object. Call it like a function; test it like a pointer, for being assigned:
 *
 *   Button1->OnClick = MethodOf<&TFormMain::Button1Click>(this);
 *   if (OnChange) OnChange(this);
 */
template <class R, class... Args>
class TMethodPointer<R(Args...)> {
public:
    using Code = R (*)(TObject* Self, Args...);

    TMethodPointer() = default;
    TMethodPointer(std::nullptr_t) {}
    TMethodPointer(Code code, TObject* data) : code_(code), data_(data) {}

    explicit operator bool() const { return code_ != nullptr; }
    R operator()(Args... args) const { return code_(data_, std::forward<Args>(args)...); }

    Code code() const { return code_; }
    TObject* data() const { return data_; }
    bool operator==(const TMethodPointer& other) const = default;

    static const std::type_info& signature() { return typeid(Code); }
    /** True when a generic method can be held by this event type. */
    static bool accepts(const TMethod& method) {
        return method.Code == nullptr || method.Signature == nullptr ||
               *method.Signature == signature();
    }
    TMethod toMethod() const {
        return TMethod{reinterpret_cast<TMethodCode>(code_), data_, &signature()};
    }
    /** The event for a generic method; check accepts() first. */
    static TMethodPointer fromMethod(const TMethod& method) {
        return TMethodPointer(reinterpret_cast<Code>(method.Code), method.Data);
    }

private:
    Code code_ = nullptr;
    TObject* data_ = nullptr;
};

using TNotifyEvent = TMethodPointer<void(TObject* Sender)>;

namespace vcl::detail {

template <class MemberPointer>
struct MemberFunction;

template <class C, class R, class... Args>
struct MemberFunction<R (C::*)(Args...)> {
    using Class = C;
    using Event = TMethodPointer<R(Args...)>;
    template <auto Member>
    static R call(TObject* self, Args... args) {
        return (static_cast<C*>(self)->*Member)(std::forward<Args>(args)...);
    }
};

template <class C, class R, class... Args>
struct MemberFunction<R (C::*)(Args...) const> {
    using Class = C;
    using Event = TMethodPointer<R(Args...)>;
    template <auto Member>
    static R call(TObject* self, Args... args) {
        return (static_cast<const C*>(self)->*Member)(std::forward<Args>(args)...);
    }
};

} // namespace vcl::detail

/** The event of a member function bound to an object: MethodOf<&TFormX::Button1Click>(this). */
template <auto Member>
auto MethodOf(typename vcl::detail::MemberFunction<decltype(Member)>::Class* Self) {
    using Traits = vcl::detail::MemberFunction<decltype(Member)>;
    return typename Traits::Event(&Traits::template call<Member>, Self);
}
