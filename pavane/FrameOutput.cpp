/*
 * Stretches each frame onto the destination and reports the frame rate along the way. StretchFrame
 * compares the display's rate with the one last shown, picks the stretch mode through SmoothingOn,
 * has the player do the stretch and, in full screen, draws the rate over the result. The last
 * shown rate and the font live in ModuleState, so they carry over from frame to frame.
 */
#include "pavane/FrameOutput.h"

#include "pavane/ModuleState.h"
#include "pavane/WindowTitle.h"

#include <string>

namespace pavane {
namespace {

constexpr uint32_t white = 0xFFFFFF;
/** Blue, as $00BBGGRR. */
constexpr uint32_t blue = 0xFF0000;

void drawFrameRate(vornrt::DeviceContext Destination, int32_t Fps) {
    vornrt::PlayerInterface& player = Player();
    ModuleState& state = State();
    // Created on the first full-screen frame that shows the rate and reused from then on.
    if (state.FpsFont == nullptr) {
        state.FpsFont =
            player.CreateFont("MS Serif", -11, vornrt::FontWeightNormal, vornrt::DefaultCharset);
    }
    const vornrt::Font previous = player.SelectFont(Destination, state.FpsFont);
    player.SetTextColor(Destination, white);
    player.SetBkColor(Destination, blue);
    player.SetBkMode(Destination, vornrt::BackgroundOpaque);
    const std::string text = "FPS: " + std::to_string(Fps);
    player.TextOut(Destination, 8, 8, text.c_str(), int32_t(text.size()));
    player.SelectFont(Destination, previous);
}

} // namespace

bool SmoothingOn(bool FullScreen) {
    const TVideoSettings& settings = State().VideoSettings;
    if (FullScreen) {
        return settings.Renderer == RendererGdi && settings.FullScreenSmoothing != 0;
    }
    return settings.WindowSmoothing != 0;
}

int32_t StretchFrame(vornrt::DeviceContext Destination, int32_t X, int32_t Y, int32_t Width,
                     int32_t Height, vornrt::DeviceContext Source, int32_t SourceX, int32_t SourceY,
                     int32_t SourceWidth, int32_t SourceHeight, uint32_t Rop) {
    vornrt::PlayerInterface& player = Player();
    ModuleState& state = State();
    const bool showFps = state.VideoSettings.ShowFps != 0;
    const int32_t fps = GameDisplay().FramesPerSecond;
    // The title is rewritten only when the number changes; ShownFps starts at -1, so a first rate
    // of 0 still gets written.
    if (showFps && fps != state.ShownFps) {
        state.ShownFps = fps;
        player.SetWindowText(GameWindow(), FpsTitle(state.GameTitle, fps).c_str());
    }
    const bool fullScreen = GameDisplay().FullScreen != 0;
    player.SetStretchBltMode(Destination, SmoothingOn(fullScreen) ? vornrt::StretchHalftone
                                                                  : vornrt::StretchColorOnColor);
    const int32_t result = player.StretchBlt(Destination, X, Y, Width, Height, Source, SourceX,
                                             SourceY, SourceWidth, SourceHeight, Rop);
    // Drawn after the stretch, which would otherwise cover the text.
    if (showFps && fullScreen) {
        drawFrameRate(Destination, fps);
    }
    return result;
}

} // namespace pavane
