#pragma once

#include "vcl/core/Object.h"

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
