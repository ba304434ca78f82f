#include "mapeditor/ChipCellCache.h"

#include "data/EditorMode.h"
#include "data/GR_ChipSet.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Assert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

/** DrawChip draws nothing from this chip ID on. */
constexpr Integer chipIDLimit = 20000;
constexpr std::array<int, 4> cellSizes{32, 16, 8, 4};

/** How much of a chip a drawing mode covers. */
enum Coverage : uint8_t { coversNothing, coversSome, coversAll };

/** Mask bits: the pixel is drawn without transparency, with transparency. */
constexpr uint8_t drawnOpaque = 1;
constexpr uint8_t drawnTransparent = 2;

void fillWords(TLumeoBoard& board, uint16_t value) {
    for (int y = 0; y < board.GetHeight(); ++y) {
        auto* row = reinterpret_cast<uint16_t*>(board.ScanLine(y));
        std::fill(row, row + board.GetWidth(), value);
    }
}

/** The sheet DrawChip reads for a chip drawn dimmed or not. */
TLumeoSheet* sheetFor(TVekChipSetGraphic* graphic, bool dimmed) {
    return dimmed ? graphic->DimmedPicture() : graphic->Picture();
}

bool usesDimmedPicture(TVekChipSetGraphic* graphic, bool dimmed) {
    return dimmed && InEditorMode() && graphic->DimmedPicture() != nullptr;
}

} // namespace

struct ChipCellCache::Variant {
    explicit Variant(int cellSize)
        : size(cellSize), area(size_t(cellSize) * size_t(cellSize)), slots(chipIDLimit, -1) {}

    int size;
    size_t area;
    /** By chip ID: the prepared chip's slot, -1 while it is not prepared. */
    std::vector<int32_t> slots;
    /** area pixels and mask bytes per slot. */
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> masks;
    /** Per slot: the coverage without and with transparency. */
    std::vector<std::array<Coverage, 2>> coverage;

    void clear() {
        std::fill(slots.begin(), slots.end(), -1);
        pixels.clear();
        masks.clear();
        coverage.clear();
    }
};

struct ChipCellCache::Source {
    TVekChipSetGraphic* graphic = nullptr;
    const void* chipSet = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Byte> pixels;
    std::vector<Byte> dimmedPixels;
    TLumeoColorTable colors{};
    TLumeoColorTable dimmedColors{};

    static std::vector<Byte> pixelsOf(const TLumeoSheet* sheet) {
        if (sheet == nullptr) {
            return {};
        }
        const Byte* first = sheet->Pixels();
        return std::vector<Byte>(first, first + size_t(sheet->Width()) * size_t(sheet->Height()));
    }

    static bool samePixels(const std::vector<Byte>& kept, const TLumeoSheet* sheet) {
        if (sheet == nullptr) {
            return kept.empty();
        }
        const size_t count = size_t(sheet->Width()) * size_t(sheet->Height());
        return kept.size() == count && std::memcmp(kept.data(), sheet->Pixels(), count) == 0;
    }

    bool matches(TVekChipSetGraphic* g) const {
        const TLumeoSheet* picture = g->Picture();
        const TLumeoSheet* dimmed = g->DimmedPicture();
        return graphic == g && chipSet == g->ChipSet && width == picture->Width() &&
               height == picture->Height() && colors == picture->Colors &&
               (dimmed == nullptr || dimmedColors == dimmed->Colors) &&
               samePixels(pixels, picture) && samePixels(dimmedPixels, dimmed);
    }

    void take(TVekChipSetGraphic* g) {
        graphic = g;
        chipSet = g->ChipSet;
        width = g->Picture()->Width();
        height = g->Picture()->Height();
        pixels = pixelsOf(g->Picture());
        dimmedPixels = pixelsOf(g->DimmedPicture());
        colors = g->Picture()->Colors;
        if (g->DimmedPicture() != nullptr) {
            dimmedColors = g->DimmedPicture()->Colors;
        }
    }
};

ChipCellCache::ChipCellCache()
    : source_(std::make_unique<Source>()), scratch_(std::make_unique<TLumeoBoard>()) {}

ChipCellCache::~ChipCellCache() = default;

void ChipCellCache::clear() {
    for (auto& variant : variants_) {
        if (variant) {
            variant->clear();
        }
    }
    *source_ = Source();
}

void ChipCellCache::follow(TVekChipSetGraphic* graphic) {
    if (graphic == nullptr || source_->matches(graphic)) {
        return;
    }
    clear();
    source_->take(graphic);
}

ChipCellCache::Variant* ChipCellCache::variantFor(int size, bool dimmed) {
    const auto found = std::find(cellSizes.begin(), cellSizes.end(), size);
    if (found == cellSizes.end()) {
        return nullptr;
    }
    std::unique_ptr<Variant>& variant =
        variants_[size_t(found - cellSizes.begin()) * 2 + (dimmed ? 1 : 0)];
    if (!variant) {
        variant = std::make_unique<Variant>(size);
    }
    return variant.get();
}

int ChipCellCache::prepare(TVekChipSetGraphic* graphic, Variant& variant, bool dimmed,
                           Integer chipID) {
    int32_t& slot = variant.slots[size_t(chipID)];
    if (slot >= 0) {
        return slot;
    }
    const int size = variant.size;
    const size_t area = variant.area;
    scratch_->SetSize(size, size);

    // Four drawings at full opacity: without and with transparency, over black and white.
    TLumeoSheet* picture = graphic->Picture();
    TLumeoSheet* dimmedPicture = graphic->DimmedPicture();
    const bool wasTransparent = picture->Transparent;
    const int opacity = picture->Opacity;
    const int dimmedOpacity = dimmedPicture != nullptr ? dimmedPicture->Opacity : 255;
    picture->Opacity = 255;
    if (dimmedPicture != nullptr) {
        dimmedPicture->Opacity = 255;
    }
    std::array<std::vector<uint16_t>, 4> drawn;
    for (size_t i = 0; i < drawn.size(); ++i) {
        graphic->SetTransparent(i >= 2);
        fillWords(*scratch_, (i & 1) != 0 ? 0xFFFF : 0x0000);
        graphic->DrawChip(scratch_.get(), 0, 0, size, dimmed, chipID, 0);
        drawn[i].resize(area);
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(scratch_->ScanLine(y));
            std::copy(row, row + size, drawn[i].begin() + ptrdiff_t(y) * size);
        }
    }
    graphic->SetTransparent(wasTransparent);
    picture->Opacity = opacity;
    if (dimmedPicture != nullptr) {
        dimmedPicture->Opacity = dimmedOpacity;
    }

    slot = int32_t(variant.coverage.size());
    variant.pixels.resize(variant.pixels.size() + area);
    variant.masks.resize(variant.masks.size() + area);
    uint16_t* pixels = variant.pixels.data() + size_t(slot) * area;
    uint8_t* masks = variant.masks.data() + size_t(slot) * area;
    std::array<size_t, 2> counts{};
    for (size_t i = 0; i < area; ++i) {
        uint8_t mask = 0;
        if (drawn[0][i] == drawn[1][i]) {
            mask |= drawnOpaque;
            ++counts[0];
        }
        if (drawn[2][i] == drawn[3][i]) {
            mask |= drawnTransparent;
            ++counts[1];
        }
        masks[i] = mask;
        pixels[i] = (mask & drawnOpaque) != 0 ? drawn[0][i] : drawn[2][i];
    }
    const auto coverageOf = [area](size_t count) {
        return count == 0 ? coversNothing : count == area ? coversAll : coversSome;
    };
    variant.coverage.push_back({coverageOf(counts[0]), coverageOf(counts[1])});
    return slot;
}

void ChipCellCache::drawChip(TVekChipSetGraphic* graphic, TLumeoBoard* board, int x, int y,
                             int size, bool dimmed, Integer chipID) {
    Assert(chipID >= 0);
    if (chipID >= chipIDLimit) {
        return;
    }
    const bool dimmedSource = usesDimmedPicture(graphic, dimmed);
    const TLumeoSheet* sheet = sheetFor(graphic, dimmedSource);
    Variant* variant = variantFor(size, dimmedSource);
    if (variant == nullptr || sheet->Opacity < 255 || board->Brightness != 100) {
        graphic->DrawChip(board, x, y, size, dimmed, chipID, 0);
        return;
    }
    const int slot = prepare(graphic, *variant, dimmed, chipID);
    const bool transparent = sheet->Transparent;
    const Coverage coverage = variant->coverage[size_t(slot)][transparent ? 1 : 0];
    if (coverage == coversNothing) {
        return;
    }

    const int left = std::max(0, -x);
    const int right = std::min(size, board->GetWidth() - x);
    const int top = std::max(0, -y);
    const int bottom = std::min(size, board->GetHeight() - y);
    if (left >= right || top >= bottom) {
        return;
    }
    const uint16_t* pixels = variant->pixels.data() + size_t(slot) * variant->area;
    const uint8_t* masks = variant->masks.data() + size_t(slot) * variant->area;
    const uint8_t bit = transparent ? drawnTransparent : drawnOpaque;
    Byte* firstRow = board->ScanLine(0);
    const ptrdiff_t stride = board->Stride();
    for (int row = top; row < bottom; ++row) {
        auto* dest = reinterpret_cast<uint16_t*>(firstRow + ptrdiff_t(y + row) * stride) + x;
        const size_t from = size_t(row) * size_t(size);
        if (coverage == coversAll) {
            std::memcpy(dest + left, pixels + from + size_t(left), size_t(right - left) * 2);
            continue;
        }
        for (int column = left; column < right; ++column) {
            if ((masks[from + size_t(column)] & bit) != 0) {
                dest[column] = pixels[from + size_t(column)];
            }
        }
    }
}
