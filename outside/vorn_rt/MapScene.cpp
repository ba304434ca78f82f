/*
 * Builds the party's start map and then alternates between stepping and drawing it. The
 * constructor loads the map, the walker, the optional panorama, the lead's character sheet and the
 * music. Each step passes the held arrow key to the walker and advances a counter, which times the
 * tile animation and the scrolling panorama. Drawing first derives one scroll offset from the
 * hero's pixel position and hands it to every layer, so all of them line up within a frame.
 */
#include "outside/vorn_rt/MapScene.h"

#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/LD_Player.h"
#include "data/LD_System.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "outside/vorn_rt/GameInput.h"
#include "outside/vorn_rt/GameMusic.h"
#include "outside/vorn_rt/ScreenText.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>
#include <array>

namespace vornrt {

namespace {

constexpr int cell = MapWalker::CellSide;
constexpr int characterWidth = 24;
constexpr int characterHeight = 32;
constexpr int charactersPerRow = 4;
// A character's block holds three patterns across (3 x 24) and four facings down (4 x 32).
constexpr int characterBlockWidth = 72;
constexpr int characterBlockHeight = 128;
constexpr int firstUpperChip = 10000;
constexpr Byte musicSetHere = 2;
constexpr int translucentOpacity = 160;

// Rounds down rather than towards zero, which matters because scroll offsets can be negative: -1
// over 16 gives -1, where plain division gives 0 and would lose the partly visible cell. B must be
// positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The result lies in 0 .. b - 1 for negative a too: -3 with 16 gives 13.
int floorMod(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

/** The screen offset of a side: centred when the map is smaller, else kept inside it. */
int clampedScroll(int Wanted, int MapPixels, int ScreenPixels) {
    if (MapPixels <= ScreenPixels) {
        // Negative on purpose: a 160-pixel map on a 320-pixel screen gives -80, and since drawing
        // subtracts the offset, the map starts 80 pixels in.
        return (MapPixels - ScreenPixels) / 2;
    }
    return std::clamp(Wanted, 0, MapPixels - ScreenPixels);
}

std::unique_ptr<TLumeoSheet> loadMaterial(const String& Name, const char* Folder) {
    auto sheet = std::make_unique<TLumeoSheet>();
    String file;
    FindMaterialFile(Name, Folder, PictureExtensions, file);
    sheet->AutoSize = true;
    sheet->LoadFromFile(file, true);
    return sheet;
}

// The first held key in table order wins, so Up with Left walks up and there is no diagonal. The
// result is -1 when none is held, which the walker takes as standing.
int heldDirection(const GameInput& Input) {
    constexpr std::array<std::pair<uint16_t, int>, 4> keys{{{VK_UP, DirectionUp},
                                                            {VK_DOWN, DirectionDown},
                                                            {VK_LEFT, DirectionLeft},
                                                            {VK_RIGHT, DirectionRight}}};
    for (const auto& [key, direction] : keys) {
        if (Input.held(key)) {
            return direction;
        }
    }
    return -1;
}

} // namespace

const TVekMapTreeItem* musicSourceOf(TVekMapTree& MapTree, int MapID) {
    const TVekMapTreeItem* item = MapTree.FindItem(MapID);
    // Each level takes its parent's music until one sets its own; a cycle ends the search.
    for (int depth = 0; item != nullptr && depth <= MapTree.Count(); ++depth) {
        if (item->MusicMode == musicSetHere) {
            return item;
        }
        // Only mode 0 passes the question on to the parent. Any other mode, or an item that is its
        // own parent, yields null, and the constructor then leaves the music as it is.
        if (item->MusicMode != 0 || item->ID == item->ParentID) {
            return nullptr;
        }
        item = MapTree.FindItem(item->ParentID);
    }
    return nullptr;
}

MapScene::MapScene(TVekMapTree& MapTree, GameMusic& Music) {
    const TVekMapStartPosition& start = MapTree.StartPositions;
    // Both checks come before anything is loaded, so the player gets a message naming the cause.
    if (start.PartyMapID <= 0) {
        throw Exception(ansiFromUtf8("没有设置主角的初始位置。"));
    }
    if (!FileExists(mapProjectFileName(start.PartyMapID))) {
        throw Exception(ansiFromUtf8("找不到初始位置的地图文件 ") + mapFileName(start.PartyMapID) +
                        ansiFromUtf8("。"));
    }
    map_ = std::make_unique<TVekMap>(start.PartyMapID);
    map_->LoadFromProject(start.PartyMapID);
    map_->ChipSetGraphic->SetTransparent(true);
    // The walker keeps a reference to the map and the tile set pointer, so it is made after
    // loading. The map is declared before it in the class and therefore outlives it.
    walker_ = std::make_unique<MapWalker>(*map_, map_->ChipSetGraphic->ChipSet);

    if (map_->PanoramaEnabled != 0 && !map_->PanoramaName.empty()) {
        panorama_ = loadMaterial(map_->PanoramaName, "Panorama");
    }
    // Without a lead, or with a lead that has no character set, the sheet stays null: the hero is
    // not drawn but still walks and scrolls the map.
    if (const TVekPlayerItem* lead = VekPlayer->FindItem(VekSystem->GetPartyMember(0))) {
        if (!lead->CharSetName.empty()) {
            heroSheet_ = loadMaterial(lead->CharSetName, "CharSet");
            heroSheet_->Transparent = true;
            heroIndex_ = lead->CharSetIndex;
        }
    }
    hero_.X = start.PartyX;
    hero_.Y = start.PartyY;

    if (const TVekMapTreeItem* source = musicSourceOf(MapTree, start.PartyMapID)) {
        Music.play(source->Music);
    }
}

// Defined here because the owned map and sheets are only forward-declared in the header, and
// unique_ptr needs their complete types to delete them.
MapScene::~MapScene() = default;

SceneRequest MapScene::step(const std::vector<uint16_t>& /*Presses*/, const GameInput& Input) {
    walker_->step(hero_, heldDirection(Input));
    ++counter_;
    return SceneRequest::None;
}

// Puts the middle of the hero's cell at the middle of the screen. A looping axis is not clamped,
// so its offset may be negative or run past the map's edge; the drawing code has to cope with
// both.
void MapScene::scroll(int& Left, int& Top) const {
    Left = hero_.pixelX() + cell / 2 - ScreenWidth / 2;
    Top = hero_.pixelY() + cell / 2 - ScreenHeight / 2;
    if (!map_->LoopsHorizontally()) {
        Left = clampedScroll(Left, map_->Width * cell, ScreenWidth);
    }
    if (!map_->LoopsVertically()) {
        Top = clampedScroll(Top, map_->Height * cell, ScreenHeight);
    }
}

int MapScene::nearestX(int PixelX, int Left) const {
    const int width = map_->Width * cell;
    if (!map_->LoopsHorizontally() || width <= 0) {
        return PixelX - Left;
    }
    // Shifting by two cells before the modulo and back after it gives a range of -32 .. width -
    // 33, so a sprite partly off the left edge keeps its small negative position instead of
    // jumping to the far side. On a map 640 wide, pixel 624 with Left -10 gives 634, then 666, 26
    // and finally -6.
    int offset = floorMod(PixelX - Left + cell * 2, width) - cell * 2;
    return offset;
}

int MapScene::nearestY(int PixelY, int Top) const {
    const int height = map_->Height * cell;
    if (!map_->LoopsVertically() || height <= 0) {
        return PixelY - Top;
    }
    return floorMod(PixelY - Top + cell * 2, height) - cell * 2;
}

void MapScene::drawPanorama(TLumeoBoard& Board, int Left, int Top) {
    if (!panorama_ || panorama_->Width() <= 0 || panorama_->Height() <= 0) {
        return;
    }
    const int width = panorama_->Width();
    const int height = panorama_->Height();
    // Each axis: scrolling on its own, following the map at half speed when it loops, or
    // else spanning the map from edge to edge.
    auto offset = [&](bool Scrolls, int Speed, bool Loops, int Scroll, int MapPixels, int Side,
                      int Screen) {
        if (Scrolls) {
            // Speed is in eighths of a pixel per step: 8 moves one pixel each step, 4 one pixel
            // every two steps. A positive speed moves the picture left or up.
            return -(counter_ * Speed) / 8;
        }
        if (Loops) {
            return -Scroll / 2;
        }
        // Maps the scroll range onto the picture's spare length, so both edges meet at the same
        // time. With a map of 640, a picture of 480 and a screen of 320, scroll 160 gives -80 and
        // scroll 320 gives -160. The condition also keeps the divisor above zero.
        if (MapPixels > Screen && Side > Screen) {
            return -std::clamp(Scroll, 0, MapPixels - Screen) * (Side - Screen) /
                   (MapPixels - Screen);
        }
        return 0;
    };
    const bool loopX = map_->PanoramaHorizontalLoop != 0;
    const bool loopY = map_->PanoramaVerticalLoop != 0;
    int x = offset(map_->PanoramaHorizontalScroll != 0, map_->PanoramaHorizontalSpeed, loopX, Left,
                   map_->Width * cell, width, ScreenWidth);
    int y = offset(map_->PanoramaVerticalScroll != 0, map_->PanoramaVerticalSpeed, loopY, Top,
                   map_->Height * cell, height, ScreenHeight);
    // Brings the start into -width .. -1, so the first copy begins left of the screen and the
    // copies after it leave no gap.
    if (loopX) {
        x = floorMod(x, width) - width;
    }
    if (loopY) {
        y = floorMod(y, height) - height;
    }
    for (int py = y; py < ScreenHeight; py += height) {
        for (int px = x; px < ScreenWidth; px += width) {
            Board.DrawSheet(px, py, panorama_.get(), panorama_->GetBounds());
            // An axis that does not loop gets a single copy.
            if (!loopX) {
                break;
            }
        }
        if (!loopY) {
            break;
        }
    }
}

void MapScene::drawLayer(TLumeoBoard& Board, bool Upper, int Left, int Top) {
    const TVekMapLayer& layer = Upper ? map_->UpperLayer : map_->LowerLayer;
    TVekChipSetGraphic* graphic = map_->ChipSetGraphic.get();
    // Starts at the cell containing the screen's edge, even if only partly visible, and runs until
    // a cell would begin beyond the opposite edge. With Left -80 the first column is -5, drawn at
    // 0. A negative chip leaves the spot as it was, so what lies beneath shows through.
    for (int cy = floorDiv(Top, cell); cy * cell < Top + ScreenHeight; ++cy) {
        for (int cx = floorDiv(Left, cell); cx * cell < Left + ScreenWidth; ++cx) {
            const Integer chip = layer.GetChip(cx, cy);
            if (chip >= 0) {
                graphic->DrawChip(&Board, cx * cell - Left, cy * cell - Top, cell, false, chip,
                                  counter_);
            }
        }
    }
}

void MapScene::drawCharacter(TLumeoBoard& Board, TLumeoSheet* Sheet, int Index, int Facing,
                             int Pattern, int CellX, int CellY) {
    // Index and pattern are clamped and an unknown facing becomes 0, so the source stays within
    // the eight blocks. Index 5, pattern 1, facing 2 reads from x = 72 + 24 = 96 and y = 128 + 64
    // = 192.
    const int index = std::clamp(Index, 0, 7);
    const int facing = Facing >= 0 && Facing <= 3 ? Facing : 0;
    const int pattern = std::clamp(Pattern, 0, 2);
    const TRect source =
        Bounds((index % charactersPerRow) * characterBlockWidth + pattern * characterWidth,
               (index / charactersPerRow) * characterBlockHeight + facing * characterHeight,
               characterWidth, characterHeight);
    // The frame is larger than the cell: it is centred across, 4 pixels over on each side, and its
    // feet rest on the cell's bottom, so the upper 16 pixels cover the cell above.
    Board.DrawSheet(CellX + (cell - characterWidth) / 2, CellY + cell - characterHeight, Sheet,
                    source);
}

void MapScene::drawEvents(TLumeoBoard& Board, int Level, int Left, int Top) {
    TVekCharSetGraphic* cache = map_->CharSetGraphic.get();
    for (Integer i = 0; i < map_->Events.Count(); ++i) {
        const TVekEventItem* event = map_->Events.GetItem(i);
        if (event->Pages.Count() == 0) {
            continue;
        }
        const TVekEventPageItem* page = event->Pages.GetItem(0);
        if (page->Layer != Level) {
            continue;
        }
        const int x = nearestX(event->X * cell, Left);
        const int y = nearestY(event->Y * cell, Top);
        // An event without a character set shows an upper tile instead, with CharSetIndex as the
        // tile's number; a negative one counts as 0.
        if (page->CharSetName.empty()) {
            map_->ChipSetGraphic->DrawChip(
                &Board, x, y, cell, false,
                firstUpperChip + std::max<Integer>(page->CharSetIndex, 0), counter_);
            continue;
        }
        const int position = cache->IndexOf(page->CharSetName);
        if (position < 0) {
            continue;
        }
        TLumeoSheet* sheet = cache->GetSheet(position);
        // Events naming the same character set share one cached sheet, so the opacity is set for
        // each event and put back after drawing.
        sheet->Transparent = true;
        sheet->Opacity = page->Translucent != 0 ? translucentOpacity : 255;
        drawCharacter(Board, sheet, page->CharSetIndex, page->Direction, page->Pattern, x, y);
        sheet->Opacity = 255;
    }
}

void MapScene::drawHero(TLumeoBoard& Board, int Left, int Top) {
    if (!heroSheet_) {
        return;
    }
    drawCharacter(Board, heroSheet_.get(), heroIndex_, hero_.Facing, hero_.pattern(),
                  nearestX(hero_.pixelX(), Left), nearestY(hero_.pixelY(), Top));
}

// Later calls paint over earlier ones, so this order is the depth order: the hero covers events of
// levels 0 and 1, while the upper tiles and level 2 events cover the hero.
void MapScene::draw(TLumeoBoard& Board) {
    Board.Clear();
    int left = 0;
    int top = 0;
    scroll(left, top);
    drawPanorama(Board, left, top);
    drawLayer(Board, false, left, top);
    drawEvents(Board, 0, left, top);
    drawEvents(Board, 1, left, top);
    drawHero(Board, left, top);
    drawLayer(Board, true, left, top);
    drawEvents(Board, 2, left, top);
}

void MapScene::describe(StateLines& State) const {
    State.emplace_back("map", std::to_string(map_->ID));
    // While the hero walks this is already the cell being entered, not the one being left.
    State.emplace_back("hero", std::to_string(hero_.X) + "," + std::to_string(hero_.Y));
    State.emplace_back("facing", std::to_string(hero_.Facing));
    State.emplace_back("walking", hero_.Remaining > 0 ? "1" : "0");
}

} // namespace vornrt
