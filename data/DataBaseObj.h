#pragma once

#include "platform/FileStamp.h"
#include "vcl/core/SystemTypes.h"

#include <cstdint>
#include <optional>

class TStream;
class TCatalog;

/** The database file of a project folder, read by the runtime player too. */
inline constexpr const char* DataBaseFileName = "Vorn_RT.ldb";
/** The format version of every database this editor writes; below it the older format. */
inline constexpr Integer CurrentFormatVersion = 2003;

/**
 * What the project-level load and save need from the editor above the data layer: the
 * folders and the message boxes (the hourglass comes through data/BusyCursor.h). The main
 * window binds one when it creates the database.
 */
class TDataBaseProjectHost {
public:
    virtual ~TDataBaseProjectHost() = default;

    /** The open project's folder, with a trailing delimiter. */
    virtual String ProjectFolder() = 0;
    /** The editor's own folder, with a trailing delimiter: where the runtime templates lie. */
    virtual String ProgramFolder() = 0;
    /** A question with Yes and No, the exclamation icon and no owner window; true for Yes. */
    virtual bool AskWarning(const String& Text) = 0;
    /** An error box with no owner window. */
    virtual void ShowError(const String& Text) = 0;
};

/**
 * The project database: creates the 18 tables into their globals (VekPlayer, VekSkill, ...)
 * and frees them, and reads and writes them as the file Vorn_RT.ldb: the header
 * "VekDataBase", then one chunk per id 11..32 (chunks 26, 27, 28 and 31 empty).
 */
class TVekDataBase {
public:
    /** Creates the tables, then ResetDatabase. EInvalidOperation while another database lives. */
    TVekDataBase();
    ~TVekDataBase();
    TVekDataBase(const TVekDataBase&) = delete;
    TVekDataBase& operator=(const TVekDataBase&) = delete;

    /** Clear, then IDs 1..N. */
    static void ResetTable(TCatalog* Catalog, Integer N);
    /**
     * One default entry in every list table, the three records cleared; forgets the file
     * last read or written.
     */
    void ResetDatabase();

    /**
     * The header (EReadError "无效的签名。" when it is not exactly "VekDataBase"), then
     * chunks up to the end: each table reads its own chunk, no further; other ids and the
     * rest of a chunk a table does not read are passed over. A table whose chunk is missing
     * keeps what it held. A chunk whose size runs past the end of the stream is a read error
     * like any other damage.
     */
    void LoadFromStream(TStream* Stream);
    void SaveToStream(TStream* Stream);

    /**
     * Loads the file, resetting the tables first unless it is the file last read or written
     * here, unchanged (size, times to the nanosecond, same file). Any failure is passed on,
     * except in editor mode, where the tables keep what they hold at that point and
     * LoadIncomplete tells that a file was there but not read whole.
     */
    void LoadFromFile(const String& FileName);
    /**
     * Writes the file whole or not at all (a new file replaces the old one); EFCreateError
     * when it cannot be written, the old file then left as it was.
     */
    void SaveToFile(const String& FileName);

    /** LoadFromFile of the project's Vorn_RT.ldb, under the hourglass in editor mode. */
    void LoadProjectDatabase();
    /**
     * Saves the project's Vorn_RT.ldb with format version 2003. A project of the older
     * format is converted first once the user agrees (new material folders, the runtime
     * files replaced); refused or failed, "创建数据失败。" is shown, nothing is written and
     * the answer is false. After an incomplete load the user must first agree to replace the
     * file with what was read; No writes nothing and answers false.
     */
    Boolean SaveProjectDatabase();

    TDataBaseProjectHost* ProjectHost() const { return projectHost_; }
    void SetProjectHost(TDataBaseProjectHost* Host) { projectHost_ = Host; }

    /**
     * True after a load from a file that is there but could not be read whole (a damaged
     * table, a bad header, a file that cannot be opened); a complete load, a save of the
     * project database and ResetDatabase end it.
     */
    Boolean LoadIncomplete() const { return loadIncomplete_; }

private:
    /** LoadFromStream, setting in Read the bit of each table's chunk id it loads (or tries). */
    void loadChunks(TStream* Stream, uint64_t& Read);
    TDataBaseProjectHost& projectHost() const;
    String projectFileName() const;

    TDataBaseProjectHost* projectHost_ = nullptr;
    /** StoredSize and StoredAge: the file as last read or written here; none after a reset. */
    std::optional<platform::FileStamp> stored_;
    Boolean loadIncomplete_ = false;
    /** The size of the largest chunk last written here, to size the next save's block. */
    size_t largestChunk_ = 0;
};

/** The database of the editor; the main window creates it at start and frees it at exit. */
extern TVekDataBase* DataBase;
