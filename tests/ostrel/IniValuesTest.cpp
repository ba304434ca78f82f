/*
 * Checks two readers of ini text that differ in reach. FindIniValue searches a buffer in memory
 * through all sections of the wanted name, while ReadIniString reads a file, stops at the first
 * such section, strips quotes and limits the length. Both ignore the case of section and key, and
 * both return the given default when the key is not found.
 */
#include "ostrel/common/IniValues.h"

#include "ScratchFolder.h"
#include "ostrel/common/TextBuffer.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;

TEST(FindIniValue, SearchesEverySectionOfTheNameForTheKey) {
    TextBuffer buffer;
    // The last header has no closing bracket, and its final letter is dropped in the bracket's
    // place. The section is therefore called Colo, and Broken belongs to it and not to Color.
    buffer.Init("Orphan=1\r\n"
                "; Wait=comment\r\n"
                "[color]\r\n"
                "  Wait = 00ff00  \r\n"
                "Text=first\r\n"
                "[Other]\r\n"
                "Late=other\r\n"
                "[COLOR]\r\n"
                "Text=second\r\n"
                "Late=found\r\n"
                "Equals=a=b\r\n"
                "[Color\r\n"
                "Broken=x\r\n",
                false);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Color", "wait", "00ff00"},    // case of section and key ignored, blanks trimmed
        {"Color", "Text", "first"},     // the first section that holds the key
        {"Color", "Late", "found"},     // found in a later section of the same name
        {"Color", "Equals", "a=b"},     // the value is all after the first "="
        {"Color", "Orphan", "000000"},  // a key before any header is never found
        {"Color", "Missing", "000000"}, //
        {"Colo", "Broken", "x"},        // a header's name is between its first and last character
        {"Nowhere", "Wait", "000000"},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(FindIniValue(c.section, c.key, "000000", buffer), c.value);
    }
    // A buffer that was never filled counts as one without sections.
    TextBuffer empty;
    EXPECT_EQ(FindIniValue("Color", "Wait", "default", empty), "default");
}

TEST(ReadIniString, ReadsTheFirstSectionOfTheNameAndStripsQuotes) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.file("Vorn_RT.ini");
    std::ofstream(path, std::ios::binary) << "[Vorn_RT]\r\n"
                                             "GameTitle = \"  My Game \"\r\n"
                                             "Empty=\n"
                                             "Single='x'\n"
                                             "[vorn_rt]\n"
                                             "Later=not read\n";
    // Blanks are trimmed before the quotes come off, so those inside the quotes survive.
    EXPECT_EQ(ReadIniString("VORN_RT", "gametitle", "Untitled", path), "  My Game ");
    // A key with nothing after the equals sign counts as found, so the default does not step in.
    EXPECT_EQ(ReadIniString("Vorn_RT", "Empty", "Untitled", path), "");
    EXPECT_EQ(ReadIniString("Vorn_RT", "Single", "", path), "x");
    // The second section differs from the first in case alone, so it has the same name and is not
    // searched, unlike in FindIniValue.
    EXPECT_EQ(ReadIniString("Vorn_RT", "Later", "none", path), "none");
    // The default loses its trailing blanks too.
    EXPECT_EQ(ReadIniString("Vorn_RT", "Missing", "Untitled  ", path), "Untitled");
    EXPECT_EQ(ReadIniString("Vorn_RT", "GameTitle", "Untitled", folder.file("no.ini")), "Untitled");

    // Opening the stream again replaces the former content. A value of 5000 characters is then cut
    // to 4095 without any error.
    std::ofstream(path, std::ios::binary) << "[S]\nLong=" << std::string(5000, 'v') << "\n";
    EXPECT_EQ(ReadIniString("S", "Long", "", path), std::string(4095, 'v'));
}
