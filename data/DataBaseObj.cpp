#include "data/DataBaseObj.h"

#include "data/BusyCursor.h"
#include "data/ByteSink.h"
#include "data/EditorMode.h"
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
#include "data/StreamUtils.h"
#include "hookbridge/ProjectPatches.h"
#include "platform/FileSystem.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/WholeFile.h"

#include <algorithm>
#include <filesystem>

TVekDataBase* DataBase = nullptr;

namespace {

constexpr const char* signature = "VekDataBase";
constexpr Cardinal firstChunk = 11;
constexpr Cardinal lastChunk = 32;

/** The folders a project of the older format lacks, in the order they are made. */
constexpr const char* conversionFolders[] = {"Battle2", "BattleCharSet", "BattleWeapon", "Frame",
                                             "System2"};

constexpr const char* conversionQuestion =
    "游戏将从 Oldloom 格式转换为 Questloom 格式。\r转换后的游戏将无法再次在 Oldloom "
    "中使用。\r你确定吗?";
constexpr const char* saveFailedMessage = "创建数据失败。";
constexpr const char* incompleteLoadQuestion =
    "数据库文件 %s 上次未能完整读取。\r保存将以不完整的数据覆盖这个文件。\r你确定要覆盖吗?";

/** The table stored under a chunk id: a list or a record; neither for other ids. */
struct ChunkTable {
    TCatalog* List = nullptr;
    TCatalogBaseItem* Record = nullptr;

    explicit operator bool() const { return List != nullptr || Record != nullptr; }
    void load(TByteReader& Reader) const {
        if (List != nullptr) {
            List->LoadFromBytes(Reader);
        } else {
            Record->LoadFromBytes(Reader);
        }
    }
    void save(TStream* Stream) const {
        if (List != nullptr) {
            List->SaveToStream(Stream);
        } else {
            Record->SaveToStream(Stream);
        }
    }
};

ChunkTable tableOfChunk(Cardinal id) {
    switch (id) {
    case 11:
        return {VekPlayer};
    case 12:
        return {VekSkill};
    case 13:
        return {VekItem};
    case 14:
        return {VekMonster};
    case 15:
        return {VekMonGroup};
    case 16:
        return {VekGround};
    case 17:
        return {VekAttrib};
    case 18:
        return {VekStatus};
    case 19:
        return {VekAnimation};
    case 20:
        return {VekChipSet};
    case 21:
        return {nullptr, VekVocabulary};
    case 22:
        return {nullptr, VekSystem};
    case 23:
        return {VekSwitch};
    case 24:
        return {VekVariable};
    case 25:
        return {VekCommonEvent};
    case 29:
        return {nullptr, VekBattle};
    case 30:
        return {VekJob};
    case 32:
        return {VekAnimation2};
    default:
        return {};
    }
}

void readSignature(TStream* Stream) {
    String header;
    try {
        ReadVarString(Stream, header);
    } catch (const EReadError&) {
        header.clear(); // a file too short for any header is no database either
    }
    if (header != signature) {
        throw EReadError(ansiFromUtf8("无效的签名。"));
    }
}

template <class T>
void createTable(T*& Global) {
    Global = new T;
}

template <class T>
void freeTable(T*& Global) {
    delete Global;
    Global = nullptr;
}

bool anyTableExists() {
    return VekPlayer || VekJob || VekSkill || VekItem || VekMonster || VekMonGroup || VekGround ||
           VekAttrib || VekStatus || VekAnimation || VekChipSet || VekVocabulary || VekSystem ||
           VekSwitch || VekVariable || VekCommonEvent || VekAnimation2 || VekBattle;
}

void freeTables() {
    freeTable(VekPlayer);
    freeTable(VekSkill);
    freeTable(VekItem);
    freeTable(VekMonster);
    freeTable(VekMonGroup);
    freeTable(VekGround);
    freeTable(VekAttrib);
    freeTable(VekStatus);
    freeTable(VekAnimation);
    freeTable(VekChipSet);
    freeTable(VekVocabulary);
    freeTable(VekSystem);
    freeTable(VekSwitch);
    freeTable(VekVariable);
    freeTable(VekCommonEvent);
    freeTable(VekJob);
    freeTable(VekAnimation2);
    freeTable(VekBattle);
}

/** Name as it is spelled in Folder when a file or folder matches it ignoring case. */
String nameInFolder(const String& Folder, const char* Name) {
    if (const auto existing = platform::findPathCaseInsensitive(utf8FromAnsi(Folder), Name)) {
        return ansiFromUtf8(std::filesystem::path(*existing).filename().string());
    }
    return Name;
}

/**
 * Makes the conversion folder unless the project holds it in some spelling; false when it
 * cannot, also when a file takes its name (as on a file system that ignores case).
 */
bool ensureConversionFolder(const String& ProjectFolder, const char* Name) {
    const String path = ProjectFolder + nameInFolder(ProjectFolder, Name);
    if (DirectoryExists(path)) {
        return true;
    }
    if (FileExists(path)) {
        return false;
    }
    return CreateDir(path);
}

} // namespace

TVekDataBase::TVekDataBase() {
    if (anyTableExists()) {
        throw EInvalidOperation("The database tables exist already");
    }
    try {
        createTable(VekPlayer);
        createTable(VekJob);
        createTable(VekSkill);
        createTable(VekItem);
        createTable(VekMonster);
        createTable(VekMonGroup);
        createTable(VekGround);
        createTable(VekAttrib);
        createTable(VekStatus);
        createTable(VekAnimation);
        createTable(VekChipSet);
        createTable(VekVocabulary);
        createTable(VekSystem);
        createTable(VekSwitch);
        createTable(VekVariable);
        createTable(VekCommonEvent);
        createTable(VekAnimation2);
        createTable(VekBattle);
        ResetDatabase();
    } catch (...) {
        freeTables();
        throw;
    }
}

TVekDataBase::~TVekDataBase() {
    freeTables();
}

void TVekDataBase::ResetTable(TCatalog* Catalog, Integer N) {
    Catalog->ResetCount(N);
}

void TVekDataBase::ResetDatabase() {
    // A reset is mostly followed by a load: the tables keep their records aside for it.
    VekPlayer->ResetCountKeepingItems(1);
    VekJob->ResetCountKeepingItems(1);
    VekSkill->ResetCountKeepingItems(1);
    VekItem->ResetCountKeepingItems(1);
    VekMonster->ResetCountKeepingItems(1);
    VekMonGroup->ResetCountKeepingItems(1);
    VekGround->ResetCountKeepingItems(1);
    VekAttrib->ResetCountKeepingItems(1);
    VekStatus->ResetCountKeepingItems(1);
    VekAnimation->ResetCountKeepingItems(1);
    VekChipSet->ResetCountKeepingItems(1);
    VekSwitch->ResetCountKeepingItems(1);
    VekVariable->ResetCountKeepingItems(1);
    VekCommonEvent->ResetCountKeepingItems(1);
    VekAnimation2->ResetCountKeepingItems(1);
    VekVocabulary->Clear();
    VekSystem->Clear();
    VekBattle->Clear();
    stored_.reset();
    loadIncomplete_ = false;
}

void TVekDataBase::LoadFromStream(TStream* Stream) {
    uint64_t read = 0;
    loadChunks(Stream, read);
}

namespace {

/**
 * The table of the chunk reads its bytes and nothing beyond, so a damaged chunk fails inside
 * itself instead of reading its neighbours; sets the chunk's bit in Read for a table.
 */
void loadChunk(Cardinal Id, const Byte* Data, size_t Size, uint64_t& Read) {
    TByteReader chunk(Data, Size);
    if (const ChunkTable table = tableOfChunk(Id)) {
        Read |= uint64_t{1} << Id;
        table.load(chunk);
    }
}

/**
 * loadChunks for a file: each chunk is read into one block, used again for the next, rather
 * than the whole file into memory first.
 */
void loadFileChunks(TStream* File, uint64_t& Read) {
    readSignature(File);
    const Int64 end = File->Size();
    TByteBuffer block;
    while (File->Position() < end) {
        const Cardinal id = ReadVarInt(File);
        const Cardinal size = ReadVarInt(File);
        // As in loadChunks: a chunk that claims more than is left is damage.
        requireBytesLeft(File, size);
        if (block.capacity() < size) {
            block.release(); // nothing of it is kept
            block.reserve(size);
        }
        block.clear();
        File->ReadBuffer(block.grow(size), size);
        loadChunk(id, block.data(), size, Read);
    }
}

} // namespace

void TVekDataBase::loadChunks(TStream* Stream, uint64_t& Read) {
    readSignature(Stream);
    readInMemory(Stream, [&Read](TByteReader& reader) {
        while (!reader.AtEnd()) {
            const Cardinal id = reader.ReadVarInt();
            const Cardinal size = reader.ReadVarInt();
            // A chunk that claims more than is left is damage, not the end of the file: read as
            // the end, it would leave every later table out of the next save.
            reader.RequireLeft(size);
            loadChunk(id, reader.Take(size), size, Read);
        }
    });
}

void TVekDataBase::SaveToStream(TStream* Stream) {
    encodeThroughSink(Stream, [](TByteSinkStream& sink) {
        TByteWriter writer(sink.Bytes());
        writer.WriteVarString(signature);
        for (Cardinal id = firstChunk; id <= lastChunk; ++id) {
            writer.WriteVarInt(id);
            if (const ChunkTable table = tableOfChunk(id)) {
                writeCountedPayload(sink, [&] { table.save(&sink); });
            } else {
                writer.WriteVarInt(0);
            }
        }
    });
}

namespace {

/** Resets every table whose chunk bit is not in Read, as ResetDatabase would. */
void resetTablesNotRead(uint64_t Read) {
    for (Cardinal id = firstChunk; id <= lastChunk; ++id) {
        const ChunkTable table = tableOfChunk(id);
        if (!table || (Read & (uint64_t{1} << id)) != 0) {
            continue;
        }
        if (table.List != nullptr) {
            TVekDataBase::ResetTable(table.List, 1);
        } else {
            table.Record->Clear();
        }
    }
}

} // namespace

void TVekDataBase::LoadFromFile(const String& FileName) {
    bool opened = false;
    bool changed = false;
    uint64_t read = 0;
    try {
        TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
        opened = true;
        const std::optional<platform::FileStamp> stamp = platform::fileStampOf(file.Handle());
        // A changed file is read into tables as ResetDatabase leaves them. Every table the
        // file holds clears itself as it reads, and battle animations marked stale drop their
        // kept copies: so only the tables the load does not reach are reset, after it, and
        // the records of the others are read into the items they hold.
        if (!stamp || stamp != stored_) {
            changed = true;
            VekAnimation->MarkAllStale();
            stored_ = stamp;
        }
        loadFileChunks(&file, read);
        if (changed) {
            resetTablesNotRead(read);
        }
        loadIncomplete_ = false;
    } catch (...) {
        // What the tables hold no longer answers to the file: the next load starts afresh.
        stored_.reset();
        loadIncomplete_ = opened || FileExists(FileName);
        if (changed) {
            try {
                resetTablesNotRead(read);
            } catch (...) {
                // Out of memory while resetting: the load is incomplete either way.
            }
        }
        if (!InEditorMode()) {
            throw;
        }
    }
}

void TVekDataBase::SaveToFile(const String& FileName) {
    TWholeFileWriter file(FileName);
    // The file as SaveToStream writes it, made and written a chunk at a time through one
    // block, which a database saved over and over needs at the size of its largest chunk.
    TByteSinkStream chunk;
    chunk.Bytes().reserve(largestChunk_ + largestChunk_ / 8);
    size_t largest = 0;
    const auto write = [&file](const TByteBuffer& Bytes) {
        file.Write(Bytes.data(), Bytes.size());
    };
    TByteBuffer head;
    TByteWriter(head).WriteVarString(signature);
    write(head);
    for (Cardinal id = firstChunk; id <= lastChunk; ++id) {
        chunk.Bytes().clear();
        if (const ChunkTable table = tableOfChunk(id)) {
            table.save(&chunk);
        }
        head.clear();
        TByteWriter(head).WriteVarInt(id);
        TByteWriter(head).WriteVarInt(static_cast<Cardinal>(chunk.Bytes().size()));
        write(head);
        write(chunk.Bytes());
        largest = std::max(largest, chunk.Bytes().size());
    }
    file.Commit();
    largestChunk_ = largest;
    stored_ = platform::fileStamp(utf8FromAnsi(FileName));
}

void TVekDataBase::LoadProjectDatabase() {
    const String fileName = projectFileName();
    TEditorHourglass hourglass;
    LoadFromFile(fileName);
}

Boolean TVekDataBase::SaveProjectDatabase() {
    TDataBaseProjectHost& host = projectHost();
    const String fileName = projectFileName();
    if (loadIncomplete_ &&
        !host.AskWarning(Format(ansiFromUtf8(incompleteLoadQuestion), {fileName}))) {
        return false;
    }
    Boolean ok = true;
    if (VekSystem->FormatVersion < CurrentFormatVersion) {
        ok = false;
        if (host.AskWarning(ansiFromUtf8(conversionQuestion))) {
            const String folder = host.ProjectFolder();
            ok = true;
            for (const char* name : conversionFolders) {
                if (ok) {
                    ok = ensureConversionFolder(folder, name);
                }
            }
            // A project whose folders could not be made stays in the older format, and
            // keeps the runtime player that goes with it.
            if (ok) {
                CopyRuntimeFilesToProject(folder, host.ProgramFolder());
            }
        }
    }
    if (!ok) {
        host.ShowError(ansiFromUtf8(saveFailedMessage));
        return false;
    }
    VekSystem->FormatVersion = CurrentFormatVersion;
    {
        TEditorHourglass hourglass;
        SaveToFile(fileName);
    }
    loadIncomplete_ = false;
    return true;
}

TDataBaseProjectHost& TVekDataBase::projectHost() const {
    if (projectHost_ == nullptr) {
        throw EInvalidOperation("The database has no project host");
    }
    return *projectHost_;
}

String TVekDataBase::projectFileName() const {
    const String folder = projectHost().ProjectFolder();
    return folder + nameInFolder(folder, DataBaseFileName);
}
