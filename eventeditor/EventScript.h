#pragma once

#include "vcl/core/SystemTypes.h"

class TVekEventItem;
class TVekEventScriptLine;
class TVekMap;
class TVekMapTree;
class TVekMonGroupItem;

/**
 * The text of the three picture commands (11110, 11120, 11130), which the extension library
 * builds from their many parameters; the hook bridge binds it at start-up.
 */
using TPicEventTextHandler = void (*)(const TVekEventScriptLine* Line, String& Text);

/** Binds the picture commands' text; nil unbinds it. */
void SetPicEventTextHandler(TPicEventTextHandler Handler);

/**
 * Turns one event-script line into the one line of text the command lists show: two blanks
 * per indent level, then "@> " and the command's label for a command line ("@>" alone for the
 * end lines 0 and 10), or " : " and a text for a continuation line. Texts are in the ANSI code
 * page; their blanks and widths count in its bytes.
 *
 * The owner sets the context it has; every field is borrowed, and a field left empty makes
 * the names it would give "?". The converter reads the line and the project data and changes
 * neither.
 */
class TEventScriptConverter {
public:
    /** ID of the map event being edited; 0 when none. */
    Integer EventID = 0;
    /** The working copy of that event: its name wins over the map's for EventID. */
    TVekEventItem* EventItem = nullptr;
    /** For map names. */
    TVekMapTree* MapTree = nullptr;
    /** The current map, for the names of its events. */
    TVekMap* Map = nullptr;
    /** The troop whose members the enemy texts name. */
    TVekMonGroupItem* Troop = nullptr;

    /**
     * Text := the complete line text. Never raises: a line whose text cannot be built (nil, or
     * a move route whose bytes end inside a step) gives "@> 资料已损毁。      " unindented.
     */
    void GetCommandText(const TVekEventScriptLine* Line, String& Text) const;
    /** Body := the text by the line's code, before the indentation; may raise. */
    void BuildCommandText(const TVekEventScriptLine& Line, String& Body) const;
    /** Text := Indent times two blanks (none for 0 or less), then Body; raises for an indent
     *  deeper than any script nests (a damaged line). */
    static void FinishLine(Integer Indent, const String& Body, String& Text);

    /** The map tree item's name for an ID above 0; "?" without tree or item. */
    void GetMapName(Integer ID, String& Text) const;
    /**
     * An event target: 10001..10005 the player, the three vehicles and this event; any other ID
     * the map event's name (the working copy's for EventID), "?" without map or event.
     */
    void GetEventName(Integer ID, String& Text) const;
    /**
     * A troop member by its 0-based index: its number, ":" and its enemy's name; the number and
     * ":?" without troop, member or enemy; "所有敌方群体" for an index below 0 of a troop.
     */
    void GetEnemyName(Integer Index, String& Text) const;
    /** "队伍全体" for an ID below 0, else the hero's name ("?" when missing). */
    void GetHeroName(Integer ID, String& Text) const;
    /** The screen-erasing transition of type -1..20; empty for any other type. */
    static void GetEraseTransitionName(Integer Type, String& Text);
    /** The screen-showing transition of type -1..19; empty for any other type. */
    static void GetShowTransitionName(Integer Type, String& Text);
};
