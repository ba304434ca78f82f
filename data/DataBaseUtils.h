#pragma once

#include "vcl/core/SystemTypes.h"

class TCatalog;

// The lines of the database window's lists and the names of database entries as command
// texts and dialogs show them. The routines that fill and refresh the lists and the two
// small dialogs work on the class library's controls: they are in data/views
// (DataBaseUtilsLists.h, DataMaxChg.h, DataMultiCopy.h).

/**
 * The list line of the item at list index Index: "%.4d:%s" of its ID and name, so the ID
 * has at least four digits. An index outside the list raises the list index error.
 */
void FormatCatalogLine(const TCatalog* Catalog, Integer Index, String& Text);

// Each getter gives the name of the entry with that ID in the open database, or "?" when
// the table has no such entry (or no database is open); none of them raises.

/** "%.4d:%s" of the switch's ID and name, "%.4d" when it has no name; "?" when missing. */
void GetSwitchText(Integer ID, String& Text);
/** "%.4d:%s" of the variable's ID and name, "%.4d" when it has no name; "?" when missing. */
void GetVariableText(Integer ID, String& Text);
/** Hero. */
void GetPlayerName(Integer ID, String& Text);
void GetSkillName(Integer ID, String& Text);
void GetItemName(Integer ID, String& Text);
/** Troop. */
void GetMonGroupName(Integer ID, String& Text);
/** State. */
void GetStatusName(Integer ID, String& Text);
/** Battle animation. */
void GetAnimationName(Integer ID, String& Text);
/** Class. */
void GetJobName(Integer ID, String& Text);
/** A battle command of the battle layout record. */
void GetBattleCMDName(Integer ID, String& Text);
/** Terrain. */
void GetGroundName(Integer ID, String& Text);
/** Tile set. */
void GetChipSetName(Integer ID, String& Text);
void GetCommonEventName(Integer ID, String& Text);
