// Load and save of a 500 x 500 map with 5000 events, each with a page holding a short
// script and a move route, through its file, against reading and writing the same bytes
// as a whole file (what the file system alone costs). Loading a map loads the character set
// its events name, so the benchmark makes a project folder holding one.

#include "data/LD_Map.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoSheet.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemEntries.h"
#include "vcl/core/WholeFile.h"
#include "vcl/graphics/Bitmap.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr Integer side = 500;
constexpr Integer eventCount = 5000;

// The parameter count is set before the values, which then fill the indexes from 0 upwards; an
// empty list leaves the line without parameters. The caller gets ownership and hands it on to the
// script.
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

void fillMap(TVekMap& map) {
    map.Clear();
    // The size comes before the chips, since the loops below address every cell up to side - 1.
    map.SetWidth(side);
    map.SetHeight(side);
    for (Integer y = 0; y < side; ++y) {
        for (Integer x = 0; x < side; ++x) {
            // In each row every fifth cell takes the first range, 4000 to 4046, and the rest 5000
            // to 5143. Cell (0, 0) gives 0 and so 4000; cell (1, 0) gives 13 % 5 = 3 and so 5000.
            map.LowerLayer.SetChip(x, y,
                                   (x * 13 + y * 7) % 5 == 0 ? 4000 + (x % 47) : 5000 + y % 144);
            map.UpperLayer.SetChip(x, y, 10000 + (x * y) % 144);
        }
    }
    for (Integer id = 1; id <= eventCount; ++id) {
        auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
        event->Name = "EV" + std::to_string(id);
        // Spreads the events row by row with no two on one cell: event 1 stands at (1, 0), event
        // 500 at (0, 1) and event 5000 at (0, 10).
        event->X = id % side;
        event->Y = id / side;
        // Page 1 has to exist as soon as the event does, since nothing here adds it.
        TVekEventPageItem* page = event->Pages.FindItem(1);
        // Must match the picture that MaterialProject saves, or the load benchmark would name a
        // character set its project lacks.
        page->CharSetName = "People1";
        page->CharSetIndex = id % 8;
        // Cleared first, so that the script holds just the four lines added below.
        page->Script.Clear();
        page->Script.Add(line(10110, 0, "Hello there, traveller.", {}));
        page->Script.Add(line(10210, 0, "", {id, id, 0}));
        page->Script.Add(line(11110, 0, "", {1, -1, 3, 0}));
        page->Script.Add(line(0, 0, "", {}));
        auto step = std::make_unique<TVekMoveRouteItem>();
        step->Code = id % 12;
        page->MoveRoute.Add(std::move(step));
    }
}

/**
 * The open project while the benchmarks run: a folder in the temporary folder holding the
 * character set People1 that the events name, removed at the end.
 */
class MaterialProject {
public:
    // The folder and its picture are complete before ProjectFolder is pointed at them. mkdtemp
    // replaces the X's in place, which is why the pattern is a modifiable string.
    MaterialProject() {
        std::string pattern = platform::systemTempFolder() + "/questloom-map-bench-XXXXXX";
        folder_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder_ + "/CharSet");
        TBitmap picture;
        picture.SetPixelFormat(pf8bit);
        picture.SetWidth(288);
        picture.SetHeight(256);
        SaveImageFile(&picture, folder_ + "/CharSet/People1.bmp");
        // ProjectFolder is global, so its old value is kept for the destructor to put back.
        previous_ = ProjectFolder;
        ProjectFolder = folder_ + "/";
    }
    ~MaterialProject() {
        // Restored before the deletion, so that ProjectFolder does not name a folder that is gone.
        ProjectFolder = previous_;
        std::filesystem::remove_all(folder_);
    }
    // A copy would delete the folder and reset ProjectFolder while the first object still relied
    // on them.
    MaterialProject(const MaterialProject&) = delete;
    MaterialProject& operator=(const MaterialProject&) = delete;

private:
    std::string folder_;
    String previous_;
};

/** A file in the temporary folder, removed at the end. */
class ScratchFile {
public:
    // The process ID keeps benchmarks running at the same time apart. Two objects in one process
    // would share the path, so a benchmark holds one at a time.
    ScratchFile()
        : path_(platform::tempPath() + "map-bench-" + std::to_string(getpid()) + ".lmu") {}
    ~ScratchFile() { std::remove(path_.c_str()); }
    const String& path() const { return path_; }

private:
    String path_;
};

void BM_MapSave(benchmark::State& state) {
    TVekMap map(1);
    fillMap(map);
    ScratchFile file;
    for (auto _ : state) {
        map.SaveToFile(file.path());
    }
    // Reads the file back after the loop, outside the measured time, to learn how many bytes a
    // save writes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(readWholeFile(file.path()).size()));
}
BENCHMARK(BM_MapSave)->Unit(benchmark::kMillisecond);

void BM_RawWrite(benchmark::State& state) {
    TVekMap map(1);
    fillMap(map);
    // The image is made once before the loop, so that the loop times the file write without the
    // encoding.
    const String bytes = map.fileImageForWrite();
    ScratchFile file;
    for (auto _ : state) {
        writeWholeFile(file.path(), bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

void BM_MapLoad(benchmark::State& state) {
    // Declared first and so destroyed last: the project stays open for as long as the maps exist.
    MaterialProject project;
    TVekMap map(1);
    fillMap(map);
    ScratchFile file;
    map.SaveToFile(file.path());
    // A second map receives the loads. The first iteration fills it from new, and later ones load
    // over the events of the one before.
    TVekMap loaded(1);
    for (auto _ : state) {
        loaded.LoadFromFile(file.path());
        benchmark::DoNotOptimize(loaded.Events.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(readWholeFile(file.path()).size()));
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state) {
    TVekMap map(1);
    fillMap(map);
    ScratchFile file;
    map.SaveToFile(file.path());
    // Kept outside the loop because the bytes read are gone at the end of each iteration.
    int64_t size = 0;
    for (auto _ : state) {
        const String bytes = readWholeFile(file.path());
        size = static_cast<int64_t>(bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

} // namespace

// Has to follow the unnamed namespace, because it defines the program's main.
BENCHMARK_MAIN();
