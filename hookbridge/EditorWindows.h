#pragma once

#include "ostrel/common/WindowOperations.h"

/** The class library's window functions as the extension library's window routines call
 *  them: windows are the class library's handles, icons TIcon objects. */
ostrel::WindowOperations EditorWindowOperations();
