#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// The shell's file operation, in its numbering. Paths are UTF-8.

enum : unsigned { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };

enum : unsigned {
    FOF_MULTIDESTFILES = 0x1,    // one destination per source, each the target's full name
    FOF_SILENT = 0x4,            // no progress window
    FOF_RENAMEONCOLLISION = 0x8, // a target that exists gets a new name instead
    FOF_NOCONFIRMATION = 0x10,   // every question answered yes
    FOF_ALLOWUNDO = 0x40,        // nothing to undo for a copy
    FOF_FILESONLY = 0x80,        // wildcards match files only
    FOF_NOCONFIRMMKDIR = 0x200,  // missing target folders are made without asking
    FOF_NOERRORUI = 0x400,       // failures are not shown
};

struct FileOperationRequest {
    unsigned operation = FO_COPY;
    /** Sources: files or folders (a folder goes with everything in it); the last part may
     *  hold the wildcards '*' and '?'. */
    std::vector<std::string> from;
    /** Destinations: with FOF_MULTIDESTFILES one per source, else one folder (or, for a single
     *  source that is no folder there, the target's name); none is the current folder. */
    std::vector<std::string> to;
    unsigned flags = 0;
    QWidget* owner = nullptr;
};

struct FileOperationResult {
    /** 0 when every file was done; else the operation stopped at a failure. */
    int error = 0;
    /** True when the user cancelled: in the progress window or in a question. */
    bool anyOperationsAborted = false;
};

/**
 * Runs the operation as the shell does, with its progress window (Cancel stops it), its
 * questions (replacing a file, making a missing folder: Yes, No, Cancel) and its error box,
 * which the platform's message boxes show (MessageBox.h), so tests script them. A failure
 * shows its box and stops the operation without counting as cancelled. Only FO_COPY is
 * supported; another code fails (error, nothing done).
 */
FileOperationResult runFileOperation(const FileOperationRequest& request);

/**
 * Follows the progress in place of the progress window (headless tests): called before each
 * file is copied; false cancels, as the window's Cancel button does. An empty one restores the
 * window. Answers the previous one.
 */
using FileOperationProgress = std::function<bool(const std::string& source, const std::string& target)>;
FileOperationProgress setFileOperationProgress(FileOperationProgress progress);

} // namespace platform
