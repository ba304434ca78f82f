#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Sets.h"
#include "vcl/core/SystemTypes.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class TObject;
class TClassRecord;
using TClass = TClassRecord*;

/** What a published property holds; Boolean and enumerations are tkEnumeration. */
enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkInt64
};

/** The identifiers of an enumeration, by ordinal ("alNone", "alTop", ...). */
class TEnumNames {
public:
    TEnumNames(std::initializer_list<const char*> names) : names_(names.begin(), names.end()) {}

    int Count() const { return static_cast<int>(names_.size()); }
    /** The identifier of the ordinal; empty when out of range. */
    String Name(int Ordinal) const;
    /** The ordinal of the identifier (compared ignoring case), -1 when unknown. */
    int Value(std::string_view Name) const;

private:
    std::vector<String> names_;
};

/** Specialised by VCL_ENUM_NAMES for every enumeration a published property uses. */
template <class E>
struct TEnumTraits;

/** Names the identifiers of an enumeration, in ordinal order; write it beside the enum. */
#define VCL_ENUM_NAMES(Enum, ...)                                                                  \
    template <>                                                                                    \
    struct TEnumTraits<Enum> {                                                                     \
        static const TEnumNames& names() {                                                         \
            static const TEnumNames instance{__VA_ARGS__};                                         \
            return instance;                                                                       \
        }                                                                                          \
    };

template <>
struct TEnumTraits<bool> {
    static const TEnumNames& names() {
        static const TEnumNames instance{"False", "True"};
        return instance;
    }
};

/** An identifier of an integer property's constants ("clBtnFace") to its value. */
using TIdentToInt = bool (*)(std::string_view Ident, Int64& Value);

/**
 * One published property: its name, kind and accessors by value. Only the accessors of
 * its kind are set; a read-only property has no setter.
 */
struct TPropInfo {
    String Name;
    TTypeKind Kind = tkUnknown;
    const TEnumNames* Names = nullptr;               // tkEnumeration, and the elements of tkSet
    TClass (*PropClassOf)() = nullptr;               // tkClass
    const std::type_info* MethodSignature = nullptr; // tkMethod
    TIdentToInt IdentToInt = nullptr;                // tkInteger with named constants

    Int64 (*GetOrd)(TObject*) = nullptr; // integer, char, enumeration, set (bits)
    void (*SetOrd)(TObject*, Int64) = nullptr;
    double (*GetFloat)(TObject*) = nullptr;
    void (*SetFloat)(TObject*, double) = nullptr;
    String (*GetStr)(TObject*) = nullptr;
    void (*SetStr)(TObject*, const String&) = nullptr;
    TObject* (*GetObject)(TObject*) = nullptr;
    void (*SetObject)(TObject*, TObject*) = nullptr;
    TMethod (*GetMethod)(TObject*) = nullptr;
    void (*SetMethod)(TObject*, const TMethod&) = nullptr;

    TClass PropClass() const { return PropClassOf ? PropClassOf() : nullptr; }
    bool IsReadOnly() const { return !SetOrd && !SetFloat && !SetStr && !SetObject && !SetMethod; }
};

// Property access by name, as the form reader and generic code use it. An unknown
// property raises EPropertyError "Property <name> does not exist"; a value of the
// wrong kind, or an unknown identifier, EPropertyError "Invalid property value".

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName);
bool IsPublishedProp(const TObject* Instance, std::string_view PropName);

Int64 GetOrdProp(TObject* Instance, std::string_view PropName);
void SetOrdProp(TObject* Instance, std::string_view PropName, Int64 Value);
String GetStrProp(TObject* Instance, std::string_view PropName);
void SetStrProp(TObject* Instance, std::string_view PropName, const String& Value);
double GetFloatProp(TObject* Instance, std::string_view PropName);
void SetFloatProp(TObject* Instance, std::string_view PropName, double Value);
TObject* GetObjectProp(TObject* Instance, std::string_view PropName);
void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value);
TMethod GetMethodProp(TObject* Instance, std::string_view PropName);
/** Raises EPropertyError when the method's signature differs from the event's. */
void SetMethodProp(TObject* Instance, std::string_view PropName, const TMethod& Value);
/** The enumeration identifier ("alClient") of an enumeration property. */
String GetEnumProp(TObject* Instance, std::string_view PropName);
void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value);
/** The set as "[akLeft,akTop]". */
String GetSetProp(TObject* Instance, std::string_view PropName);
/** Sets a set property from element identifiers. */
void SetSetProp(TObject* Instance, std::string_view PropName, const std::vector<String>& Elements);

/** The identifier of an ordinal (GetEnumName) and back (-1 when unknown). */
template <class E>
String GetEnumName(E Value) {
    return TEnumTraits<E>::names().Name(static_cast<int>(Value));
}
template <class E>
int GetEnumValue(std::string_view Name) {
    return TEnumTraits<E>::names().Value(Name);
}
