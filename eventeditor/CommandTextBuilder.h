#pragma once

#include "data/LD_Event.h"
#include "vcl/core/AnsiText.h"
#include "eventeditor/EventScript.h"
#include "vcl/core/Format.h"

#include <initializer_list>
#include <string_view>

/** A database name getter of DataBaseUtils. */
using TNameGetter = void (*)(Integer ID, String& Text);

/**
 * Builds the body of one command text: the line's parameters, the pieces several commands
 * share and the converter's lookups, appended in output order.
 */
class CommandTextBuilder {
public:
    CommandTextBuilder(const TEventScriptConverter& Converter, const TVekEventScriptLine& Line,
                       String& Body)
        : converter_(Converter), line_(Line), body_(Body) {}

    /** Parameter N; 0 beyond the line's parameters. */
    Integer P(Integer N) const { return line_.GetParam(N); }
    Integer paramCount() const { return line_.ParamCount(); }
    const String& text() const { return line_.Text; }
    const TEventScriptConverter& converter() const { return converter_; }
    /** Bytes of the body so far. */
    size_t size() const { return body_.size(); }

    void add(std::string_view Bytes) { body_ += Bytes; }
    /** Decimal, "-" when negative, no padding. */
    void addNumber(Int64 Value);
    void addFormat(std::string_view Fmt, std::initializer_list<TVarRec> Args);
    /** Between two "'". */
    void addQuoted(std::string_view Bytes);
    /** Between "[" and "]". */
    void addBracketed(std::string_view Bytes);
    /** The choice at index Value; nothing when Value is not an index of Choices. */
    void addChoice(Integer Value, std::initializer_list<std::string_view> Choices);
    /** Name of the database entry ID. */
    static String name(TNameGetter Getter, Integer ID);
    void addName(TNameGetter Getter, Integer ID) { add(name(Getter, ID)); }
    void addBracketedName(TNameGetter Getter, Integer ID) { addBracketed(name(Getter, ID)); }

    // Pieces shared by several commands.
    /** 0 "+", 1 "-". */
    void addSign(Integer Value);
    /** Kind 0: the value; 1: the variable numbered Value. */
    void addOperand(Integer Kind, Integer Value);
    /** "变量 [%.4d]    " with ID. */
    void addVariableNumber(Integer ID);
    /** Kind 0 the whole party, 1 the hero ID, 2 the hero numbered by variable ID. */
    void addHeroTarget(Integer Kind, Integer ID);
    /** The comparison of P1..P4 of the two conditional branches. */
    void addVariableComparison();
    /** The switch test of P1, P2 of the two conditional branches. */
    void addSwitchTest();
    void addDirection(Integer Value);
    void addVehicle(Integer Value);
    void addPermission(Integer Value);
    void addWaitMark();
    /**
     * A cell by Kind: 0 "(%d,%d)" ("(%.3d,%.3d)" padded), 1 the two variables that hold it;
     * any other kind adds nothing.
     */
    void addPositionOrVariables(Integer Kind, Integer X, Integer Y, bool PadToThreeDigits);
    // The converter's lookups, each bracketed as command texts show it: an event target when
    // it is a map event (ID up to 10000), a troop member and a hero for 0 and above.
    void addEventTarget(Integer ID);
    void addEnemy(Integer Index);
    void addHeroOrParty(Integer ID);

private:
    const TEventScriptConverter& converter_;
    const TVekEventScriptLine& line_;
    String& body_;
};

// The commands by group; each answers false for a code that is not its own.
bool addFlowCommandText(CommandTextBuilder& B, Integer Code);
bool addMessageCommandText(CommandTextBuilder& B, Integer Code);
bool addPartyCommandText(CommandTextBuilder& B, Integer Code);
bool addSystemCommandText(CommandTextBuilder& B, Integer Code);
bool addPlaceCommandText(CommandTextBuilder& B, Integer Code);
bool addScreenCommandText(CommandTextBuilder& B, Integer Code);
bool addBattleCommandText(CommandTextBuilder& B, Integer Code);
