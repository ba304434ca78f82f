#pragma once

#include "data/Catalog.h"
#include "data/LD_System.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/PointsAndRects.h"

#include <array>
#include <vector>

/** The map tree file of a project folder. */
inline constexpr const char* MapTreeFileName = "Vorn_RT.lmt";

/** ItemType of a map tree item. */
enum : Byte {
    mtRoot = 0,
    mtMap = 1,
    mtArea = 2,
};

/** One entry of a random-encounter list. */
class TVekEncountItem : public TCatalogItem {
public:
    explicit TVekEncountItem(Integer AID);

    /** Not written when 0, while Clear gives 1: an entry without it reads as troop 1. */
    Integer TroopID = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The random-encounter list of a map or an area. */
class TVekEncount : public TCatalog {
public:
    TVekEncount() : TCatalog(catalogItemClass<TVekEncountItem>()) {}

    /** The entry at that list position; nil when there is none. */
    TVekEncountItem* GetItem(Integer Index) const;
};

/**
 * One entry of the map tree: the root (ID 0), a map or an area (IDs 1..9999 from one range),
 * with its place in the tree and the settings the game takes from it. Clear resets only the
 * settings from the music mode on: name, place, type, scroll position and the area's
 * rectangle stay, so fields a file leaves out keep their values.
 */
class TVekMapTreeItem : public TCatalogItem {
public:
    explicit TVekMapTreeItem(Integer AID);

    /** The map's working copy is newer than its project file (not stored). */
    Byte Modified = 0;
    Integer ParentID = 0;
    /** 0 for the root, the parent's depth + 1 below it. */
    Integer Depth = 0;
    /** mtRoot, mtMap or mtArea. */
    Byte ItemType = 0;
    /** The map view's last scroll position, in pixels at 32 pixels per cell. */
    Integer ScrollX = 0;
    Integer ScrollY = 0;
    Byte Expanded = 0;
    /** 0 same as the parent, 1 set by an event, 2 set here. */
    Byte MusicMode = 0;
    TVekMusic Music;
    /** 0 same as the parent, 1 by terrain, 2 set here. */
    Byte BackdropMode = 0;
    /** Picture in the material folder "Backdrop". */
    String BackdropName;
    /** The value the map properties hand over with BackdropName and clear with it; kept for
     *  as long as the tree is open, never written to the map tree file. */
    Integer BackdropValue = 0;
    /** 0 same as the parent, 1 allowed, 2 forbidden. */
    Byte TeleportMode = 0;
    Byte EscapeMode = 0;
    Byte SaveMode = 0;
    TVekEncount Encounters;
    /** Average steps between encounters. */
    Integer EncounterSteps = 0;
    /** An area's cells: left, top, right, bottom; the file keeps four signed 32-bit values. */
    TRect AreaRect;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
    /** The record; an AreaRect chunk of another size leaves the rectangle as it was. */
    void LoadFromBytes(TByteReader& Reader) override;

private:
    std::array<Byte, 16> areaRectBytes_{};
};

/** The game's four start positions: the party and the three vehicles. Map ID 0: not placed. */
class TVekMapStartPosition : public TCatalogBaseItem {
public:
    TVekMapStartPosition();

    Integer PartyMapID = 0;
    Integer PartyX = 0;
    Integer PartyY = 0;
    Integer SmallShipMapID = 0;
    Integer SmallShipX = 0;
    Integer SmallShipY = 0;
    Integer BigShipMapID = 0;
    Integer BigShipX = 0;
    Integer BigShipY = 0;
    Integer AirshipMapID = 0;
    Integer AirshipX = 0;
    Integer AirshipY = 0;

    /** Kind 0 party, 1 small ship, 2 big ship, 3 airship; another kind reads 0 and writes nothing.
     */
    Integer GetMapID(Integer Kind) const;
    Integer GetX(Integer Kind) const;
    Integer GetY(Integer Kind) const;
    void SetMapID(Integer Kind, Integer Value);
    void SetX(Integer Kind, Integer Value);
    void SetY(Integer Kind, Integer Value);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;

private:
    Integer* field(Integer Kind, Integer Part);
};

/** The refusal of a save whose working copy of a map is missing or cannot be read. */
class EMapTreeSaveError : public Exception {
public:
    EMapTreeSaveError(String Msg, Integer AMapID) : Exception(std::move(Msg)), MapID(AMapID) {}
    const char* ClassName() const noexcept override { return "EMapTreeSaveError"; }

    /** The map whose working copy failed. */
    Integer MapID;
};

/**
 * The project's map tree: its items, their display order, the start positions and the maps
 * deleted since the last save, kept in the file Vorn_RT.lmt. Saving the tree also moves the
 * working copies of edited maps into the project.
 *
 * TreeOrder refers to items of the catalogue; change the items through AddMap, DeleteMap,
 * ClearTree and the loads, which keep it in step.
 */
class TVekMapTree : public TCatalog {
public:
    TVekMapTree() : TCatalog(catalogItemClass<TVekMapTreeItem>()) {}

    /** The items in display order: every item followed by its subtree. */
    std::vector<TVekMapTreeItem*> TreeOrder;
    /** The IDs of the maps and areas deleted since the last save. */
    std::vector<Integer> DeletedMaps;
    /** The ID of the selected item. */
    Integer CurrentMapID = 0;
    TVekMapStartPosition StartPositions;

    /** Checked: outside editor mode a missing item raises "无效的地图。". */
    TVekMapTreeItem* GetItem(Integer Index) const;
    TVekMapTreeItem* FindItem(Integer ID) const;
    TVekMapTreeItem* GetCurrentMap() const { return FindItem(CurrentMapID); }
    /** Some item is modified or some map was deleted since the last save. */
    bool IsModified() const;
    bool HasMaps() const { return Count() > 0; }
    /** The position of the item in TreeOrder, -1 when it is not there. */
    Integer OrderIndexOf(Integer ID) const;
    /** Empties the catalogue and TreeOrder; DeletedMaps and StartPositions stay. */
    void ClearTree();
    /**
     * Creates item NewID below ParentID (no longer a deleted map), one level deeper than its
     * parent, placed after the parent's subtree in TreeOrder (appended when the parent is
     * not in the order). The caller sets name, type and the rest.
     */
    TVekMapTreeItem* AddMap(Integer ParentID, Integer NewID);
    /**
     * Removes the item and its subtree from TreeOrder and the catalogue, keeping their IDs
     * in DeletedMaps; start positions on the map ID itself go back to map 0 at (0, 0).
     * Nothing happens for an item that is not in TreeOrder.
     */
    void DeleteMap(Integer ID);

    /**
     * Deletes the working copies of the items of the tree open now, then reads Vorn_RT.lmt
     * of the project folder. A missing file raises the open error, another header
     * "无效的签名。"; an order entry naming no item raises "无效的地图。" outside editor mode and
     * is dropped in it.
     */
    void LoadFromFile();
    /**
     * Nothing for an empty tree. Otherwise every modified map's working copy is read first;
     * one that is missing or cannot be read raises EMapTreeSaveError before anything is
     * written. Then, each file replaced whole: the maps' project files, Vorn_RT.lmt, the
     * deleted maps' project files removed, the working copies removed and every item's
     * Modified cleared. A crash at any point leaves each map's old or new state.
     */
    void SaveToFile();

    /**
     * The whole file: the header ("无效的签名。" when it is another), items, order, current
     * map, start positions, raising as LoadFromFile does.
     */
    void readTreeFile(TStream* Stream);
    /** The whole file: header, items, order, current map, start positions. */
    void writeTreeFile(TStream* Stream);

private:
    /** The item with that ID, by a search over the catalogue's ascending IDs. */
    TVekMapTreeItem* itemWithID(Integer ID) const;
};
