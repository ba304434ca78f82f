#pragma once

#include "data/Catalog.h"
#include "data/StreamUtils.h"

#include <memory>
#include <vector>

/** The display text of a move-route step code 0..41; empty for any other code. */
void GetMoveCommandName(Integer Code, String& Text);

/** One step of a move route. Fields a code does not use stay 0 or empty. */
class TVekMoveRouteItem : public TPooledObject {
public:
    Integer Code = 0;
    Integer SwitchID = 0;     // codes 32, 33
    String GraphicName;       // code 34: character set picture
    Integer GraphicIndex = 0; // code 34: character within it
    String SoundName;         // code 35: sound effect file
    Integer Volume = 0;       // code 35
    Integer Tempo = 0;        // code 35
    Integer Balance = 0;      // code 35

    /** Every field cleared, then one step decoded; EReadError when the stream ends inside it. */
    void LoadFromStream(TStream* Stream);
    void SaveToStream(TStream* Stream) const;

private:
    friend class TVekMoveRoute;
    void loadStep(TByteReader& reader);
    void saveStep(TByteWriter& writer) const;
};

/**
 * The steps that move an event or the hero. Steps is the working form; DataSize and Data
 * hold it encoded (steps back to back, no count) and are refreshed on every save. A loaded
 * block whose every code is in the form the route writes is kept as it is and decoded only
 * when the steps are first asked for.
 */
class TVekMoveRoute : public TCatalogBaseItem {
public:
    TVekMoveRoute();

    Integer DataSize = 0; // chunk 11
    THeapBlock Data;      // chunk 12, always written
    Byte Repeat = 1;      // chunk 21: 1 = starts again after its last step
    Byte Skippable = 0;   // chunk 22: 1 = a step that cannot be carried out is passed over

    Integer Count() const {
        decodeKept();
        return static_cast<Integer>(steps_.size());
    }
    /** The step at Index; the list index error outside the list. */
    TVekMoveRouteItem* GetItem(Integer Index) const;
    /** Appends Step; the route owns it. */
    TVekMoveRouteItem* Add(std::unique_ptr<TVekMoveRouteItem> Step);
    /** Inserts Step before Index (0..Count); the route owns it. */
    TVekMoveRouteItem* Insert(Integer Index, std::unique_ptr<TVekMoveRouteItem> Step);
    void Delete(Integer Index);

    /** Steps encoded into Data and DataSize. */
    void EncodeSteps();
    /**
     * The DataSize bytes of Data decoded and appended to the steps; a block that ends
     * inside a step raises EReadError and keeps the steps decoded before it.
     */
    void DecodeSteps();
    /** Replaces the steps by the Size encoded bytes at Bytes. */
    void SetData(const void* Bytes, Integer Size);
    /** EncodeSteps, then a copy of Data into Buffer; answers DataSize. */
    Integer GetData(THeapBlock& Buffer);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    void LoadFromBytes(TByteReader& Reader) override;
    void SaveToStream(TStream* Stream) override;
    /** Stage 0 the blocks and the list of steps, 1 the steps. */
    void PrefetchForSave(Integer Stage) const override;

private:
    void decodeKept() const {
        if (!kept_.empty()) {
            decodeKeptBlock();
        }
    }
    void decodeKeptBlock() const;
    void decodeBlock(TByteReader& reader) const;

    // Both change when a kept block is decoded, which any reader of the steps may start.
    mutable std::vector<std::unique_ptr<TVekMoveRouteItem>,
                        TRecordAllocator<std::unique_ptr<TVekMoveRouteItem>>>
        steps_;
    /** The encoded steps, not yet decoded; then steps_ is empty. */
    mutable TPooledBytes kept_;
};
