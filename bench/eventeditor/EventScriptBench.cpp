// The command lists convert every line of a page whenever they fill or refresh: a page of
// 1000 lines of the commonest commands, with names looked up in a filled database, in lines
// per second.

#include "data/DataBaseObj.h"
#include "data/LD_Event.h"
#include "data/LD_Item.h"
#include "data/LD_Player.h"
#include "data/LD_Switch.h"
#include "data/LD_Variable.h"
#include "eventeditor/EventScript.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr Integer pageLines = 1000;
constexpr Integer tableSize = 500;

// Sets the parameter count first, then the values by index from 0; the line is returned by value,
// ready for the page's vector.
TVekEventScriptLine line(Integer code, Integer indent, const String& text,
                         std::initializer_list<Integer> params) {
    TVekEventScriptLine result;
    result.Code = code;
    result.Indent = indent;
    result.Text = text;
    result.SetParamCount(static_cast<Integer>(params.size()));
    Integer i = 0;
    for (Integer p : params) {
        result.SetParam(i++, p);
    }
    return result;
}

std::vector<TVekEventScriptLine> page() {
    const String message = "\xC4\xE3\xBA\xC3\xA3\xAC\xD3\xC2\xCA\xBF"; // GBK text
    std::vector<TVekEventScriptLine> lines;
    // Each round adds ten lines and the size is checked between rounds, so 100 rounds give exactly
    // 1000; a pageLines that is not a multiple of ten would be overshot.
    for (Integer i = 0; lines.size() < static_cast<size_t>(pageLines); ++i) {
        // With 100 rounds the IDs run from 1 to 100, so even the id + 1 used below stays within
        // the 500 entries. The wrap would first act in round 501.
        const Integer id = i % tableSize + 1;
        lines.push_back(line(10110, 1, message, {}));
        lines.push_back(line(20110, 1, message, {}));
        lines.push_back(line(10210, 1, "", {0, id, id, 0}));
        lines.push_back(line(10220, 1, "", {0, id, id, 1, 5, id, 3}));
        lines.push_back(line(10320, 1, "", {0, 0, id, 0, 3}));
        lines.push_back(line(12010, 1, "", {1, id, 1, id + 1, 2}));
        lines.push_back(line(10330, 2, "", {0, 0, id}));
        lines.push_back(line(11330, 2, "", {10001, 3, 1, 0, 0, 1, 2, 3, 8, 23, 30}));
        lines.push_back(line(11410, 2, "", {15, 0}));
        lines.push_back(line(22011, 1, "", {}));
    }
    return lines;
}

void convertPage(benchmark::State& state) {
    // Comes first and lives through the whole run, although the tables are filled through global
    // pointers and not through this object.
    TVekDataBase db;
    for (TCatalog* table :
         std::initializer_list<TCatalog*>{VekPlayer, VekItem, VekSwitch, VekVariable}) {
        // The reset must leave entries with the IDs 1 to tableSize, as the result of FindID is
        // used directly.
        table->ResetCount(tableSize);
        for (Integer id = 1; id <= tableSize; ++id) {
            table->FindID(id)->Name = "Name " + std::to_string(id);
        }
    }
    // The page and the converter are made before the loop, so that the conversion alone is timed.
    const std::vector<TVekEventScriptLine> lines = page();
    TEventScriptConverter converter;
    // One string takes every result, so its memory can be reused from line to line.
    String text;
    for (auto _ : state) {
        for (const TVekEventScriptLine& l : lines) {
            converter.GetCommandText(&l, text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    // Counts lines as items, which makes the reported rate lines per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}

BENCHMARK(convertPage)->Unit(benchmark::kMicrosecond);

} // namespace

// Stands outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
