#pragma once

#include "data/ByteSink.h"
#include "data/Catalog.h"
#include "data/LD_System.h"

/** One timing of a battle animation: a sound, a flash and a shake at a frame. */
class TVekAnimationTimingItem : public TCatalogItem {
public:
    explicit TVekAnimationTimingItem(Integer AID);

    /** Frame number, 1-based, at which the timing fires. */
    Integer Frame = 0;
    TVekSound Sound;
    /** 0 none, 1 the target, 2 the screen. */
    Byte FlashScope = 0;
    Integer FlashRed = 31;      // 0..31
    Integer FlashGreen = 31;    // 0..31
    Integer FlashBlue = 31;     // 0..31
    Integer FlashStrength = 31; // 0..31
    /** 0 none, 1 the target, 2 the screen. */
    Integer Shake = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** One cell of the animation picture placed in a frame. */
class TVekAnimationCellItem : public TCatalogItem {
public:
    explicit TVekAnimationCellItem(Integer AID);

    /** 0 = the cell is not drawn. */
    Byte Visible = 1;
    /** Cell of the picture, 0-based. */
    Integer CellIndex = 0;
    /** Offset from the animation's centre, pixels. */
    Integer X = 0;
    Integer Y = 0;
    Integer Zoom = 100;       // per cent
    Integer Red = 100;        // tone, per cent, 0..200
    Integer Green = 100;      // per cent
    Integer Blue = 100;       // per cent
    Integer Saturation = 100; // per cent
    /** Per cent; the cell is drawn with opacity (100 - Transparency) x 255 div 100. */
    Integer Transparency = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The cells of a frame, in drawing order. */
class TVekAnimationCell : public TCatalog {
public:
    TVekAnimationCell() : TCatalog(catalogItemClass<TVekAnimationCellItem>()) {
        SetItemsClearAsNew(true);
    }

    /** The cell at the list index; nil when missing. */
    TVekAnimationCellItem* GetItem(Integer Index) const;
};

/** One frame of a battle animation. */
class TVekAnimationPatternItem : public TCatalogItem {
public:
    explicit TVekAnimationPatternItem(Integer AID);

    TVekAnimationCell Cells;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
    /**
     * The cells stay until the frame's cell list is read, which reads into them; a record
     * without that list, or one that fails before it, leaves none, as Clear does.
     */
    void LoadFromBytes(TByteReader& Reader) override;

private:
    bool keepCells_ = false;
    bool cellsRead_ = false;
};

/** The timings of a battle animation. */
class TVekAnimationTiming : public TCatalog {
public:
    TVekAnimationTiming() : TCatalog(catalogItemClass<TVekAnimationTimingItem>()) {}

    /** The timing at the list index; nil when missing. */
    TVekAnimationTimingItem* GetItem(Integer Index) const;
};

/** The frames of a battle animation. */
class TVekAnimationPattern : public TCatalog {
public:
    TVekAnimationPattern() : TCatalog(catalogItemClass<TVekAnimationPatternItem>()) {
        SetItemsClearAsNew(true);
    }

    /** The frame at the list index; nil when missing. */
    TVekAnimationPatternItem* GetItem(Integer Index) const;
};

/**
 * One battle animation. Beside its fields it keeps Encoded, its record exactly as last
 * read or written, so that an animation nobody changed is neither encoded nor decoded
 * again: saving writes Encoded as it stands and loading passes over the same bytes.
 * Whatever changes the fields must set EncodedStale, or the next save writes the old
 * bytes.
 */
class TVekAnimationItem : public TCatalogItem {
public:
    static constexpr Integer DefaultFrameCount = 20;

    explicit TVekAnimationItem(Integer AID);

    /** The animation picture. */
    String PictureName;
    /** 1 = 128 x 128 cells (folder "Battle2"), 0 = 96 x 96 cells (folder "Battle"). */
    Byte LargeCells = 0;
    TVekAnimationTiming Timings;
    /** 0 the target, 1 the screen. */
    Byte Scope = 0;
    /** Where on the target the animation is centred: 0 top, 1 middle, 2 bottom. */
    Byte YPosition = 2;
    TVekAnimationPattern Frames;

    /** The record's chunks with their end marker, as last read or written. */
    TByteSinkStream Encoded;
    /** True while the fields may differ from Encoded; only a load or save clears it. */
    Boolean EncodedStale = true;

    Integer FrameCount() const { return Frames.Count(); }
    /** Creates or deletes frames at the end (new ones empty); marks the animation stale. */
    void SetFrameCount(Integer N);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    /** The defaults (20 empty frames); Encoded emptied and the animation stale. */
    void Clear() override;
    /**
     * A stale animation reads the record and keeps its bytes in Encoded. One in step with
     * Encoded passes over the record when the stream holds exactly those bytes, and keeps
     * its fields; when the stream holds anything else it reads the record after all.
     */
    void LoadFromBytes(TByteReader& Reader) override;
    /** Writes Encoded as it stands, after encoding the fields into it when stale. */
    void SaveToStream(TStream* Stream) override;

private:
    void loadFields(TByteReader& Reader);
    bool bytesHoldEncoded(const TByteReader& Reader);

    bool keepFrames_ = false;
    bool framesRead_ = false;
};

/**
 * The battle animations of the database. Its load keeps the items it holds, so that
 * unchanged animations pass over their bytes; its clipboard paths always encode the
 * current fields and decode the pasted record.
 */
class TVekAnimation : public TCatalog {
public:
    TVekAnimation() : TCatalog(catalogItemClass<TVekAnimationItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing animation raises "无效的战斗动画。". */
    TVekAnimationItem* GetItem(Integer Index) const;
    TVekAnimationItem* FindItem(Integer ID) const;

    /** Every animation stale: the next load reads every record instead of passing over any. */
    void MarkAllStale();
    /** Marks every animation stale first: one set aside is read afresh when it is read into. */
    void ResetCountKeepingItems(Integer N) override;
    /** Marks the item stale around its load, so the record is read and left stale. */
    void LoadItem(Integer Index, TStream* Stream) override;
    /** Marks the item stale around its save, so the fields are encoded and left stale. */
    void SaveItem(Integer Index, TStream* Stream) override;
    /**
     * Drops the items beyond the stream's count (highest IDs first) and loads the rest into
     * the items it holds; a damaged stream clears the list and raises.
     */
    void LoadFromBytes(TByteReader& Reader) override;
};

/** The battle-animation table of the open database; created and freed with the database. */
extern TVekAnimation* VekAnimation;
