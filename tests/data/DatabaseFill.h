#pragma once

#include "vcl/core/SystemTypes.h"

// A database with every table filled, for the database file's tests and benchmark. The
// database object must exist (its tables live in the globals VekPlayer, VekSkill, ...).

/**
 * Gives every list table Entries entries (animations with AnimationFrames frames of
 * CellsPerFrame cells) and every record non-default values. Each entry's values follow from
 * its ID, nested lists and scripts included, so no two entries save alike. The arrays kept
 * per entry (state ranks, attribute flags, ...) hold up to 50 entries.
 */
void fillEveryTable(Integer Entries, Integer AnimationFrames = 4, Integer CellsPerFrame = 3);
