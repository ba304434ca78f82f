// Load and save of a table of 200 battle animations of 20 frames of 8 cells each: decoded
// and encoded afresh (every animation stale) against passed over and copied from the kept
// bytes (every animation in step with the file), which is what the database does on every
// save and on every reload of a file the editor last wrote itself.

#include "data/LD_Animation.h"
#include "vcl/core/MemoryStream.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Integer animationCount = 200;
constexpr Integer cellsPerFrame = 8;

// Gives the animations regular but varied contents. GetItem takes indexes from 0 while ItemByID
// takes IDs from 1, hence the different loop bounds below.
void fillAnimations(TVekAnimation& table) {
    table.ResetCount(animationCount);
    for (Integer i = 0; i < animationCount; ++i) {
        TVekAnimationItem* animation = table.GetItem(i);
        animation->Name = "Anim" + std::to_string(i);
        animation->PictureName = "fire";
        for (Integer t = 1; t <= 4; ++t) {
            auto* timing = static_cast<TVekAnimationTimingItem*>(animation->Timings.ItemByID(t));
            timing->Frame = t * 3;
            timing->Sound.Name = "Fire1";
            timing->FlashScope = 1;
        }
        for (Integer f = 0; f < animation->FrameCount(); ++f) {
            TVekAnimationPatternItem* frame = animation->Frames.GetItem(f);
            for (Integer c = 1; c <= cellsPerFrame; ++c) {
                auto* cell = static_cast<TVekAnimationCellItem*>(frame->Cells.ItemByID(c));
                // Wraps within 0 to 24: in frame 19, cell 8 gets 27 % 25 = 2.
                cell->CellIndex = (f + c) % 25;
                // The eight cells stand 12 apart, from -36 for cell 1 to 48 for cell 8.
                cell->X = c * 12 - 48;
                cell->Y = f - 10;
                cell->Zoom = 80 + c * 5;
                cell->Transparency = f * 2;
            }
        }
    }
}

// Copies the bytes out because the stream's memory goes with the stream. The benchmarks call this
// before their timed loops, so the in_step runs start from a table that has been saved once.
String savedBytes(TVekAnimation& table) {
    TMemoryStream stream;
    table.SaveToStream(&stream);
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Called again in every stale iteration, so that none depends on what the save or load before it
// did to the flags.
void markStale(TVekAnimation& table) {
    for (Integer i = 0; i < table.Count(); ++i) {
        table.GetItem(i)->EncodedStale = true;
    }
}

void BM_AnimationSave(benchmark::State& state, bool stale) {
    TVekAnimation table;
    fillAnimations(table);
    const String bytes = savedBytes(table);
    for (auto _ : state) {
        if (stale) {
            markStale(table);
        }
        // A new stream for each save means that growing its memory from nothing is part of the
        // measured time.
        TMemoryStream stream;
        table.SaveToStream(&stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
    // The contents stay the same throughout, so the size of the first save stands for every
    // iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
// The bool after the label is passed on as the stale argument, which makes two benchmarks out of
// one function.
BENCHMARK_CAPTURE(BM_AnimationSave, stale, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnimationSave, in_step, false)->Unit(benchmark::kMillisecond);

void BM_AnimationLoad(benchmark::State& state, bool stale) {
    TVekAnimation table;
    fillAnimations(table);
    const String bytes = savedBytes(table);
    for (auto _ : state) {
        if (stale) {
            markStale(table);
        }
        TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
        // Loads into the table that produced the bytes: a new table would hold no kept animations
        // to pass over in the in_step run.
        table.LoadFromStream(&stream);
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_AnimationLoad, stale, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnimationLoad, in_step, false)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
