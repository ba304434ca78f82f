#pragma once

#include "ostrel/common/Versions.h"

#include <cstdint>
#include <string>

namespace ostrel {

/** One change note; a note of version 0.0.0.0 ends a list. */
struct ChangelogEntry {
    uint16_t Major = 0;
    uint16_t Minor = 0;
    uint16_t Build = 0;
    uint16_t Revision = 0;
    const char* Note = "";

    Version version() const { return MakeVersion(Major, Minor, Build, Revision); }
};

/**
 * The notes of the editor (what's-new dialog) and of the runtime engine (upgrade dialog),
 * newest first, several to a version; breaking runtime changes begin with "[!] ".
 */
extern const ChangelogEntry EditorChangelog[];
extern const ChangelogEntry RuntimeChangelog[];

/** Column at which a note is wrapped: a rest of this length or more is cut. */
inline constexpr size_t ChangeNoteWidth = 90;

/**
 * The notes of List whose versions lie in (Old, New], each version introduced by a line
 * "vX.XX:" (a blank line before all but the first), each note as " * " and the note wrapped
 * before column 90 at its last blank (hard at 89 characters where it has none), its later
 * lines indented by three blanks. Lines end in CR LF; empty when no note is in the range.
 */
std::string ChangeNotesText(const ChangelogEntry* List, Version Old, Version New);

} // namespace ostrel
