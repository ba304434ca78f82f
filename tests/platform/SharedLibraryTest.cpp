/*
 * Exercises loading shared libraries, looking up their exports and mapping an address back to the
 * module that holds it. The tests obtain a library from SharedLibrary::load or
 * loadFromProgramFolder, query it through function, symbol or requireSymbol, and read lastError
 * after a lookup. Load failures arrive as SharedLibraryError, while a failed symbol lookup gives
 * null plus a stored text. The module tests work with plain handles, where 0 stands for no module.
 */
#include "platform/SharedLibrary.h"

#include "PlatformTestSupport.h"
#include "platform/SpecialFolders.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::SharedLibrary;
using platform::SharedLibraryError;
using platform_test::TemporaryFolder;

using AnswerFunction = int (*)();

// Turns the outcome of a load into text, so that a table row can compare it: the exception's
// message, or "loaded" when nothing was thrown. The returned library is dropped at once.
std::string loadError(const std::string& path) {
    try {
        SharedLibrary::load(path);
    } catch (const SharedLibraryError& error) {
        return error.what();
    }
    return "loaded";
}

TEST(SharedLibraryTest, LoadsByPathAndCallsAnExportFoundByName) {
    auto library = SharedLibrary::load(PLATFORM_TEST_LIBRARY);
    EXPECT_EQ(library->path(), PLATFORM_TEST_LIBRARY);
    const auto answer = library->function<AnswerFunction>("questloomTestAnswer");
    // ASSERT leaves the test here, because the next line would otherwise call through a null
    // pointer.
    ASSERT_NE(answer, nullptr) << library->lastError();
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library->lastError(), "");
}

TEST(SharedLibraryTest, LoadsAFileFromTheProgramsFolder) {
    auto library = SharedLibrary::loadFromProgramFolder(PLATFORM_TEST_LIBRARY_NAME);
    EXPECT_EQ(library->path(), platform::programFolder() + "/" + PLATFORM_TEST_LIBRARY_NAME);
    EXPECT_NE(library->symbol("questloomTestAnswer"), nullptr);

    // Adjacent literals join at compile time, so the second name climbs out of the folder. An
    // empty name, a path and an absent file are refused with the same exception type.
    for (const char* name : {"", "../" PLATFORM_TEST_LIBRARY_NAME, "/lib/x.so", "Missing.dll"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(SharedLibrary::loadFromProgramFolder(name), SharedLibraryError);
    }
}

TEST(SharedLibraryTest, AMissingExportGivesAnErrorText) {
    auto library = SharedLibrary::load(PLATFORM_TEST_LIBRARY);
    // symbol reports a missing export by null and keeps the reason in lastError; requireSymbol
    // throws the reason instead. Both texts must contain the export's name.
    EXPECT_EQ(library->symbol("MerelInitialize"), nullptr);
    EXPECT_NE(library->lastError().find("MerelInitialize"), std::string::npos)
        << library->lastError();
    try {
        library->requireSymbol("MerelFinalize");
        // FAIL returns from the test rather than throwing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const SharedLibraryError& error) {
        EXPECT_NE(std::string(error.what()).find("MerelFinalize"), std::string::npos)
            << error.what();
    }
    EXPECT_NE(library->requireSymbol("questloomTestAnswer"), nullptr);
    EXPECT_EQ(library->lastError(), "") << "a found export clears the last error";
}

TEST(SharedLibraryTest, AFileThatCannotBeLoadedGivesTheLoadersReason) {
    TemporaryFolder folder;
    // This file exists but has no library content, so it fails at a later point than the missing
    // file does.
    platform_test::writeFile(folder / "Ostrel.dll", "not a shared object");
    const struct {
        std::string path;
        std::string mentioned;
    } rows[] = {
        {folder / "Missing.dll", folder / "Missing.dll"},
        {folder / "Ostrel.dll", folder / "Ostrel.dll"},
        {PLATFORM_TEST_UNRESOLVED, "questloomFunctionNobodyProvides"},
    };
    // The third row must name the unresolved function, not the path, so its symbols have to be
    // resolved during the load and not at the first call.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const std::string message = loadError(row.path);
        EXPECT_NE(message, "loaded");
        EXPECT_NE(message.find(row.mentioned), std::string::npos) << message;
    }
    EXPECT_THROW(SharedLibrary::load(""), SharedLibraryError);
}

} // namespace

namespace {

TEST(ModuleHandleTest, TellsWhichModuleHoldsAnAddress) {
    const auto program = platform::mainModule();
    EXPECT_NE(program, 0u);
    // loadError is compiled into the test program, so its address must belong to the main module.
    EXPECT_EQ(platform::moduleOfAddress(reinterpret_cast<const void*>(&loadError)), program);
    EXPECT_EQ(platform::moduleFileName(program), platform::programFile());

    auto library = SharedLibrary::load(PLATFORM_TEST_LIBRARY);
    const auto module = platform::moduleOfAddress(library->symbol("questloomTestAnswer"));
    EXPECT_NE(module, 0u);
    EXPECT_NE(module, program);
    EXPECT_EQ(platform::moduleFileName(module), PLATFORM_TEST_LIBRARY);

    // Heap memory lies in no module, so its address gives 0, as null does.
    const auto heap = std::make_unique<int>(1);
    EXPECT_EQ(platform::moduleOfAddress(heap.get()), 0u);
    EXPECT_EQ(platform::moduleOfAddress(nullptr), 0u);
    EXPECT_EQ(platform::moduleFileName(0), "");
    // A non-zero value that is no module handle also gives an empty name instead of a failure.
    EXPECT_EQ(platform::moduleFileName(1), "");
}

} // namespace
