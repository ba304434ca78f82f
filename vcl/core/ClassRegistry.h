#pragma once

#include "vcl/core/Object.h"
#include "vcl/core/Resources.h"

#include <initializer_list>
#include <string_view>

// The registry of classes by name that the form reader instantiates from.

/**
 * Registers the class and its ancestors up to TPersistent. Registering a second class under a
 * name already taken raises EFilerError "A class named <name> already exists".
 */
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
/** The registered class of that name (ignoring case); EClassNotFound "Class <name> not found". */
TClass FindClass(std::string_view ClassName);
/** The registered class of that name, or null. */
TClass GetClass(std::string_view ClassName);

// Which module a class belongs to: form loading looks for a class's form resource there.

/** The module of a class: the hook's answer when one is set, else DefaultFindClassHInstance. */
HINSTANCE FindClassHInstance(TClass AClass);
/** The module that defines the class, or for a class made at run time its nearest C++
 *  class's module; nil for nil. */
HINSTANCE DefaultFindClassHInstance(TClass AClass);
using TFindClassHInstanceFunc = HINSTANCE (*)(TClass AClass);
/** The rebindable entry behind FindClassHInstance (nil: the default); the editor extension
 *  routes it to its own lookup. */
TFindClassHInstanceFunc& FindClassHInstanceHook();
