/*
 * Reads and writes single entries of two fixed byte blocks, the parameter curves and the battle
 * commands. The accessors check their indices first and then go through little-endian helpers at a
 * computed byte offset, so an index out of range leaves the block untouched: reads answer a
 * default and writes do nothing.
 */
#include "data/BattlerBlocks.h"

#include "vcl/core/Endian.h"

namespace {

// Parameter 1 is max MP, the one curve a cleared record starts at 0.
constexpr Integer maxMpParameter = 1;

bool holdsCurveValue(Integer Parameter, Integer Level) {
    return Parameter >= 0 && Parameter < parameterCount && Level >= 1 && Level <= parameterLevels;
}

size_t curveOffset(Integer Parameter, Integer Level) {
    // Needs indices that holdsCurveValue accepts. Parameter 1 at level 1 lies at byte 2 * (99 + 0)
    // = 198, and parameter 5 at level 99 at byte 1186, the last word of the 1188.
    return 2 * static_cast<size_t>(Parameter * parameterLevels + (Level - 1));
}

} // namespace

void clearParameterCurves(TParameterCurves& Curves) {
    // Every hero and class is cleared on each load: the cleared block is built once.
    static const TParameterCurves cleared = [] {
        TParameterCurves curves{};
        for (Integer p = 0; p < parameterCount; ++p) {
            for (Integer level = 1; level <= parameterLevels; ++level) {
                putU16le(&curves[curveOffset(p, level)], p == maxMpParameter ? 0 : 1);
            }
        }
        return curves;
    }();
    Curves = cleared;
}

Integer parameterCurveValue(const TParameterCurves& Curves, Integer Parameter, Integer Level) {
    if (!holdsCurveValue(Parameter, Level)) {
        return 0;
    }
    return getU16le(&Curves[curveOffset(Parameter, Level)]);
}

void setParameterCurveValue(TParameterCurves& Curves, Integer Parameter, Integer Level,
                            Integer Value) {
    if (holdsCurveValue(Parameter, Level)) {
        // The cast wraps: 65536 is stored as 0, and -1 reads back as 65535.
        putU16le(&Curves[curveOffset(Parameter, Level)], static_cast<Word>(Value));
    }
}

void clearBattleCommands(TBattleCommands& Commands, Integer Seventh) {
    for (Integer slot = 0; slot < battleCommandSlots; ++slot) {
        putU32le(&Commands[4 * static_cast<size_t>(slot)], static_cast<uint32_t>(-1));
    }
    // The seventh entry starts at byte 24, past the slots the getter and setter accept.
    putU32le(&Commands[4 * battleCommandSlots], static_cast<uint32_t>(Seventh));
}

Integer battleCommandEntry(const TBattleCommands& Commands, Integer Slot) {
    if (Slot < 0 || Slot >= battleCommandSlots) {
        return -1;
    }
    return getI32le(&Commands[4 * static_cast<size_t>(Slot)]);
}

void setBattleCommandEntry(TBattleCommands& Commands, Integer Slot, Integer CommandID) {
    if (Slot >= 0 && Slot < battleCommandSlots) {
        putU32le(&Commands[4 * static_cast<size_t>(Slot)], static_cast<uint32_t>(CommandID));
    }
}
