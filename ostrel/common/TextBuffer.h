#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

/**
 * A whole text with a line cursor. Position is 1-based and lies between 1 and
 * Length() + 1; routines answering a question answer -1 for yes and 0 for no.
 */
struct TextBuffer {
    std::string Text;
    int64_t Position = 1;
    /** The file the text was loaded from or saved to; empty otherwise. */
    std::string FileName;

    /** IsFile: the text of the file Source when it exists (else empty); otherwise Source
     *  itself. The position goes to 1. */
    void Init(std::string_view Source, bool IsFile);
    /** Reads all bytes of the file; 0, or -1 when it cannot be read (the text then stays). */
    int32_t LoadFromFile(std::string_view Path);
    /** Writes the text over the file's first bytes (a longer file keeps its tail); 0, or
     *  -1 when it cannot be written. */
    int32_t SaveToFile(std::string_view Path);
    /** The text from the position to the next CR LF (or the end); the position moves past
     *  the CR LF. */
    std::string ReadLine();
    /** -1 when the position lies beyond the last character, else 0. */
    int32_t AtEnd() const;
    /** Moves the position, kept within 1 .. Length() + 1. */
    void SetPosition(int64_t Value);
    int64_t Length() const { return static_cast<int64_t>(Text.size()); }
};

} // namespace ostrel
