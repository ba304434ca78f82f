// Fuzz entry: reads a map tree file, as the editor does (an order entry naming no item is
// dropped). Whatever the input, reading either succeeds or raises the stream read error,
// and the display order refers only to items of the tree. A tree that was read is written
// to bytes that read back and write the same bytes again. (The first write need not match
// a reread: an encounter with troop 0 is not written and reads back as troop 1.)

#include "data/EditorMode.h"
#include "data/LD_MapTree.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

String written(TVekMapTree& tree) {
    TMemoryStream stream;
    tree.writeTreeFile(&stream);
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void read(TVekMapTree& tree, const void* data, std::size_t size) {
    TBytesStream stream(data, static_cast<Int64>(size));
    tree.readTreeFile(&stream);
}

void checkOrder(const TVekMapTree& tree) {
    for (const TVekMapTreeItem* item : tree.TreeOrder) {
        if (tree.FindItem(item->ID) != item) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetEditorModeQuery([] { return true; });
    TVekMapTree tree;
    try {
        read(tree, data, size);
    } catch (const EReadError&) {
        checkOrder(tree);
        return 0;
    }
    checkOrder(tree);

    const String first = written(tree);
    TVekMapTree reread;
    read(reread, first.data(), first.size());
    const String stable = written(reread);
    TVekMapTree again;
    read(again, stable.data(), stable.size());
    if (written(again) != stable) {
        std::abort();
    }
    return 0;
}
