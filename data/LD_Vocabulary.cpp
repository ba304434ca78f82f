/*
 * Maps the chunk numbers of the vocabulary record to the texts that hold the game's wording.
 * DescribeField does the mapping for loading and saving: it looks in a table of single texts, then
 * in the numbered runs, then in the shop and inn sets. Clear has no member list of its own and
 * finds the texts by asking DescribeField about each chunk number in turn. A text added to the
 * mapping is thus cleared too, provided its number lies within the range Clear walks.
 */
#include "data/LD_Vocabulary.h"

#include <iterator>
#include <utility>

TVekVocabulary* VekVocabulary = nullptr;

namespace {

using VocabularyText = String TVekVocabulary::*;

// The texts with a chunk of their own; the numbered runs and the shop and inn sets are
// placed by their first chunk below.
constexpr std::pair<Integer, VocabularyText> singleTexts[] = {
    {2, &TVekVocabulary::FirstStrike},
    {4, &TVekVocabulary::EscapeFailed},
    {5, &TVekVocabulary::Victory},
    {6, &TVekVocabulary::Defeat},
    {7, &TVekVocabulary::ExpGained},
    {8, &TVekVocabulary::GoldGainedBefore},
    {9, &TVekVocabulary::GoldGainedAfter},
    {10, &TVekVocabulary::ItemGained},
    {36, &TVekVocabulary::LevelUp},
    {37, &TVekVocabulary::SkillLearned},
    {38, &TVekVocabulary::BattleStart},
    {39, &TVekVocabulary::Miss},
    {92, &TVekVocabulary::Possessed},
    {93, &TVekVocabulary::Equipped},
    {95, &TVekVocabulary::CurrencyUnit},
    {101, &TVekVocabulary::CmdFight},
    {102, &TVekVocabulary::CmdAutoBattle},
    {103, &TVekVocabulary::CmdEscape},
    {106, &TVekVocabulary::CmdItem},
    {107, &TVekVocabulary::CmdSkill},
    {108, &TVekVocabulary::CmdEquipment},
    {110, &TVekVocabulary::CmdSave},
    {112, &TVekVocabulary::CmdQuit},
    {114, &TVekVocabulary::NewGame},
    {115, &TVekVocabulary::ContinueGame},
    {117, &TVekVocabulary::Shutdown},
    {118, &TVekVocabulary::CmdStatus},
    {119, &TVekVocabulary::CmdRow},
    {120, &TVekVocabulary::CmdOrder},
    {121, &TVekVocabulary::WaitOn},
    {122, &TVekVocabulary::WaitOff},
    {123, &TVekVocabulary::Level},
    {124, &TVekVocabulary::HP},
    {125, &TVekVocabulary::MP},
    {126, &TVekVocabulary::NormalStatus},
    {127, &TVekVocabulary::ExpShort},
    {128, &TVekVocabulary::LevelShort},
    {129, &TVekVocabulary::HPShort},
    {130, &TVekVocabulary::MPShort},
    {131, &TVekVocabulary::MPCost},
    {132, &TVekVocabulary::Attack},
    {133, &TVekVocabulary::Defense},
    {134, &TVekVocabulary::Spirit},
    {135, &TVekVocabulary::Agility},
    {136, &TVekVocabulary::Weapon},
    {137, &TVekVocabulary::Shield},
    {138, &TVekVocabulary::Armor},
    {139, &TVekVocabulary::Helmet},
    {140, &TVekVocabulary::Accessory},
    {146, &TVekVocabulary::SaveSelect},
    {147, &TVekVocabulary::LoadSelect},
    {148, &TVekVocabulary::FileLabel},
    {151, &TVekVocabulary::QuitConfirm},
    {152, &TVekVocabulary::YesText},
    {153, &TVekVocabulary::NoText},
};

// The order is the chunk order within a set: Sell is entry 3, so set B keeps it in chunk 57. With
// eleven entries the sets cover 41 to 51, 54 to 64 and 67 to 77.
constexpr String TVekVocabularyShop::*shopTexts[] = {
    &TVekVocabularyShop::FirstGreeting,
    &TVekVocabularyShop::LaterGreeting,
    &TVekVocabularyShop::Buy,
    &TVekVocabularyShop::Sell,
    &TVekVocabularyShop::Leave,
    &TVekVocabularyShop::ChooseBuyItem,
    &TVekVocabularyShop::ChooseBuyCount,
    &TVekVocabularyShop::Bought,
    &TVekVocabularyShop::ChooseSellItem,
    &TVekVocabularyShop::ChooseSellCount,
    &TVekVocabularyShop::Sold,
};

// Five entries fill chunks 80 to 84, and set B begins right after them at 85; a sixth would run
// into set B.
constexpr String TVekVocabularyInn::*innTexts[] = {
    &TVekVocabularyInn::StayQuestion1, &TVekVocabularyInn::StayQuestion2,
    &TVekVocabularyInn::StayQuestion3, &TVekVocabularyInn::Stay,
    &TVekVocabularyInn::Cancel,
};

// First chunks of the two numbered runs; their lengths come from the member arrays themselves.
constexpr Integer firstOtherBattleText = 11;
constexpr Integer firstOtherCommandText = 104;
// Shop sets A, B and C start at 41, 54 and 67; inn sets A and B at 80 and 85.
constexpr Integer firstShopChunk[] = {41, 54, 67};
constexpr Integer firstInnChunk[] = {80, 85};
// The end of the range Clear walks; a text with a higher chunk number would keep its old value
// there, so raise this along with it.
constexpr Integer lastVocabularyChunk = 153;

/** The run entry for ChunkID in a run of Count entries from First, or -1. */
Integer runIndex(Integer ChunkID, Integer First, size_t Count) {
    // For the shop run from 41 with 11 entries, chunk 40 gives -1, 51 gives 10 and 52 gives -1
    // again.
    const Integer index = ChunkID - First;
    return index >= 0 && index < static_cast<Integer>(Count) ? index : -1;
}

} // namespace

TVekVocabulary::TVekVocabulary() {
    Clear();
}

TVekVocabularyShop* TVekVocabulary::GetShop(Integer Set) {
    // as_const selects the const overload, which holds the range test; without it this method
    // would call itself forever. Casting const away is sound because this object is not const
    // here. A null result passes through.
    return const_cast<TVekVocabularyShop*>(std::as_const(*this).GetShop(Set));
}

const TVekVocabularyShop* TVekVocabulary::GetShop(Integer Set) const {
    if (Set < 0 || Set >= static_cast<Integer>(shops_.size())) {
        return nullptr;
    }
    // Points into the vocabulary's own storage, so the caller must not delete it.
    return &shops_[static_cast<size_t>(Set)];
}

TVekVocabularyInn* TVekVocabulary::GetInn(Integer Set) {
    return const_cast<TVekVocabularyInn*>(std::as_const(*this).GetInn(Set));
}

const TVekVocabularyInn* TVekVocabulary::GetInn(Integer Set) const {
    if (Set < 0 || Set >= static_cast<Integer>(inns_.size())) {
        return nullptr;
    }
    return &inns_[static_cast<size_t>(Set)];
}

void TVekVocabulary::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    String* text = nullptr;
    // The searches do not stop at a match, and a later one would replace it. The chunk numbers of
    // the table, the runs and the sets must therefore stay distinct.
    for (const auto& [chunk, field] : singleTexts) {
        if (chunk == ChunkID) {
            text = &(this->*field);
        }
    }
    if (Integer i = runIndex(ChunkID, firstOtherBattleText, OtherBattleText.size()); i >= 0) {
        text = &OtherBattleText[static_cast<size_t>(i)];
    }
    if (Integer i = runIndex(ChunkID, firstOtherCommandText, OtherCommandText.size()); i >= 0) {
        text = &OtherCommandText[static_cast<size_t>(i)];
    }
    for (size_t set = 0; set < shops_.size(); ++set) {
        if (Integer i = runIndex(ChunkID, firstShopChunk[set], std::size(shopTexts)); i >= 0) {
            text = &(shops_[set].*shopTexts[i]);
        }
    }
    for (size_t set = 0; set < inns_.size(); ++set) {
        // Chunk 86 misses set A, whose last index is 4, and gives index 1 in set B: StayQuestion2.
        if (Integer i = runIndex(ChunkID, firstInnChunk[set], std::size(innTexts)); i >= 0) {
            text = &(inns_[set].*innTexts[i]);
        }
    }
    // A chunk without a text, such as 3, leaves VarData as the caller passed it; Clear depends on
    // this.
    if (text != nullptr) {
        VarData.SetString(text, false);
    }
}

void TVekVocabulary::Clear() {
    TCatalogVarData VarData;
    for (Integer chunk = 1; chunk <= lastVocabularyChunk; ++chunk) {
        // Without the reset, chunk 3 would still show the kind and address left by chunk 2.
        VarData.reset();
        DescribeField(chunk, VarData, true);
        if (VarData.Kind == vkString) {
            // The cast holds because DescribeField hands out addresses of String members and
            // nothing else.
            static_cast<String*>(VarData.Data)->clear();
        }
    }
}
