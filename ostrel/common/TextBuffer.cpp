/*
 * Holds a text in memory and hands it out line by line through a 1-based position. Loading
 * replaces text, position and file name together, and only after the whole file has been read.
 * Saving leaves the position alone.
 */
#include "ostrel/common/TextBuffer.h"

#include "ostrel/common/FileObject.h"

#include <algorithm>

namespace ostrel {

void TextBuffer::Init(std::string_view Source, bool IsFile) {
    Text.clear();
    FileName.clear();
    Position = 1;
    if (!IsFile) {
        Text = std::string(Source);
    } else if (LoadFromFile(Source) != 0) {
        Text.clear();
    }
}

int32_t TextBuffer::LoadFromFile(std::string_view Path) {
    FileObject file;
    file.Open(Path, FileModeInput);
    if (!file.OpenFlag) {
        return -1;
    }
    const int64_t size = file.Size();
    std::string bytes = file.GetBytes(size, 1);
    file.Release();
    if (static_cast<int64_t>(bytes.size()) != size) {
        return -1;
    }
    Text = std::move(bytes);
    Position = 1;
    FileName = std::string(Path);
    return 0;
}

int32_t TextBuffer::SaveToFile(std::string_view Path) {
    FileObject file;
    file.Open(Path, FileModeBinary);
    if (!file.OpenFlag) {
        return -1;
    }
    const int32_t error = file.PutBytes(Text, 1);
    file.Release();
    if (error != 0) {
        return -1;
    }
    FileName = std::string(Path);
    return 0;
}

std::string TextBuffer::ReadLine() {
    // Position is a public field, so it is brought into range again before it becomes a 0-based
    // index; substr would throw beyond the end.
    const size_t start = static_cast<size_t>(std::clamp<int64_t>(Position, 1, Length() + 1) - 1);
    const size_t end = Text.find("\r\n", start);
    if (end == std::string::npos) {
        Position = Length() + 1;
        return Text.substr(start);
    }
    // Two steps pass the CR LF and one turns the index 1-based. In "ab\r\ncd" the CR has index 2,
    // so the position becomes 5, the "c". A lone LF stays inside its line.
    Position = static_cast<int64_t>(end) + 3;
    return Text.substr(start, end - start);
}

int32_t TextBuffer::AtEnd() const {
    return Position > Length() ? -1 : 0;
}

void TextBuffer::SetPosition(int64_t Value) {
    Position = std::clamp<int64_t>(Value, 1, Length() + 1);
}

} // namespace ostrel
