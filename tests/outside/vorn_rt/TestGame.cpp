/*
 * Builds a small playable game on disk, runs the player in it and works out the pictures it should
 * show. The constructor writes the data, pictures and music from one layout and then puts the
 * player beside them. A run writes the script, starts the child, waits for it and collects its
 * errors; what the script saved is read back by name afterwards. Expected frames are drawn from
 * the same layout, colours and character pattern as the game files. Starting a child briefly
 * changes the environment and standard error of the test process itself, so starts must not
 * overlap.
 */
#include "TestGame.h"

#include "data/DataBaseObj.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Player.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "data/MapEditUtils.h"
#include "media/LumeoSheet.h"
#include "platform/Process.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"

#include <QImage>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vorn_rt_testing {

namespace fs = std::filesystem;

namespace {

constexpr int cell = 16;
// 20 cells of 16 pixels are 320 and 15 are 240: the map is exactly as large as the game picture. A
// cell's place in the frame is therefore its map position times 16, with no scrolling to allow
// for.
constexpr int mapWidth = 20;
constexpr int mapHeight = 15;
// The two tiles the layouts use most. Their pictures are at (192, 0) and (208, 0) of the tile
// sheet and have to stay in step with writePictures.
constexpr Integer grassChip = 5000;
constexpr Integer wallChip = 5001;
/** A lower tile of nothing but index 0. */
constexpr Integer skyChip = 5002;
/** The pens of water A and of the first autotile, whose shapes the map resolves. */
constexpr Integer waterPen = 49;
constexpr Integer sandPen = 4049;
constexpr int characterWidth = 24;
constexpr int characterHeight = 32;

// Only the entries from ClearIndex to CloudIndex get a colour. A new index has to lie within that
// range and needs its own case in colorOfIndex, or it comes out black.
std::unique_ptr<TBitmap> paletted(int Width, int Height) {
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf8bit);
    picture->SetWidth(Width);
    picture->SetHeight(Height);
    std::vector<TPaletteEntry> palette(256);
    for (Byte i = ClearIndex; i <= CloudIndex; ++i) {
        palette[i] = vcl::entryOfColor(colorOfIndex(i));
    }
    picture->SetPalette(palette);
    return picture;
}

// The right and bottom edges are not filled, and nothing is clipped, so the rectangle has to lie
// within the picture.
void fill(TBitmap& Picture, const TRect& Rect, Byte Index) {
    for (int y = Rect.Top; y < Rect.Bottom; ++y) {
        for (int x = Rect.Left; x < Rect.Right; ++x) {
            Picture.ScanLine(y)[x] = Index;
        }
    }
}

// Creates the folder first, since a new game has none of its material folders yet; an existing one
// does no harm.
void save(TBitmap& Picture, const std::string& Path) {
    fs::create_directories(fs::path(Path).parent_path());
    SaveImageFile(&Picture, ansiFromUtf8(Path));
}

/** The index at (X, Y) of a character frame: a body below a mark that tells the frame. */
Byte characterPixel(int X, int Y, int Facing, int Pattern, Byte Body) {
    // The mark moves 6 pixels to the right per pattern and 5 down per facing, so each of the
    // twelve frames looks different. Facing 1 with pattern 2 puts it at (16, 15).
    const int markX = 4 + Pattern * 6;
    const int markY = 10 + Facing * 5;
    // Tested before the body because every mark lies within it: the lowest and rightmost one ends
    // at (19, 28), the body at (19, 31).
    if (X >= markX && X < markX + 4 && Y >= markY && Y < markY + 4) {
        return MarkIndex;
    }
    if (X >= 4 && X < 20 && Y >= 8) {
        return Body;
    }
    return ClearIndex;
}

// The sheet has room for 12 by 8 frames, but only the first character is drawn: three patterns
// across and four facings down, 72x128 pixels at the top left. That is enough because both
// characters use index 0.
void drawCharacterSet(const std::string& Path, Byte Body) {
    auto picture = paletted(288, 256);
    for (int facing = 0; facing < 4; ++facing) {
        for (int pattern = 0; pattern < 3; ++pattern) {
            for (int y = 0; y < characterHeight; ++y) {
                for (int x = 0; x < characterWidth; ++x) {
                    picture->ScanLine(facing * characterHeight + y)[pattern * characterWidth + x] =
                        characterPixel(x, y, facing, pattern, Body);
                }
            }
        }
    }
    save(*picture, Path);
}

/**
 * Water A (three frames of 16 pixels side by side: edge pieces on rows 0..63, the centre on
 * 64..79) and the first autotile block at (0, 128): sand with a dark border along the outer
 * sides of its edge cells and dots in its inner corners.
 */
void drawScenery(TBitmap& Tiles) {
    constexpr std::array<Byte, 3> waterFrames{WaterIndex1, WaterIndex2, WaterIndex3};
    for (int frame = 0; frame < 3; ++frame) {
        fill(Tiles, Bounds(frame * 16, 0, 16, 80), waterFrames[size_t(frame)]);
        // Four rows get a shore line along their top and left sides. The fifth, at 64 to 79, is
        // left as plain water, since it is the centre piece.
        for (int row = 0; row < 4; ++row) {
            fill(Tiles, Bounds(frame * 16, row * 16, 16, 2), ShoreIndex);
            fill(Tiles, Bounds(frame * 16, row * 16, 2, 16), ShoreIndex);
        }
    }
    const int left = 0;
    const int top = 128;
    // The sand has to come first, as the borders are painted over it. They start 16 pixels down
    // because the top row of the block holds other pieces, among them the inner corners.
    fill(Tiles, Bounds(left, top, 48, 64), SandIndex);
    fill(Tiles, Bounds(left, top + 16, 2, 48), BorderIndex);
    fill(Tiles, Bounds(left + 46, top + 16, 2, 48), BorderIndex);
    fill(Tiles, Bounds(left, top + 16, 48, 2), BorderIndex);
    fill(Tiles, Bounds(left, top + 62, 48, 2), BorderIndex);
    // The piece with the inner corners covers x 32 to 47 and y 0 to 15 of the block. The dots of
    // 2x2 pixels sit in its four corners, the last one at (46, 14).
    for (const TPoint corner : {TPoint{32, 0}, TPoint{46, 0}, TPoint{32, 14}, TPoint{46, 14}}) {
        fill(Tiles, Bounds(left + corner.X, top + corner.Y, 2, 2), BorderIndex);
    }
}

// ClearIndex counts as transparent and leaves what is already there. Pixels outside the surface
// are dropped, so a character at the edge of the map needs no special care.
void putPixel(vcl::PixelSurface& Surface, int X, int Y, Byte Index) {
    if (Index != ClearIndex && Surface.contains(X, Y)) {
        Surface.setPixel(X, Y, Surface.valueOf(colorOfIndex(Index)));
    }
}

void drawExpectedCharacter(vcl::PixelSurface& Surface, int CellX, int CellY, int Facing,
                           int Pattern, Byte Body) {
    for (int y = 0; y < characterHeight; ++y) {
        for (int x = 0; x < characterWidth; ++x) {
            // A frame is 24x32 and a cell 16x16, so the frame starts 4 pixels further left, to be
            // centred, and 16 higher, to stand on the bottom of the cell. For the cell at (48, 32)
            // it begins at (44, 16).
            putPixel(Surface, CellX - 4 + x, CellY - 16 + y,
                     characterPixel(x, y, Facing, Pattern, Body));
        }
    }
}

} // namespace

// Both the palettes of the written pictures and the expected frames take their colours from here,
// so a change reaches both sides. The colours must remain different from one another, or the tests
// could not tell the parts of a picture apart.
TColorRef colorOfIndex(Byte Index) {
    switch (Index) {
    case GrassIndex:
        return RGB(0, 255, 0);
    case WallIndex:
        return RGB(0, 0, 255);
    case HeroIndex:
        return RGB(255, 0, 0);
    case MarkIndex:
        return RGB(255, 255, 0);
    case NpcIndex:
        return RGB(0, 255, 255);
    case TitleIndex:
        return RGB(255, 0, 255);
    case WaterIndex1:
        return RGB(0, 0, 160);
    case WaterIndex2:
        return RGB(0, 64, 200);
    case WaterIndex3:
        return RGB(0, 128, 240);
    case ShoreIndex:
        return RGB(224, 224, 255);
    case SandIndex:
        return RGB(232, 200, 120);
    case BorderIndex:
        return RGB(128, 88, 40);
    case SkyIndex:
        return RGB(120, 176, 248);
    case CloudIndex:
        return RGB(255, 255, 255);
    default:
        return RGB(0, 0, 0);
    }
}

std::string builtPlayer() {
    return VORN_RT_TEMPLATE_PATH;
}

TestGame::TestGame(const GameLayout& Layout) : layout_(Layout) {
    writeDatabase();
    writeMapTree();
    writeMap();
    writePictures();
    writeMusic(layout_.TitleMusic);
    writeMusic(layout_.MapMusic);
    // The editor copies the template into the project as Vorn_RT.exe.
    program_ = file("Vorn_RT.exe");
    // Without an overwrite option this copy throws if the file exists, so the game needs a folder
    // of its own.
    fs::copy_file(builtPlayer(), program_);
    std::ofstream(file("Vorn_RT.ini"), std::ios::binary) << "[Vorn_RT]\r\nGameTitle=Test Game\r\n";
}

TestGame::~TestGame() = default;

void TestGame::writeDatabase() {
    // Nothing is put into this object directly. What it saves at the end is what is set below
    // through the Vek pointers, so it has to exist from here until the save.
    TVekDataBase database;
    VekSystem->FormatVersion = CurrentFormatVersion;
    VekSystem->SetPartyCount(1);
    VekSystem->SetPartyMember(0, 1);
    VekSystem->TitlePicture = "Title";
    VekSystem->TitleMusic.Name = ansiFromUtf8(layout_.TitleMusic);
    // The same word for no music that writeMusic understands, so no file is needed for it.
    VekSystem->BattleMusic.Name = "(OFF)";
    VekVocabulary->NewGame = ansiFromUtf8("新游戏");
    VekVocabulary->Shutdown = ansiFromUtf8("结束游戏");

    TVekPlayerItem* hero = VekPlayer->FindItem(1);
    hero->Name = ansiFromUtf8("勇者");
    hero->CharSetName = "Hero";
    hero->CharSetIndex = 0;

    TVekChipSetItem* tiles = VekChipSet->FindItem(1);
    tiles->ChipSetPicture = "Tiles";
    // The flags make the difference the walking test depends on: the hero can step on a tile with
    // 0x0F and is stopped by one with 0x00.
    tiles->SetLowerFlags(ChipIdToIndex(grassChip), 0x0F);
    tiles->SetLowerFlags(ChipIdToIndex(wallChip), 0x00);

    // The count has to be raised before the twelfth troop can be looked up and named.
    VekMonGroup->SetCount(12);
    VekMonGroup->FindItem(12)->Name = ansiFromUtf8("史莱姆两只");
    database.SaveToFile(ansiFromUtf8(file("Vorn_RT.ldb")));
}

void TestGame::writeMapTree() {
    TVekMapTree tree;
    // The root has the number 0 and the name of the game. The map is added below it with number 1,
    // which must agree with the start position and with the file name Map0001.lmu.
    TVekMapTreeItem* root = tree.AddMap(0, 0);
    root->Name = "Test Game";
    TVekMapTreeItem* map = tree.AddMap(0, 1);
    map->ItemType = mtMap;
    map->Name = "Field";
    map->MusicMode = 2;
    map->Music.Name = ansiFromUtf8(layout_.MapMusic);
    // Leaving this out gives a complete game that has no start position, one of the cases in which
    // the player must refuse to start.
    if (!layout_.NoStart) {
        tree.StartPositions.SetMapID(0, 1);
        tree.StartPositions.SetX(0, layout_.HeroX);
        tree.StartPositions.SetY(0, layout_.HeroY);
    }
    TMemoryStream stream;
    tree.writeTreeFile(&stream);
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(file("Vorn_RT.lmt"), std::ios::binary)
        .write(static_cast<const char*>(stream.Memory()), std::streamsize(stream.Size()));
}

void TestGame::writeMap() {
    TVekMap map(1);
    map.Clear();
    map.ChipSetID = 1;
    map.SetWidth(mapWidth);
    map.SetHeight(mapHeight);
    for (int y = 0; y < mapHeight; ++y) {
        for (int x = 0; x < mapWidth; ++x) {
            map.LowerLayer.SetChip(x, y, grassChip);
            map.UpperLayer.SetChip(x, y, 10000);
        }
    }
    // Has to follow the loop above, which covers the whole map with grass.
    for (const TPoint& wall : layout_.Walls) {
        map.LowerLayer.SetChip(wall.X, wall.Y, wallChip);
    }
    if (layout_.Scenery) {
        const auto place = [&](const TRect& Cells, Integer Pen) {
            // The pen is chosen once per area and then placed cell by cell. The map picks the
            // shape of water and sand itself, which setting a fixed tile number would not do.
            map.LowerLayer.PenChip = Word(Pen);
            for (int y = Cells.Top; y < Cells.Bottom; ++y) {
                for (int x = Cells.Left; x < Cells.Right; ++x) {
                    map.LowerLayer.PlacePenChip(x, y);
                }
            }
        };
        place(WaterCells, waterPen);
        place(SandCells, sandPen);
        place(SkyCells, skyChip);
        map.PanoramaEnabled = 1;
        map.PanoramaName = "Sky";
        map.PanoramaHorizontalLoop = 1;
        map.PanoramaHorizontalScroll = 1;
        map.PanoramaHorizontalSpeed = 4;
    }
    auto* npc = static_cast<TVekEventItem*>(map.Events.ItemByID(1));
    npc->X = layout_.Npc.X;
    npc->Y = layout_.Npc.Y;
    TVekEventPageItem* page = npc->Pages.GetItem(0);
    page->CharSetName = "Npc";
    page->CharSetIndex = 0;
    // Facing 2 and pattern 1 are repeated as constants in expectedMapFrame; a change here has to
    // be made there too.
    page->Direction = 2;
    page->Pattern = 1;
    page->Layer = Byte(layout_.NpcLevel);
    map.SaveToFile(ansiFromUtf8(file("Map0001.lmu")));
}

void TestGame::writePictures() {
    auto tiles = paletted(480, 256);
    // Drawn for every layout, whereas the water and sand are added only for one with scenery.
    fill(*tiles, Bounds(192, 0, cell, cell), GrassIndex);
    fill(*tiles, Bounds(208, 0, cell, cell), WallIndex);
    if (layout_.Scenery) {
        drawScenery(*tiles);
        // The sky is 160 pixels wide, half the width of the map, so it has to repeat to fill the
        // picture, as the horizontal loop set in writeMap allows.
        auto sky = paletted(160, 240);
        fill(*sky, Bounds(0, 0, 160, 240), SkyIndex);
        for (int i = 0; i < 6; ++i) {
            // Six clouds in a slanting row. The last begins at (125, 205) and ends before (155,
            // 213), so all of them fit in the picture.
            fill(*sky, Bounds(10 + i * 23, 20 + i * 37, 30, 8), CloudIndex);
        }
        save(*sky, file("Panorama/Sky.bmp"));
    }
    // Saved only now, because the scenery is drawn into the same sheet.
    save(*tiles, file("ChipSet/Tiles.bmp"));
    drawCharacterSet(file("CharSet/Hero.bmp"), HeroIndex);
    drawCharacterSet(file("CharSet/Npc.bmp"), NpcIndex);
    auto title = paletted(320, 240);
    // Covers the upper half only. The lower half remains black, which lets a test see where the
    // command window stands.
    fill(*title, Bounds(0, 0, 320, 120), TitleIndex);
    save(*title, file("Title/Title.bmp"));
}

void TestGame::writeMusic(const std::string& Name) {
    // The map and the title may have no music, and then there must be no file either. The same
    // name given for both is simply written twice.
    if (Name == "(OFF)") {
        return;
    }
    // One note: a header of format 0 with one track, then the track.
    const std::vector<uint8_t> midi{'M', 'T', 'h', 'd',  0,   0,   0, 6,    0,    0,  0, 1,
                                    0,   96,  'M', 'T',  'r', 'k', 0, 0,    0,    12, 0, 0x90,
                                    60,  100, 96,  0x80, 60,  0,   0, 0xFF, 0x2F, 0};
    fs::create_directories(file("Music"));
    testing_support::writeFileBytes(file("Music/" + Name + ".mid"), midi);
}

// Changes only where the program is started from, so it has to be called before the run. The
// working folder stays the game's own.
void TestGame::startPlayerFrom(const std::string& Folder) {
    program_ = Folder + "/Vorn_RT.exe";
    fs::copy_file(builtPlayer(), program_, fs::copy_options::overwrite_existing);
}

// Whatever the library was called when built, it gets the one name the player looks for, in place
// of any earlier one.
void TestGame::installExtension(const std::string& Library) {
    fs::copy_file(Library, file("Pavane.dll"), fs::copy_options::overwrite_existing);
}

std::unique_ptr<platform::Process>
TestGame::start(const std::vector<std::string>& Words, const std::string& Script,
                const std::map<std::string, std::string>& Environment) {
    // The temporary stream closes here, so the child started below finds the whole script.
    std::ofstream(file("control.txt"), std::ios::binary) << Script;
    // The child takes its settings from a registry of its own and the script from the file.
    std::map<std::string, std::string> environment{{"VORN_RT_SCRIPT", file("control.txt")},
                                                   {"XDG_CONFIG_HOME", config_.path()},
                                                   {"QT_QPA_PLATFORM", "offscreen"},
                                                   {"SDL_AUDIODRIVER", "dummy"}};
    // Inserting does not replace entries that exist, so a caller can add variables but cannot
    // change the four above.
    environment.insert(Environment.begin(), Environment.end());
    // The variables are set in the test's own process because the child inherits them from there.
    for (const auto& [name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    // Standard error goes to a file the test reads afterwards.
    const int saved = dup(2);
    FILE* sink = std::fopen(file("errors.txt").c_str(), "w");
    dup2(fileno(sink), 2);
    auto process = platform::Process::start(program_, Words, folder());
    // The child has its own copy of the redirected output by now, so the test can return to its
    // former standard error and close the file on its side.
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    // The caller's variables must not reach the next run: the recording library only asks whether
    // an option exists, so one left behind would switch it on there too.
    for (const auto& [name, value] : Environment) {
        unsetenv(name.c_str());
    }
    unsetenv("VORN_RT_SCRIPT");
    return process;
}

PlayerRun TestGame::run(const std::vector<std::string>& Words, const std::string& Script,
                        const std::map<std::string, std::string>& Environment) {
    auto process = start(Words, Script, Environment);
    PlayerRun result;
    const std::optional<int> code = process->waitFor(std::chrono::seconds(60));
    // A player that hangs is killed and reported, and its code becomes -1, which no test expects.
    // The errors it wrote so far are still read and returned.
    if (!code) {
        process->kill();
        ADD_FAILURE() << "the player did not end within a minute";
    }
    result.ExitCode = code.value_or(-1);
    // Read only after the player has ended, so that its last lines are in the file.
    std::ifstream in(file("errors.txt"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    result.Errors = text.str();
    return result;
}

// Reads lines of the form name=value. A missing file gives an empty map, and a missing name reads
// as an empty text, so a test fails on its comparison rather than on the access.
std::map<std::string, std::string> TestGame::state(const std::string& Name) const {
    std::map<std::string, std::string> lines;
    std::ifstream in(file(Name), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first equals sign, so a value may contain further ones. Lines without any
        // are skipped, and a repeated name keeps its last value.
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            lines[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return lines;
}

vcl::PixelSurface TestGame::picture(const std::string& Name) const {
    if (Name.ends_with(".png")) {
        // Window pictures come from the toolkit's grab.
        QImage image(QString::fromStdString(file(Name)));
        // An exception names the file that is missing or damaged; an empty picture would only show
        // up later as a wrong size.
        if (image.isNull()) {
            throw std::runtime_error("cannot read " + file(Name));
        }
        image = image.convertToFormat(QImage::Format_RGB32);
        vcl::PixelSurface surface(image.width(), image.height(), pf32bit);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The toolkit's pixel has its alpha in the top byte. It is masked off so that only
                // the colour is stored.
                surface.setPixel(x, y, image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return surface;
    }
    TBitmap bitmap;
    bitmap.LoadFromFile(ansiFromUtf8(file(Name)));
    // Both branches return 32-bit surfaces, so a picture of the window and one of the frame can be
    // compared directly.
    return bitmap.surface().converted(pf32bit);
}

// Takes the hero's place in pixels rather than cells, so that a frame in the middle of a step can
// be described: four pixels after leaving (32, 32) it is (36, 32). Water, sand and sky are not
// drawn, so it fits only layouts without scenery.
vcl::PixelSurface TestGame::expectedMapFrame(int HeroPixelX, int HeroPixelY, int Facing,
                                             int Pattern) const {
    vcl::PixelSurface frame(mapWidth * cell, mapHeight * cell, pf32bit);
    for (int y = 0; y < mapHeight; ++y) {
        for (int x = 0; x < mapWidth; ++x) {
            // Grass unless the layout has a wall in this cell, the same rule by which writeMap
            // fills the map.
            Byte index = GrassIndex;
            for (const TPoint& wall : layout_.Walls) {
                if (wall.X == x && wall.Y == y) {
                    index = WallIndex;
                }
            }
            for (int py = 0; py < cell; ++py) {
                for (int px = 0; px < cell; ++px) {
                    putPixel(frame, x * cell + px, y * cell + py, index);
                }
            }
        }
    }
    // Kept as one step because its place in the order depends on the level: whatever is drawn
    // later covers what was there before.
    const auto npc = [&] {
        drawExpectedCharacter(frame, layout_.Npc.X * cell, layout_.Npc.Y * cell, 2, 1, NpcIndex);
    };
    // Below the hero, or on the hero's level (drawn first); above it otherwise.
    if (layout_.NpcLevel <= 1) {
        npc();
    }
    drawExpectedCharacter(frame, HeroPixelX, HeroPixelY, Facing, Pattern, HeroIndex);
    if (layout_.NpcLevel > 1) {
        npc();
    }
    return frame;
}

::testing::AssertionResult samePicture(const vcl::PixelSurface& Actual,
                                       const vcl::PixelSurface& Expected) {
    // The sizes have to be compared first, as the loops below read both pictures at the same
    // positions.
    if (Actual.width() != Expected.width() || Actual.height() != Expected.height()) {
        return ::testing::AssertionFailure()
               << "size " << Actual.width() << "x" << Actual.height() << ", expected "
               << Expected.width() << "x" << Expected.height();
    }
    for (int y = 0; y < Actual.height(); ++y) {
        for (int x = 0; x < Actual.width(); ++x) {
            // Stops at the first difference, going row by row from the top, so the message names
            // the topmost wrong pixel.
            if (Actual.colorAt(x, y) != Expected.colorAt(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << Actual.colorAt(x, y)
                       << ", expected " << Expected.colorAt(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace vorn_rt_testing
