#pragma once

#include <string>

namespace ostrel {

/** The environment variable that names a module to load at start-up. */
inline constexpr const char* AdditionalModuleVariable = "Vornedit_ADDITIONAL_MODULE";

/**
 * Why the module at Path may not be loaded, or empty when it may: it must be named by an
 * absolute path, be a regular file, belong to this user or to the system's administrator,
 * and be writable by no one else.
 */
std::string AdditionalModuleRefusal(const std::string& Path);

/**
 * Loads the module named by the environment variable, when set, and calls its export
 * MerelInitialize without arguments (its answer is not used). A module that may not or
 * cannot be loaded, or that lacks the export, is passed over with a trace line.
 */
void LoadAdditionalModule();

} // namespace ostrel
