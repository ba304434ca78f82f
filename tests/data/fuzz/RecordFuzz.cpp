// Fuzz entry: loads a record that has a field of every kind, nested lists of its own kind,
// a sub-record and map events with pages, scripts and move routes. Whatever the input,
// loading either succeeds or raises the stream read error; a record that loaded saves to
// bytes that load back to the same bytes, and a copy through Assign saves the same.

#include "TestRecords.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

String saved(TCatalogBaseItem& record) {
    TMemoryStream stream;
    record.SaveToStream(&stream);
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TTestRecord record;
    TBytesStream input(data, static_cast<Int64>(size));
    try {
        record.LoadFromStream(&input);
    } catch (const EReadError&) {
        return 0;
    }
    const String first = saved(record);

    TTestRecord reloaded;
    TBytesStream again(first.data(), static_cast<Int64>(first.size()));
    reloaded.LoadFromStream(&again);
    if (saved(reloaded) != first) {
        std::abort();
    }

    TTestRecord copy;
    copy.Assign(&record);
    if (saved(copy) != first) {
        std::abort();
    }
    return 0;
}
