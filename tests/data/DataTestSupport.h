#pragma once

#include "vcl/core/MemoryStream.h"

#include <string>
#include <string_view>

// Bytes in tests are written as hex text ("8F FF 7F"), as the file layouts are described.

/** The bytes of hex text; blanks between bytes are optional. */
std::string hexBytes(std::string_view hex);
/** Bytes as upper-case hex text separated by blanks, for readable comparisons. */
std::string toHex(std::string_view bytes);

/** What SaveToStream writes, as hex text. */
template <class T>
std::string savedHex(T& object) {
    TMemoryStream stream;
    object.SaveToStream(&stream);
    return toHex(std::string_view(static_cast<const char*>(stream.Memory()),
                                  static_cast<size_t>(stream.Size())));
}

/** LoadFromStream over the bytes of hex text. */
template <class T>
void loadHex(T& object, std::string_view hex) {
    const std::string bytes = hexBytes(hex);
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    object.LoadFromStream(&stream);
}
