// Packing a 20 MB folder of mixed game materials into an LHA archive (-lh5-), against
// deflate at level 6 in the gzip format (the settings of `gzip -6`) on the same files.

#include "outside/unlha32/ArchiveReader.h"
#include "outside/unlha32/Extractor.h"
#include "outside/unlha32/Packer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;

// The name is a path relative to the material folder, subfolder included. The bytes stay in memory
// after the file is written, so the gzip side can pack them without reading the disk.
struct Material {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Appends the low `bytes` bytes of the value, least significant first: 54 in 4 bytes becomes 36 00
// 00 00 in hex.
void appendLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

/** A 24-bit bitmap: smooth shapes with sensor-like noise. */
std::vector<uint8_t> noisyImage(std::mt19937& random, int width, int height) {
    std::vector<uint8_t> out{'B', 'M'};
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 430 gives 1290 bytes of pixels
    // and a row of 1292.
    const uint32_t rowSize = (uint32_t(width) * 3 + 3) & ~3u;
    appendLe(out, 54 + rowSize * uint32_t(height), 4);
    appendLe(out, 0, 4);
    // The pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in.
    appendLe(out, 54, 4);
    appendLe(out, 40, 4);
    appendLe(out, uint32_t(width), 4);
    appendLe(out, uint32_t(height), 4);
    appendLe(out, 1, 2);
    appendLe(out, 24, 2);
    // The six remaining info header fields may all be zero for an uncompressed 24-bit image
    // without a palette.
    for (int i = 0; i < 6; ++i) {
        appendLe(out, 0, 4);
    }
    std::normal_distribution<double> noise(0.0, 3.0);
    std::uniform_real_distribution<double> phase(0.0, 6.28);
    const double a = phase(random);
    const double b = phase(random);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double base = 128 + 60 * std::sin(x / 37.0 + a) + 40 * std::cos(y / 23.0 + b);
            for (int channel = 0; channel < 3; ++channel) {
                const double value = base + channel * 20 + noise(random);
                // The waves alone reach 228 and the third channel adds 40 before noise, so values
                // can pass 255. Clamping comes before the cast because converting an out-of-range
                // double to a byte is undefined.
                out.push_back(static_cast<uint8_t>(std::clamp(value, 0.0, 255.0)));
            }
        }
        out.resize(out.size() + (rowSize - uint32_t(width) * 3), 0);
    }
    return out;
}

/** An 8-bit tile sheet: flat areas, repeated tiles, some dither. */
std::vector<uint8_t> tileSheet(std::mt19937& random, int width, int height) {
    std::vector<uint8_t> tile(16 * 16);
    std::vector<std::vector<uint8_t>> tiles;
    std::uniform_int_distribution<int> colour(0, 255);
    std::uniform_int_distribution<int> coin(0, 9);
    for (int t = 0; t < 24; ++t) {
        const int a = colour(random);
        const int b = colour(random);
        for (auto& pixel : tile) {
            // About eight pixels in ten take the first colour and the rest the second, which gives
            // nearly flat tiles with scattered dots.
            pixel = static_cast<uint8_t>(coin(random) < 8 ? a : b);
        }
        tiles.push_back(tile);
    }
    std::vector<uint8_t> out(size_t(width) * height);
    std::uniform_int_distribution<size_t> pick(0, tiles.size() - 1);
    // Only whole tiles are placed; a width or height that is not a multiple of 16 would leave a
    // zero strip at the right or bottom. At 512 x 512 the 24 tiles fill 1024 cells, so repeats are
    // plentiful.
    for (int ty = 0; ty < height / 16; ++ty) {
        for (int tx = 0; tx < width / 16; ++tx) {
            const auto& chosen = tiles[pick(random)];
            for (int y = 0; y < 16; ++y) {
                std::copy_n(chosen.begin() + y * 16, 16,
                            out.begin() + (size_t(ty) * 16 + y) * width + tx * 16);
            }
        }
    }
    return out;
}

/** Text with a skewed vocabulary, like dialogue scripts and notes. */
std::vector<uint8_t> textLike(std::mt19937& random, size_t size) {
    static const char* const kWords[] = {
        "the",    "hero",   "walks",   "into",    "a",         "quiet",    "village",  "where",
        "old",    "man",    "says",    "welcome", "traveller", "sword",    "of",       "light",
        "castle", "king",   "queen",   "dragon",  "sleeps",    "under",    "mountain", "gold",
        "potion", "heals",  "50",      "HP",      "switch",    "variable", "event",    "page",
        "map",    "battle", "monster", "appears", "and",       "you",      "gain",     "experience",
        "level",  "up",     "!",       "?",       "...",       "to",       "be",       "continued"};
    // Index 0 comes up 8% of the time and each later index 0.92 times as often as the one before,
    // so words early in the list dominate.
    std::geometric_distribution<size_t> word(0.08);
    std::uniform_int_distribution<int> lineLength(4, 14);
    std::string text;
    while (text.size() < size) {
        const int words = lineLength(random);
        for (int i = 0; i < words; ++i) {
            // The distribution has no upper bound. Draws past the end of the 48 words, about 2% of
            // them, are folded onto the last one.
            text += kWords[std::min(word(random), std::size(kWords) - 1)];
            text += i + 1 < words ? ' ' : '\n';
        }
    }
    // The loop ends on a whole line and usually overshoots, so the text is cut to the exact size,
    // possibly inside a word.
    text.resize(size);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Uniform noise has next to no redundancy, so it stands for files that are already compressed and
// tests how a packer copes with data it cannot shrink.
std::vector<uint8_t> randomBytes(std::mt19937& random, size_t size) {
    std::vector<uint8_t> out(size);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& b : out) {
        b = static_cast<uint8_t>(byte(random));
    }
    return out;
}

/** The material folder, made once per run: about 20 MB in four kinds. */
class MaterialFolder {
public:
    MaterialFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/questloom-lha-bench-XXXXXX";
        // mkdtemp writes the unique suffix into the pattern itself, which is why the pattern is a
        // local, writable string.
        root_ = mkdtemp(pattern.data());
        // One generator with a fixed seed feeds all four kinds in turn. Reordering the loops or
        // changing a count alters the bytes of everything made later, and with them the measured
        // ratios.
        std::mt19937 random(20240611);
        for (int i = 0; i < 10; ++i) { // 10 x 0.55 MB
            add("Picture/photo" + std::to_string(i) + ".bmp", noisyImage(random, 430, 430));
        }
        for (int i = 0; i < 12; ++i) { // 12 x 0.25 MB
            add("ChipSet/tiles" + std::to_string(i) + ".raw", tileSheet(random, 512, 512));
        }
        for (int i = 0; i < 40; ++i) { // 40 x 160 KB
            add("Text/script" + std::to_string(i) + ".txt", textLike(random, 160 * 1024));
        }
        for (int i = 0; i < 5; ++i) { // 5 x 1 MB
            add("Music/track" + std::to_string(i) + ".mp3", randomBytes(random, 1024 * 1024));
        }
        for (const Material& material : materials_) {
            const fs::path path = fs::path(root_) / material.name;
            fs::create_directories(path.parent_path());
            // The stream is a temporary, so each file is flushed and closed at the end of this
            // statement, before any packing starts.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(material.bytes.data()),
                       static_cast<std::streamsize>(material.bytes.size()));
            totalBytes_ += material.bytes.size();
        }
    }
    ~MaterialFolder() {
        std::error_code error;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        fs::remove_all(root_, error);
    }

    const std::string& root() const { return root_; }
    const std::vector<Material>& materials() const { return materials_; }
    uint64_t totalBytes() const { return totalBytes_; }

    /** Gzip -6 size of every file, summed; computed once. */
    uint64_t gzipBytes() {
        // Zero means not computed yet. That works because even an empty input yields a gzip header
        // and trailer, so a finished sum is above zero.
        if (gzipBytes_ == 0) {
            for (const Material& material : materials_) {
                gzipBytes_ += gzipSize(material.bytes);
            }
        }
        return gzipBytes_;
    }

    static uint64_t gzipSize(const std::vector<uint8_t>& data) {
        z_stream stream{};
        // Adding 16 to the window bits of 15 asks zlib for the gzip wrapper instead of its own; 8
        // is zlib's default memory level.
        deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // The bound is asked for after the stream is set up, so it covers these settings, and a
        // buffer of that size lets one deflate call with Z_FINISH complete the stream.
        std::vector<uint8_t> out(deflateBound(&stream, data.size()));
        stream.next_in = const_cast<Bytef*>(data.data());
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        const uint64_t size = stream.total_out;
        deflateEnd(&stream);
        return size;
    }

private:
    void add(std::string name, std::vector<uint8_t> bytes) {
        materials_.push_back({std::move(name), std::move(bytes)});
    }

    std::string root_;
    std::vector<Material> materials_;
    uint64_t totalBytes_ = 0;
    uint64_t gzipBytes_ = 0;
};

MaterialFolder& materials() {
    // Built on the first call and shared by all benchmarks. Each of them calls this before its
    // timed loop, so making the files is not measured, and repeated runs of a benchmark reuse the
    // same folder.
    static MaterialFolder folder;
    return folder;
}

// Called after the timed loop, so the gzip pass it may trigger is not measured. Ratios are packed
// size over original size, so smaller is better, and throughput counts unpacked bytes.
void reportRatios(benchmark::State& state, uint64_t lhaBytes) {
    MaterialFolder& folder = materials();
    const double total = static_cast<double>(folder.totalBytes());
    state.counters["original_bytes"] = total;
    state.counters["lh5_bytes"] = static_cast<double>(lhaBytes);
    state.counters["gzip6_bytes"] = static_cast<double>(folder.gzipBytes());
    state.counters["lh5_ratio"] = static_cast<double>(lhaBytes) / total;
    state.counters["gzip6_ratio"] = static_cast<double>(folder.gzipBytes()) / total;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.totalBytes()));
}

void BM_PackFolderLh5(benchmark::State& state) {
    MaterialFolder& folder = materials();
    // The archive lies beside the folder, not in it, so the "*" pattern does not pick up the
    // archive itself.
    const std::string archive = folder.root() + ".lzh";
    const std::vector<lha::PackName> names{{folder.root(), "*"}};
    for (auto _ : state) {
        lha::packArchive(archive, names);
    }
    reportRatios(state, fs::file_size(archive));
    fs::remove(archive);
}
// Wall-clock time decides the rates, so waiting for the disk counts as well as processor time.
BENCHMARK(BM_PackFolderLh5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GzipFilesLevel6(benchmark::State& state) {
    MaterialFolder& folder = materials();
    uint64_t packed = 0;
    for (auto _ : state) {
        // Reset on each pass, so the sum left after the loop is that of one pass, not of all
        // iterations.
        packed = 0;
        for (const Material& material : folder.materials()) {
            packed += MaterialFolder::gzipSize(material.bytes);
        }
        benchmark::DoNotOptimize(packed);
    }
    // The 0 is only a filler: the two lh5 counters it produces are erased below, as this benchmark
    // makes no archive.
    reportRatios(state, 0);
    state.counters["gzip6_bytes"] = static_cast<double>(packed);
    state.counters.erase("lh5_bytes");
    state.counters.erase("lh5_ratio");
}
BENCHMARK(BM_GzipFilesLevel6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractFolderLh5(benchmark::State& state) {
    MaterialFolder& folder = materials();
    const std::string archive = folder.root() + ".lzh";
    const std::string destination = folder.root() + "-out";
    // Packed once outside the timed loop, so only extraction is measured.
    lha::packArchive(archive, {{folder.root(), "*"}});
    for (auto _ : state) {
        // The destination is not emptied between iterations, so passes after the first extract
        // over the files already there.
        lha::extractArchive(archive, destination);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.totalBytes()));
    fs::remove(archive);
    fs::remove_all(destination);
}
BENCHMARK(BM_ExtractFolderLh5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
