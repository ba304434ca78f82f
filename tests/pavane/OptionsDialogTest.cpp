// The options dialog as F5 opens it over the game: what it shows, what OK and Cancel do to the
// settings and the player, and the volume dialog it opens.

#include "pavane/OptionsDialog.h"

#include "FakePlayer.h"
#include "pavane/ExtensionFrame.h"
#include "pavane/ModuleState.h"
#include "pavane/VolumeDialog.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace pavane_testing {
namespace {

using namespace pavane;

// Sends Return to the dialog itself, so OK is reached through the dialog's handling of the key,
// not by clicking a button.
void pressOk(QWidget* Dialog) {
    QTest::keyClick(Dialog, Qt::Key_Return);
}

void pressEscape(QWidget* Dialog) {
    QTest::keyClick(Dialog, Qt::Key_Escape);
}

// Zoom is set to 0 before loading, a value the defaults do not have (theirs is 2). Loading leaves
// the record alone when nothing is stored, so a Zoom of 0 in the answer means that no settings
// were saved.
TVideoSettings storedSettings() {
    TVideoSettings settings;
    settings.Zoom = 0;
    LoadVideoSettings(settings, platform::RegistryStore::shared());
    return settings;
}

// The shared store keeps its values from one test to the next. A test that reads back what was
// saved, or that nothing was, has to delete the value first or it may see another test's settings.
void clearStoredSettings() {
    platform::RegistryStore::shared().deleteValue(platform::RegistryRoot::CurrentUser,
                                                  VideoSettingsKey, VideoSettingsValue);
}

// Starts from GDI with uneven pixels off, then switches controls on and off inside the open dialog
// to see which ones follow. The second half checks that OK copies the final choices to the
// settings and the player.
TEST(OptionsDialogTest, ShowsTheSettingsAndTheirEnabledStates) {
    FakePlayer player;
    TVideoSettings& settings = State().VideoSettings;
    settings.Zoom = 7;
    settings.Renderer = RendererGdi;
    settings.UnevenPixels = 0;
    settings.ShowFps = 1;
    player.Display.ZoomIndex = 6;
    bool shown = false;
    // The handler has to be registered before RunOptionsCommand, because that call comes back only
    // after the dialog has closed. Everything that needs the open dialog happens in here, and the
    // handler must close it or the command would not return.
    whenDialogShows([&](QWidget* dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle().toStdString(), "遊戲選項設定");
        EXPECT_TRUE(isChecked(dialog, WindowedRadio));
        EXPECT_FALSE(isChecked(dialog, FullScreenRadio));
        // A zoom of 7 shows x4.
        EXPECT_TRUE(isChecked(dialog, LastZoomRadio));
        EXPECT_TRUE(isChecked(dialog, GdiRadio));
        EXPECT_TRUE(isChecked(dialog, ShowFpsCheck));
        EXPECT_TRUE(isChecked(dialog, SaveAsDefaultCheck));
        EXPECT_TRUE(isEnabled(dialog, UnevenPixelsCheck));
        EXPECT_TRUE(isEnabled(dialog, FullScreenSmoothingCheck));
        EXPECT_FALSE(isEnabled(dialog, IgnoreAspectCheck)) << "only with uneven pixels";
        EXPECT_FALSE(player.WindowEnabled) << "the game window takes no input meanwhile";
        saveDialogPicture(dialog, "pavane-options.png");
        // Ticking uneven pixels enables the ignore-aspect box at once. It also means that the box
        // is enabled when DirectDraw is chosen below, so its later disabling comes from the
        // renderer and not from its starting state.
        clickControl(dialog, UnevenPixelsCheck);
        EXPECT_TRUE(isEnabled(dialog, IgnoreAspectCheck));
        clickControl(dialog, DirectDrawRadio);
        EXPECT_FALSE(isChecked(dialog, GdiRadio));
        for (const int id : {int(GdiOptionsLabel), int(UnevenPixelsCheck), int(IgnoreAspectCheck),
                             int(FullScreenSmoothingCheck)}) {
            EXPECT_FALSE(isEnabled(dialog, id)) << id;
        }
        saveDialogPicture(dialog, "pavane-options-directdraw.png");
        // The box was ticked when the dialog opened, so this click clears it. OK then applies the
        // choices to the running game and records SaveAsDefault as false.
        clickControl(dialog, SaveAsDefaultCheck);
        pressOk(dialog);
    });
    RunOptionsCommand();
    // The handler's expectations count for nothing if it never ran, so a dialog that failed to
    // open has to fail here.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(player.WindowEnabled);
    // OK stores x4 as 4, DirectDraw, uneven pixels; not saved as the default.
    EXPECT_EQ(settings.Zoom, 4);
    // The player's zoom index counts from 0 and the setting from 1: zoom 4 is index 3, which is
    // also the number given to ApplyWindowSize.
    EXPECT_EQ(player.Display.ZoomIndex, 3);
    EXPECT_EQ(settings.Renderer, RendererDirectDraw);
    // DirectDraw disabled this box but did not clear it, so OK still stores the tick made while
    // GDI was selected.
    EXPECT_EQ(settings.UnevenPixels, 1);
    EXPECT_FALSE(State().SaveAsDefault);
    EXPECT_TRUE(player.called("ApplyWindowSize 3"));
    EXPECT_FALSE(player.called("SetFullScreen 1"));
}

// Starts from DirectDraw with the frame rate shown, so that choosing GDI and clearing the frame
// rate are both real changes. The saved value is cleared first, so what is read back at the end
// can only come from this OK.
TEST(OptionsDialogTest, OkAppliesTheChoicesAndSavesThemAsTheDefaults) {
    clearStoredSettings();
    FakePlayer player;
    State().GameTitle = "Game";
    State().VideoSettings.ShowFps = 1;
    State().VideoSettings.Renderer = RendererDirectDraw;
    whenDialogShows([](QWidget* dialog) {
        // The zoom radios have consecutive ids starting at x1, so adding 2 picks x3: setting 3,
        // window size index 2.
        clickControl(dialog, FirstZoomRadio + 2);
        clickControl(dialog, GdiRadio);
        clickControl(dialog, ShowFpsCheck);
        clickControl(dialog, WindowSmoothingCheck);
        pressOk(dialog);
    });
    RunOptionsCommand();
    const TVideoSettings& settings = State().VideoSettings;
    EXPECT_EQ(settings.Zoom, 3);
    EXPECT_EQ(settings.Renderer, RendererGdi);
    EXPECT_EQ(settings.WindowSmoothing, 1);
    EXPECT_EQ(settings.ShowFps, 0);
    // GDI: the renderer patches; the frame rate off: the plain title again.
    EXPECT_EQ(player.Code[vornrt::FramePathOffset], vornrt::PathSoftware);
    EXPECT_EQ(player.Code[vornrt::FullScreenPlacementOffset], vornrt::PathSoftware);
    EXPECT_EQ(player.WindowText, "Game");
    EXPECT_TRUE(player.called("ApplyWindowSize 2"));
    const TVideoSettings stored = storedSettings();
    EXPECT_EQ(stored.Zoom, 3);
    EXPECT_EQ(stored.WindowSmoothing, 1);
}

// Runs once with Escape and once with the Cancel button, since both must drop the choices made in
// the dialog. Each round has its own FakePlayer, so its call list starts empty.
TEST(OptionsDialogTest, CancellingFromFullScreenReturnsToFullScreenUnchanged) {
    clearStoredSettings();
    for (const bool escape : {true, false}) {
        FakePlayer player;
        // Only the player's display is put in full screen here, not the settings. The ticked radio
        // and the FullScreen setting of 1 checked below therefore come from the player's state,
        // picked up by the command.
        player.Display.FullScreen = 1;
        player.Display.ZoomIndex = 2;
        whenDialogShows([escape](QWidget* dialog) {
            EXPECT_TRUE(isChecked(dialog, FullScreenRadio));
            EXPECT_TRUE(isChecked(dialog, FirstZoomRadio + 2));
            clickControl(dialog, WindowedRadio);
            clickControl(dialog, DirectDrawRadio);
            if (escape) {
                pressEscape(dialog);
            } else {
                clickControl(dialog, 2);
            }
        });
        RunOptionsCommand();
        // Comparing the whole list fixes the order: the game leaves full screen before its window
        // is disabled, and the window is enabled again before full screen returns. An extra call,
        // such as a window resize, would also fail.
        EXPECT_EQ(player.Calls, (std::vector<std::string>{"SetFullScreen 0", "EnableWindow 0",
                                                          "EnableWindow 1", "SetFullScreen 1"}))
            << (escape ? "Escape" : "Cancel");
        EXPECT_EQ(State().VideoSettings.Renderer, RendererGdi);
        EXPECT_EQ(State().VideoSettings.FullScreen, 1);
        EXPECT_EQ(storedSettings().Zoom, 0) << "nothing saved";
    }
}

// The full-screen choice is made before closing so that there is something to discard. Closing the
// window must act like Cancel, not like OK.
TEST(OptionsDialogTest, ClosingTheWindowChangesNothing) {
    FakePlayer player;
    whenDialogShows([](QWidget* dialog) {
        clickControl(dialog, FullScreenRadio);
        dialog->close();
    });
    RunOptionsCommand();
    EXPECT_EQ(State().VideoSettings.FullScreen, 0);
    EXPECT_FALSE(player.called("SetFullScreen 1"));
}

// The switch to full screen has to be the last call the player gets; a later call would make the
// check on the end of the list fail.
TEST(OptionsDialogTest, OkInFullScreenModeSwitchesBackToFullScreen) {
    FakePlayer player;
    State().SaveAsDefault = false;
    whenDialogShows([](QWidget* dialog) {
        clickControl(dialog, FullScreenRadio);
        pressOk(dialog);
    });
    RunOptionsCommand();
    EXPECT_EQ(player.Calls.back(), "SetFullScreen 1");
    EXPECT_FALSE(player.called("ApplyWindowSize 1")) << "no window size in full screen";
}

// Two handlers are queued: the first is for the options dialog and clicks its volume button, the
// second for the volume dialog that the click opens. The slider counts in thousandths, so a volume
// of 0.5 shows as 500, and one arrow key moves it by 50 to 550.
TEST(OptionsDialogTest, TheVolumeSliderChangesTheGameVolumeAtOnceAndCancelRestoresIt) {
    FakePlayer player;
    player.Volume = 0.5f;
    whenDialogShows([](QWidget* dialog) { clickControl(dialog, VolumeButton); });
    whenDialogShows([&player](QWidget* volume) {
        EXPECT_EQ(volume->windowTitle().toStdString(), "音量");
        auto* slider = qobject_cast<QSlider*>(dialogControl(volume, VolumeTrackBarId));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 1000);
        EXPECT_EQ(slider->value(), 500);
        EXPECT_EQ(slider->tickInterval(), 50);
        saveDialogPicture(volume, "pavane-volume.png");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(player.Calls.back(), "SetMasterVolume 550") << "at once, without OK";
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(player.Calls.back(), "SetMasterVolume 1000");
        clickControl(volume, 2);
        EXPECT_EQ(player.Calls.back(), "SetMasterVolume 500") << "Cancel restores";
        // The options dialog is still open: Escape closes it once it has the input again.
        QTimer::singleShot(50, [] { pressEscape(QApplication::activeModalWidget()); });
    });
    RunOptionsCommand();
    EXPECT_FLOAT_EQ(player.Volume, 0.5f);
}

// A volume of 0.2 puts the slider at 200, and two steps of 50 bring it to 300. OK must leave that
// as the last volume sent, and the dialog answers 1; closing it without OK answers 0, as the next
// test shows.
TEST(OptionsDialogTest, OkKeepsTheVolumeTheSliderReached) {
    FakePlayer player;
    player.Volume = 0.2f;
    whenDialogShows([](QWidget* dialog) {
        auto* slider = qobject_cast<QSlider*>(dialogControl(dialog, VolumeTrackBarId));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        pressOk(dialog);
    });
    EXPECT_EQ(ShowVolumeDialog({}), 1);
    EXPECT_EQ(player.Calls.back(), "SetMasterVolume 300");
}

TEST(OptionsDialogTest, AnUnknownVolumePutsTheSliderAtItsMinimum) {
    FakePlayer player;
    player.VolumeAvailable = false;
    whenDialogShows([](QWidget* dialog) {
        auto* slider = qobject_cast<QSlider*>(dialogControl(dialog, VolumeTrackBarId));
        EXPECT_EQ(slider->value(), 0);
        dialog->close();
    });
    EXPECT_EQ(ShowVolumeDialog({}), 0);
}

} // namespace
} // namespace pavane_testing
