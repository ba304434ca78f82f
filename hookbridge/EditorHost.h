#pragma once

#include "ostrel/ExtensionInterface.h"

/** The editor's operations as its extension library calls them back; one table for the
 *  whole run. */
const ostrel::EditorHost& TheEditorHost();
