/*
 * Reads and writes an object's published properties by name, through the accessor functions kept
 * in the property's TPropInfo. A call looks up the record on the object's class, checks that the
 * kind or accessor it needs is there, and then calls the accessor with the instance. Enumeration
 * and set values travel as ordinals or bits in an Int64, and TEnumNames turns them into
 * identifiers and back. The setters make their checks before the accessor runs, so a value refused
 * here leaves the property as it was.
 */
#include "vcl/core/TypInfo.h"

#include "vcl/core/ClassRecord.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/Object.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/StringRoutines.h"

String TEnumNames::Name(int Ordinal) const {
    if (Ordinal < 0 || Ordinal >= Count()) {
        return String();
    }
    return names_[static_cast<size_t>(Ordinal)];
}

// Searches from ordinal 0 and answers the first match, so of two identifiers that differ only in
// case the lower ordinal wins.
int TEnumNames::Value(std::string_view Name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (SameText(names_[i], Name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Turns a failed lookup into an exception, so the accessors below use the record without a null
// check. A null instance also ends here, because GetPropInfo answers null for it, and is reported
// as an unknown property.
const TPropInfo& propInfo(const TObject* instance, std::string_view name) {
    const TPropInfo* info = GetPropInfo(instance, name);
    if (info == nullptr) {
        throw EPropertyError(Format(SUnknownProperty, {name}));
    }
    return *info;
}

[[noreturn]] void invalidValue() {
    throw EPropertyError(SInvalidPropertyValue);
}

[[noreturn]] void readOnly(const TPropInfo& info) {
    throw EPropertyError(Format(SPropertyReadOnly, {info.Name}));
}

} // namespace

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName) {
    return Instance ? Instance->ClassType()->findProperty(PropName) : nullptr;
}

bool IsPublishedProp(const TObject* Instance, std::string_view PropName) {
    return GetPropInfo(Instance, PropName) != nullptr;
}

Int64 GetOrdProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetOrd) {
        invalidValue();
    }
    return info.GetOrd(Instance);
}

void SetOrdProp(TObject* Instance, std::string_view PropName, Int64 Value) {
    const TPropInfo& info = propInfo(Instance, PropName);
    // The getter is tested although this call writes: without one the property has no ordinal form
    // and the kind is wrong, while a getter without a setter means read-only. Testing SetOrd first
    // would report both cases as read-only.
    if (!info.GetOrd) {
        invalidValue();
    }
    if (!info.SetOrd) {
        readOnly(info);
    }
    // Ordinals run from 0 to Count() - 1: for a Boolean, 0 and 1 pass and 2 is refused.
    if (info.Kind == tkEnumeration && (Value < 0 || Value >= info.Names->Count())) {
        invalidValue();
    }
    info.SetOrd(Instance, Value);
}

String GetStrProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetStr) {
        invalidValue();
    }
    return info.GetStr(Instance);
}

void SetStrProp(TObject* Instance, std::string_view PropName, const String& Value) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetStr) {
        invalidValue();
    }
    if (!info.SetStr) {
        readOnly(info);
    }
    info.SetStr(Instance, Value);
}

double GetFloatProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetFloat) {
        invalidValue();
    }
    return info.GetFloat(Instance);
}

void SetFloatProp(TObject* Instance, std::string_view PropName, double Value) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetFloat) {
        invalidValue();
    }
    if (!info.SetFloat) {
        readOnly(info);
    }
    info.SetFloat(Instance, Value);
}

TObject* GetObjectProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetObject) {
        invalidValue();
    }
    return info.GetObject(Instance);
}

void SetObjectProp(TObject* Instance, std::string_view PropName, TObject* Value) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetObject) {
        invalidValue();
    }
    if (!info.SetObject) {
        readOnly(info);
    }
    info.SetObject(Instance, Value);
}

TMethod GetMethodProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetMethod) {
        invalidValue();
    }
    return info.GetMethod(Instance);
}

void SetMethodProp(TObject* Instance, std::string_view PropName, const TMethod& Value) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (!info.GetMethod) {
        invalidValue();
    }
    if (!info.SetMethod) {
        readOnly(info);
    }
    // Signatures are compared only when there is code and both sides state a type; a method with
    // null Code goes straight to the setter. The type_info objects are compared rather than their
    // addresses, since one type may have several such objects.
    if (Value.Code != nullptr && Value.Signature != nullptr && info.MethodSignature != nullptr &&
        *Value.Signature != *info.MethodSignature) {
        String methodName = Value.Data ? Value.Data->MethodName(Value.Code) : String();
        throw EPropertyError(Format(SIncompatibleMethod, {methodName, info.Name}));
    }
    info.SetMethod(Instance, Value);
}

String GetEnumProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (info.Kind != tkEnumeration) {
        invalidValue();
    }
    // An ordinal without an identifier gives an empty string, not an exception.
    return info.Names->Name(static_cast<int>(info.GetOrd(Instance)));
}

void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (info.Kind != tkEnumeration) {
        invalidValue();
    }
    const int ordinal = info.Names->Value(Value);
    if (ordinal < 0) {
        invalidValue();
    }
    if (!info.SetOrd) {
        readOnly(info);
    }
    info.SetOrd(Instance, ordinal);
}

String GetSetProp(TObject* Instance, std::string_view PropName) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (info.Kind != tkSet) {
        invalidValue();
    }
    // Bit i stands for the element with ordinal i: the value 5 (binary 101) lists elements 0 and
    // 2.
    const auto bits = static_cast<uint64_t>(info.GetOrd(Instance));
    String text = "[";
    for (int i = 0; i < 64; ++i) {
        if (bits & (uint64_t(1) << i)) {
            if (text.size() > 1) {
                text += ",";
            }
            text += info.Names->Name(i);
        }
    }
    return text + "]";
}

void SetSetProp(TObject* Instance, std::string_view PropName, const std::vector<String>& Elements) {
    const TPropInfo& info = propInfo(Instance, PropName);
    if (info.Kind != tkSet) {
        invalidValue();
    }
    uint64_t bits = 0;
    // The whole mask is built before the setter runs, so one unknown identifier leaves the
    // property unchanged. A repeated identifier sets the same bit again, and an empty list gives
    // 0, the empty set.
    for (const String& element : Elements) {
        const int ordinal = info.Names->Value(element);
        // An ordinal from 64 up has no bit in the mask, and shifting by it would be undefined.
        if (ordinal < 0 || ordinal >= 64) {
            invalidValue();
        }
        bits |= uint64_t(1) << ordinal;
    }
    if (!info.SetOrd) {
        readOnly(info);
    }
    info.SetOrd(Instance, static_cast<Int64>(bits));
}
