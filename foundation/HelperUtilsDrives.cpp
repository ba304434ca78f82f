/*
 * Answers questions about the drive that holds a path. Each query first turns the path into its
 * drive root through driveOf; an empty result means no drive, and the queries then answer false.
 */
#include "foundation/HelperUtils.h"
#include "platform/Drives.h"
#include "vcl/core/AnsiText.h"

namespace {

std::optional<std::string> driveOf(const String& FileName) {
    return platform::driveRoot(utf8FromAnsi(FileName));
}

} // namespace

bool IsDriveReady(const String& FileName) {
    return driveOf(FileName).has_value();
}

bool IsDiskEmpty(const String& FileName) {
    const auto root = driveOf(FileName);
    return root && platform::folderIsEmpty(*root);
}

bool IsFloppyDrive(const String& Path) {
    const auto root = driveOf(Path);
    return root && platform::isFloppyDrive(*root);
}

void FindFloppyDrive(String& Drive) {
    for (const std::string& point : platform::mountPoints()) {
        if (platform::isFloppyDrive(point)) {
            // The first match ends the search; without one Drive is never written.
            Drive = ansiFromUtf8(point);
            return;
        }
    }
}
