/*
 * Checks how the words of a command line become the project to open. The words after the program
 * are joined into one argument, and that argument is resolved against a current folder into a
 * project, or into nothing when it names no existing .qlproj file. The first two tests feed tables
 * of made-up input, while the last one reads the words of the running test program itself.
 */
#include "ostrel/CommandLineProject.h"

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;

TEST(CommandLineProject, TakesEverythingAfterTheProgramAsTheArgument) {
    struct Case {
        std::vector<std::string> words;
        const char* argument;
    };
    // Words are joined with one blank, so an unquoted path with a blank survives: My and
    // Quest.qlproj give My Quest.qlproj. A pair of quotes around the argument is dropped, but a
    // quote without its partner stays.
    const Case cases[] = {
        {{"vornedit"}, ""},
        {{}, ""},
        {{"vornedit", "Quest.qlproj"}, "Quest.qlproj"},
        {{"vornedit", "My", "Quest.qlproj"}, "My Quest.qlproj"},
        {{"vornedit", "\"/games/My Quest.qlproj\""}, "/games/My Quest.qlproj"},
        {{"vornedit", "\"half"}, "\"half"},
        {{"vornedit", "\""}, "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(CommandLineArgument(c.words), c.argument);
    }
}

TEST(CommandLineProject, NamesTheFolderOfAnExistingProjectFile) {
    testing_support::ScratchFolder scratch;
    namespace fs = std::filesystem;
    const std::string games = scratch.file("Games");
    fs::create_directories(games + "/Quest/Sub");
    std::ofstream(games + "/Quest/Quest.qlproj") << "Vornedit v1.00\r\n";
    std::ofstream(games + "/Quest/LOUD.QLPROJ") << "\r\n";
    std::ofstream(games + "/Quest/notes.txt") << "\r\n";
    fs::create_directories(games + "/Quest/Folder.qlproj");

    // Holds the folder without a closing slash, its parent with one, and the folder's own name.
    // LOUD.QLPROJ gives the same value as Quest.qlproj, so the file's name leaves no trace in the
    // result.
    const CommandLineProject quest{games + "/Quest", games + "/", "Quest"};
    struct Case {
        const char* name;
        std::string argument;
        std::string current;
        std::optional<CommandLineProject> project;
    };
    const Case cases[] = {
        {"absolute path", games + "/Quest/Quest.qlproj", "/", quest},
        {"extension in capitals", games + "/Quest/LOUD.QLPROJ", "/", quest},
        {"relative to the current folder", "Quest/Quest.qlproj", games, quest},
        {"bare name", "Quest.qlproj", games + "/Quest", quest},
        {"climbing", "../Quest.qlproj", games + "/Quest/Sub", quest},
        {"no argument", "", games, std::nullopt},
        {"a folder", games + "/Quest", "/", std::nullopt},
        {"a folder named like a project", games + "/Quest/Folder.qlproj", "/", std::nullopt},
        {"another kind of file", games + "/Quest/notes.txt", "/", std::nullopt},
        {"a missing file", games + "/Quest/Gone.qlproj", "/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectOfArgument(c.argument, c.current), c.project);
    }
}

TEST(CommandLineProject, ReadsTheProcessCommandLine) {
    const auto words = ProcessCommandLine();
    // Stops the test here because front() on an empty vector is undefined.
    ASSERT_FALSE(words.empty());
    EXPECT_NE(words.front().find("ostrel_tests"), std::string::npos);
}
