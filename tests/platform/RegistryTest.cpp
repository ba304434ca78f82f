/*
 * Checks the registry store, which keeps two trees of keys and typed values in one text file. The
 * fixture gives each test a path in a fresh folder, and tests write through one RegistryStore and
 * often read through another, so that the file and not an object's memory is what gets compared.
 * Later parts damage the bytes of a good file and expect it to read as empty and to be set aside
 * by the next write. The last tests let several processes and threads share one file, with the
 * helper program as the other side.
 */
#include "platform/Registry.h"

#include "PlatformTestSupport.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::Process;
using platform::RegistryError;
using platform::RegistryRoot;
using platform::RegistryStore;
using platform::RegistryValue;
using platform::RegistryValueType;
using platform_test::TemporaryFolder;

constexpr auto user = RegistryRoot::CurrentUser;
constexpr auto machine = RegistryRoot::LocalMachine;
// The doubled backslashes are C++ escapes; the path has three parts, which together with the root
// make four key lines in the file.
const std::string editorKey = "Software\\Quorvane\\Vornedit";

// "无效的签名。" as GBK bytes.
const std::string gbkText = "\xCE\xDE\xD0\xA7\xB5\xC4\xC7\xA9\xC3\xFB\xA1\xA3";

std::string allBytes() {
    std::string bytes;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    return bytes;
}

// The framework builds a new fixture object for each test, so no test sees another's file.
class Registry : public testing::Test {
protected:
    // The fixture does not create the Quorvane folder; the first write through a store has to.
    std::string storePath() const { return folder / "Quorvane/registry"; }

    // Needs the Quorvane folder to exist, since this form of directory_iterator throws when it
    // does not. Call it after a store or writeFile has put something there.
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "Quorvane")) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (name.rfind("registry.corrupt-", 0) == 0) {
                copies.push_back(entry.path().string());
            }
        }
        // A folder is listed in no particular order; sorting gives the tests a fixed one to
        // compare with.
        std::sort(copies.begin(), copies.end());
        return copies;
    }

    TemporaryFolder folder;
};

TEST_F(Registry, ValuesKeepTheirTypeAndExactBytes) {
    // The rows hold the edge cases: text with zero bytes and line breaks that could upset a
    // line-based file, empty text beside empty binary, both ends of the unsigned 32-bit range, an
    // empty name, and a name of non-ASCII bytes. Strings with a zero byte inside need the explicit
    // length, or they would end there.
    const std::vector<std::pair<std::string, RegistryValue>> rows = {
        {"GbkText", RegistryValue::fromString(gbkText)},
        {"TextWithControlBytes", RegistryValue::fromString(std::string("a\0b\nc\r\\ d -", 12))},
        {"EmptyText", RegistryValue::fromString("")},
        {"Zero", RegistryValue::fromInteger(0)},
        {"Largest", RegistryValue::fromInteger(0xFFFFFFFFu)},
        {"EveryByte", RegistryValue::fromBinary(allBytes())},
        {"EmptyBinary", RegistryValue::fromBinary("")},
        {"", RegistryValue::fromString("the default value")},
        {gbkText, RegistryValue::fromInteger(7)},
    };
    {
        RegistryStore store(storePath());
        for (const auto& [name, value] : rows) {
            store.writeValue(user, editorKey, name, value);
        }
    }
    // A new object has nothing in memory, so what it answers must have come from the file.
    RegistryStore reread(storePath());
    for (const auto& [name, value] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reread.readValue(user, editorKey, name), value);
    }
    EXPECT_EQ(reread.readValue(user, editorKey, "Missing"), std::nullopt);
    EXPECT_EQ(reread.readValue(user, "Software\\Missing", "Zero"), std::nullopt);

    // Writing a value of another type replaces the type too.
    reread.writeValue(user, editorKey, "Zero", RegistryValue::fromString("0"));
    // Text "0" and integer 0 must compare as different values, or this check could not notice a
    // type left behind.
    EXPECT_EQ(RegistryStore(storePath()).readValue(user, editorKey, "Zero"),
              RegistryValue::fromString("0"));
}

TEST_F(Registry, KeysAndNamesIgnoreAsciiCaseAndKeepTheFirstCase) {
    RegistryStore store(storePath());
    store.writeValue(user, editorKey, "BasekitPath", RegistryValue::fromString("/a"));
    // This finds the key and value made just above and replaces "/a" with "/b"; the different
    // spelling must not create a second key or rename the first.
    store.writeValue(user, "SOFTWARE\\quorvane\\VORNEDIT", "BASEKITPATH",
                     RegistryValue::fromString("/b"));
    // A backslash at the end of a path adds no empty part; the read further down shows the same
    // for one at the start.
    store.writeValue(user, "software\\QUORVANE\\vornedit\\", "FullScreenFlag",
                     RegistryValue::fromString("1"));

    EXPECT_EQ(store.subkeyNames(user, ""), std::vector<std::string>{"Software"});
    EXPECT_EQ(store.subkeyNames(user, "software"), std::vector<std::string>{"Quorvane"});
    EXPECT_EQ(store.valueNames(user, editorKey),
              (std::vector<std::string>{"BasekitPath", "FullScreenFlag"}));
    EXPECT_EQ(store.readValue(user, "\\software\\quorvane\\vornedit", "basekitpath"),
              RegistryValue::fromString("/b"));
    EXPECT_TRUE(store.keyExists(user, "SoftWare\\QuorVane"));
    EXPECT_TRUE(store.deleteValue(user, editorKey, "FULLSCREENFLAG"));
    EXPECT_TRUE(store.deleteKey(user, "SOFTWARE\\QUORVANE"));
    // editorKey lies below the deleted Quorvane key, so it has to go along with it.
    EXPECT_FALSE(store.keyExists(user, editorKey));
}

TEST_F(Registry, DoubleByteNamesAreComparedExactly) {
    RegistryStore store(storePath());
    // 0x81 0x41 and 0x81 0x61 are two different characters whose second bytes happen to
    // be 'A' and 'a'; 0x81 0x5C ends in the byte of a backslash but is one character.
    const std::string upper = "\x81\x41";
    const std::string lower = "\x81\x61";
    const std::string backslashTail = "\x81\x5C";
    store.writeValue(user, "Games\\" + upper, "Name", RegistryValue::fromString("upper"));
    store.writeValue(user, "Games\\" + lower, "Name", RegistryValue::fromString("lower"));
    // Splitting the path byte by byte would take the second byte of this name for a separator and
    // leave a key called 0x81. The listing below would then not show backslashTail.
    store.writeValue(user, "Games\\" + backslashTail, upper, RegistryValue::fromInteger(1));
    store.writeValue(user, "Games\\" + backslashTail, lower, RegistryValue::fromInteger(2));

    EXPECT_EQ(store.subkeyNames(user, "Games"),
              (std::vector<std::string>{upper, lower, backslashTail}));
    // Only the ASCII word "games" is folded; folding the second byte of the character as well
    // would make upper and lower one key, and the second write would have replaced "upper".
    EXPECT_EQ(store.readValue(user, "games\\" + upper, "name"), RegistryValue::fromString("upper"));
    EXPECT_EQ(store.readValue(user, "games\\" + lower, "name"), RegistryValue::fromString("lower"));
    EXPECT_EQ(store.valueNames(user, "Games\\" + backslashTail),
              (std::vector<std::string>{upper, lower}));
    EXPECT_TRUE(store.subkeyNames(user, "Games\\" + backslashTail).empty());
}

TEST_F(Registry, ListsInCreationOrderAndDeletesWholeTrees) {
    RegistryStore store(storePath());
    // This order differs from sorting with case, sorting without case, and the reverse of either,
    // so only true creation order passes.
    for (const char* name : {"Zeta", "alpha", "Mid"}) {
        store.createKey(user, std::string("Order\\") + name);
        store.writeValue(user, "Order", name, RegistryValue::fromInteger(1));
    }
    store.writeValue(user, "Order", "alpha", RegistryValue::fromInteger(2)); // keeps its place
    EXPECT_EQ(store.subkeyNames(user, "Order"), (std::vector<std::string>{"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(store.valueNames(user, "Order"), (std::vector<std::string>{"Zeta", "alpha", "Mid"}));

    // Writing a value creates the missing keys on the way, here Deep and Deeper.
    store.writeValue(user, "Order\\alpha\\Deep\\Deeper", "x", RegistryValue::fromString("y"));
    EXPECT_TRUE(store.deleteKey(user, "order\\ALPHA"));
    EXPECT_FALSE(store.keyExists(user, "Order\\alpha\\Deep\\Deeper"));
    EXPECT_EQ(store.subkeyNames(user, "Order"), (std::vector<std::string>{"Zeta", "Mid"}));
    // The new key counts as newly created: it goes to the end of the list and has none of the old
    // subkeys.
    store.createKey(user, "Order\\alpha");
    EXPECT_EQ(store.subkeyNames(user, "Order"), (std::vector<std::string>{"Zeta", "Mid", "alpha"}));
    EXPECT_TRUE(store.subkeyNames(user, "Order\\alpha").empty());

    // Deleting something that is not there answers false, while trying to delete a root raises; an
    // empty path and a lone backslash both mean the root.
    EXPECT_FALSE(store.deleteKey(user, "Order\\Missing"));
    EXPECT_FALSE(store.deleteValue(user, "Order", "Missing"));
    EXPECT_FALSE(store.deleteValue(user, "Missing", "Zeta"));
    EXPECT_THROW(store.deleteKey(user, ""), RegistryError);
    EXPECT_THROW(store.deleteKey(user, "\\"), RegistryError);
}

TEST_F(Registry, TheTwoRootsAreSeparateTrees) {
    RegistryStore store(storePath());
    const std::string uninstallKey =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Questloom Game";
    store.writeValue(machine, uninstallKey, "DisplayName", RegistryValue::fromString("Game"));
    // Same path and value name under both roots, so a store that mixed the trees would show
    // "Other" in the first read or lose it in the deletion.
    store.writeValue(user, uninstallKey, "DisplayName", RegistryValue::fromString("Other"));

    EXPECT_EQ(store.readValue(machine, uninstallKey, "DisplayName"),
              RegistryValue::fromString("Game"));
    EXPECT_TRUE(store.deleteKey(machine, uninstallKey));
    EXPECT_FALSE(store.keyExists(machine, uninstallKey));
    EXPECT_EQ(store.readValue(user, uninstallKey, "DisplayName"),
              RegistryValue::fromString("Other"));
}

TEST_F(Registry, ChangesMadeThroughAnotherObjectAreSeen) {
    RegistryStore writer(storePath());
    RegistryStore reader(storePath());
    // The file does not exist yet, and that reads as an empty store without an error.
    EXPECT_FALSE(reader.keyExists(user, editorKey));
    // Rewrites of the same size in quick succession must not be mistaken for the file
    // the reader read before.
    for (const char* text : {"aaaa", "bbbb", "cccc", "dddd"}) {
        writer.writeValue(user, editorKey, "Value", RegistryValue::fromString(text));
        // Reading after each write lets the reader remember that state, which the next round must
        // then prove outdated.
        EXPECT_EQ(reader.readValue(user, editorKey, "Value"), RegistryValue::fromString(text));
    }
    // A file that disappears must also be noticed: the reader may not go on answering from what it
    // read before.
    std::filesystem::remove(storePath());
    EXPECT_FALSE(reader.keyExists(user, editorKey));
}

TEST_F(Registry, TheFileIsTextWithHexNamesAndAClosingLine) {
    RegistryStore store(storePath());
    store.writeValue(user, "Software\\Quorvane", "Flag", RegistryValue::fromString("1"));
    store.writeValue(user, "Software\\Quorvane", "Count", RegistryValue::fromInteger(4000000000u));
    store.writeValue(machine, "", "", RegistryValue::fromBinary(std::string("\0\xFF", 2)));
    // A key line names the root and then one hex word per path part: 536f667477617265 is
    // "Software". Parents come before children, and a value belongs to the nearest key line above
    // it. Text is hex as well, so "1" is 31, while integers are unsigned decimal; a lone dash is
    // the empty name. The last line counts 4 keys, roots included, and 3 values.
    EXPECT_EQ(platform_test::readFile(storePath()), "questloom-registry 1\n"
                                                    "key user\n"
                                                    "key user 536f667477617265\n"
                                                    "key user 536f667477617265 51756f7276616e65\n"
                                                    "value text 466c6167 31\n"
                                                    "value int32 436f756e74 4000000000\n"
                                                    "key machine\n"
                                                    "value binary - 00ff\n"
                                                    "end 4 3\n");
}

TEST_F(Registry, StartedProgramsDoNotInheritTheStoresFiles) {
    RegistryStore store(storePath());
    store.writeValue(user, editorKey, "Name", RegistryValue::fromInteger(1));
    EXPECT_TRUE(store.keyExists(user, editorKey)); // the store now keeps the file open
    // The long sleep keeps the child alive while its descriptors are listed; it is killed once the
    // loop is done.
    auto child = Process::start(platform_test::childProgram, {"sleep", "60000"});
    for (const std::string& file : platform_test::openFilesOf(child->id())) {
        EXPECT_EQ(file.find(folder.path()), std::string::npos) << file;
    }
    child->kill();
}

TEST_F(Registry, AStoreThatCannotBeWrittenRaises) {
    // A regular file stands where the store would need a folder, so creating the path fails
    // whatever rights the user has.
    platform_test::writeFile(folder / "file", "not a folder");
    RegistryStore store(folder / "file/registry");
    EXPECT_THROW(store.writeValue(user, editorKey, "Name", RegistryValue::fromInteger(1)),
                 RegistryError);
    // Only writing raises; reading the same impossible path gives the answer for a missing value.
    EXPECT_EQ(store.readValue(user, editorKey, "Name"), std::nullopt);
}

TEST(RegistryShared, LivesInTheConfigFolder) {
    EXPECT_EQ(RegistryStore::sharedFilePath(), platform::configFolder() + "/Quorvane/registry");
    // Only paths are compared, so the test leaves the user's real registry unwritten.
    EXPECT_EQ(RegistryStore::shared().filePath(), RegistryStore::sharedFilePath());
}

// Damaged files: each row turns the bytes of a good file into a damaged one.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> damage;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// Damage. It makes a failure show the row's name instead of raw bytes.
void PrintTo(const Damage& row, std::ostream* out) {
    *out << row.name;
}

// Joins the fixture with a parameter, so TEST_P runs once per Damage row, each time in a fresh
// folder.
class DamagedRegistry : public Registry, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedRegistry, ReadsAsEmptyAndIsKeptAsideOnTheNextWrite) {
    {
        RegistryStore store(storePath());
        store.writeValue(user, editorKey, "Kept", RegistryValue::fromString(gbkText));
        // Together the two writes give 4 user keys, 2 machine keys and 2 values, so the good file
        // ends in "end 6 2". The rows below search for that line, so changing these writes means
        // changing them too.
        store.writeValue(machine, "Software", "Other", RegistryValue::fromInteger(5));
    }
    const std::string damaged = GetParam().damage(platform_test::readFile(storePath()));
    platform_test::writeFile(storePath(), damaged);

    RegistryStore store(storePath());
    // Damage anywhere voids the whole file: intact lines before the bad spot are not used either.
    EXPECT_EQ(store.readValue(user, editorKey, "Kept"), std::nullopt);
    EXPECT_FALSE(store.keyExists(user, editorKey));
    EXPECT_TRUE(store.subkeyNames(user, "").empty());
    EXPECT_TRUE(store.valueNames(machine, "Software").empty());
    EXPECT_TRUE(corruptCopies().empty()) << "reading never moves the file";

    store.writeValue(user, editorKey, "New", RegistryValue::fromInteger(1));
    const auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The copy must hold the damaged bytes unchanged, so that nothing that might be recovered by
    // hand is lost.
    EXPECT_EQ(platform_test::readFile(copies[0]), damaged);
    EXPECT_EQ(store.valueNames(user, editorKey), std::vector<std::string>{"New"});
    // Read through a new object, the file holds just what was written after the damage; the old
    // machine tree is not carried over.
    EXPECT_EQ(RegistryStore(storePath()).subkeyNames(machine, ""), std::vector<std::string>{});

    // Damaged again at once: the first copy stays, the second gets a name of its own.
    platform_test::writeFile(storePath(), damaged + "more");
    store.writeValue(user, editorKey, "Newer", RegistryValue::fromInteger(2));
    const auto laterCopies = corruptCopies();
    ASSERT_EQ(laterCopies.size(), 2u);
    // Joining the copies in sorted order relies on the first copy's name sorting before the
    // second's.
    EXPECT_EQ(platform_test::readFile(laterCopies[0]) + platform_test::readFile(laterCopies[1]),
              damaged + damaged + "more");
}

// Text without a match comes back unchanged. A row whose search text no longer fits would then
// test a good file, and the check that "Kept" is missing would fail.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The rows go from files that are not in this format at all, through cut or miscounted ones, to
// files with a single bad line. Losing just the last newline already counts as damage, as does any
// text after the closing line.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRegistry,
    testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"Garbage", [](const std::string&) { return std::string("\x00\xFF\x7F junk", 9); }},
        Damage{"OtherFormat", [](const std::string&) { return std::string("[Software]\nA=1\n"); }},
        Damage{"NoClosingLine",
               [](const std::string& good) { return replaceFirst(good, "end 6 2\n", ""); }},
        Damage{"CutInsideALine",
               [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        Damage{"CutBeforeTheLastNewline",
               [](const std::string& good) { return good.substr(0, good.size() - 1); }},
        Damage{"WrongCounts",
               [](const std::string& good) { return replaceFirst(good, "end 6 2", "end 6 3"); }},
        Damage{"TextAfterTheEnd", [](const std::string& good) { return good + "key user\n"; }},
        Damage{"LaterVersion",
               [](const std::string& good) {
                   // Apart from the version number the file is good, so a reader has to refuse a
                   // version it does not know and not try its luck.
                   return replaceFirst(good, "questloom-registry 1", "questloom-registry 2");
               }},
        Damage{"OddHex",
               [](const std::string& good) {
                   // "Kept" is 4b657074 in hex; without the b seven digits remain, which do not
                   // form whole bytes.
                   return replaceFirst(good, "value text 4b", "value text 4");
               }},
        Damage{"NotHex",
               [](const std::string& good) {
                   return replaceFirst(good, "value text 4b", "value text zz");
               }},
        Damage{"IntegerOutOfRange",
               [](const std::string& good) {
                   // 4294967296 is 2 to the power of 32, one more than the largest value,
                   // 4294967295; a reader that let it wrap would see 0.
                   return replaceFirst(good, "value int32 4f74686572 5",
                                       "value int32 4f74686572 4294967296");
               }},
        Damage{
            "UnknownType",
            [](const std::string& good) { return replaceFirst(good, "value text", "value word"); }},
        Damage{"KeyWithoutParent",
               [](const std::string& good) {
                   // The newline in the search text picks the line for Software alone, since the
                   // lines of deeper keys go on with a space there. Quorvane is left without its
                   // parent.
                   return replaceFirst(good, "key user 536f667477617265\n", "");
               }},
        Damage{"ValueBeforeAnyKey", [](const std::string& good) {
                   // Puts a value right after the header, where no key line has yet said which key
                   // it belongs to.
                   return replaceFirst(good, "key user\n", "value int32 - 1\nkey user\n");
               }}));

// Several processes.

std::unique_ptr<Process> startChild(const std::vector<std::string>& arguments) {
    // In startChild(...)->wait() the temporary pointer lives to the end of the full expression, so
    // the Process outlasts the wait.
    return Process::start(platform_test::childProgram, arguments);
}

TEST_F(Registry, ValuesWrittenByOneProcessAreReadByAnother) {
    RegistryStore store(storePath());
    store.writeValue(user, editorKey, "ProjectBasePath", RegistryValue::fromString(gbkText));
    const std::string output = folder / "read";
    // Key and value name are spelled in another case on purpose, so the other process has to match
    // them without regard to case.
    EXPECT_EQ(startChild({"registry-read", storePath(), "software\\quorvane\\vornedit",
                          "PROJECTBASEPATH", output})
                  ->wait(),
              0);
    EXPECT_EQ(platform_test::readFile(output), gbkText);
    // The helper answers 3 for a missing value, as it does for an unset variable.
    EXPECT_EQ(startChild({"registry-read", storePath(), editorKey, "Missing", output})->wait(), 3);

    // The helper appends a number from 0 up to the name it is given and stores that number as the
    // value: Child0, Child1, Child2.
    ASSERT_EQ(startChild({"registry-write", storePath(), editorKey, "Child", "3"})->wait(), 0);
    // The store was opened before the child wrote, so it has to notice the change made by the
    // other process.
    EXPECT_EQ(store.valueNames(user, editorKey),
              (std::vector<std::string>{"ProjectBasePath", "Child0", "Child1", "Child2"}));
    EXPECT_EQ(store.readValue(user, editorKey, "child2"), RegistryValue::fromInteger(2));
}

// Each write changes one value in a file all writers share. If two of them read the same state and
// each wrote back its own version, one value would vanish; distinct names per writer make such a
// loss show in the counts.
TEST_F(Registry, ProcessesWritingAtOnceLoseNothing) {
    constexpr int writers = 4;
    constexpr int perWriter = 120;
    std::vector<std::unique_ptr<Process>> children;
    for (int i = 0; i < writers; ++i) {
        children.push_back(startChild({"registry-write", storePath(), editorKey,
                                       "P" + std::to_string(i) + "_", std::to_string(perWriter)}));
    }
    // This process writes at the same time, through one object from two threads.
    RegistryStore store(storePath());
    // The thread uses the same store object as the loop below, so the object has to keep its own
    // threads apart as well as other processes.
    std::thread other([&] {
        for (int i = 0; i < perWriter; ++i) {
            store.writeValue(user, editorKey, "T" + std::to_string(i),
                             RegistryValue::fromInteger(static_cast<uint32_t>(i)));
        }
    });
    for (int i = 0; i < perWriter; ++i) {
        // The length grows with i, from empty for M0 to 119 bytes for M119, so the file changes
        // size with these writes.
        store.writeValue(machine, editorKey, "M" + std::to_string(i),
                         RegistryValue::fromBinary(std::string(static_cast<size_t>(i), 'x')));
    }
    // The thread and the children must have finished before the counts are taken, or values still
    // on their way would look lost.
    other.join();
    for (auto& child : children) {
        EXPECT_EQ(child->wait(), 0);
    }

    RegistryStore reread(storePath());
    // Four children and the thread wrote 120 values each, so 5 * 120 = 600 are expected here and
    // 120 under the machine root.
    EXPECT_EQ(reread.valueNames(user, editorKey).size(), size_t((writers + 1) * perWriter));
    EXPECT_EQ(reread.valueNames(machine, editorKey).size(), size_t(perWriter));
    for (int i = 0; i < perWriter; ++i) {
        const auto expected = RegistryValue::fromInteger(static_cast<uint32_t>(i));
        for (int w = 0; w < writers; ++w) {
            // The counts show that no name is missing; this shows that each name still has its own
            // writer's value.
            EXPECT_EQ(reread.readValue(user, editorKey,
                                       "P" + std::to_string(w) + "_" + std::to_string(i)),
                      expected);
        }
        EXPECT_EQ(reread.readValue(user, editorKey, "T" + std::to_string(i)), expected);
        EXPECT_EQ(reread.readValue(machine, editorKey, "M" + std::to_string(i)),
                  RegistryValue::fromBinary(std::string(static_cast<size_t>(i), 'x')));
    }
}

} // namespace
