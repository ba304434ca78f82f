// The picture and music pickers: the entry they select for a name (the project's, else the
// Basekit's, else the first), the name they give back, the music picker's sliders and what it
// remembers of the music it played.

#include "MapEditorTestSupport.h"
#include "ModalDialog.h"
#include "OwnedObject.h"
#include "WidgetInput.h"
#include "eventcommands/SelMusic.h"
#include "eventcommands/SelPanorama.h"
#include "media/LumeoSheet.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace mapeditor_test;

namespace {

TEST(PicturePickers, ANameIsFoundInTheProjectOrBasekitAndGivenBackPlain) {
    TestProject project;
    std::filesystem::create_directories(project.projectFile("Panorama"));
    std::ofstream(project.projectFile("Panorama/Mine.png")) << "not a picture";
    struct Case {
        const char* name;
        const char* selected;
        const char* result;
    };
    // Each row gives the name set before the dialog opens, the list entry it should select and the
    // name read back after OK. The " <Basekit>" ending belongs to the list entry only: "Sky"
    // selects "Sky <Basekit>" and comes back as "Sky".
    const Case cases[] = {
        {"Sky", "Sky <Basekit>", "Sky"},
        {"Mine", "Mine", "Mine"},    // a picture that does not load: an empty preview
        {"Nowhere", "Mine", "Mine"}, // the first entry
        {"", "Mine", "Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<TFormSelPanorama> picker(TFormSelPanorama::Create(nullptr));
        picker->MaterialName = c.name;
        // The lambda works the dialog while it is open. A failed ASSERT in it leaves just the
        // lambda, so the checks after runModal still run.
        const int result = runModal(picker.get(), [&] {
            const int index = picker->IconListBox1->ItemIndex();
            ASSERT_GE(index, 0);
            EXPECT_EQ(picker->IconListBox1->Items()->Strings(index), c.selected);
            // Only Sky has a picture that loads. The other three rows all end on Mine, whose file
            // holds plain text, so their sheet must stay at width 0.
            EXPECT_EQ(picker->Sheet->Width() > 0, std::string(c.result) != "Mine");
            if (std::string(c.name) == "Sky") {
                SaveWindowImage(picker.get(), artefactFile("panorama-picker-sky.png"));
            }
            input::click(picker->ButtonOk, 5, 5);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(picker->MaterialName, c.result);
    }
}

class MusicPickerTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // LastMusic gives a reference to one record that all pickers share. It is reset before and
    // after each test, so that neither test order nor a failed test changes what the next picker
    // starts from.
    static void reset() {
        TVekMusic& last = TFormSelMusic::LastMusic();
        last.Name = "(OFF)";
        last.FadeIn = 0;
        last.Volume = 100;
        last.Tempo = 100;
        last.Balance = 50;
    }

    TestProject project;
};

TEST_F(MusicPickerTest, TheSlidersGiveFadeInVolumeTempoAndBalance) {
    struct Case {
        int fadeIn, volume, tempo, balance;
    };
    // Both ends, the middle, and a row with four different positions: a slider wired to the wrong
    // value passes the first three rows but not the last.
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{5, 5, 5, 5}, Case{10, 10, 10, 10}, Case{3, 8, 1, 9}}) {
        Owned<TFormSelMusic> picker(TFormSelMusic::Create(nullptr));
        runModal(picker.get(), [&] {
            picker->Slider1->SetPosition(c.fadeIn);
            picker->Slider2->SetPosition(c.volume);
            picker->Slider3->SetPosition(c.tempo);
            picker->Slider4->SetPosition(c.balance);
            input::click(picker->ButtonOk, 5, 5);
        });
        // Slider positions are scaled: the last row's 3, 8, 1, 9 become fade-in 3000, volume 80,
        // tempo 60 and balance 90. Tempo alone has an offset, so its slider runs from 50 to 150
        // and position 5 means 100.
        EXPECT_EQ(picker->Music->FadeIn, c.fadeIn * 1000);
        EXPECT_EQ(picker->Music->Volume, c.volume * 10);
        EXPECT_EQ(picker->Music->Tempo, c.tempo * 10 + 50);
        EXPECT_EQ(picker->Music->Balance, c.balance * 10);
    }
}

TEST_F(MusicPickerTest, ANewPickerStartsFromTheMusicPlayedLast) {
    {
        // The block destroys this picker before the second one is made, so what the second one
        // knows can only come from LastMusic.
        Owned<TFormSelMusic> picker(TFormSelMusic::Create(nullptr));
        runModal(picker.get(), [&] {
            EXPECT_EQ(picker->IconListBox1->Items()->Strings(0), "(OFF)");
            EXPECT_EQ(picker->IconListBox1->ItemIndex(), 0);
            const int town = picker->IconListBox1->Items()->IndexOf("Town <Basekit>");
            // Above 0 because "(OFF)" holds index 0; a missing entry would give a negative index
            // and fail here too.
            ASSERT_GT(town, 0);
            picker->IconListBox1->SetItemIndex(town);
            // The index was set from code, so the handler is called by hand to act as the user's
            // click on the entry.
            picker->IconListBox1Click(picker->IconListBox1);
            picker->Slider2->SetPosition(7);
            input::click(picker->ImageButton1, 5, 5); // play
            EXPECT_TRUE(picker->Playing);
            // Stop with Shift held only fades the music out: it still counts as playing.
            input::press(picker->ImageButton2, 5, 5, input::Button::Left, true);
            input::release(picker->ImageButton2, 5, 5, input::Button::Left, true);
            EXPECT_TRUE(picker->Playing);
            SaveWindowImage(picker.get(), artefactFile("music-picker.png"));
            // Closing with Cancel shows that playing a piece is what stores it in LastMusic; OK is
            // not needed.
            input::click(picker->ButtonCancel, 5, 5);
        });
    }
    EXPECT_EQ(TFormSelMusic::LastMusic().Name, "Town");
    // Volume slider 7 was stored as 70, and the next picker must turn it back into position 7.
    EXPECT_EQ(TFormSelMusic::LastMusic().Volume, 70);

    Owned<TFormSelMusic> picker(TFormSelMusic::Create(nullptr));
    // Set before the dialog is shown: in this mode the OK button is hidden and the cancel button
    // becomes the close button.
    picker->MusicTest = true;
    runModal(picker.get(), [&] {
        EXPECT_EQ(picker->Music->Name, "Town");
        EXPECT_EQ(picker->Slider2->Position(), 7);
        // Nothing has been clicked in this picker yet: it counts as playing from the start because
        // the last music was not stopped.
        EXPECT_TRUE(picker->Playing);
        EXPECT_FALSE(picker->ButtonOk->Visible());
        EXPECT_EQ(picker->ButtonCancel->Caption(), "关闭(&C)"_ansi);
        // Playing "(OFF)" stops the music: nothing is remembered then.
        picker->IconListBox1->SetItemIndex(0);
        picker->IconListBox1Click(picker->IconListBox1);
        input::click(picker->ImageButton1, 5, 5);
        EXPECT_FALSE(picker->Playing);
        input::click(picker->ButtonCancel, 5, 5);
    });
    EXPECT_EQ(TFormSelMusic::LastMusic().Name, "(OFF)");
    EXPECT_EQ(TFormSelMusic::LastMusic().Volume, 100);
}

} // namespace
