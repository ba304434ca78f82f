/*
 * Turns a music setting into calls on the audio front end, and remembers the file asked for and
 * whether it was taken, so that asking again for the track being played leaves it running. The
 * constructor opens the outputs before the first play, and the destructor frees the front end. The
 * master volume is static and goes to the shared mixer, so it needs no instance.
 */
#include "outside/vorn_rt/GameMusic.h"

#include "data/LD_System.h"
#include "foundation/RuntimeData.h"
#include "media/Sonvex.h"
#include "platform/Trace.h"
#include "platform/audio/AudioServices.h"
#include "vcl/core/AnsiText.h"

namespace vornrt {

namespace {

constexpr const char* musicOff = "(OFF)";

} // namespace

GameMusic::GameMusic() {
    if (SonvexCreate() == 0 || SonvexOpenMidi() == 0 || SonvexOpenWave() == 0) {
        platform::trace("Vorn_RT: the audio front end did not open every output");
    }
}

GameMusic::~GameMusic() {
    SonvexFree();
}

void GameMusic::play(const TVekMusic& Music) {
    if (Music.Name.empty() || Music.Name == musicOff) {
        stop();
        return;
    }
    String file;
    FindMaterialFile(Music.Name, "Music", MusicExtensions, file);
    // A file that failed also stays in current_, so playing_ is checked too: the same name is
    // tried again after a failure.
    if (file == current_ && playing_) {
        return;
    }
    current_ = file;
    playing_ = SonvexPlayMusic(file.c_str()) != 0;
    if (!playing_) {
        platform::trace("Vorn_RT: cannot play the music " + utf8FromAnsi(file));
        return;
    }
    SonvexSetMusicVolume(Music.Volume);
    SonvexSetMusicTempo(Music.Tempo);
    SonvexSetMusicBalance(Music.Balance);
    if (Music.FadeIn > 0) {
        SonvexFadeInMusic(Music.FadeIn);
    }
}

void GameMusic::stop() {
    // Before the first play, or after an earlier stop, there is nothing to end and the front end
    // is not called.
    if (!current_.empty()) {
        SonvexStopMusic();
    }
    current_.clear();
    playing_ = false;
}

float GameMusic::masterVolume() {
    try {
        return platform::audio::audioServices().openMixer()->masterGain();
    } catch (const std::exception&) {
        return 1.0f;
    }
}

void GameMusic::setMasterVolume(float Volume) {
    try {
        platform::audio::audioServices().openMixer()->setMasterGain(Volume);
    } catch (const std::exception&) {
        platform::trace("Vorn_RT: no sound output for the master volume");
    }
}

} // namespace vornrt
