#include "data/MapEditUtils.h"

#include "vcl/core/Assert.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Colors.h"

#include <algorithm>

Integer ChipIdToIndex(Integer ID) {
    if (ID < 0) {
        return -1;
    }
    if (ID < 3000) {
        return ID / 1000;
    }
    if (ID < 4000) {
        return (ID - 3000) / 50 + 3;
    }
    if (ID < 5000) {
        return (ID - 4000) / 50 + 6;
    }
    return ID - 4982;
}

Integer IndexToChipId(Integer Index) {
    if (Index < 3) {
        return Index * 1000;
    }
    if (Index < 6) {
        return Index * 50 + 2850;
    }
    if (Index < 18) {
        return Index * 50 + 3700;
    }
    return Index + 4982;
}

// ---- TVekCurrentChip ----

VCL_PUBLISH(TVekCurrentChip, "MapEditUtils") {}

namespace {

void assertPenCell(Integer X, Integer Y) {
    Assert(X >= 0 && X < TVekCurrentChip::MaxSide && Y >= 0 && Y < TVekCurrentChip::MaxSide);
}

} // namespace

Word TVekCurrentChip::GetChip(Integer X, Integer Y) const {
    assertPenCell(X, Y);
    return Chips[size_t(X)][size_t(Y)];
}

void TVekCurrentChip::SetChip(Integer X, Integer Y, Integer ID) {
    assertPenCell(X, Y);
    Chips[size_t(X)][size_t(Y)] = Word(ID);
}

// ---- TVekMapEditUndoManager ----

VCL_PUBLISH(TVekMapEditUndoManager, "MapEditUtils") {}

namespace {

/** Copies the cells of a Width x Height area that both layers hold. */
void copyCells(TVekMapLayer& target, const TVekMapLayer& source, Integer width, Integer height) {
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            if (source.contains(x, y) && target.contains(x, y)) {
                target.Chips[size_t(x + y * target.Width)] =
                    source.Chips[size_t(x + y * source.Width)];
            }
        }
    }
}

} // namespace

void TVekMapEditUndoManager::Resize(Integer Width, Integer Height) {
    for (TVekMapLayer& layer : Layers) {
        layer.Resize(Width, Height);
    }
}

void TVekMapEditUndoManager::Push(TVekMap* Map) {
    PushLayers(Map, &Map->LowerLayer, &Map->UpperLayer);
}

void TVekMapEditUndoManager::PushLayers(TVekMap* Map, const TVekMapLayer* Lower,
                                        const TVekMapLayer* Upper) {
    copyCells(Layers[size_t(Position)], *Lower, Map->Width, Map->Height);
    copyCells(Layers[size_t(Position + StepCount)], *Upper, Map->Width, Map->Height);
    Position = (Position + 1) % StepCount;
    Count = std::min(Count + 1, StepCount);
}

void TVekMapEditUndoManager::Undo(TVekMap* Map) {
    if (Count <= 0) {
        return;
    }
    Position = (Position + StepCount - 1) % StepCount;
    --Count;
    copyCells(Map->LowerLayer, Layers[size_t(Position)], Map->Width, Map->Height);
    copyCells(Map->UpperLayer, Layers[size_t(Position + StepCount)], Map->Width, Map->Height);
}

// ---- Frames ----

namespace {

struct Frame {
    Integer inset;
    TColor color;
};

void drawFrames(TCanvas* canvas, const TRect& rect, std::initializer_list<Frame> frames) {
    for (const Frame& frame : frames) {
        canvas->Brush()->SetColor(frame.color);
        canvas->FrameRect(Rect(rect.Left + frame.inset, rect.Top + frame.inset,
                               rect.Right - frame.inset, rect.Bottom - frame.inset));
    }
}

constexpr TColor lightYellow = RGB(255, 255, 128);
constexpr TColor darkGrey = RGB(32, 32, 32);

} // namespace

void DrawCursorFrame(TCanvas* Canvas, const TRect& Rect) {
    drawFrames(Canvas, Rect, {{0, lightYellow}, {1, darkGrey}, {4, lightYellow}, {5, darkGrey}});
}

void DrawMarkerFrame(TCanvas* Canvas, const TRect& Rect) {
    drawFrames(Canvas, Rect, {{0, darkGrey}, {1, clWhite}, {2, clWhite}, {3, darkGrey}});
}
