// Autotile resolution of a whole 500 x 500 layer holding a mix of water, deep water, an
// animated tile, two autotile kinds and ordinary tiles: every cell resolved with all bits
// (what a load followed by a full refresh costs), and every cell placed with the pen, which
// also refreshes its eight neighbours.

#include "data/LD_Map.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Integer side = 500;

/** Irregular patches of each kind, so that every neighbourhood occurs. */
Integer chipAt(Integer x, Integer y) {
    static constexpr Integer kinds[] = {49, 2049, 1049, 3049, 4049, 4099, 5000, 5011};
    const Integer patch = ((x / 7) * 31 + (y / 5) * 17 + (x * y) % 3) % 8;
    return kinds[patch];
}

TVekMapLayer mixedLayer() {
    TVekMapLayer layer;
    layer.Resize(side, side);
    for (Integer y = 0; y < side; ++y) {
        for (Integer x = 0; x < side; ++x) {
            layer.SetChip(x, y, chipAt(x, y));
        }
    }
    return layer;
}

void BM_ResolveWholeLayer(benchmark::State& state) {
    const TVekMapLayer original = mixedLayer();
    TVekMapLayer layer;
    for (auto _ : state) {
        state.PauseTiming();
        layer.Assign(&original);
        state.ResumeTiming();
        for (Integer y = 0; y < side; ++y) {
            for (Integer x = 0; x < side; ++x) {
                layer.ResolveAutotileAt(x, y, layer.GetChip(x, y), 0xFF);
            }
        }
        benchmark::DoNotOptimize(layer.Chips.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * side * side);
}
BENCHMARK(BM_ResolveWholeLayer)->Unit(benchmark::kMillisecond);

void BM_PenOverWholeLayer(benchmark::State& state) {
    TVekMapLayer layer;
    layer.Resize(side, side);
    for (auto _ : state) {
        for (Integer y = 0; y < side; ++y) {
            for (Integer x = 0; x < side; ++x) {
                layer.PenChip = static_cast<Word>(chipAt(x, y));
                layer.PlacePenChip(x, y);
            }
        }
        benchmark::DoNotOptimize(layer.Chips.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * side * side);
}
BENCHMARK(BM_PenOverWholeLayer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
