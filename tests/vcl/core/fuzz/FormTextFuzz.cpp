// The form-resource parser on any bytes: it answers a tree or raises EParserError.

#include "vcl/core/Exceptions.h"
#include "vcl/core/FormText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        parseFormText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.form");
    } catch (const EParserError&) {
    }
    return 0;
}
