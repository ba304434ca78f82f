// Load and save of a database at the tables' maximum sizes (9999 entries in every list, 20
// frames of 4 cells in every battle animation), against reading and writing the same bytes
// raw: in memory (the codec alone) and as the file Vorn_RT.ldb (both written through the
// same atomic replacement). The loads are the two the editor makes: of a file it last
// wrote itself, where the tables are not reset and unchanged animations pass over their
// bytes, and of a changed file, which decodes everything (into the records the tables hold);
// and a load after the database was reset, as when a project is opened again. The file benchmarks
// print x_raw: how many times the raw read or write of the same bytes their time is, the raw
// times taken as the mean of several runs when the fixture is made.

#include "DatabaseFill.h"
#include "data/DataBaseObj.h"
#include "data/LD_Animation.h"
#include "data/LD_System.h"
#include "platform/SpecialFolders.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/WholeFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr Integer maximumEntries = 9999;

/** One filled database for every benchmark, its bytes and a file holding them. */
struct Fixture {
    std::unique_ptr<TVekDataBase> db = std::make_unique<TVekDataBase>();
    String bytes;
    std::string folder;
    String file;

    Fixture() {
        fillEveryTable(maximumEntries, TVekAnimationItem::DefaultFrameCount, 4);
        TMemoryStream stream;
        db->SaveToStream(&stream);
        bytes.assign(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
        std::string pattern = platform::systemTempFolder() + "/questloom-bench-XXXXXX";
        folder = mkdtemp(pattern.data());
        file = folder + "/Vorn_RT.ldb";
        db->SaveToFile(file);
        rawWriteSeconds = meanSeconds([&] { writeWholeFile(file, bytes); });
        db->SaveToFile(file);
        rawReadSeconds = meanSeconds([&] { benchmark::DoNotOptimize(readWholeFile(file)); });
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    template <class Run>
    static double meanSeconds(const Run& run) {
        constexpr int rounds = 8;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            run();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               rounds;
    }

    double rawReadSeconds = 0;
    double rawWriteSeconds = 0;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void countBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fixture().bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(fixture().bytes.size());
}

/** Runs Body once per iteration, timed by hand, and prints its mean against Raw seconds. */
template <class Body>
void timeAgainstRaw(benchmark::State& state, double Raw, const Body& body) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    countBytes(state);
    state.counters["x_raw"] = seconds / static_cast<double>(state.iterations()) / Raw;
}

void BM_SaveToStream(benchmark::State& state) {
    Fixture& f = fixture();
    TMemoryStream stream;
    for (auto _ : state) {
        stream.SetSize(0);
        f.db->SaveToStream(&stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
    countBytes(state);
}

void BM_RawWriteToStream(benchmark::State& state) {
    Fixture& f = fixture();
    TMemoryStream stream;
    for (auto _ : state) {
        stream.SetSize(0);
        stream.WriteBuffer(f.bytes.data(), static_cast<Int64>(f.bytes.size()));
        benchmark::DoNotOptimize(stream.Memory());
    }
    countBytes(state);
}

void BM_LoadFromStream(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.db->ResetDatabase(); // every table decoded afresh
        TBytesStream stream(f.bytes.data(), static_cast<Int64>(f.bytes.size()));
        f.db->LoadFromStream(&stream);
    }
    countBytes(state);
}

void BM_RawReadFromStream(benchmark::State& state) {
    Fixture& f = fixture();
    String copy(f.bytes.size(), '\0');
    for (auto _ : state) {
        TBytesStream stream(f.bytes.data(), static_cast<Int64>(f.bytes.size()));
        stream.ReadBuffer(copy.data(), static_cast<Int64>(copy.size()));
        benchmark::DoNotOptimize(copy.data());
    }
    countBytes(state);
}

void BM_SaveToFile(benchmark::State& state) {
    Fixture& f = fixture();
    timeAgainstRaw(state, f.rawWriteSeconds, [&] { f.db->SaveToFile(f.file); });
}

void BM_RawWriteFile(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        writeWholeFile(f.file, f.bytes);
    }
    countBytes(state);
    f.db->SaveToFile(f.file);
}

void BM_LoadOwnFile(benchmark::State& state) {
    Fixture& f = fixture();
    f.db->SaveToFile(f.file);
    timeAgainstRaw(state, f.rawReadSeconds, [&] { f.db->LoadFromFile(f.file); });
}

void BM_LoadChangedFile(benchmark::State& state) {
    Fixture& f = fixture();
    timespec when{1000000000, 0};
    timeAgainstRaw(state, f.rawReadSeconds, [&] {
        // Another modification time: the file is not the one last read.
        ++when.tv_sec;
        const timespec times[2] = {when, when};
        utimensat(AT_FDCWD, f.file.c_str(), times, 0);
        f.db->LoadFromFile(f.file);
    });
}

void BM_LoadAfterReset(benchmark::State& state) {
    Fixture& f = fixture();
    timeAgainstRaw(state, f.rawReadSeconds, [&] {
        f.db->ResetDatabase(); // a project closed, then opened again
        f.db->LoadFromFile(f.file);
    });
}

void BM_RawReadFile(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readWholeFile(f.file));
    }
    countBytes(state);
}

BENCHMARK(BM_SaveToStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteToStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFromStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RawWriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOwnFile)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_LoadChangedFile)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_LoadAfterReset)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RawReadFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
