/*
 * Keeps one shared list of class records that can be searched by name, and finds the module a
 * class comes from. Registration looks a name up before adding to the list, so a name stands for
 * one class at most. Module lookups do not use the list: they ask a replaceable function first and
 * fall back to the default.
 */
#include "vcl/core/ClassRegistry.h"

#include "vcl/core/Format.h"
#include "vcl/core/Persistent.h"
#include "vcl/core/StringRoutines.h"

#include <algorithm>
#include <vector>

namespace {

// Built on first use, so static initializers in other source files can register classes in
// whatever order they run.
std::vector<TClass>& registeredClasses() {
    static std::vector<TClass> classes;
    return classes;
}

} // namespace

TClass GetClass(std::string_view ClassName) {
    for (const TClass cls : registeredClasses()) {
        if (cls->ClassNameIs(ClassName)) {
            return cls;
        }
    }
    return nullptr;
}

TClass FindClass(std::string_view ClassName) {
    const TClass cls = GetClass(ClassName);
    if (cls == nullptr) {
        throw EClassNotFound(Format(SClassNotFound, {ClassName}));
    }
    return cls;
}

void RegisterClass(TClass AClass) {
    for (TClass cls = AClass; cls != nullptr; cls = cls->ClassParent()) {
        // Meeting the same class again is no error, so subclasses with a common ancestor can each
        // be registered; only a different class under the name raises.
        const TClass existing = GetClass(cls->ClassName());
        if (existing == nullptr) {
            registeredClasses().push_back(cls);
        } else if (existing != cls) {
            throw EFilerError(Format(SDuplicateClass, {cls->ClassName()}));
        }
        if (cls == TPersistent::classRecord()) {
            break;
        }
    }
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
    for (const TClass cls : Classes) {
        RegisterClass(cls);
    }
}

// Removes this class alone: ancestors registered along with it stay, and a class that is not
// listed changes nothing.
void UnRegisterClass(TClass AClass) {
    auto& classes = registeredClasses();
    classes.erase(std::remove(classes.begin(), classes.end(), AClass), classes.end());
}

HINSTANCE DefaultFindClassHInstance(TClass AClass) {
    return AClass != nullptr ? FindHInstance(AClass->nativeClass()->definitionAddress()) : nullptr;
}

TFindClassHInstanceFunc& FindClassHInstanceHook() {
    static TFindClassHInstanceFunc hook = nullptr;
    return hook;
}

HINSTANCE FindClassHInstance(TClass AClass) {
    if (TFindClassHInstanceFunc hook = FindClassHInstanceHook()) {
        return hook(AClass);
    }
    return DefaultFindClassHInstance(AClass);
}
