/*
 * Runs TIniFile against real files in a temporary folder and compares what it reads and the exact
 * bytes it leaves behind. Files come either from the class itself or from raw text written beside
 * it, in the way another program would do it. Taken together, the tests require that a change
 * reaches the disk at once, that a read notices changes from outside, and that lines not concerned
 * by an edit survive unchanged. Failing writes must raise and leave the old content in place.
 */
#include "vcl/core/IniFile.h"

#include "TempFolder.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/StringList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own TempFolder.
class IniFileTest : public testing::Test {
protected:
    // Gives a path only and creates nothing; several tests rely on the file not existing yet. The
    // folder's path is joined directly, so it has to end in a separator.
    String name(const char* file = "Vorn_RT.ini") const { return folder.path() + file; }
    TempFolder folder;
};

TEST_F(IniFileTest, WritesTheProfileFormByteExactInGbkWithCrLf) {
    TIniFile ini(name());
    // The steps work on one file one after another, so each expected text builds on the step
    // before and the order must not change.
    struct Step {
        std::function<void()> change;
        // The whole file after the step, not just the changed line, so that side effects elsewhere
        // show up.
        std::string file;
    };
    const std::string title = "\xCE\xB4\xC3\xFC\xC3\xFB"; // 未命名
    // Section and key names match without regard to case, and the spelling already in the file
    // stays: writing GAMETITLE changes the GameTitle line. Spaces and quotes in a value are
    // written as given. A new key goes to the end of its own section, so FullPackageFlag lands
    // before [Setup]. A value is cut at its first line break; otherwise `Injected=1` would become
    // a line of its own.
    const Step steps[] = {
        {[&] { ini.WriteString("Vorn_RT", "GameTitle", "未命名"_ansi); },
         "[Vorn_RT]\r\nGameTitle=" + title + "\r\n"},
        {[&] { ini.WriteInteger("Vorn_RT", "MapEditMode", 2); },
         "[Vorn_RT]\r\nGameTitle=" + title + "\r\nMapEditMode=2\r\n"},
        {[&] { ini.WriteBool("Setup", "Flag", true); },
         "[Vorn_RT]\r\nGameTitle=" + title + "\r\nMapEditMode=2\r\n[Setup]\r\nFlag=1\r\n"},
        {[&] { ini.WriteString("vorn_rt", "GAMETITLE", "  a=b \"c\" "); },
         "[Vorn_RT]\r\nGameTitle=  a=b \"c\" \r\nMapEditMode=2\r\n[Setup]\r\nFlag=1\r\n"},
        {[&] { ini.DeleteKey("Vorn_RT", "MapEditMode"); },
         "[Vorn_RT]\r\nGameTitle=  a=b \"c\" \r\n[Setup]\r\nFlag=1\r\n"},
        {[&] { ini.WriteString("Vorn_RT", "FullPackageFlag", "1\r\nInjected=1"); },
         "[Vorn_RT]\r\nGameTitle=  a=b \"c\" \r\nFullPackageFlag=1\r\n[Setup]\r\nFlag=1\r\n"},
        {[&] { ini.EraseSection("VORN_RT"); }, "[Setup]\r\nFlag=1\r\n"},
    };
    for (const Step& step : steps) {
        step.change();
        // The file is read directly, without a call to UpdateFile, so each change must already be
        // on the disk.
        EXPECT_EQ(TempFolder::read(name()), step.file);
    }
    EXPECT_EQ(ini.ReadString("Setup", "flag", "?"), "1");
}

TEST_F(IniFileTest, ReadsFilesMadeByOtherPrograms) {
    // Mixes LF and CRLF line ends, starts with a byte order mark and has no line end after the
    // last value. Spaces around names, values and section titles are there to be trimmed, while
    // those inside double quotes must stay.
    TempFolder::write(name(), "\xEF\xBB\xBF"
                              "Orphan=before any section\n"
                              "; a comment\n"
                              "[Vorn_RT]\n"
                              "  GameTitle = My Game  \n"
                              "# another = comment\n"
                              "Quoted=\"  kept  \"\n"
                              "Single='x'\n"
                              "Empty=\n"
                              "NoEquals\n"
                              "gametitle=second wins not\n"
                              "  [ Setup ]  \r\n"
                              "DiskNumber=0x1F\r\n"
                              "Negative=-3\r\n"
                              "Hex=$10\r\n"
                              "Bad=12a\r\n"
                              "Last=no newline");
    TIniFile ini(name());
    struct Read {
        const char* section;
        const char* key;
        const char* expected;
    };
    // `default` marks what does not count as a key: a line without an equals sign, a comment even
    // if it has one, and a key before the first section. `Empty=` is a key with an empty value, so
    // it gives an empty text and not the default. Of two equal keys the first one wins.
    const Read reads[] = {
        {"Vorn_RT", "GameTitle", "My Game"},
        {"VORN_RT", "gametitle", "My Game"},
        {"Vorn_RT", "Quoted", "  kept  "},
        {"Vorn_RT", "Single", "x"},
        {"Vorn_RT", "Empty", ""},
        {"Vorn_RT", "NoEquals", "default"},
        {"Vorn_RT", "# another", "default"},
        {"Vorn_RT", "Orphan", "default"},
        {"Setup", "DiskNumber", "0x1F"},
        {"Setup", "Last", "no newline"},
        {"Missing", "GameTitle", "default"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(std::string(r.section) + "/" + r.key);
        EXPECT_EQ(ini.ReadString(r.section, r.key, "default"), r.expected);
    }
    // Both 0x and $ introduce hexadecimal: 0x1F is 31 and $10 is 16. `12a` is not taken as 12 but
    // gives the default.
    EXPECT_EQ(ini.ReadInteger("Setup", "DiskNumber", -1), 31);
    EXPECT_EQ(ini.ReadInteger("Setup", "Negative", -1), -3);
    EXPECT_EQ(ini.ReadInteger("Setup", "Hex", -1), 16);
    EXPECT_EQ(ini.ReadInteger("Setup", "Bad", -1), -1);
    EXPECT_EQ(ini.ReadInteger("Setup", "None", 7), 7);
    // $10 is 16, and a number other than zero counts as true.
    EXPECT_TRUE(ini.ReadBool("Setup", "Hex", false));
    // An empty value is no number, so the default decides; asking with both defaults proves that.
    EXPECT_FALSE(ini.ReadBool("Vorn_RT", "Empty", false));
    EXPECT_TRUE(ini.ReadBool("Vorn_RT", "Empty", true));

    TStringList list;
    ini.ReadSection("vorn_rt", &list);
    // Lists the key lines as they stand, so the repeated gametitle appears although reading never
    // reaches it.
    EXPECT_EQ(list.CommaText(), "GameTitle,Quoted,Single,Empty,gametitle");
    ini.ReadSections(&list);
    // The keys from the call before are gone: the list is refilled, not extended. The orphan line
    // at the top does not produce a nameless section.
    EXPECT_EQ(list.CommaText(), "Vorn_RT,Setup");
    ini.ReadSectionValues("Setup", &list);
    EXPECT_EQ(list.Strings(0), "DiskNumber=0x1F");
    EXPECT_TRUE(ini.SectionExists("setup"));
    EXPECT_FALSE(ini.SectionExists("Other"));
    EXPECT_TRUE(ini.ValueExists("Vorn_RT", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Vorn_RT", "NoEquals"));
}

TEST_F(IniFileTest, EditsKeepEveryOtherLineByteForByte) {
    // Deliberately unlike the class's own style: LF line ends, spaces around the equals sign, a
    // blank line between sections and no line end after `x=1`.
    const std::string foreign = "\xEF\xBB\xBF; made elsewhere\n"
                                "[Vorn_RT]\n"
                                "GameTitle = Old \n"
                                "\n"
                                "[Other]\n"
                                "x=1";
    TempFolder::write(name(), foreign);
    TIniFile ini(name());
    // The new key goes directly after the last key of the section, before the blank line, and gets
    // CRLF although its neighbours end in LF.
    ini.WriteInteger("Vorn_RT", "MapEditZoom", 2);
    // The line is written anew without its spaces but keeps its own LF.
    ini.WriteString("Vorn_RT", "GameTitle", "New");
    // The last line has no line end, so one must be added first; otherwise the result would be
    // `x=1y=2`.
    ini.WriteString("Other", "y", "2");
    EXPECT_EQ(TempFolder::read(name()), "\xEF\xBB\xBF; made elsewhere\n"
                                        "[Vorn_RT]\n"
                                        "GameTitle=New\n"
                                        "MapEditZoom=2\r\n"
                                        "\n"
                                        "[Other]\n"
                                        "x=1\r\n"
                                        "y=2\r\n");
}

TEST_F(IniFileTest, SeesChangesMadeByOthersAndWritesThrough) {
    TIniFile first(name());
    TIniFile second(name());
    // Makes the second object look at the file while it is still missing, so that the next read
    // fails if it relies on what it saw here.
    EXPECT_EQ(second.ReadString("Vorn_RT", "KnownVersion", ""), "");
    first.WriteString("Vorn_RT", "KnownVersion", "1.2");
    EXPECT_EQ(second.ReadString("Vorn_RT", "KnownVersion", ""), "1.2");
    // The new text is exactly as long as the old one, so a change of file size alone would not
    // reveal it.
    TempFolder::write(name(), "[Vorn_RT]\r\nKnownVersion=3.4\r\n");
    EXPECT_EQ(first.ReadString("Vorn_RT", "KnownVersion", ""), "3.4");
    // This object last read version 1.2. Writing must start from the present file, or 3.4 would be
    // lost.
    second.WriteString("Vorn_RT", "GameTitle", "T");
    // Must not write back an older state over the key that the other object has just added.
    first.UpdateFile();
    EXPECT_EQ(TempFolder::read(name()), "[Vorn_RT]\r\nKnownVersion=3.4\r\nGameTitle=T\r\n");
    std::remove(name().c_str());
    // With the file deleted, values read earlier no longer count and the default comes back.
    EXPECT_EQ(first.ReadString("Vorn_RT", "GameTitle", "gone"), "gone");
}

TEST_F(IniFileTest, ChangesThatChangeNothingDoNotTouchTheFile) {
    TIniFile missing(name("none.ini"));
    missing.DeleteKey("Vorn_RT", "FullPackageFlag");
    missing.EraseSection("Vorn_RT");
    missing.UpdateFile();
    // Neither deleting from a missing file nor updating it may create an empty one.
    EXPECT_FALSE(std::filesystem::exists(name("none.ini")));

    TempFolder::write(name(), "[Vorn_RT]\nGameTitle=x\n");
    struct stat before;
    stat(name().c_str(), &before);
    TIniFile ini(name());
    ini.DeleteKey("Vorn_RT", "FullPackageFlag");
    struct stat after;
    stat(name().c_str(), &after);
    // A file that is replaced by a fresh one gets a new inode even if the text is equal, which
    // comparing the content would not show.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(TempFolder::read(name()), "[Vorn_RT]\nGameTitle=x\n");
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesFCreateError) {
    const String inMissingFolder = folder.path() + "none/Vorn_RT.ini";
    TIniFile ini(inMissingFolder);
    // A missing folder is no error for reading: the default is returned, and the exception comes
    // with the first write.
    EXPECT_EQ(ini.ReadString("Vorn_RT", "GameTitle", "未命名"_ansi), "未命名"_ansi);
    try {
        ini.WriteString("Vorn_RT", "GameTitle", "x");
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + inMissingFolder);
    }

    TempFolder::write(name(), "[Vorn_RT]\r\nGameTitle=old\r\n");
    // Only the file is made read-only; its folder stays writable. Replacing a file by renaming
    // needs rights on the folder alone, so the file's own mode has to be respected for the write
    // to fail.
    chmod(name().c_str(), 0444);
    TIniFile readOnly(name());
    EXPECT_THROW(readOnly.WriteString("Vorn_RT", "GameTitle", "new"), EFCreateError);
    // The refused value must not linger in the object: it still answers with what is on the disk.
    EXPECT_EQ(readOnly.ReadString("Vorn_RT", "GameTitle", ""), "old");
    EXPECT_EQ(TempFolder::read(name()), "[Vorn_RT]\r\nGameTitle=old\r\n");
}

} // namespace
