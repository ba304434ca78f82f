/*
 * Parses short control scripts held as strings and compares the commands with what was written.
 * ControlScript::parse reads the whole text at once, and at() then hands out the commands of one
 * step number, split into those due before the step and those due after it. Unreadable text is
 * expected to end in a ControlScriptError whose message names the line.
 */
#include "outside/vorn_rt/ControlScript.h"

#include "vcl/widgets/VirtualKeys.h"

#include <gtest/gtest.h>

namespace vornrt {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ControlScriptTest, SortsEachStepsCommandsAroundTheStep) {
    const ControlScript script = ControlScript::parse("# a comment\n"
                                                      "\n"
                                                      "3 down Right\n"
                                                      "3 frame a.bmp\n"
                                                      "3 poke 401010 53\n"
                                                      "3   state   s.txt  \n"
                                                      "3 menu 1\n"
                                                      "4 up Right\n"
                                                      "5 window w.png\n"
                                                      "5 quit\n");
    // Key, poke and menu commands come before the step, frame and state after it, wherever they
    // stand in the text: poke follows frame there, yet is second in this half. The size is
    // asserted first so that the indexing below stays in range.
    const std::vector<ScriptCommand> before = script.at(3, true);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].What, Kind::KeyDown);
    EXPECT_EQ(before[0].Key, VK_RIGHT);
    EXPECT_EQ(before[1].What, Kind::Poke);
    EXPECT_EQ(before[1].Address, 0x401010u);
    // Both numbers of a poke are hexadecimal without a prefix, so "53" is 83.
    EXPECT_EQ(before[1].Value, 0x53);
    EXPECT_EQ(before[2].What, Kind::Menu);
    EXPECT_EQ(before[2].Value, 1);
    const std::vector<ScriptCommand> after = script.at(3, false);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].What, Kind::Frame);
    EXPECT_EQ(after[0].Path, "a.bmp");
    EXPECT_EQ(after[1].What, Kind::State);
    EXPECT_EQ(after[1].Path, "s.txt");
    EXPECT_EQ(script.at(4, true).at(0).What, Kind::KeyUp);
    EXPECT_EQ(script.at(5, false).size(), 2u);
    EXPECT_TRUE(script.at(6, false).empty());
}

TEST(ControlScriptTest, NamesTheLineItCannotRead) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"down Right\n", "line 1: expected a step number"},
        {"1 quit\n0 quit\n", "line 2: expected a step number"},
        {"1 down Tab\n", "line 1: unknown key Tab"},
        {"1 down\n", "line 1: down takes 1 argument"},
        {"1 quit now\n", "line 1: quit takes 0 argument"},
        {"1 poke 401010 100\n", "line 1: poke takes a hexadecimal address and byte"},
        {"1 poke zz 1\n", "line 1: poke takes a hexadecimal address and byte"},
        {"1 menu first\n", "line 1: menu takes the position"},
        {"\n\n1 jump\n", "line 3: unknown command jump"},
    };
    for (const auto& c : cases) {
        try {
            ControlScript::parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ControlScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(ControlScript::load("/nonexistent/control.txt"), ControlScriptError);
}

} // namespace
} // namespace vornrt
