#pragma once

#include "ostrel/ExtensionInterface.h"

#include <functional>
#include <string>
#include <vector>

/** The editor's operations, as the hook bridge hands them to the library. */
const ostrel::EditorHost& TheTestHost();
/** Lets the library's units call the editor's operations, as after MerelInitialize. */
void useTestHost();

/** The trace lines written while Action runs. */
std::vector<std::string> traceLinesOf(const std::function<void()>& Action);
