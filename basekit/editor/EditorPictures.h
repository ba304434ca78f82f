#pragma once

/**
 * The editor's own pictures, compiled into the library questloom_editor_pictures (programs
 * call registerPictureResources_questloom_editor_pictures() once at start-up, from the header
 * PictureResources_questloom_editor_pictures.h), by resource name:
 *
 *   "SPLASH"          the splash window's picture, 512 x 256 (the about box shows it too)
 *   "ABOUTICON"       the about box's 32 x 32 icon
 *   "IMAGELISTEX1"    the images of the main window's actions, menus and tool buttons: a
 *                     vertical strip of 16 x 16 pictures, image N at y = 16 * N, each with the
 *                     colour of its own bottom-left pixel as its transparent colour
 *   "IMAGELISTEX2"    the same images as they show disabled
 *   "CURSOR1".."CURSOR9"  the map editor's cursors (see EditorCursor)
 *   "FACEPLACEHOLDER" the 48 x 48 paletted face placeholder of the battle previews
 */
namespace editor_pictures {

inline constexpr const char* splash = "SPLASH";
inline constexpr const char* aboutIcon = "ABOUTICON";
inline constexpr const char* actionImages = "IMAGELISTEX1";
inline constexpr const char* disabledActionImages = "IMAGELISTEX2";
inline constexpr const char* facePlaceholder = "FACEPLACEHOLDER";

/** Side of one image of the two image lists, in pixels. */
inline constexpr int imageSize = 16;

/**
 * The images of the two lists by index. The numbers the main window's actions and the
 * dialogs name are fixed; the others are drawn for the menus that name no image.
 */
enum ActionImage : int {
    imgProjectNew = 0,
    imgProjectOpen = 1,
    imgProjectClose = 2,
    imgProjectPack = 3,
    imgMapSave = 4,
    imgMapRevert = 5,
    imgExit = 6,
    imgModeLowerLayer = 7,
    imgModeUpperLayer = 8,
    imgModeEvent = 9,
    imgScale1 = 10,
    imgScale2 = 11,
    imgScale4 = 12,
    imgScale8 = 13,
    imgDataBase = 14,
    imgMaterial = 15,
    imgMusicTest = 16,
    imgTestPlay = 17,
    imgFullScreen = 18,
    imgHelpContents = 19,
    imgAbout = 20,
    imgSoundTest = 21,
    imgPlay = 22,
    imgStop = 23,
    imgUndo = 24,
    imgRedo = 25,
    imgToolSelect = 26,
    imgToolZoom = 27,
    imgToolPen = 28,
    imgToolRectangle = 29,
    imgToolEllipse = 30,
    imgToolSeedFill = 31,
    imgPick = 32,
    imgMove = 33,
    imgCut = 34,
    imgCopy = 35,
    imgPaste = 36,
    imgClear = 37,
    imgDelete = 38,
    imgSelectAll = 39,
    imgEventNew = 40,
    imgEventEdit = 41,
    imgPartyStart = 42,
    imgVehicleStart = 43,
    imgTransferEvent = 44,
    imgMapProperties = 45,
    imgMapNew = 46,
    imgAreaNew = 47,
    imgDungeon = 48,
    imgMapShift = 49,
    imgTreeRoot = 50,
    imgTreeMap = 51,
    imgTreeArea = 52,
    imgSwitch = 53,
    imgVariable = 54,
    imgCommonEvent = 55,
    imgHero = 56,
    imgItem = 57,
    imgSkill = 58,
    imgShowTitle = 59,
    imgEnemy = 60,
    imgTroop = 61,
    imgAnimation = 62,
    imgTileSet = 63,
    imgFind = 64,
    imgFindNext = 65,
    imgImport = 66,
    imgExport = 67,
    imgMovie = 68,
    imgShowInExplorer = 69,
};
inline constexpr int actionImageCount = 70;

/**
 * The custom cursors, in the screen's cursor slots 1 to 9 under the resource names
 * "CURSOR1".."CURSOR9": the tools of the map editor and the tile palette's pick.
 */
enum EditorCursor : int {
    cursorSelect = 1,
    cursorZoom = 2,
    cursorSeedFill = 3,
    cursorPen = 4,
    cursorMoveSelection = 5,
    cursorPick = 6,
    cursorCrosshair = 7,
    cursorRectangle = 8,
    cursorEllipse = 9,
};

} // namespace editor_pictures
