/*
 * Holds the game-wide settings record together with the music, sound and battle-test records
 * nested in it. Loading and saving meet in the DescribeField methods, which answer a chunk number
 * with the address of the member that keeps its value. Runs of similar members are reached through
 * tables of member pointers, which Clear walks as well. The party and the menu commands are
 * count/block pairs handled by one set of helpers, so both obey the same limits. Constructors call
 * Clear, which makes a new record equal to a cleared one.
 */
#include "data/LD_System.h"

#include "vcl/core/Endian.h"

#include <algorithm>

TVekSystem* VekSystem = nullptr;

namespace {

const String musicOff = "(OFF)";

// The system record's 16-bit arrays: a count field and a heap block of two bytes per
// entry. As with every count/heap pair, an entry exists only where both reach.
Integer wordArrayLength(Integer Count, const THeapBlock& Block) {
    // The shorter side wins: a count of 5 over a 6-byte block gives 3 entries, and a negative
    // count gives 0. Int64 keeps a large block size from being narrowed before the clamp.
    return static_cast<Integer>(std::clamp<Int64>(Count, 0, static_cast<Int64>(Block.size() / 2)));
}

Integer wordArrayEntry(Integer Count, const THeapBlock& Block, Integer Index) {
    if (Index < 0 || Index >= wordArrayLength(Count, Block)) {
        return 0;
    }
    return getU16le(&Block[2 * static_cast<size_t>(Index)]);
}

void resizeWordArray(Integer& Count, THeapBlock& Block, Integer N) {
    const Integer n = std::max<Integer>(N, 0);
    // Cuts to the entries that exist under the old count before growing. With count 1, a 6-byte
    // block and N = 3, the block shrinks to 2 bytes and then grows to 6, so entries 1 and 2 are 0
    // and not leftover bytes. Count must therefore change last.
    Block.resize(2 * static_cast<size_t>(wordArrayLength(Count, Block)));
    Block.resize(2 * static_cast<size_t>(n), 0);
    Count = n;
}

/** Stores Value; 0 cuts the array to Index entries; ignored outside the array. */
void setWordArrayEntry(Integer& Count, THeapBlock& Block, Integer Index, Integer Value) {
    if (Index < 0 || Index >= wordArrayLength(Count, Block)) {
        return;
    }
    // A zero ends the list instead of leaving a gap: in 1, 2, 3 a zero at index 1 leaves just 1,
    // and the 3 is dropped too.
    if (Value == 0) {
        resizeWordArray(Count, Block, Index);
    } else {
        putU16le(&Block[2 * static_cast<size_t>(Index)], static_cast<Word>(Value));
    }
}

/** The heap block's size for Count 16-bit entries; saving never writes past the block. */
Integer wordArrayBytes(Integer Count) {
    // Doubled in 64 bits, since a count above 1073741823 would overflow an Integer. Negative
    // counts give 0.
    return static_cast<Integer>(std::clamp<Int64>(2 * static_cast<Int64>(Count), 0, INT32_MAX));
}

// The position in the table is the chunk number less 31, so these eight take chunks 31 to 38.
// Moving an entry would attach stored settings to the wrong member.
constexpr TVekMusic TVekSystem::*systemMusic[] = {
    &TVekSystem::TitleMusic,   &TVekSystem::BattleMusic,    &TVekSystem::BattleEndMusic,
    &TVekSystem::InnMusic,     &TVekSystem::SmallShipMusic, &TVekSystem::BigShipMusic,
    &TVekSystem::AirshipMusic, &TVekSystem::GameOverMusic,
};

// Twelve entries in chunk order, 41 to 52.
constexpr TVekSound TVekSystem::*systemSounds[] = {
    &TVekSystem::CursorSound,      &TVekSystem::DecisionSound,      &TVekSystem::CancelSound,
    &TVekSystem::BuzzerSound,      &TVekSystem::BattleStartSound,   &TVekSystem::EscapeSound,
    &TVekSystem::EnemyAttackSound, &TVekSystem::EnemyDamageSound,   &TVekSystem::AllyDamageSound,
    &TVekSystem::EvasionSound,     &TVekSystem::EnemyDefeatedSound, &TVekSystem::ItemSound,
};

// Six one-byte fields in chunk order, 61 to 66.
constexpr Byte TVekSystem::*systemTransitions[] = {
    &TVekSystem::TeleportErase,   &TVekSystem::TeleportShow,   &TVekSystem::BattleStartErase,
    &TVekSystem::BattleStartShow, &TVekSystem::BattleEndErase, &TVekSystem::BattleEndShow,
};

constexpr Integer firstMusicChunk = 31;
constexpr Integer firstSoundChunk = 41;
constexpr Integer firstTransitionChunk = 61;
// Counts within a battle-test member's record; in the system record chunk 11 is SmallShipGraphic.
constexpr Integer firstEquipmentChunk = 11;

} // namespace

// ---- TVekMusic ----

TVekMusic::TVekMusic() {
    Clear();
}

// The numbers passed with the addresses equal those Clear sets; keep the two in step. An unknown
// chunk leaves VarData untouched.
void TVekMusic::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, false);
        break;
    case 2:
        VarData.SetInteger(&FadeIn, 0);
        break;
    case 3:
        VarData.SetInteger(&Volume, 100);
        break;
    case 4:
        VarData.SetInteger(&Tempo, 100);
        break;
    case 5:
        VarData.SetInteger(&Balance, 50);
        break;
    default:
        break;
    }
}

void TVekMusic::Clear() {
    Name = musicOff;
    FadeIn = 0;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

void TVekMusic::Assign(TCatalogBaseItem* Source) {
    // The cast yields null for a null Source as well as for another type, so both are ignored, as
    // is copying onto itself.
    if (const auto* music = dynamic_cast<const TVekMusic*>(Source); music && music != this) {
        Name = music->Name;
        FadeIn = music->FadeIn;
        Volume = music->Volume;
        Tempo = music->Tempo;
        Balance = music->Balance;
    }
}

// ---- TVekSound ----

TVekSound::TVekSound() {
    Clear();
}

void TVekSound::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, false);
        break;
    // Volume keeps number 3, so the chunks shared with a music setting have the same numbers in
    // both.
    case 3:
        VarData.SetInteger(&Volume, 100);
        break;
    case 4:
        VarData.SetInteger(&Tempo, 100);
        break;
    case 5:
        VarData.SetInteger(&Balance, 50);
        break;
    default:
        break;
    }
}

void TVekSound::Clear() {
    Name = musicOff;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

void TVekSound::Assign(TCatalogBaseItem* Source) {
    if (const auto* sound = dynamic_cast<const TVekSound*>(Source); sound && sound != this) {
        Name = sound->Name;
        Volume = sound->Volume;
        Tempo = sound->Tempo;
        Balance = sound->Balance;
    }
}

// ---- TVekTestPlayerItem ----

TVekTestPlayerItem::TVekTestPlayerItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

Integer TVekTestPlayerItem::GetEquipment(Integer Slot) const {
    if (Slot < 0 || Slot >= equipmentSlots) {
        return 0;
    }
    return Equipment[static_cast<size_t>(Slot)];
}

void TVekTestPlayerItem::SetEquipment(Integer Slot, Integer ItemID) {
    if (Slot >= 0 && Slot < equipmentSlots) {
        // Stored as a Word: 65537 becomes 1.
        Equipment[static_cast<size_t>(Slot)] = static_cast<Word>(ItemID);
    }
}

void TVekTestPlayerItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetInteger(&HeroID, 1);
        break;
    case 2:
        VarData.SetInteger(&Level, 1);
        break;
    default:
        // Chunks 11 to 15 map to slots 0 to 4; chunk 13 is slot 2.
        if (ChunkID >= firstEquipmentChunk && ChunkID < firstEquipmentChunk + equipmentSlots) {
            const auto slot = static_cast<size_t>(ChunkID - firstEquipmentChunk);
            // For saving, the holder takes the current slot value first, or it would hand out what
            // the last load or save left there. For loading, the value goes the other way, and
            // LoadFromBytes copies it back afterwards.
            if (!Loading) {
                equipmentChunks_[slot] = Equipment[slot];
            }
            VarData.SetInteger(&equipmentChunks_[slot], 0);
        }
        break;
    }
}

void TVekTestPlayerItem::Clear() {
    TCatalogItem::Clear();
    HeroID = 1;
    Level = 1;
    Equipment.fill(0);
    // Cleared along with Equipment, because LoadFromBytes copies back all five holders, whether or
    // not the record had a chunk for them.
    equipmentChunks_.fill(0);
}

void TVekTestPlayerItem::LoadFromBytes(TByteReader& Reader) {
    // Must come first: it fills the holders that the loop then narrows to 16 bits.
    TCatalogItem::LoadFromBytes(Reader);
    for (size_t slot = 0; slot < Equipment.size(); ++slot) {
        Equipment[slot] = static_cast<Word>(equipmentChunks_[slot]);
    }
}

// ---- TVekTestPlayer ----

TVekTestPlayerItem* TVekTestPlayer::GetItem(Integer Index) const {
    // Negative indexes are answered here and do not reach the base lookup. The cast below relies
    // on the item class given to the catalog in the constructor.
    if (Index < 0) {
        return nullptr;
    }
    return static_cast<TVekTestPlayerItem*>(TCatalog::GetItem(Index));
}

// ---- TVekSystem ----

TVekSystem::TVekSystem() {
    // The member initialisers set both counts to 1 but leave the blocks empty; Clear supplies the
    // two bytes that make the first entries exist.
    Clear();
}

void TVekSystem::SetPartyCount(Integer N) {
    resizeWordArray(PartyCount, Party, N);
}

Integer TVekSystem::GetPartyMember(Integer Index) const {
    return wordArrayEntry(PartyCount, Party, Index);
}

void TVekSystem::SetPartyMember(Integer Index, Integer HeroID) {
    setWordArrayEntry(PartyCount, Party, Index, HeroID);
}

// Follows the rules of SetPartyCount: a negative N gives an empty list, and added entries are 0.
void TVekSystem::SetMenuCommandCount(Integer N) {
    resizeWordArray(MenuCommandCount, MenuCommands, N);
}

Integer TVekSystem::GetMenuCommand(Integer Index) const {
    return wordArrayEntry(MenuCommandCount, MenuCommands, Index);
}

// A command of 0 cuts the list: with 1, 2, 4, a zero at index 1 leaves just command 1. An index
// outside the list changes nothing, so raise the count before adding a command.
void TVekSystem::SetMenuCommand(Integer Index, Integer Command) {
    setWordArrayEntry(MenuCommandCount, MenuCommands, Index, Command);
}

void TVekSystem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 10:
        VarData.SetInteger(&FormatVersion, 2000);
        return;
    case 11:
        VarData.SetString(&SmallShipGraphic, true);
        return;
    case 12:
        VarData.SetString(&BigShipGraphic, true);
        return;
    case 13:
        VarData.SetString(&AirshipGraphic, true);
        return;
    case 14:
        VarData.SetInteger(&SmallShipIndex, 0);
        return;
    case 15:
        VarData.SetInteger(&BigShipIndex, 0);
        return;
    case 16:
        VarData.SetInteger(&AirshipIndex, 0);
        return;
    case 17:
        VarData.SetString(&TitlePicture, true);
        return;
    case 18:
        VarData.SetString(&GameOverPicture, true);
        return;
    case 19:
        VarData.SetString(&SystemGraphic, true);
        return;
    case 20:
        VarData.SetString(&BattleSystemGraphic, true);
        return;
    case 21:
        VarData.SetInteger(&PartyCount, 1);
        return;
    case 22:
        // The size follows PartyCount as it stands at this call, whatever the block holds: a count
        // of 4 gives 8 bytes.
        VarData.SetHeap(&Party, wordArrayBytes(PartyCount));
        return;
    case 26:
        VarData.SetInteger(&MenuCommandCount, 1);
        return;
    case 27:
        VarData.SetHeap(&MenuCommands, wordArrayBytes(MenuCommandCount));
        return;
    case 71:
        VarData.SetInteger(&WallpaperMode, 0);
        return;
    case 72:
        VarData.SetInteger(&FontIndex, 0);
        return;
    case 81:
        VarData.SetInteger(&AnimationPreviewEnemy, 1);
        return;
    case 82:
        VarData.SetFixed(&AnimationGrid, 1);
        return;
    case 84:
        VarData.SetString(&TroopBackdrop, true);
        return;
    case 85:
        VarData.SetList(&TestParty);
        return;
    case 91:
        VarData.SetInteger(&SaveCount, 0);
        return;
    case 94:
        VarData.SetInteger(&BattleTestTerrain, 1);
        return;
    case 95:
        VarData.SetInteger(&BattleTestFormation, 0);
        return;
    case 96:
        VarData.SetInteger(&BattleTestForm, 0);
        return;
    case 97:
        VarData.SetInteger(&ItemUsersByClass, 0);
        return;
    case 98:
        VarData.SetInteger(&TroopBackdropTerrain, 0);
        return;
    case 99:
        VarData.SetInteger(&ShowFrame, 0);
        return;
    case 100:
        VarData.SetString(&FramePicture, true);
        return;
    case 101:
        VarData.SetByte(&AutoReverse, 0);
        return;
    case 111:
        VarData.SetByte(&ShowTitle, 1);
        return;
    default:
        break;
    }
    // Chunks not named in the switch are tried against the three tables in turn. Chunk 35 gives
    // music index 4, SmallShipMusic; chunk 47 is past the music table and gives sound index 6,
    // EnemyAttackSound. The ranges must not overlap each other or the cases above, or the earlier
    // match hides the later one.
    const Integer music = ChunkID - firstMusicChunk;
    if (music >= 0 && music < static_cast<Integer>(std::size(systemMusic))) {
        VarData.SetRecord(&(this->*systemMusic[music]));
        return;
    }
    const Integer sound = ChunkID - firstSoundChunk;
    if (sound >= 0 && sound < static_cast<Integer>(std::size(systemSounds))) {
        VarData.SetRecord(&(this->*systemSounds[sound]));
        return;
    }
    const Integer transition = ChunkID - firstTransitionChunk;
    if (transition >= 0 && transition < static_cast<Integer>(std::size(systemTransitions))) {
        VarData.SetFixed(&(this->*systemTransitions[transition]), 1);
    }
}

void TVekSystem::Clear() {
    FormatVersion = 2000;
    SmallShipGraphic.clear();
    BigShipGraphic.clear();
    AirshipGraphic.clear();
    SmallShipIndex = 0;
    BigShipIndex = 0;
    AirshipIndex = 0;
    TitlePicture.clear();
    GameOverPicture.clear();
    SystemGraphic.clear();
    BattleSystemGraphic.clear();
    PartyCount = 1;
    // The block needs its two bytes before the write below. The result is a party of one, hero 1.
    Party.assign(2, 0);
    putU16le(Party.data(), 1);
    MenuCommandCount = 1;
    // One entry of value 0, so that the block agrees with the count of 1.
    MenuCommands.assign(2, 0);
    // Walking the tables means a setting added to one of them is cleared without a further line
    // here.
    for (auto music : systemMusic) {
        (this->*music).Clear();
    }
    for (auto sound : systemSounds) {
        (this->*sound).Clear();
    }
    for (auto transition : systemTransitions) {
        this->*transition = 0;
    }
    WallpaperMode = 0;
    FontIndex = 0;
    AnimationPreviewEnemy = 1;
    AnimationGrid = 1;
    TroopBackdrop.clear();
    TestParty.Clear();
    SaveCount = 0;
    BattleTestTerrain = 1;
    BattleTestFormation = 0;
    BattleTestForm = 0;
    ItemUsersByClass = 0;
    TroopBackdropTerrain = 0;
    ShowFrame = 0;
    FramePicture.clear();
    AutoReverse = 0;
    ShowTitle = 1;
}

void TVekSystem::SaveToStream(TStream* Stream) {
    // Raised before the write, so the stream receives the new number; a write that fails does not
    // take it back. The unsigned sum makes 2147483647 wrap to -2147483648 without signed overflow.
    SaveCount = static_cast<Integer>(static_cast<Cardinal>(SaveCount) + 1);
    TCatalogBaseItem::SaveToStream(Stream);
}
