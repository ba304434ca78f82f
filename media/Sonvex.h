#pragma once

#include "vcl/core/SystemTypes.h"

// The only way into the audio engine: each function answers -1 (True) on success and
// 0 (False) on failure, and none of them throws. All but SonvexCreate and SonvexFree answer
// 0 while there is no engine.

using LongBool = int32_t;

LongBool SonvexCreate();
LongBool SonvexFree();
LongBool SonvexOpenMidi();
LongBool SonvexOpenWave();
LongBool SonvexCloseMidi();
LongBool SonvexPlayMusic(const char* FileName);
LongBool SonvexFadeInMusic(Integer Milliseconds);
LongBool SonvexFadeOutMusic(Integer Milliseconds);
LongBool SonvexSetMusicVolume(Integer Volume);
LongBool SonvexSetMusicTempo(Integer Tempo);
LongBool SonvexSetMusicBalance(Integer Balance);
LongBool SonvexStopMusic();
LongBool SonvexPlaySound(const char* FileName, Integer Volume, Integer Tempo, Integer Balance);
LongBool SonvexStopSounds();
