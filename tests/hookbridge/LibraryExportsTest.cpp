/*
 * Holds the built library against the editor's slot table: its exported names must match the table
 * plus the converter body, and each slot must bind to an address and land in its field.
 */
#include "ScratchFolder.h"
#include "hookbridge/ExtensionSlots.h"
#include "platform/SharedLibrary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(OstrelExports, ExportsExactlyTheNamesOfTheSlotTableAndTheConverterBody) {
    const std::string listing =
        testing_support::runTool({"nm", "-D", "--defined-only", OSTREL_LIBRARY});
    std::vector<std::string> exported;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string address, kind, name;
        // nm prints address, kind and name; a line with fewer words leaves name empty and is
        // skipped.
        words >> address >> kind >> name;
        if (!name.empty()) {
            exported.push_back(name);
        }
    }
    std::vector<std::string> expected = {"HOOK_GETEVENTCOMMANDSTRING"};
    // The table ends at an entry with an empty name. Its 23 names and the converter body make the
    // 24 expected.
    for (const ExtensionSlotName* slot = ExtensionSlotNames; slot->Name[0] != '\0'; ++slot) {
        expected.push_back(slot->Name);
    }
    EXPECT_EQ(expected.size(), 24u);
    // Both lists are sorted because their orders differ; comparing them whole also catches extra
    // and repeated names.
    std::sort(exported.begin(), exported.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(exported, expected) << listing;
}

TEST(OstrelExports, BindsEverySlotByNameFromTheRealLibrary) {
    auto library = platform::SharedLibrary::load(OSTREL_LIBRARY);
    ExtensionSlotTable table;
    int bound = 0;
    for (const ExtensionSlotName* slot = ExtensionSlotNames; slot->Name[0] != '\0'; ++slot) {
        SCOPED_TRACE(slot->Name);
        void* address = library->symbol(slot->Name);
        ASSERT_NE(address, nullptr) << library->lastError();
        slot->Bind(table, address);
        ++bound;
    }
    EXPECT_EQ(bound, 23);
    EXPECT_EQ(table.StartupMode, 2);
    EXPECT_EQ(reinterpret_cast<void*>(table.TFormEDSystem2_ButtonExpertClick),
              library->symbol("TFormEDSystem2_ButtonExpertClick"));
    EXPECT_EQ(table.MerelInitialize(7, nullptr), 0) << "modes other than 1 and 2 answer 0";
    // Starts non-empty, so the check of buffer[0] shows that the call really wrote the terminator.
    char buffer[4] = "xyz";
    EXPECT_EQ(table.Hook_GetTempPathA(4, buffer), 1u) << "no work folder before the start";
    EXPECT_EQ(buffer[0], '\0');
}

} // namespace
