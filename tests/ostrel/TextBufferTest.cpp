/*
 * Exercises a text buffer that is filled from a string or a file and read line by line. Its
 * position counts from 1, and one past the last character means the end.
 */
#include "ostrel/common/TextBuffer.h"

#include "ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;

// A CR LF at the very end adds no empty last line, and text without one is returned as a whole.
TEST(TextBuffer, ReadsLinesUpToEachCrLf) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"\r\n\r\nx", {"", "", "x"}},
        {"one\ntwo\rthree", {"one\ntwo\rthree"}}, // only CR LF ends a line
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBuffer buffer;
        buffer.Init(c.text, false);
        std::vector<std::string> lines;
        // AtEnd has to be asked before each read, because ReadLine gives "" both for an empty line
        // and at the end.
        while (buffer.AtEnd() == 0) {
            lines.push_back(buffer.ReadLine());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(buffer.AtEnd(), -1);
        EXPECT_EQ(buffer.ReadLine(), "") << "reading at the end gives nothing";
    }
}

TEST(TextBuffer, KeepsItsPositionWithinTheText) {
    TextBuffer buffer;
    buffer.Init("abc", false);
    buffer.SetPosition(0);
    EXPECT_EQ(buffer.Position, 1);
    // "abc" allows positions 1 to 4, so 99 is pulled back to 4 and 0 is raised to 1.
    buffer.SetPosition(99);
    EXPECT_EQ(buffer.Position, 4);
    EXPECT_EQ(buffer.AtEnd(), -1);
    buffer.SetPosition(3);
    EXPECT_EQ(buffer.ReadLine(), "c");
}

TEST(TextBuffer, LoadsAndSavesWholeFilesOverTheirStart) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.file("theme.ini");
    std::ofstream(path, std::ios::binary) << "0123456789";

    TextBuffer buffer;
    buffer.Init(path, true);
    EXPECT_EQ(buffer.Text, "0123456789");
    EXPECT_EQ(buffer.FileName, path);

    buffer.Text = "ab";
    // Two characters overwrite the first two of ten, and the file is not shortened.
    EXPECT_EQ(buffer.SaveToFile(path), 0);
    TextBuffer again;
    EXPECT_EQ(again.LoadFromFile(path), 0);
    EXPECT_EQ(again.Text, "ab23456789") << "a longer file keeps its tail";

    TextBuffer missing;
    // Init does not report the failure and leaves the text empty; only LoadFromFile answers -1.
    missing.Init(folder.file("none"), true);
    EXPECT_EQ(missing.Text, "");
    EXPECT_EQ(missing.LoadFromFile(folder.file("none")), -1);
    EXPECT_EQ(missing.SaveToFile(folder.file("no/such/folder")), -1);
}
