#pragma once

#include "data/Catalog.h"
#include "data/LD_MoveRoute.h"
#include "data/StreamUtils.h"

#include <memory>
#include <vector>

/** One event command line: a code, an indent, one string and counted integer parameters. */
class TVekEventScriptLine : public TPooledObject {
public:
    TVekEventScriptLine() = default;
    TVekEventScriptLine(const TVekEventScriptLine& Source);
    TVekEventScriptLine& operator=(const TVekEventScriptLine& Source);
    ~TVekEventScriptLine() { releaseParams(); }

    /** Event command code; 0 is the empty line that closes every list and branch. */
    Integer Code = 0;
    /** Nesting depth, 0 at the top of the list. */
    Integer Indent = 0;
    String Text;

    Integer ParamCount() const { return paramCount_; }
    /** Code, indent, text and every parameter of Source. */
    void Assign(const TVekEventScriptLine* Source);
    /** Resizes the parameters to N (0 when negative); kept up to the smaller size, new ones 0. */
    void SetParamCount(Integer N);
    /** The parameter, 0 outside 0..ParamCount-1. */
    Integer GetParam(Integer Index) const;
    /** Stores the parameter; ignored outside 0..ParamCount-1. */
    void SetParam(Integer Index, Integer Value);

private:
    friend class TVekEventScriptList;
    /** Most commands take a few parameters: up to this many live inside the line. */
    static constexpr Integer inlineParams = 7;

    Integer* params() { return paramCount_ <= inlineParams ? params_.inside : params_.outside; }
    const Integer* params() const {
        return paramCount_ <= inlineParams ? params_.inside : params_.outside;
    }
    /** N parameters, all 0; the old ones are gone. */
    void resetParams(Cardinal N);
    void releaseParams();

    Integer paramCount_ = 0;
    union {
        Integer inside[inlineParams];
        /** A block of paramCount_ parameters from the pools, past inlineParams. */
        Integer* outside;
    } params_{};
};

/**
 * An owning, ordered list of script lines. Its stream form is the lines back to back (code,
 * indent, text, parameter count, parameters) with no count and no end marker.
 *
 * A page's script comes from its record as a block of bytes; a block whose every code is in
 * the form the list writes is kept as it is and decoded only when the lines are first asked
 * for, and written back unchanged while nobody asked. A map holds thousands of scripts that
 * a load and a save pass through untouched.
 */
class TVekEventScriptList {
public:
    Integer Count() const {
        decodeKept();
        return static_cast<Integer>(lines_.size());
    }
    /** The line at Index; the list index error outside 0..Count-1. */
    TVekEventScriptLine* GetLine(Integer Index) const;
    /** Appends Line; the list owns it. */
    TVekEventScriptLine* Add(std::unique_ptr<TVekEventScriptLine> Line);
    void Delete(Integer Index);
    void Clear();
    /**
     * Inserts copies of Source's lines before Index, re-based on the indent of the line at
     * min(Index, Count - 1) plus IndentShift. Index beyond Count or an empty Source fail
     * the assertion.
     */
    void InsertLines(Integer Index, const TVekEventScriptList* Source, Integer IndentShift);
    /**
     * Clear, then lines up to the end of the stream; a stream that ends inside a line
     * raises EReadError and keeps the lines decoded before it.
     */
    void LoadFromStream(TStream* Stream);
    void SaveToStream(TStream* Stream) const;

private:
    friend class TVekBaseEventPageItem;
    /** Clear, then the lines of the block, as LoadFromStream reads them. */
    void loadBlock(const Byte* Data, size_t Size);
    void loadLines(TByteReader& reader) const;
    void saveLines(TByteWriter& writer) const;
    /** For the page's PrefetchForSave: stage 0 the list of lines, 1 the lines. */
    void prefetchForSave(Integer Stage) const;
    /** Decodes the kept block, if any, into the lines. */
    void decodeKept() const {
        if (!kept_.empty()) {
            decodeKeptBlock();
        }
    }
    void decodeKeptBlock() const;

    // Both change when a kept block is decoded, which any reader of the lines may start.
    mutable std::vector<std::unique_ptr<TVekEventScriptLine>,
                        TRecordAllocator<std::unique_ptr<TVekEventScriptLine>>>
        lines_;
    /** The encoded lines, not yet decoded; then lines_ is empty. */
    mutable TPooledBytes kept_;
};

/**
 * The base of the three page kinds: a script kept encoded inside the record (ScriptSize
 * and ScriptData under the page kind's two chunk ids) and decoded into Script, the form
 * editors work on. Load decodes it, save encodes it first.
 */
class TVekBaseEventPageItem : public TCatalogItem {
public:
    Integer ScriptSize = 0;
    THeapBlock ScriptData;
    TVekEventScriptList Script;

    /** ScriptData into Script. */
    void DecodeScript();
    /** Script into ScriptSize and ScriptData. */
    void EncodeScript();

    /** Describes the two script chunks; derived pages describe the rest and call this. */
    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    /** One empty line: ScriptSize 4 (so its chunk is always written) and four zero bytes. */
    void Clear() override;
    void LoadFromBytes(TByteReader& Reader) override;
    void SaveToStream(TStream* Stream) override;
    /** Stage 0 the script's blocks and list of lines, 1 the lines. */
    void PrefetchForSave(Integer Stage) const override;

protected:
    /** The page kind's chunk ids of ScriptSize and ScriptData; the page kind's constructor calls
     * Clear. */
    TVekBaseEventPageItem(Integer AID, Integer AScriptSizeChunk, Integer AScriptDataChunk);

private:
    Integer scriptSizeChunk_;
    Integer scriptDataChunk_;
};

/** The start conditions of a map-event page. */
class TVekEventCondition : public TCatalogBaseItem {
public:
    TVekEventCondition();

    /** Bit 0 switch A, 1 switch B, 2 variable, 3 item, 4 hero, 5 timer 1, 6 timer 2. */
    Byte Flags = 0;
    Integer SwitchA = 1;
    Integer SwitchB = 1;
    Integer VariableID = 1;
    Integer VariableValue = 0;
    Integer ItemID = 1;
    Integer HeroID = 1;
    Integer Timer1Seconds = 0; // minutes * 60 + seconds
    Integer Timer2Seconds = 0;
    /** 0 equal, 1 greater or equal, 2 less or equal, 3 greater, 4 less, 5 not equal. */
    Integer CompareOperator = 1;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** One page of a map event. */
class TVekEventPageItem : public TVekBaseEventPageItem {
public:
    explicit TVekEventPageItem(Integer AID);

    TVekEventCondition Condition;
    /** Empty: the graphic is the tile CharSetIndex of the map's tile set. */
    String CharSetName;
    Integer CharSetIndex = 0;
    Byte Direction = 2;
    Integer Pattern = 1;
    Byte Translucent = 0;
    /** 0 fixed, 1 random, 2 up and down, 3 left and right, 4 toward, 5 away from the hero, 6
     * custom. */
    Byte MoveType = 0;
    Integer MoveFrequency = 3; // 1..8
    /** 0 action key, 1 touched by the hero, 2 touched by an event, 3 automatic, 4 parallel. */
    Byte Trigger = 0;
    /** 0 below the hero, 1 same level, 2 above. */
    Byte Layer = 0;
    Byte NoOverlap = 0;
    Byte AnimationType = 0;
    Integer MoveSpeed = 3; // 1..6
    TVekMoveRoute MoveRoute;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
    /** Stage 0 the page itself, then the script's and the move route's stages. */
    void PrefetchForSave(Integer Stage) const override;
};

/** The pages of one map event. */
class TVekEventPage : public TCatalog {
public:
    TVekEventPage() : TCatalog(catalogItemClass<TVekEventPageItem>()) {
        // A page's Clear leaves it as a new one: the event's first page is read into.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing page raises "无效的事件页。". */
    TVekEventPageItem* GetItem(Integer Index) const;
    TVekEventPageItem* FindItem(Integer ID) const;
};

/** One map event; it always has at least page 1. */
class TVekEventItem : public TCatalogItem {
public:
    explicit TVekEventItem(Integer AID);

    Integer X = 0;
    Integer Y = 0;
    TVekEventPage Pages;

    /** "%.4d:%s" of ID and Name, or "%.4d" of the ID when Name is empty. */
    void GetCaption(String& Text) const;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    /** Stage 0 the event itself, then the stages of its pages. */
    void PrefetchForSave(Integer Stage) const override;
};

/** The events of one map. */
class TVekEvent : public TCatalog {
public:
    TVekEvent() : TCatalog(catalogItemClass<TVekEventItem>()) {
        // An event's Clear leaves it as a new one: a map read again reads into its events.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing event raises "无效的事件。". */
    TVekEventItem* GetItem(Integer Index) const;
    TVekEventItem* FindItem(Integer ID) const;
};
