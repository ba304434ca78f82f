#pragma once

#include "outside/vorn_rt/MapWalker.h"
#include "outside/vorn_rt/Scene.h"

#include <memory>

class TLumeoSheet;
class TVekMap;
class TVekMapTree;
class TVekMapTreeItem;

namespace vornrt {

class GameMusic;

/**
 * The party's start map: its panorama, both tile layers with their animated water and
 * autotiles, the graphics of every event's first page and the party's lead hero, who walks
 * with the arrow keys under the tile set's passability; the map's music plays. Event commands
 * are not run.
 */
class MapScene : public Scene {
public:
    /** Loads the start map of the party; raises the data model's exception when it cannot. */
    MapScene(TVekMapTree& MapTree, GameMusic& Music);
    ~MapScene() override;

    const char* name() const override { return "map"; }
    SceneRequest step(const std::vector<uint16_t>& Presses, const GameInput& Input) override;
    void draw(TLumeoBoard& Board) override;
    void describe(StateLines& State) const override;

    const Walker& hero() const { return hero_; }

private:
    /** The map's top-left pixel on the screen: the hero centred, the map's edges kept in view
     *  unless the map loops that way. */
    void scroll(int& Left, int& Top) const;
    void drawPanorama(TLumeoBoard& Board, int Left, int Top);
    void drawLayer(TLumeoBoard& Board, bool Upper, int Left, int Top);
    /** Events of the first-page level (0 below, 1 with, 2 above the hero). */
    void drawEvents(TLumeoBoard& Board, int Level, int Left, int Top);
    void drawHero(TLumeoBoard& Board, int Left, int Top);
    /** A 24 x 32 frame of a character set at a cell's top-left pixel. */
    void drawCharacter(TLumeoBoard& Board, TLumeoSheet* Sheet, int Index, int Facing, int Pattern,
                       int CellX, int CellY);
    /** The nearest copy of a map pixel to the screen on a looping axis. */
    int nearestX(int PixelX, int Left) const;
    int nearestY(int PixelY, int Top) const;

    std::unique_ptr<TVekMap> map_;
    std::unique_ptr<MapWalker> walker_;
    std::unique_ptr<TLumeoSheet> panorama_;
    std::unique_ptr<TLumeoSheet> heroSheet_;
    int heroIndex_ = 0;
    Walker hero_;
    int counter_ = 0;
};

/** The music setting a map plays: its own, or its parent's when it takes the parent's. */
const TVekMapTreeItem* musicSourceOf(TVekMapTree& MapTree, int MapID);

} // namespace vornrt
