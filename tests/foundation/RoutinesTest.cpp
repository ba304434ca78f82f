/*
 * Checks helper routines against real files and fixed tables: the title and packing flag in a
 * project's ini file, rectangle arithmetic and the text of number ranges. The ini tests start from
 * an empty project folder made by the fixture, write the file through the routines or byte by
 * byte, and compare its whole text, so a changed line ending or a lost line fails too. The other
 * tests need no fixture.
 */
#include "foundation/Routines.h"

#include "FoundationTestSupport.h"
#include "ScratchFolder.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/Exceptions.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using foundation_test::readText;
using foundation_test::writeText;
using testing_support::ScratchFolder;

// The title holds '=', '[' and ']', which also mark keys and sections, so it comes back whole only
// if the value runs from the first '=' to the end of the line.
const String gbkTitle = "\xD3\xCE\xCF\xB7\xC3\xFB\x3D\x5B\x31\x5D"; // 游戏名=[1]

class ProjectSettingsFile : public testing::Test {
protected:
    // folder has to stay above project, and project above ini, because members are initialised in
    // the order of their declaration.
    ScratchFolder folder;
    const String project = folder.path() + "/Project1";
    const std::string ini = project + "/Vorn_RT.ini";

    void SetUp() override { std::filesystem::create_directory(project); }
};

TEST_F(ProjectSettingsFile, GameTitleRoundTripsInTheProfileFormByteForByte) {
    WriteGameTitle(project, gbkTitle);
    EXPECT_EQ(readText(ini), "[Vorn_RT]\r\nGameTitle=" + gbkTitle + "\r\n");
    String title;
    // The delimiter after the folder is optional: the write above goes without one and both reach
    // the same file.
    ReadGameTitle(project + "/", title);
    EXPECT_EQ(title, gbkTitle);

    // Other keys and lines stay as they were.
    writeText(ini, "[Vorn_RT]\r\nMapEditMode=1\r\nGameTitle=Old\r\nKnownVersion=1.2\r\n");
    WriteGameTitle(project, gbkTitle);
    EXPECT_EQ(readText(ini),
              "[Vorn_RT]\r\nMapEditMode=1\r\nGameTitle=" + gbkTitle + "\r\nKnownVersion=1.2\r\n");
}

TEST_F(ProjectSettingsFile, AMissingFileOrKeyGivesUntitled) {
    const String untitled = "\xCE\xB4\xC3\xFC\xC3\xFB"; // 未命名 in the code page
    String title;
    ReadGameTitle(project, title);
    EXPECT_EQ(title, untitled);
    // Reading falls back to the default without creating the file.
    EXPECT_FALSE(std::filesystem::exists(ini));
    writeText(ini, "[Vorn_RT]\r\nMapEditZoom=2\r\n");
    ReadGameTitle(project, title);
    EXPECT_EQ(title, untitled);
}

TEST_F(ProjectSettingsFile, TheFileIsFoundIgnoringCase) {
    writeText(project + "/VORN_RT.INI", "[vorn_rt]\r\ngametitle=Made elsewhere\r\n");
    String title;
    ReadGameTitle(project, title);
    EXPECT_EQ(title, "Made elsewhere");
    WriteGameTitle(project, "New");
    EXPECT_EQ(readText(project + "/VORN_RT.INI"), "[vorn_rt]\r\ngametitle=New\r\n");
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(ProjectSettingsFile, AWriteProtectedFileRaises) {
    writeText(ini, "[Vorn_RT]\r\nGameTitle=Old\r\n");
    chmod(ini.c_str(), 0444);
    EXPECT_THROW(WriteGameTitle(project, "New"), EFCreateError);
    EXPECT_EQ(readText(ini), "[Vorn_RT]\r\nGameTitle=Old\r\n");
}

TEST_F(ProjectSettingsFile, FullPackageFlagIsSetForPackingAndRemovedAfterwards) {
    // SetFullPackageFlag takes no folder and works on this global, which is cleared at the end for
    // the tests that follow.
    ProjectFolder = project + "/";
    const std::string before = "; made by hand\n[Vorn_RT]\nGameTitle = " + gbkTitle + "\n";
    writeText(ini, before);
    // Removing a key that is not there leaves the file as it was.
    SetFullPackageFlag(false);
    EXPECT_EQ(readText(ini), before);

    SetFullPackageFlag(true);
    // The added line ends in CR LF while the old lines keep their bare LF and the spaces around
    // '='.
    EXPECT_EQ(readText(ini), before + "FullPackageFlag=1\r\n");
    SetFullPackageFlag(false);
    EXPECT_EQ(readText(ini), before);

    // A project without the file gets one.
    std::filesystem::remove(ini);
    SetFullPackageFlag(true);
    EXPECT_EQ(readText(ini), "[Vorn_RT]\r\nFullPackageFlag=1\r\n");
    ProjectFolder.clear();
}

TEST(RectArithmetic, CellRectanglesScalingAndEdgeSpeeds) {
    TRect rect;
    // The corners may come in either order and both cells count, so the right edge is max(5, 2) +
    // 1 = 6 and the bottom max(7, 3) + 1 = 8.
    RectFromPoints(Point(5, 7), Point(2, 3), rect);
    EXPECT_EQ(rect, Rect(2, 3, 6, 8));
    RectFromPoints(Point(4, 4), Point(4, 4), rect);
    EXPECT_EQ(rect, Rect(4, 4, 5, 5));

    ScaleRect(Rect(1, 2, 3, 4), 16, rect);
    EXPECT_EQ(rect, Rect(16, 32, 48, 64));
    // A negative factor does not swap the edges: left becomes -1 * -2 = 2 and right 3 * -2 = -6.
    ScaleRect(Rect(-1, 2, 3, 4), -2, rect);
    EXPECT_EQ(rect, Rect(2, -4, -6, -8));

    const struct {
        Integer value;
        Integer speed;
    } rows[] = {{0, 0}, {1, 0}, {7, 3}, {40, 20}, {41, 20}, {1000, 20}, {-1, 0}, {-9, 0}};
    for (const auto& row : rows) {
        // Half of 7 rounds down to 3, 41 and 1000 both give the limit of 20, and negative values
        // give 0.
        EXPECT_EQ(HalveAndClamp(row.value), row.speed) << row.value;
    }
}

// A 400x100 picture in 100x50 shrinks to 100x25, and (50 - 25) / 2 rounds down to a top of 12. In
// the 50000x50000 area, 60000 * 50000 exceeds a signed 32-bit integer, so the scaling needs a
// wider type.
TEST(RectArithmetic, FitRectCenteredShrinksKeepingProportionsAndNeverEnlarges) {
    const struct {
        TRect area;
        TRect image;
        TRect expected;
    } rows[] = {
        {Rect(0, 0, 100, 50), Rect(0, 0, 400, 100), Rect(0, 12, 100, 37)},
        {Rect(0, 0, 100, 50), Rect(0, 0, 40, 40), Rect(30, 5, 70, 45)},
        {Rect(0, 0, 100, 50), Rect(0, 0, 50, 100), Rect(37, 0, 62, 50)},
        {Rect(0, 0, 100, 50), Rect(0, 0, 100, 50), Rect(0, 0, 100, 50)},
        {Rect(0, 0, 100, 50), Rect(0, 0, 200, 100), Rect(0, 0, 100, 50)},
        // Left and Top of both are ignored.
        {Rect(10, 10, 100, 50), Rect(5, 5, 40, 40), Rect(30, 5, 70, 45)},
        // Huge pictures do not wrap; empty sizes do not divide by zero.
        {Rect(0, 0, 100, 100), Rect(0, 0, 60000, 50000), Rect(0, 8, 100, 91)},
        {Rect(0, 0, 50000, 50000), Rect(0, 0, 60000, 100000), Rect(10000, 0, 40000, 50000)},
        {Rect(0, 0, 0, 0), Rect(0, 0, 0, 5), Rect(0, 0, 0, 0)},
        {Rect(0, 0, 10, 0), Rect(0, 0, 5, 5), Rect(5, 0, 5, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.image.Right) + "x" + std::to_string(row.image.Bottom) +
                     " in " + std::to_string(row.area.Right) + "x" +
                     std::to_string(row.area.Bottom));
        TRect dest;
        FitRectCentered(row.area, row.image, dest);
        EXPECT_EQ(dest, row.expected);
    }
}

TEST(FormatRangeTest, OneNumberOrTwoWithADash) {
    String text;
    FormatRange(3, 3, text);
    EXPECT_EQ(text, "3");
    FormatRange(1, 20, text);
    EXPECT_EQ(text, "1-20");
    FormatRange(-5, 12, text);
    EXPECT_EQ(text, "-5-12");
}

} // namespace
