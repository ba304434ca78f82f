#pragma once

#include "data/Catalog.h"

#include <array>

// The fixed blocks that heroes and classes share. They hold the file's bytes, so their
// multi-byte values are little-endian.

/** The number of parameters (max HP, max MP, attack, defence, spirit, agility) and levels. */
constexpr Integer parameterCount = 6;
constexpr Integer parameterLevels = 99;

/**
 * Parameter curves: 6 x 99 unsigned 16-bit values, parameter-major; parameter p at level
 * L (1..99) is the word at index p * 99 + (L - 1).
 */
using TParameterCurves = std::array<Byte, 2 * parameterCount * parameterLevels>;

/** Every level: max MP 0, the other five parameters 1. */
void clearParameterCurves(TParameterCurves& Curves);
/** The value; 0 outside parameter 0..5 or level 1..99. */
Integer parameterCurveValue(const TParameterCurves& Curves, Integer Parameter, Integer Level);
/** Stores the value's low 16 bits; ignored outside parameter 0..5 or level 1..99. */
void setParameterCurveValue(TParameterCurves& Curves, Integer Parameter, Integer Level,
                            Integer Value);

/** The number of battle-command entries the getters and setters reach (of seven). */
constexpr Integer battleCommandSlots = 6;

/** Seven signed 32-bit battle command IDs, -1 for none. */
using TBattleCommands = std::array<Byte, 7 * 4>;

/** Entries 0..5 := -1, the seventh := Seventh. */
void clearBattleCommands(TBattleCommands& Commands, Integer Seventh);
/** Entry 0..5; -1 outside. */
Integer battleCommandEntry(const TBattleCommands& Commands, Integer Slot);
/** Stores entry 0..5; ignored outside (the seventh is left as it is). */
void setBattleCommandEntry(TBattleCommands& Commands, Integer Slot, Integer CommandID);
