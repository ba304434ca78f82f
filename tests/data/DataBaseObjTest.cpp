#include "data/DataBaseObj.h"

#include "BusyCursorRecorder.h"
#include "DatabaseFill.h"
#include "ScratchFolder.h"
#include "TableRecordCases.h"
#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"

#include <csignal>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

// Only the fixtures' writers and helpers of the record cases are used here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TableRecordTest);

namespace {

using testing_support::ScratchFolder;

namespace fs = std::filesystem;

// ---- the file's bytes, read and written by the tests' own code ----

std::string varInt(unsigned value) {
    return hexBytes(varIntHex(value));
}

unsigned readVarInt(const std::string& bytes, size_t& at) {
    unsigned value = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(bytes.at(at++));
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

struct Chunk {
    unsigned id;
    std::string payload;
};

const std::string header = hexBytes("0B 56 65 6B 44 61 74 61 42 61 73 65"); // "VekDataBase"

/** The chunks after the header, exactly as the bytes hold them. */
std::vector<Chunk> chunksOf(const std::string& file) {
    EXPECT_EQ(file.substr(0, header.size()), header);
    std::vector<Chunk> chunks;
    size_t at = header.size();
    while (at < file.size()) {
        const unsigned id = readVarInt(file, at);
        const unsigned size = readVarInt(file, at);
        chunks.push_back({id, file.substr(at, size)});
        at += size;
    }
    EXPECT_EQ(at, file.size()) << "the last chunk ends where the file ends";
    return chunks;
}

std::string fileOf(const std::vector<Chunk>& chunks, const std::string& head = header) {
    std::string file = head;
    for (const Chunk& chunk : chunks) {
        file +=
            varInt(chunk.id) + varInt(static_cast<unsigned>(chunk.payload.size())) + chunk.payload;
    }
    return file;
}

std::vector<Chunk> without(std::vector<Chunk> chunks, std::initializer_list<unsigned> ids) {
    std::erase_if(chunks, [&](const Chunk& chunk) {
        return std::find(ids.begin(), ids.end(), chunk.id) != ids.end();
    });
    return chunks;
}

Chunk& chunkWithId(std::vector<Chunk>& chunks, unsigned id) {
    for (Chunk& chunk : chunks) {
        if (chunk.id == id) {
            return chunk;
        }
    }
    throw std::runtime_error("no chunk " + std::to_string(id));
}

// ---- the database's streams and files ----

std::string savedBytes(TVekDataBase& db) {
    TMemoryStream stream;
    db.SaveToStream(&stream);
    return std::string(static_cast<const char*>(stream.Memory()),
                       static_cast<size_t>(stream.Size()));
}

/**
 * What a save of loaded tables writes when the system record's save count is taken back by
 * the one step the save adds: the bytes that were loaded, when the load missed nothing.
 */
std::string resavedBytes(TVekDataBase& db) {
    VekSystem->SaveCount -= 1;
    return savedBytes(db);
}

void loadBytes(TVekDataBase& db, const std::string& bytes) {
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    db.LoadFromStream(&stream);
}

std::string readFile(const std::string& path) {
    const auto bytes = testing_support::readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeFile(const std::string& path, const std::string& bytes) {
    testing_support::writeFileBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void setModified(const std::string& path, const timespec& time) {
    const timespec times[2] = {time, time};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec modifiedOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mtim;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/** The editor's side of the project load and save, recording what the database asked. */
class RecordingHost : public TDataBaseProjectHost {
public:
    String projectFolder;
    String programFolder;
    /** The answers to the questions, in turn; No once they run out. */
    std::deque<bool> answers;
    std::vector<String> questions;
    std::vector<String> errors;
    String ProjectFolder() override { return projectFolder; }
    String ProgramFolder() override { return programFolder; }
    bool AskWarning(const String& Text) override {
        questions.push_back(Text);
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const String& Text) override { errors.push_back(Text); }
};

/** A database with its project host, a project folder and a program folder with templates. */
class DataBaseTest : public testing::Test {
protected:
    DataBaseTest() {
        fs::create_directories(projectPath);
        fs::create_directories(programPath);
        host.projectFolder = ansiFromUtf8(projectPath);
        host.programFolder = ansiFromUtf8(programPath);
        db->SetProjectHost(&host);
    }

    ScratchFolder scratch;
    const std::string projectPath = scratch.file("Project1/");
    const std::string programPath = scratch.file("editor/");
    const std::string dataBasePath = projectPath + "Vorn_RT.ldb";
    RecordingHost host;
    std::unique_ptr<TVekDataBase> db = std::make_unique<TVekDataBase>();
};

// ---- creation, reset and the file's layout ----

template <class Table>
void expectOneDefaultEntry(const char* name, Table* table) {
    SCOPED_TRACE(name);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 1);
    EXPECT_EQ(table->TCatalog::GetItem(0)->ID, 1);
    Table fresh;
    fresh.ResetCount(1);
    EXPECT_EQ(savedHex(*table), savedHex(fresh));
}

template <class Record>
void expectCleared(const char* name, Record* record) {
    SCOPED_TRACE(name);
    ASSERT_NE(record, nullptr);
    Record fresh;
    EXPECT_EQ(savedHex(*record), savedHex(fresh));
}

void expectEveryTableReset() {
    expectOneDefaultEntry("heroes", VekPlayer);
    expectOneDefaultEntry("classes", VekJob);
    expectOneDefaultEntry("skills", VekSkill);
    expectOneDefaultEntry("items", VekItem);
    expectOneDefaultEntry("enemies", VekMonster);
    expectOneDefaultEntry("troops", VekMonGroup);
    expectOneDefaultEntry("terrains", VekGround);
    expectOneDefaultEntry("attributes", VekAttrib);
    expectOneDefaultEntry("states", VekStatus);
    expectOneDefaultEntry("battle animations", VekAnimation);
    expectOneDefaultEntry("tile sets", VekChipSet);
    expectOneDefaultEntry("switches", VekSwitch);
    expectOneDefaultEntry("variables", VekVariable);
    expectOneDefaultEntry("common events", VekCommonEvent);
    expectOneDefaultEntry("battler animation sets", VekAnimation2);
    expectCleared("vocabulary", VekVocabulary);
    expectCleared("system", VekSystem);
    expectCleared("battle layout", VekBattle);
}

TEST(DataBaseLifetimeTest, CreatesEveryTableReadyAndFreesThemAll) {
    {
        TVekDataBase db;
        expectEveryTableReset();
        EXPECT_FALSE(db.LoadIncomplete());
        // The tables are the database's own: a second database cannot take them.
        EXPECT_THROW(TVekDataBase(), EInvalidOperation);
        EXPECT_NE(VekBattle, nullptr);
    }
    EXPECT_EQ(VekPlayer, nullptr);
    EXPECT_EQ(VekJob, nullptr);
    EXPECT_EQ(VekAnimation, nullptr);
    EXPECT_EQ(VekSystem, nullptr);
    EXPECT_EQ(VekAnimation2, nullptr);
    EXPECT_EQ(VekBattle, nullptr);
}

TEST_F(DataBaseTest, ResetLeavesOneDefaultEntryInEveryListAndClearsTheRecords) {
    fillEveryTable(4);
    db->ResetDatabase();
    expectEveryTableReset();
}

TEST_F(DataBaseTest, ASavedDatabaseIsTheHeaderAndChunks11To32WithFourEmptyOnes) {
    const std::string file = savedBytes(*db);
    const std::vector<Chunk> chunks = chunksOf(file);
    ASSERT_EQ(chunks.size(), 22u);
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].id, 11 + i);
    }
    for (unsigned empty : {26u, 27u, 28u, 31u}) {
        EXPECT_EQ(chunks[empty - 11].payload, "") << "chunk " << empty;
    }
    // Two bytes each: the id and a zero size.
    EXPECT_NE(file.find(hexBytes("1A 00 1B 00 1C 00 1D")), std::string::npos);
    EXPECT_NE(file.find(hexBytes("1F 00 20")), std::string::npos);

    // Each table's chunk holds exactly what the table writes.
    TMemoryStream heroes;
    VekPlayer->SaveToStream(&heroes);
    EXPECT_EQ(toHex(chunks[0].payload),
              toHex(std::string_view(static_cast<const char*>(heroes.Memory()),
                                     static_cast<size_t>(heroes.Size()))));
    TMemoryStream layout;
    VekBattle->SaveToStream(&layout);
    EXPECT_EQ(toHex(chunks[29 - 11].payload),
              toHex(std::string_view(static_cast<const char*>(layout.Memory()),
                                     static_cast<size_t>(layout.Size()))));
}

// ---- round trips ----

TEST_F(DataBaseTest, AFullDatabaseRoundTripsByteForByte) {
    fillEveryTable(3);
    const std::string file = savedBytes(*db);

    // Every table really holds more than its reset form.
    std::vector<Chunk> filled = chunksOf(file);
    db.reset();
    db = std::make_unique<TVekDataBase>();
    const std::vector<Chunk> reset = chunksOf(savedBytes(*db));
    ASSERT_EQ(filled.size(), reset.size());
    for (size_t i = 0; i < filled.size(); ++i) {
        if (!reset[i].payload.empty()) {
            EXPECT_NE(filled[i].payload, reset[i].payload) << "chunk " << filled[i].id;
        }
    }

    loadBytes(*db, file);
    EXPECT_EQ(toHex(resavedBytes(*db)), toHex(file));
    // Loaded fields, not just bytes carried over: the animations' decoded frames and the
    // scripts of events.
    EXPECT_EQ(VekAnimation->GetItem(2)->Name, ansiFromUtf8("火焰动画3"));
    EXPECT_EQ(VekAnimation->GetItem(2)->Frames.GetItem(3)->Cells.Count(), 3);
    EXPECT_EQ(VekCommonEvent->GetItem(1)->Script.GetLine(0)->Text, ansiFromUtf8("你好2"));
    EXPECT_EQ(VekMonGroup->GetItem(2)->Members.GetItem(1)->X, 110);
    EXPECT_EQ(VekSystem->GetPartyMember(2), 3);
    EXPECT_EQ(VekBattle->Commands.GetItem(4)->Name, ansiFromUtf8("指令5"));
}

TEST_F(DataBaseTest, AFullDatabaseRoundTripsThroughItsFile) {
    fillEveryTable(3);
    db->SaveToFile(ansiFromUtf8(dataBasePath));
    const std::string file = readFile(dataBasePath);
    EXPECT_EQ(file, fileOf(chunksOf(file)));

    db.reset();
    db = std::make_unique<TVekDataBase>();
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_FALSE(db->LoadIncomplete());
    EXPECT_EQ(toHex(resavedBytes(*db)), toHex(file));

    // A stream that is not held in memory reads the same.
    db->ResetDatabase();
    TFileStream stream(ansiFromUtf8(dataBasePath), fmOpenRead);
    db->LoadFromStream(&stream);
    EXPECT_EQ(toHex(resavedBytes(*db)), toHex(file));
}

/** FNV-1a over the bytes: a fingerprint of a file too large to keep beside the tests. */
uint64_t fingerprintOf(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    }
    return hash;
}

TEST_F(DataBaseTest, ADatabaseAtTheTablesMaximumSizesKeepsItsExactBytes) {
    // 9999 entries in every list and 20 frames of 4 cells in every battle animation: the
    // database of the benchmarks. Its bytes were fixed when the format was settled; a change
    // in how the tables are read or written must leave every one of them as it was.
    fillEveryTable(9999, TVekAnimationItem::DefaultFrameCount, 4);
    db->SaveToFile(ansiFromUtf8(dataBasePath));
    const std::string file = readFile(dataBasePath);
    EXPECT_EQ(file.size(), 56770715u);
    EXPECT_EQ(fingerprintOf(file), 0xBACBFC2ABBCC175Fu);

    // Read back as a changed file, after a reset and as the file last read: the same bytes.
    setModified(dataBasePath, timespec{1000000000, 0});
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(fingerprintOf(resavedBytes(*db)), fingerprintOf(file));
    db->ResetDatabase();
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_FALSE(db->LoadIncomplete());
    EXPECT_EQ(fingerprintOf(resavedBytes(*db)), fingerprintOf(file));
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(fingerprintOf(resavedBytes(*db)), fingerprintOf(file));
}

TEST_F(DataBaseTest, UnknownChunksAndAnythingInTheEmptyOnesArePassedOver) {
    fillEveryTable(3);
    const std::string file = savedBytes(*db);
    std::vector<Chunk> chunks = chunksOf(file);
    for (unsigned id : {26u, 27u, 28u, 31u}) {
        chunkWithId(chunks, id).payload = hexBytes("0B 56 65 6B 01 02 03");
    }
    // A table that leaves the end of its chunk unread.
    chunkWithId(chunks, 11).payload += hexBytes("FF FF FF");
    chunks.insert(chunks.begin(), Chunk{40, hexBytes("01 01 05 00")});
    chunks.insert(chunks.begin() + 5, Chunk{5, hexBytes("03")});
    chunks.push_back(Chunk{200, std::string(300, '\x7F')});
    // Chunks are taken in whatever order they come.
    std::reverse(chunks.begin(), chunks.end());

    db->ResetDatabase();
    loadBytes(*db, fileOf(chunks));
    EXPECT_EQ(toHex(resavedBytes(*db)), toHex(file));
}

TEST_F(DataBaseTest, ATableWhoseChunkIsMissingKeepsWhatItHeld) {
    fillEveryTable(3);
    const std::string file = savedBytes(*db);
    VekJob->ResetCount(7);
    VekSwitch->ResetCount(9);
    db->ResetDatabase();
    VekJob->ResetCount(7);
    VekSwitch->ResetCount(9);
    loadBytes(*db, fileOf(without(chunksOf(file), {23, 30})));
    EXPECT_EQ(VekJob->Count(), 7);
    EXPECT_EQ(VekSwitch->Count(), 9);
    EXPECT_EQ(VekPlayer->Count(), 3);
}

// ---- damaged files ----

TEST_F(DataBaseTest, AHeaderThatIsNotExactlyVekDataBaseIsRefused) {
    const std::string body = savedBytes(*db).substr(header.size());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one letter in another case", hexBytes("0B") + "VekDatabase" + body},
        {"a shorter name", hexBytes("0A") + "VekDataBas" + body},
        {"a longer name", hexBytes("0C") + "VekDataBase!" + body},
        {"a count past the end", hexBytes("8F FF FF FF 7F") + "VekDataBase"},
        {"an empty file", ""},
        {"a map file", hexBytes("0A") + "LcfMapUnit" + body},
    };
    const String message = ansiFromUtf8("无效的签名。");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            loadBytes(*db, c.bytes);
            ADD_FAILURE() << "nothing raised";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), message);
        }

        writeFile(dataBasePath, c.bytes);
        EXPECT_EQ(raisedMessage([&] { db->LoadFromFile(ansiFromUtf8(dataBasePath)); }), message);
        EXPECT_TRUE(db->LoadIncomplete());

        EditorModeOn editorMode;
        fillEveryTable(2);
        EXPECT_NO_THROW(db->LoadFromFile(ansiFromUtf8(dataBasePath)));
        EXPECT_TRUE(db->LoadIncomplete());
        // The file was not the one last read, so the tables were reset before the header.
        EXPECT_EQ(VekPlayer->Count(), 1);
    }
}

/** A full database of 3 entries a table whose item chunk (13) ends one byte early. */
std::string fileWithDamagedItems(TVekDataBase& db) {
    fillEveryTable(3);
    std::vector<Chunk> chunks = chunksOf(savedBytes(db));
    chunkWithId(chunks, 13).payload.pop_back();
    db.ResetDatabase();
    return fileOf(chunks);
}

/**
 * The full database of 3 entries a table whose skill chunk (12) claims more bytes than are
 * left, as one flipped bit of its size makes it: every later chunk is still there.
 */
std::string fileWithSkillsPastTheEnd(TVekDataBase& db) {
    fillEveryTable(3);
    const std::vector<Chunk> chunks = chunksOf(savedBytes(db));
    db.ResetDatabase();
    std::string file = header;
    for (size_t k = 0; k < chunks.size(); ++k) {
        unsigned size = static_cast<unsigned>(chunks[k].payload.size());
        if (chunks[k].id == 12) {
            size_t rest = 0;
            for (size_t later = k + 1; later < chunks.size(); ++later) {
                rest += fileOf({chunks[later]}, "").size();
            }
            size |= 1u << 24; // one flipped bit
            EXPECT_GT(size, chunks[k].payload.size() + rest);
        }
        file += varInt(chunks[k].id) + varInt(size) + chunks[k].payload;
    }
    return file;
}

/** Damaged files of a database that holds 3 entries a table, each a failed read. */
std::vector<std::pair<const char*, std::string>> damagedFiles(TVekDataBase& db) {
    return {
        {"the item chunk ends one byte early", fileWithDamagedItems(db)},
        {"the skill chunk's size runs past the end", fileWithSkillsPastTheEnd(db)},
    };
}

TEST_F(DataBaseTest, EveryDamagedFileIsAFailedReadAndTheSaveAsksBeforeReplacingIt) {
    for (const auto& [what, file] : damagedFiles(*db)) {
        SCOPED_TRACE(what);
        EXPECT_THROW(loadBytes(*db, file), EReadError);
        writeFile(dataBasePath, file);
        EXPECT_THROW(db->LoadFromFile(ansiFromUtf8(dataBasePath)), EReadError);

        EditorModeOn editorMode;
        db->LoadProjectDatabase();
        EXPECT_TRUE(db->LoadIncomplete());
        VekSystem->FormatVersion = 2003;
        host.answers = {false};
        EXPECT_FALSE(db->SaveProjectDatabase());
        EXPECT_EQ(readFile(dataBasePath), file);
        host.questions.clear();
    }
}

TEST_F(DataBaseTest, ADamagedTableFailsInsideItsChunkAndLaterTablesKeepTheirContent) {
    const std::string file = fileWithDamagedItems(*db);
    VekSwitch->ResetCount(9);
    EXPECT_THROW(loadBytes(*db, file), EReadError);
    EXPECT_EQ(VekSkill->Count(), 3) << "the chunks before the damaged one are read";
    EXPECT_EQ(VekItem->Count(), 0) << "the damaged list clears itself";
    EXPECT_EQ(VekMonster->Count(), 1);
    EXPECT_EQ(VekSwitch->Count(), 9);

    // In editor mode the file load swallows the failure and remembers it.
    writeFile(dataBasePath, file);
    EditorModeOn editorMode;
    EXPECT_NO_THROW(db->LoadFromFile(ansiFromUtf8(dataBasePath)));
    EXPECT_TRUE(db->LoadIncomplete());
    EXPECT_EQ(VekSkill->Count(), 3);
    EXPECT_EQ(VekItem->Count(), 0);
    EXPECT_EQ(VekSwitch->Count(), 1) << "reset before the load, and not read after the failure";
}

TEST_F(DataBaseTest, AChunkThatEndsEarlyNeverTakesTheNextChunksBytesAsItsOwn) {
    // Two switches announced, one there; the variable chunk after it would read as a
    // switch with ID 24 (its id byte) holding an unknown chunk 3.
    std::vector<Chunk> chunks = chunksOf(savedBytes(*db));
    chunkWithId(chunks, 23).payload = hexBytes("02 01 00");
    chunkWithId(chunks, 24).payload = hexBytes("01 01 00");
    EXPECT_THROW(loadBytes(*db, fileOf(chunks)), EReadError);
    EXPECT_EQ(VekSwitch->Count(), 0);
    EXPECT_EQ(VekSwitch->TCatalog::FindID(24), nullptr);
}

TEST_F(DataBaseTest, AMissingFileRaisesOutsideEditorModeAndKeepsTheTablesInIt) {
    fillEveryTable(2);
    EXPECT_THROW(db->LoadFromFile(ansiFromUtf8(dataBasePath)), EFOpenError);
    EditorModeOn editorMode;
    EXPECT_NO_THROW(db->LoadProjectDatabase());
    EXPECT_EQ(VekPlayer->Count(), 2);
    EXPECT_FALSE(db->LoadIncomplete()) << "nothing there to be lost by a save";
}

// ---- reloading ----

/** A database of the older format: no battle layout, class or battler-animation-set chunk. */
std::string olderFormatFile(TVekDataBase& db) {
    fillEveryTable(3);
    const std::string file = fileOf(without(chunksOf(savedBytes(db)), {29, 30, 32}));
    return file;
}

TEST_F(DataBaseTest, AFileOfTheOlderFormatLeavesItsMissingTablesAtOneDefaultEntry) {
    writeFile(dataBasePath, olderFormatFile(*db));
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(VekPlayer->Count(), 3);
    expectOneDefaultEntry("classes", VekJob);
    expectOneDefaultEntry("battler animation sets", VekAnimation2);
    expectCleared("battle layout", VekBattle);
}

TEST_F(DataBaseTest, TheTablesAreResetOnlyWhenTheFileChangedSinceTheLastLoad) {
    const std::string file = olderFormatFile(*db);
    const auto changes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"nothing", [] {}},
        {"the modification time one nanosecond later",
         [&] {
             timespec time = modifiedOf(dataBasePath);
             time.tv_nsec = (time.tv_nsec + 1) % 1000000000;
             setModified(dataBasePath, time);
         }},
        {"another file of the same size and time put in its place",
         [&] {
             const timespec time = modifiedOf(dataBasePath);
             writeFile(projectPath + "new", file);
             setModified(projectPath + "new", time);
             fs::rename(projectPath + "new", dataBasePath);
         }},
        {"a longer file of the same time",
         [&] {
             const timespec time = modifiedOf(dataBasePath);
             writeFile(dataBasePath, file + hexBytes("28 00"));
             setModified(dataBasePath, time);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        writeFile(dataBasePath, file);
        db->LoadFromFile(ansiFromUtf8(dataBasePath));
        EXPECT_EQ(VekJob->Count(), 1);
        VekJob->ResetCount(5); // not in the file: only a reset takes it back
        change();
        db->LoadFromFile(ansiFromUtf8(dataBasePath));
        EXPECT_EQ(VekJob->Count(), std::string_view(what) == "nothing" ? 5 : 1);
        EXPECT_EQ(VekPlayer->Count(), 3);
    }
}

TEST_F(DataBaseTest, AChangedFileIsReadAsIfTheTablesHadBeenResetFirst) {
    // The file: 2 entries a table, animations of 4 frames of 3 cells.
    fillEveryTable(2, 4, 3);
    const std::string file = savedBytes(*db);
    // The tables held more, and one animation was changed without being marked stale.
    db->ResetDatabase();
    fillEveryTable(3, 6, 5);
    db->SaveToFile(ansiFromUtf8(dataBasePath));
    VekAnimation->GetItem(0)->Name = "changed behind its back";
    writeFile(dataBasePath, file);
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_FALSE(db->LoadIncomplete());
    const std::vector<Chunk> expected = chunksOf(file);
    const std::vector<Chunk> saved = chunksOf(resavedBytes(*db));
    ASSERT_EQ(saved.size(), expected.size());
    for (size_t k = 0; k < saved.size(); ++k) {
        EXPECT_EQ(toHex(saved[k].payload), toHex(expected[k].payload)) << "chunk " << saved[k].id;
    }

    // Tables the file lacks are reset: one default entry.
    VekJob->ResetCount(5);
    VekSwitch->ResetCount(5);
    writeFile(dataBasePath, fileOf(without(chunksOf(file), {30})));
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    expectOneDefaultEntry("classes", VekJob);
    EXPECT_EQ(VekSwitch->Count(), 2);
}

TEST_F(DataBaseTest, ALoadRightAfterTheEditorsOwnSaveDoesNotReset) {
    fillEveryTable(3);
    db->SaveToFile(ansiFromUtf8(dataBasePath));
    // A battle animation in step with the file passes over its bytes and keeps its fields,
    // so a field changed behind its back shows whether the table was reset first.
    const String kept = "kept in memory";
    VekAnimation->GetItem(1)->Name = kept;
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(VekAnimation->GetItem(1)->Name, kept);

    timespec time = modifiedOf(dataBasePath);
    time.tv_sec += 2;
    setModified(dataBasePath, time);
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(VekAnimation->GetItem(1)->Name, ansiFromUtf8("火焰动画2"));
}

TEST_F(DataBaseTest, AFailedLoadMakesTheNextLoadOfTheSameFileStartAfresh) {
    const std::string file = fileWithDamagedItems(*db);
    writeFile(dataBasePath, file);
    EditorModeOn editorMode;
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    VekSwitch->ResetCount(9);
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(VekSwitch->Count(), 1);
}

// ---- the project's database ----

TEST_F(DataBaseTest, TheProjectDatabaseIsFoundInAnySpellingAndSavedUnderIt) {
    fillEveryTable(2);
    VekSystem->FormatVersion = 2003;
    const std::string file = savedBytes(*db);
    writeFile(projectPath + "VORN_RT.LDB", file);
    db->ResetDatabase();
    db->LoadProjectDatabase();
    EXPECT_EQ(VekPlayer->Count(), 2);
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(entriesOf(projectPath), std::vector<std::string>{"VORN_RT.LDB"});
}

TEST_F(DataBaseTest, InEditorModeLoadAndSaveShowTheHourglassAndRestoreTheCursor) {
    constexpr Integer hourglass = BusyCursorRecorder::hourglass;
    BusyCursorRecorder cursor(5);
    VekSystem->FormatVersion = 2003;
    db->SaveProjectDatabase();
    db->LoadProjectDatabase();
    EXPECT_TRUE(cursor.shown().empty()) << "outside editor mode";

    EditorModeOn editorMode;
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(cursor.shown(), (std::vector<Integer>{hourglass, 5}));
    db->LoadProjectDatabase();
    EXPECT_EQ(cursor.shown(), (std::vector<Integer>{hourglass, 5, hourglass, 5}));

    // Also when the save fails.
    fs::remove_all(projectPath);
    EXPECT_THROW(db->SaveProjectDatabase(), EFCreateError);
    EXPECT_EQ(cursor.cursor(), 5);
}

TEST_F(DataBaseTest, TheProjectDatabaseNeedsAProjectHost) {
    db->SetProjectHost(nullptr);
    EXPECT_THROW(db->LoadProjectDatabase(), EInvalidOperation);
    EXPECT_THROW(db->SaveProjectDatabase(), EInvalidOperation);
}

// ---- converting a project of the older format ----

class OlderFormatProjectTest : public DataBaseTest {
protected:
    void SetUp() override {
        writeFile(programPath + "Vorn_RT.exe.dat", "player 2003");
        writeFile(programPath + "Pavane.dll.dat", "library 2003");
        writeFile(projectPath + "Vorn_RT.exe", "player 2000");
        writeFile(dataBasePath, "the old database");
        fillEveryTable(2);
        VekSystem->FormatVersion = 2000;
    }

    const String question = ansiFromUtf8("游戏将从 Oldloom 格式转换为 Questloom 格式。\r"
                                         "转换后的游戏将无法再次在 Oldloom 中使用。\r你确定吗?");
    const String failed = ansiFromUtf8("创建数据失败。");

    /** The format version the project's file holds. */
    Integer savedFormatVersion() {
        std::vector<Chunk> chunks = chunksOf(readFile(dataBasePath));
        TVekSystem system;
        loadHex(system, toHex(chunkWithId(chunks, 22).payload));
        return system.FormatVersion;
    }
};

TEST_F(OlderFormatProjectTest, YesMakesTheFoldersReplacesTheRuntimeAndWrites2003) {
    fs::create_directory(projectPath + "frame"); // there already, in another spelling
    host.answers = {true};
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(host.questions, std::vector<String>{question});
    EXPECT_EQ(host.errors, std::vector<String>{});
    EXPECT_EQ(entriesOf(projectPath),
              (std::vector<std::string>{"Battle2", "BattleCharSet", "BattleWeapon", "Pavane.dll",
                                        "System2", "Vorn_RT.exe", "Vorn_RT.ldb", "frame"}));
    EXPECT_EQ(readFile(projectPath + "Vorn_RT.exe"), "player 2003");
    EXPECT_EQ(readFile(projectPath + "Pavane.dll"), "library 2003");
    EXPECT_EQ(VekSystem->FormatVersion, 2003);
    EXPECT_EQ(savedFormatVersion(), 2003);

    // Converted once: the next save asks nothing.
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(host.questions.size(), 1u);
}

TEST_F(OlderFormatProjectTest, NoWritesNothingAndReportsTheFailure) {
    host.answers = {false};
    EXPECT_FALSE(db->SaveProjectDatabase());
    EXPECT_EQ(host.questions, std::vector<String>{question});
    EXPECT_EQ(host.errors, std::vector<String>{failed});
    EXPECT_EQ(readFile(dataBasePath), "the old database");
    EXPECT_EQ(entriesOf(projectPath), (std::vector<std::string>{"Vorn_RT.exe", "Vorn_RT.ldb"}));
    EXPECT_EQ(readFile(projectPath + "Vorn_RT.exe"), "player 2000");
    EXPECT_EQ(VekSystem->FormatVersion, 2000);
}

TEST_F(OlderFormatProjectTest, AFolderThatCannotBeMadeStopsTheConversion) {
    // A file takes the name of the second folder, as a file system that ignores case sees it.
    writeFile(projectPath + "battlecharset", "");
    host.answers = {true};
    EXPECT_FALSE(db->SaveProjectDatabase());
    EXPECT_EQ(host.errors, std::vector<String>{failed});
    EXPECT_EQ(entriesOf(projectPath),
              (std::vector<std::string>{"Battle2", "Vorn_RT.exe", "Vorn_RT.ldb", "battlecharset"}));
    EXPECT_EQ(readFile(projectPath + "Vorn_RT.exe"), "player 2000")
        << "a project left in the older format keeps its runtime player";
    EXPECT_EQ(readFile(dataBasePath), "the old database");
    EXPECT_EQ(VekSystem->FormatVersion, 2000);
}

TEST_F(OlderFormatProjectTest, MissingTemplatesDoNotStopTheConversion) {
    fs::remove(programPath + "Vorn_RT.exe.dat");
    fs::remove(programPath + "Pavane.dll.dat");
    host.answers = {true};
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(readFile(projectPath + "Vorn_RT.exe"), "player 2000");
    EXPECT_EQ(savedFormatVersion(), 2003);
}

// ---- refusing to save over a file that was not read whole ----

TEST_F(DataBaseTest, AfterAnIncompleteLoadTheSaveAsksBeforeReplacingTheFile) {
    const std::string damaged = fileWithDamagedItems(*db);
    writeFile(dataBasePath, damaged);
    EditorModeOn editorMode;
    db->LoadProjectDatabase();
    ASSERT_TRUE(db->LoadIncomplete());
    VekSystem->FormatVersion = 2003;

    host.answers = {false};
    EXPECT_FALSE(db->SaveProjectDatabase());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              Format(ansiFromUtf8("数据库文件 %s 上次未能完整读取。\r保存将以不完整的数据覆盖这个"
                                  "文件。\r你确定要覆盖吗?"),
                     {ansiFromUtf8(dataBasePath)}));
    EXPECT_EQ(host.errors, std::vector<String>{});
    EXPECT_EQ(readFile(dataBasePath), damaged);
    EXPECT_TRUE(db->LoadIncomplete()) << "asked again at the next save";

    host.answers = {true};
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_NE(readFile(dataBasePath), damaged);
    EXPECT_FALSE(db->LoadIncomplete());
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(host.questions.size(), 2u) << "the user agreed once";
}

TEST_F(DataBaseTest, AReloadThatReadsTheWholeFileEndsTheRefusal) {
    writeFile(dataBasePath, "not a database");
    EditorModeOn editorMode;
    db->LoadProjectDatabase();
    ASSERT_TRUE(db->LoadIncomplete());

    fillEveryTable(2);
    VekSystem->FormatVersion = 2003;
    writeFile(dataBasePath, savedBytes(*db));
    db->LoadProjectDatabase();
    EXPECT_FALSE(db->LoadIncomplete());
    EXPECT_TRUE(db->SaveProjectDatabase());
    EXPECT_EQ(host.questions, std::vector<String>{});

    // Closing the project ends it too.
    writeFile(dataBasePath, "not a database");
    db->LoadProjectDatabase();
    db->ResetDatabase();
    EXPECT_FALSE(db->LoadIncomplete());
}

// ---- saving safely ----

/** Files may not grow beyond Bytes while it lives: a write past it fails as on a full disk. */
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = Bytes;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_;
    void (*previousHandler_)(int);
};

TEST_F(DataBaseTest, ASaveThatFailsHalfWayLeavesTheOldFileWhole) {
    VekSystem->FormatVersion = 2003;
    ASSERT_TRUE(db->SaveProjectDatabase());
    const std::string old = readFile(dataBasePath);
    fillEveryTable(20);
    VekSystem->FormatVersion = 2003;
    ASSERT_GT(savedBytes(*db).size(), 3 * old.size());
    {
        FileSizeLimit limit(old.size() + 100);
        EXPECT_THROW(db->SaveProjectDatabase(), EFCreateError);
        EXPECT_THROW(db->SaveToFile(ansiFromUtf8(dataBasePath)), EFCreateError);
    }
    EXPECT_EQ(readFile(dataBasePath), old);
    EXPECT_EQ(entriesOf(projectPath), std::vector<std::string>{"Vorn_RT.ldb"})
        << "the unfinished file is gone";

    // The file left in place is still the one last written, so a reload reads it as it is.
    db->LoadFromFile(ansiFromUtf8(dataBasePath));
    EXPECT_EQ(VekPlayer->Count(), 1);
}

TEST_F(DataBaseTest, AFileThatCannotBeCreatedRaisesTheFileCreateError) {
    EXPECT_THROW(db->SaveToFile(ansiFromUtf8(scratch.file("missing/Vorn_RT.ldb"))), EFCreateError);
    fs::create_directory(scratch.file("Vorn_RT.ldb"));
    EXPECT_THROW(db->SaveToFile(ansiFromUtf8(scratch.file("Vorn_RT.ldb"))), EFCreateError);
}

} // namespace
