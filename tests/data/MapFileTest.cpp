/*
 * Exercises how a map is saved, loaded, copied, shifted and emptied, mostly by comparing saved
 * bytes with hand-written hex or with the bytes of a second map. Loading is tried both outside
 * editor mode, where bad input raises an error, and inside it, where the map ends up cleared or
 * keeps what could be read. Editor mode, the tile set table and the busy cursor hooks are global
 * state, so tests set them through local objects that put them back at the end of their scope. The
 * order of those declarations therefore decides which calls run under which mode. The last tests
 * cover the numbered files in the work and project folders.
 */
#include "DataTestSupport.h"
#include "MapFixtures.h"
#include "MapTestSupport.h"
#include "TableGlobals.h"
#include "data/BusyCursor.h"
#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "media/LumeoSheet.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The first byte, 0A, is the length of the signature, followed by its ten bytes.
constexpr const char* headerHex = "0A 56 65 6B 4D 61 70 55 6E 69 74";

// The trailing space after each copy lets the caller append the next chunk's hex directly.
std::string repeated(const std::string& hex, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += hex + " ";
    }
    return result;
}

/**
 * A project folder holding the character set the rich map's events name: loading a map loads
 * its events' character sets, and outside editor mode a missing one is an error.
 */
class ProjectWithCharSet {
public:
    ProjectWithCharSet() {
        std::filesystem::create_directories(project.path() + "CharSet");
        // The pixels are left as the bitmap creates them. The tests need a character set of the
        // right size and depth that can be loaded, not what it shows.
        TBitmap picture;
        picture.SetPixelFormat(pf8bit);
        picture.SetWidth(288);
        picture.SetHeight(256);
        SaveImageFile(&picture, project.path() + "CharSet/Hero1.bmp");
    }

private:
    ScopedProjectFolder project;
};

/** The bytes of the record alone, as SaveToStream writes them (no write is counted). */
std::string recordBytes(TVekMap& map) {
    return hexBytes(savedHex(map));
}

class MapFileTest : public ::testing::Test {
protected:
    ScopedFolder folder;
    // The name is appended without a separator, so the folder's path has to end in one.
    std::string path(const char* name) const { return folder.path() + name; }
};

TEST_F(MapFileTest, ClearedMapSavesTheDocumentedChunks) {
    TVekMap map(1);
    map.Clear();
    map.SaveToFile(path("Map0001.lmu"));
    // A chunk is an ID, a size and the data. Sizes use 7 bits per byte, high part first, so 84 58
    // is 4 * 128 + 88 = 600, which is 20 x 15 cells of two bytes. 10 27 is 10000 with the low byte
    // first. The 36-byte chunks hold nine 4-byte positions, twice, and eighteen 2-byte chips.
    // Width and height are absent because they have their default values.
    const std::string expected = std::string(headerHex) + " 0B 01 00 32 01 02 " + "3C 24 " +
                                 repeated("00", 36) + "3D 24 " + repeated("00", 36) + "3E 24 " +
                                 repeated("00", 36) + "47 84 58 " + repeated("00", 600) +
                                 "48 84 58 " + repeated("10 27", 300) + "51 01 00 5A 01 01 00";
    EXPECT_EQ(toHex(fileBytes(path("Map0001.lmu"))), toHex(hexBytes(expected)));
}

TEST_F(MapFileTest, EveryWriteCountsAndClearsModified) {
    TVekMap map(1);
    map.Clear();
    map.Modified = true;
    map.SaveToFile(path("a.lmu"));
    EXPECT_EQ(map.SaveCount, 1);
    EXPECT_FALSE(map.Modified);
    map.SaveToFile(path("a.lmu"));
    EXPECT_EQ(map.SaveCount, 2);
    TVekMap reloaded(1);
    reloaded.LoadFromFile(path("a.lmu"));
    // The count is raised before the bytes are written, so the file already carries the number of
    // the write that made it.
    EXPECT_EQ(reloaded.SaveCount, 2);
}

TEST_F(MapFileTest, FailedWriteIsNotCountedAndKeepsModified) {
    TVekMap map(1);
    map.Clear();
    map.Modified = true;
    // The folder does not exist, so creating the file fails. SaveCount and Modified must change
    // only after a write has succeeded, or the editor would take unsaved changes for saved.
    EXPECT_THROW(map.SaveToFile(path("missing-folder/a.lmu")), EFCreateError);
    EXPECT_EQ(map.SaveCount, 0);
    EXPECT_TRUE(map.Modified);
}

TEST_F(MapFileTest, RichMapRoundTripsByteForByte) {
    TVekMap map(7);
    fillRichMap(map);
    // The bytes are taken before SaveToFile, which raises the save count from 5 to 6. The reloaded
    // map is put back to 5 further down, so that the two records can be equal.
    const std::string before = recordBytes(map);
    map.SaveToFile(path("Map0007.lmu"));

    // The folder has to exist before the load, because the load looks up the events' character
    // sets in the project.
    ProjectWithCharSet project;
    TVekMap reloaded(0);
    reloaded.LoadFromFile(path("Map0007.lmu"));
    EXPECT_EQ(reloaded.CharSetGraphic->IndexOf("Hero1"), 0);
    EXPECT_EQ(reloaded.SaveCount, 6);
    reloaded.SaveCount = 5;
    EXPECT_EQ(toHex(recordBytes(reloaded)), toHex(before));

    // The fields came back where they belong, not just as bytes.
    EXPECT_EQ(reloaded.Width, 30);
    EXPECT_EQ(reloaded.LowerLayer.Width, 30);
    EXPECT_EQ(reloaded.UpperLayer.Height, 20);
    EXPECT_EQ(reloaded.LowerLayer.LoopHorizontal, 1);
    EXPECT_EQ(reloaded.UpperLayer.LoopVertical, 1);
    for (Integer y = 0; y < 20; ++y) {
        for (Integer x = 0; x < 30; ++x) {
            ASSERT_EQ(reloaded.LowerLayer.GetChip(x, y), map.LowerLayer.GetChip(x, y));
            ASSERT_EQ(reloaded.UpperLayer.GetChip(x, y), map.UpperLayer.GetChip(x, y));
        }
    }
    EXPECT_EQ(reloaded.PanoramaName, "星空"_ansi);
    EXPECT_EQ(reloaded.PanoramaHorizontalSpeed, -3);
    EXPECT_EQ(reloaded.GeneratorRoomHeight, 3);
    EXPECT_EQ(reloaded.GeneratorReserved47, 5);
    EXPECT_EQ(reloaded.GetGeneratorChipY(0), -4);
    EXPECT_EQ(reloaded.GetGeneratorChip(17), 10017);
    ASSERT_EQ(reloaded.Events.Count(), 3);
    TVekEventItem* chest = reloaded.Events.FindItem(2);
    EXPECT_EQ(chest->Name, "宝箱"_ansi);
    EXPECT_EQ(chest->X, 29);
    TVekEventPageItem* page = chest->Pages.FindItem(2);
    EXPECT_EQ(page->Condition.VariableValue, -40);
    EXPECT_EQ(page->Script.GetLine(0)->GetParam(1), -1);
    ASSERT_EQ(page->MoveRoute.Count(), 4);
    EXPECT_EQ(page->MoveRoute.GetItem(1)->GraphicName, "Monster2");
    EXPECT_EQ(page->MoveRoute.GetItem(2)->Balance, 30);
    EXPECT_EQ(page->MoveRoute.Repeat, 0);
}

TEST_F(MapFileTest, AssignCopiesTheWholeMap) {
    TVekMap map(7);
    fillRichMap(map);
    TVekMap copy(0);
    copy.Assign(&map);
    // Comparing the saved records covers the stored fields, layers and events together, so a
    // stored field that Assign forgets shows up without being listed here.
    EXPECT_EQ(recordBytes(copy), recordBytes(map));
}

TEST_F(MapFileTest, LayerChunkOfAnotherSizeLeavesTheDefaultChipAtTheMapSize) {
    TVekMap map(1);
    map.Clear();
    map.SetWidth(3);
    map.SetHeight(2);
    map.LowerLayer.SetChip(0, 0, 5001);
    map.UpperLayer.SetChip(2, 1, 10009);
    std::string bytes = recordBytes(map);
    // The lower layer's chunk: id 47, size 0C, twelve bytes. Claim 10 bytes and drop two.
    const size_t at = bytes.find(hexBytes("47 0C"));
    ASSERT_NE(at, std::string::npos);
    // The size and the data shrink together, from 12 bytes to 10, so the next chunk still starts
    // where the reader expects it. Only the mismatch with 3 x 2 cells of two bytes is left to
    // notice, and the upper layer loads as usual.
    bytes[at + 1] = 0x0A;
    bytes.erase(at + 2, 2);
    TVekMap loaded(1);
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    loaded.LoadFromStream(&stream);
    EXPECT_EQ(loaded.LowerLayer.Width, 3);
    EXPECT_EQ(loaded.LowerLayer.Height, 2);
    for (Word chip : loaded.LowerLayer.Chips) {
        EXPECT_EQ(chip, 0);
    }
    EXPECT_EQ(loaded.UpperLayer.GetChip(2, 1), 10009);
}

TEST_F(MapFileTest, MapWithoutLayerChunksKeepsLayersAtTheClearedSize) {
    // Width 40 and height 30, then the end marker.
    TVekMap map(1);
    loadHex(map, "02 01 28 03 01 1E 00");
    EXPECT_EQ(map.Width, 40);
    EXPECT_EQ(map.Height, 30);
    // The layers take the map's size when their chunks are read. Without those chunks they stay at
    // the cleared 20 x 15, so the map and its layers disagree, and (25, 20) reads as outside.
    EXPECT_EQ(map.LowerLayer.Width, 20);
    EXPECT_EQ(map.UpperLayer.Height, 15);
    EXPECT_EQ(map.UpperLayer.GetChip(25, 20), -1);
    // Saving still gives blocks of the map's size, with the default chip where the layer
    // holds no cell.
    TVekMap again(1);
    // Saving writes 40 x 30 cells per layer whatever size the layer has. Cells beyond 20 x 15 get
    // the default, 10000 in the upper layer, and loading these bytes brings map and layers to the
    // same size.
    const std::string bytes = recordBytes(map);
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    again.LoadFromStream(&stream);
    EXPECT_EQ(again.UpperLayer.Width, 40);
    EXPECT_EQ(again.UpperLayer.GetChip(39, 29), 10000);
}

TEST_F(MapFileTest, ImpossibleSizesAreReadErrors) {
    // The sizes use 7 bits per byte: 81 80 00 is 1 * 16384, and 8F FF FF FF 7F fills 32 bits and
    // reads as -1. Each record goes on with an empty layer chunk, 47 00, since it is there that
    // the size would be used to make the cells.
    const char* cases[] = {
        "02 05 8F FF FF FF 7F 47 00 00",          // width -1
        "02 03 81 80 00 03 03 81 80 00 47 00 00", // 16384 x 16384 cells
        "02 01 00 03 05 87 FF FF FF 7F 47 00 00", // no columns, but 2^31 - 1 rows
    };
    for (const char* hex : cases) {
        TVekMap map(1);
        EXPECT_THROW(loadHex(map, hex), EReadError) << hex;
        // After the error the map and its layer must still agree in size, so that code walking the
        // map's cells does not run past the layer.
        EXPECT_EQ(map.Width, map.LowerLayer.Width) << hex;
        EXPECT_EQ(map.Height, map.LowerLayer.Height) << hex;
    }
}

TEST_F(MapFileTest, WrongHeaderAndMissingFileOutsideAndInsideTheEditor) {
    // The signature has the right length but other letters, so the text itself has to be compared
    // and not just its length byte.
    writeBytes(path("bad.lmu"), hexBytes("0A 56 65 6B 4D 61 70 54 72 65 65 00"));
    {
        TVekMap map(1);
        try {
            map.LoadFromFile(path("bad.lmu"));
            FAIL() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), "无效的签名。"_ansi);
        }
        EXPECT_THROW(map.LoadFromFile(path("none.lmu")), EFOpenError);
    }
    ScopedEditorMode editor;
    for (const char* name : {"bad.lmu", "none.lmu"}) {
        TVekMap map(1);
        // Width 3 is set beforehand to show that the failed load really clears the map. A map that
        // was merely left alone would still have it.
        map.SetWidth(3);
        map.LoadFromFile(path(name));
        EXPECT_EQ(map.Width, 20) << name;
        EXPECT_EQ(map.LowerLayer.Width, 20) << name;
        EXPECT_EQ(map.UpperLayer.GetChip(19, 14), 10000) << name;
        EXPECT_EQ(map.ChipSetID, 1) << name;
    }
}

TEST_F(MapFileTest, TruncatedFileKeepsWhatWasReadInTheEditor) {
    TVekMap map(7);
    fillRichMap(map);
    map.SaveToFile(path("Map0007.lmu"));
    std::string bytes = fileBytes(path("Map0007.lmu"));
    // Cut inside the event list, after both layers.
    bytes.resize(bytes.size() - 40);
    writeBytes(path("cut.lmu"), bytes);

    TVekMap strict(0);
    EXPECT_THROW(strict.LoadFromFile(path("cut.lmu")), EReadError);

    ScopedEditorMode editor;
    TVekMap lenient(0);
    lenient.LoadFromFile(path("cut.lmu"));
    EXPECT_EQ(lenient.Width, 30);
    // Cell (29, 19) is the last of the 30 x 20 cells, so it shows that the lower layer was read to
    // its end.
    EXPECT_EQ(lenient.LowerLayer.GetChip(29, 19), map.LowerLayer.GetChip(29, 19));
    EXPECT_EQ(lenient.Events.Count(), 0); // the event chunk is cut short
}

/** The file of a cleared 20 x 15 map with one chunk's bytes changed by Damage. */
std::string damagedMapFile(const std::function<void(std::string&)>& Damage) {
    TVekMap map(1);
    map.Clear();
    // The image is built in memory, so a case can change its bytes before any file exists.
    String bytes = map.fileImageForWrite();
    Damage(bytes);
    return bytes;
}

/** Where the lower layer's chunk starts: id 71 (0x47), size 600 (84 58). */
size_t lowerLayerChunk(const std::string& bytes) {
    const size_t at = bytes.find(hexBytes("47 84 58"));
    if (at == std::string::npos) {
        // Returning npos would not stop the callers: npos + 2 wraps round to 1, and the test would
        // quietly change a byte of the signature instead of the chunk's size.
        throw std::runtime_error("no lower layer chunk");
    }
    return at;
}

TEST_F(MapFileTest, DamagedFilesAreReadErrorsEvenWhenTheRecordReadsToItsEndMarker) {
    // In the second case the size bytes become FF 58, which is 127 * 128 + 88 = 16344, far more
    // than the file holds. The last case drops the end marker, the final byte of the record. Each
    // change needs its own check, as some of these records still read to an end marker.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // 599: the layer is passed over, and the last byte of its cells (0) reads as the
        // record's end marker, leaving the upper layer and the events unread.
        {"a layer chunk's size one lower",
         damagedMapFile([](std::string& b) { b[lowerLayerChunk(b) + 2] = 0x57; })},
        {"a layer chunk's size past the end of the file",
         damagedMapFile([](std::string& b) { b[lowerLayerChunk(b) + 1] = char(0xFF); })},
        {"a byte after the record", damagedMapFile([](std::string& b) { b += '\0'; })},
        {"cut inside the events", damagedMapFile([](std::string& b) { b.pop_back(); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("Map0001.lmu"), c.bytes);
        TVekMap checked(1);
        EXPECT_THROW(checked.loadFromFileChecked(path("Map0001.lmu")), EReadError);
        TVekMap strict(1);
        EXPECT_THROW(strict.LoadFromFile(path("Map0001.lmu")), EReadError);
        // Editor mode starts after the two strict loads and ends with this pass of the loop, so
        // the next case is again checked outside it first.
        ScopedEditorMode editor;
        TVekMap lenient(1);
        EXPECT_NO_THROW(lenient.LoadFromFile(path("Map0001.lmu")));
    }
    // The editor's own files end exactly after the record.
    writeBytes(path("Map0001.lmu"), damagedMapFile([](std::string&) {}));
    TVekMap whole(1);
    EXPECT_NO_THROW(whole.loadFromFileChecked(path("Map0001.lmu")));
}

TEST_F(MapFileTest, MissingTileSetFallsBackToTileSetOne) {
    TVekChipSet tileSets;
    tileSets.ResetCount(2);
    // The table is declared before the object that installs it as the global, so it is destroyed
    // later and the global does not point to a dead table.
    ScopedTableGlobal<TVekChipSet> global(VekChipSet, &tileSets);
    TVekMap map(1);
    map.Clear();
    map.ChipSetID = 2;
    map.SaveToFile(path("two.lmu"));
    map.ChipSetID = 5;
    map.SaveToFile(path("five.lmu"));

    TVekMap loaded(1);
    loaded.LoadFromFile(path("two.lmu"));
    EXPECT_EQ(loaded.ChipSetID, 2);
    // The table holds tile sets 1 and 2. ID 5 is not among them and falls back to 1, while 2 was
    // kept as it was.
    loaded.LoadFromFile(path("five.lmu"));
    EXPECT_EQ(loaded.ChipSetID, 1);
}

// What the map had done when the hourglass went: the restore hook looks at the watched map.
struct StateAtRestore {
    Integer chipSetID;
    const TVekChipSetItem* chipSet;
    Integer cursor;
    bool operator==(const StateAtRestore&) const = default;
    friend void PrintTo(const StateAtRestore& s, std::ostream* out) {
        *out << "{tile set " << s.chipSetID << ", graphic's record " << s.chipSet << ", cursor "
             << s.cursor << "}";
    }
};
// The hooks capture nothing, so the watched map and the list of recorded states have to live
// outside the class. That allows one watcher at a time.
const TVekMap* watchedMap = nullptr;
std::vector<StateAtRestore> restores;

class WatchedRestores {
public:
    explicit WatchedRestores(const TVekMap& map) {
        watchedMap = &map;
        restores.clear();
        // The first hook supplies 7 as the cursor in use before the hourglass. The second gets
        // back whatever is being restored, so a recorded 7 shows that the earlier cursor was kept
        // and handed back.
        SetBusyCursorHooks([]() -> Integer { return 7; },
                           [](Integer cursor) {
                               restores.push_back({watchedMap->ChipSetID,
                                                   watchedMap->ChipSetGraphic->ChipSet, cursor});
                           });
    }
    ~WatchedRestores() {
        // The hooks go before the pointer is cleared, because the restore hook reads the map
        // through it.
        SetBusyCursorHooks(nullptr, nullptr);
        watchedMap = nullptr;
    }
};

TEST_F(MapFileTest, LoadAndTileSetReloadShowTheHourglassToTheEndInTheEditor) {
    TVekChipSet tileSets;
    tileSets.ResetCount(2);
    ScopedTableGlobal<TVekChipSet> global(VekChipSet, &tileSets);
    TVekMap map(1);
    map.Clear();
    map.ChipSetID = 5;
    map.SaveToFile(path("five.lmu"));
    // These are the table's own records. The graphic keeps a pointer to the record it uses, so
    // comparing addresses shows which tile set it had at the moment of the restore.
    const auto* tileSet1 = static_cast<TVekChipSetItem*>(tileSets.FindID(1));
    const auto* tileSet2 = static_cast<TVekChipSetItem*>(tileSets.FindID(2));

    WatchedRestores watch(map);
    map.LoadFromFile(path("five.lmu"));
    map.ChipSetID = 2;
    map.LoadChipSet();
    EXPECT_TRUE(restores.empty()) << "outside editor mode";

    ScopedEditorMode editor;
    // The restore comes after the tile set fallback and the chip set graphic's new tile set.
    map.LoadFromFile(path("five.lmu"));
    // One entry means one restore for the whole load. ID 1 and the record of tile set 1 show that
    // the file's ID 5 had been replaced and the graphic updated before the cursor went back.
    EXPECT_EQ(restores, (std::vector<StateAtRestore>{{1, tileSet1, 7}}));
    map.ChipSetID = 2;
    map.LoadChipSet();
    EXPECT_EQ(restores, (std::vector<StateAtRestore>{{1, tileSet1, 7}, {2, tileSet2, 7}}));
    // A file the editor cannot read takes the cursor back all the same.
    map.LoadFromFile(path("none.lmu"));
    EXPECT_EQ(restores.size(), 3u);
}

TEST_F(MapFileTest, ClearKeepsTheGeneratorBlocksAndUnloadEmptiesTheMap) {
    TVekMap map(4);
    EXPECT_EQ(map.Width, 0); // a new map is not cleared
    EXPECT_TRUE(map.LowerLayer.Chips.empty());
    map.SetGeneratorChipX(8, -2);
    map.SetGeneratorChip(0, 5005);
    map.Clear();
    EXPECT_EQ(map.GetGeneratorChipX(8), -2);
    EXPECT_EQ(map.GetGeneratorChip(0), 5005);
    EXPECT_EQ(map.GeneratorRoomHeight, 2);
    EXPECT_NE(savedHex(map).find("3C 24 00 00 00 00"), std::string::npos);
    // FE FF FF FF is -2 with the low byte first. It stands right before the next chunk, 3D,
    // because slot 8 is the last of the nine.
    EXPECT_NE(savedHex(map).find("FE FF FF FF 3D 24"), std::string::npos);
    // Indexes outside the slots read 0 and write nothing.
    map.SetGeneratorChipX(9, 5);
    map.SetGeneratorChip(18, 5);
    EXPECT_EQ(map.GetGeneratorChipX(9), 0);
    EXPECT_EQ(map.GetGeneratorChip(-1), 0);

    addEvent(map, 1, 2, 2, "");
    map.Modified = true;
    // Unload goes further than Clear: width, height, map ID and tile set ID become 0 instead of
    // getting the defaults of a new 20 x 15 map, and a pending Modified is dropped.
    map.Unload();
    EXPECT_EQ(map.ID, 0);
    EXPECT_EQ(map.Width, 0);
    EXPECT_EQ(map.UpperLayer.Height, 0);
    EXPECT_EQ(map.Events.Count(), 0);
    EXPECT_EQ(map.ChipSetID, 0);
    EXPECT_FALSE(map.Modified);
}

TEST_F(MapFileTest, ShiftWrapsContentsAndEvents) {
    TVekMap map(1);
    map.Clear();
    for (Integer y = 0; y < 15; ++y) {
        map.LowerLayer.SetChip(19, y, 5000 + y);
        map.UpperLayer.SetChip(0, y, 10100 + y);
    }
    addEvent(map, 1, 19, 4, "");
    addEvent(map, 2, 0, 0, "");
    // Column 19 leaves on the right and comes back as column 0, and event 1 moves with it. Column
    // 19 then holds what was in column 18, which is the default 0.
    map.Shift(1, 0);
    for (Integer y = 0; y < 15; ++y) {
        EXPECT_EQ(map.LowerLayer.GetChip(0, y), 5000 + y);
        EXPECT_EQ(map.LowerLayer.GetChip(19, y), 0);
        EXPECT_EQ(map.UpperLayer.GetChip(1, y), 10100 + y);
    }
    EXPECT_EQ(map.Events.FindItem(1)->X, 0);
    EXPECT_EQ(map.Events.FindItem(2)->X, 1);
    // Event 1 goes from (0, 4) to (18, 3) and event 2 from (1, 0) to (19, 14). The chip 5000 from
    // cell (0, 0) wraps on both axes and ends at (18, 14).
    map.Shift(-2, -1);
    EXPECT_EQ(map.Events.FindItem(1)->X, 18);
    EXPECT_EQ(map.Events.FindItem(1)->Y, 3);
    EXPECT_EQ(map.Events.FindItem(2)->X, 19);
    EXPECT_EQ(map.Events.FindItem(2)->Y, 14);
    EXPECT_EQ(map.LowerLayer.GetChip(18, 14), 5000);
    EXPECT_FALSE(map.LowerLayer.LoopHorizontal); // the scratch copies loop, not the map
}

TEST_F(MapFileTest, ShiftBringsEventsFromFarOutsideOntoTheMap) {
    // A damaged file can place an event anywhere in the 32-bit range.
    TVekMap map(1);
    map.Clear();
    addEvent(map, 1, 2147483647, -2147483647 - 1, "");
    addEvent(map, 2, -45, 31, "");
    map.Shift(1, -1);
    EXPECT_EQ(map.Events.FindItem(1)->X, 8); // 2^31 mod 20
    EXPECT_EQ(map.Events.FindItem(1)->Y, 6); // (-2^31 - 1) mod 15
    // 2147483647 + 1 does not fit in 32 bits, so the position must be reduced or widened before
    // adding. Negative sums need care too: -45 + 1 = -44 leaves the remainder -4 in C++, and
    // adding 20 gives 16.
    EXPECT_EQ(map.Events.FindItem(2)->X, 16);
    EXPECT_EQ(map.Events.FindItem(2)->Y, 0);
}

TEST_F(MapFileTest, ScrollTypeSetsTheLayersLoops) {
    TVekMap map(1);
    map.Clear();
    map.UpperLayer.SetChip(4, 14, 10044);
    map.SetScrollType(1);
    for (TVekMapLayer* layer : {&map.LowerLayer, &map.UpperLayer}) {
        EXPECT_FALSE(layer->LoopHorizontal);
        EXPECT_TRUE(layer->LoopVertical);
    }
    EXPECT_TRUE(map.LoopsVertically());
    EXPECT_FALSE(map.LoopsHorizontally());
    // Row -1 wraps to row 14, where the chip was set. Column -1 still reads as outside, because
    // type 1 loops the map vertically only.
    EXPECT_EQ(map.UpperLayer.GetChip(4, -1), 10044);
    EXPECT_EQ(map.UpperLayer.GetChip(-1, 0), -1);
    map.SetScrollType(2);
    EXPECT_TRUE(map.LowerLayer.LoopHorizontal);
    EXPECT_FALSE(map.LowerLayer.LoopVertical);
}

TEST_F(MapFileTest, LayersReadTheAutotileLinksOfTheirMap) {
    class JoinSevenToSix : public TAutotileLinkSource {
    public:
        Integer GetAutotileLink(Integer Kind) const override { return Kind == 7 ? 6 : -1; }
    } links;
    TVekMap map(1);
    map.Clear();
    map.LowerLayer.Fill();
    for (Integer y = 0; y < 3; ++y) {
        for (Integer x = 0; x < 3; ++x) {
            map.LowerLayer.SetChip(x, y, 4050);
        }
    }
    map.LowerLayer.PenChip = 4049;
    map.LowerLayer.PlacePenChip(1, 1);
    EXPECT_EQ(map.LowerLayer.GetChip(1, 1), 4046);
    // The layer asks for the links when a chip is placed, so setting them on the map is enough.
    // Among neighbours of 4050 the pen's chip becomes 4046, and once kind 7 is linked to kind 6 it
    // becomes 4000, as if the neighbours were its own kind.
    map.AutotileLinks = &links;
    map.LowerLayer.PlacePenChip(1, 1);
    EXPECT_EQ(map.LowerLayer.GetChip(1, 1), 4000);
}

TEST(MapWorkingCopyTest, TempOperationsUseVornTempOfTheWorkFolder) {
    ScopedWorkFolder work;
    TVekMap map(0);
    fillRichMap(map);
    map.Modified = true;
    map.SaveToTemp(12);
    // Saving to the work folder gives the map the ID it was saved under and counts as a save, so
    // Modified is cleared.
    EXPECT_EQ(map.ID, 12);
    EXPECT_FALSE(map.Modified);
    ASSERT_TRUE(fileExists(work.tempMaps() + "Map0012.lmu"));

    ProjectWithCharSet project;
    TVekMap loaded(0);
    loaded.LoadFromTemp(12);
    EXPECT_EQ(loaded.ID, 12);
    EXPECT_EQ(recordBytes(loaded), recordBytes(map));

    loaded.DeleteFromTemp(12);
    EXPECT_FALSE(fileExists(work.tempMaps() + "Map0012.lmu"));
    loaded.DeleteFromTemp(12); // a missing copy is no error
    EXPECT_EQ(mapFileName(12), "Map0012.lmu");
    EXPECT_EQ(mapTempFolder(), work.tempMaps());
}

TEST(MapWorkingCopyTest, ProjectOperationsMatchTheFileNameIgnoringCase) {
    ScopedProjectFolder project;
    TVekMap map(0);
    map.Clear();
    map.SetWidth(5);
    // The file name differs from Map0003.lmu in case only. Loading, saving and deleting must all
    // find this file, or a save would leave two files for one map on a file system that tells the
    // cases apart.
    map.SaveToFile(project.path() + "MAP0003.LMU");

    TVekMap loaded(0);
    loaded.LoadFromProject(3);
    EXPECT_EQ(loaded.ID, 3);
    EXPECT_EQ(loaded.Width, 5);
    loaded.SetWidth(6);
    loaded.SaveToProject(3);
    EXPECT_FALSE(fileExists(project.path() + "Map0003.lmu"));
    TVekMap again(0);
    again.LoadFromProject(3);
    EXPECT_EQ(again.Width, 6);

    again.DeleteFromProject(3);
    EXPECT_FALSE(fileExists(project.path() + "MAP0003.LMU"));
    again.DeleteFromProject(3); // a missing file is no error
    // No file matches map 4 in any spelling, so the save creates one under the standard name, with
    // the ID padded to four digits.
    again.SaveToProject(4);
    EXPECT_TRUE(fileExists(project.path() + "Map0004.lmu"));
}

} // namespace
