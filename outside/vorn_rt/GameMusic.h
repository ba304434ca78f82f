#pragma once

#include "vcl/core/SystemTypes.h"

class TVekMusic;

namespace vornrt {

/**
 * The game's music through the audio front end: the engine is made when the player starts
 * and freed when it ends. A music setting that names the music already playing lets it play
 * on; "(OFF)" or an empty name stops the music.
 */
class GameMusic {
public:
    GameMusic();
    ~GameMusic();
    GameMusic(const GameMusic&) = delete;
    GameMusic& operator=(const GameMusic&) = delete;

    void play(const TVekMusic& Music);
    void stop();
    /** The file asked for last (ANSI path), empty while none. */
    const String& current() const { return current_; }
    /** Whether the front end took that file. */
    bool playing() const { return playing_; }

    /** The master volume of everything the player plays, 0 to 1 (1 without a sound output). */
    static float masterVolume();
    static void setMasterVolume(float Volume);

private:
    String current_;
    bool playing_ = false;
};

} // namespace vornrt
