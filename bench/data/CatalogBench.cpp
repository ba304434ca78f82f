// Load and save of a catalog of 5000 map events, each with a page holding a script and a
// move route, against a plain memory copy of the same bytes. The counters give the bytes
// of the catalog and, for load and save, how many times slower than the copy they are;
// bytes_per_second is the speed. The same events listed in descending ID order (as another
// program may write them) load as quickly.

#include "data/LD_Event.h"
#include "data/StreamUtils.h"
#include "vcl/core/MemoryStream.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr Integer eventCount = 5000;

std::unique_ptr<TVekEventScriptLine> line(Integer code, Integer indent, const String& text,
                                          std::initializer_list<Integer> params) {
    auto result = std::make_unique<TVekEventScriptLine>();
    result->Code = code;
    result->Indent = indent;
    result->Text = text;
    result->SetParamCount(static_cast<Integer>(params.size()));
    Integer i = 0;
    for (Integer p : params) {
        result->SetParam(i++, p);
    }
    return result;
}

void fillEvents(TVekEvent& events) {
    for (Integer id = 1; id <= eventCount; ++id) {
        auto* event = static_cast<TVekEventItem*>(events.ItemByID(id));
        event->Name = "EV" + std::to_string(id);
        event->X = id % 20;
        event->Y = id / 20 % 15;
        auto* page = static_cast<TVekEventPageItem*>(event->Pages.GetItem(0));
        page->CharSetName = "\xD6\xF7\xBD\xC7"; // GBK text
        page->CharSetIndex = id % 8;
        page->Trigger = 1;
        page->Condition.Flags = 1;
        page->Condition.SwitchA = id;
        TVekEventScriptList& script = page->Script;
        script.Clear();
        script.Add(line(10110, 0, "\xC4\xE3\xBA\xC3\xA3\xAC\xC2\xC3\xC8\xCB", {}));
        script.Add(line(12010, 0, "", {0, id, id, 0, 0, 1}));
        script.Add(line(11010, 0, "", {0, 5, 1, 0}));
        script.Add(line(10, 1, "", {}));
        script.Add(line(22010, 0, "", {}));
        script.Add(line(10230, 0, "", {1, id % 500, 3, 4, 2}));
        script.Add(line(11550, 0, "", {-1, 0, 0, 0, 1}));
        script.Add(line(0, 0, "", {}));
        for (Integer code : {0, 1, 2, 3, 23, 32}) {
            auto step = std::make_unique<TVekMoveRouteItem>();
            step->Code = code;
            step->SwitchID = 4;
            page->MoveRoute.Add(std::move(step));
        }
    }
}

String savedBytes(TVekEvent& events) {
    TMemoryStream stream;
    events.SaveToStream(&stream);
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

/** Seconds per plain copy of `size` bytes into a fresh buffer, measured over many copies. */
double copySeconds(const String& bytes) {
    std::vector<char> target(bytes.size());
    constexpr int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / rounds;
}

void reportAgainstCopy(benchmark::State& state, const String& bytes, double seconds) {
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["x_copy"] = seconds / copySeconds(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

void BM_CatalogSave(benchmark::State& state) {
    TVekEvent events;
    fillEvents(events);
    const String bytes = savedBytes(events);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TMemoryStream stream;
        events.SaveToStream(&stream);
        benchmark::DoNotOptimize(stream.Memory());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportAgainstCopy(state, bytes, seconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CatalogSave)->Unit(benchmark::kMillisecond);

/** Loads the catalog's bytes over and over into one catalog, timing the loads. */
void timeLoads(benchmark::State& state, const String& bytes) {
    TVekEvent events;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
        events.LoadFromStream(&stream);
        benchmark::DoNotOptimize(events.Count());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportAgainstCopy(state, bytes, seconds / static_cast<double>(state.iterations()));
}

void BM_CatalogLoad(benchmark::State& state) {
    TVekEvent source;
    fillEvents(source);
    timeLoads(state, savedBytes(source));
}
BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);

/** The bytes of the catalog with its items in descending ID order. */
String descendingBytes(TVekEvent& events) {
    TMemoryStream stream;
    WriteVarInt(&stream, static_cast<Cardinal>(events.Count()));
    for (Integer i = events.Count() - 1; i >= 0; --i) {
        TCatalogItem* item = events.TCatalog::GetItem(i);
        WriteVarInt(&stream, static_cast<Cardinal>(item->ID));
        item->SaveToStream(&stream);
    }
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void BM_CatalogLoadDescendingIds(benchmark::State& state) {
    TVekEvent source;
    fillEvents(source);
    timeLoads(state, descendingBytes(source));
}
BENCHMARK(BM_CatalogLoadDescendingIds)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
    TVekEvent source;
    fillEvents(source);
    const String bytes = savedBytes(source);
    std::vector<char> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
