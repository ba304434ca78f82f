/*
 * Puts a plain function interface over the one global AudioEngine and turns its bool answers into
 * -1 or 0. SonvexCreate and SonvexFree manage the pointer themselves; the other calls go through
 * withEngine, which runs a lambda on the engine or answers 0 without one.
 */
#include "media/Sonvex.h"

#include "media/AudioSonvex.h"

namespace {

LongBool answer(bool Result) {
    return Result ? -1 : 0;
}

template <class Call>
LongBool withEngine(Call call) {
    if (AudioEngine == nullptr) {
        return 0;
    }
    return answer(call(*AudioEngine));
}

} // namespace

LongBool SonvexCreate() {
    // A second create answers 0 and keeps the running engine; free it first to get a new one.
    if (AudioEngine != nullptr) {
        return 0;
    }
    try {
        // The pointer is assigned only once the constructor has returned, so a failed create
        // leaves it null and can be tried again.
        AudioEngine = new TAudioSonvex;
    } catch (...) {
        return 0;
    }
    return -1;
}

LongBool SonvexFree() {
    if (AudioEngine == nullptr) {
        return 0;
    }
    TAudioSonvex* Engine = AudioEngine;
    // Cleared before the delete, so code reached from the destructor finds no engine instead of a
    // half-destroyed one.
    AudioEngine = nullptr;
    delete Engine;
    return -1;
}

LongBool SonvexOpenMidi() {
    return withEngine([](TAudioSonvex& E) { return E.OpenMidi(); });
}

LongBool SonvexOpenWave() {
    return withEngine([](TAudioSonvex& E) { return E.OpenWave(); });
}

LongBool SonvexCloseMidi() {
    return withEngine([](TAudioSonvex& E) { return E.CloseMidi(); });
}

LongBool SonvexPlayMusic(const char* FileName) {
    if (FileName == nullptr) {
        return 0;
    }
    return withEngine([&](TAudioSonvex& E) { return E.PlayMusic(FileName); });
}

LongBool SonvexFadeInMusic(Integer Milliseconds) {
    return withEngine([&](TAudioSonvex& E) { return E.FadeIn(Milliseconds); });
}

LongBool SonvexFadeOutMusic(Integer Milliseconds) {
    return withEngine([&](TAudioSonvex& E) { return E.FadeOut(Milliseconds); });
}

LongBool SonvexSetMusicVolume(Integer Volume) {
    return withEngine([&](TAudioSonvex& E) { return E.SetVolume(Volume); });
}

LongBool SonvexSetMusicTempo(Integer Tempo) {
    return withEngine([&](TAudioSonvex& E) { return E.SetTempo(Tempo); });
}

LongBool SonvexSetMusicBalance(Integer Balance) {
    return withEngine([&](TAudioSonvex& E) { return E.SetBalance(Balance); });
}

LongBool SonvexStopMusic() {
    return withEngine([](TAudioSonvex& E) { return E.StopMusic(); });
}

LongBool SonvexPlaySound(const char* FileName, Integer Volume, Integer Tempo, Integer Balance) {
    if (FileName == nullptr) {
        return 0;
    }
    return withEngine(
        [&](TAudioSonvex& E) { return E.PlaySound(FileName, Volume, Tempo, Balance); });
}

LongBool SonvexStopSounds() {
    return withEngine([](TAudioSonvex& E) { return E.StopSounds(); });
}
