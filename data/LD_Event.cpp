/*
 * Models the events of a map as nested catalogs: an event owns pages, and a page owns conditions,
 * a move route and a script. The script has two forms, encoded bytes in ScriptData and lines in
 * Script. Loading fills the bytes, then hands them to the list, which may keep them undecoded
 * until something asks for a line; saving encodes the list back into the bytes before the record
 * is written. DescribeField ties chunk ids to members, and Clear restores the state of a new item,
 * because catalogs read into items they already hold.
 */
#include "data/LD_Event.h"

#include "data/EditorMode.h"
#include "data/StreamUtils.h"
#include "vcl/core/Assert.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

[[noreturn]] void listIndexError(Integer Index) {
    throw EListError(Format(SListIndexError, {Index}));
}

} // namespace

// ---- TVekEventScriptLine ----

TVekEventScriptLine::TVekEventScriptLine(const TVekEventScriptLine& Source) : TPooledObject() {
    Assign(&Source);
}

TVekEventScriptLine& TVekEventScriptLine::operator=(const TVekEventScriptLine& Source) {
    Assign(&Source);
    return *this;
}

void TVekEventScriptLine::Assign(const TVekEventScriptLine* Source) {
    // Assigning a line to itself must stop here: resetParams would zero the parameters before they
    // were copied. A null Source leaves the line as it is.
    if (Source == nullptr || Source == this) {
        return;
    }
    Code = Source->Code;
    Indent = Source->Indent;
    Text = Source->Text;
    // Sets paramCount_ to the source's count first, so that both params() calls below pick the
    // same kind of storage and the copy has room.
    resetParams(static_cast<Cardinal>(Source->paramCount_));
    std::copy_n(Source->params(), paramCount_, params());
}

// paramCount_ alone tells which union member is in use, so it must still hold the old count here,
// both to choose and to give back the size that was allocated. Setting it to 0 makes the line an
// inline one again.
void TVekEventScriptLine::releaseParams() {
    if (paramCount_ > inlineParams) {
        releaseRecordMemory(params_.outside, static_cast<size_t>(paramCount_) * sizeof(Integer));
    }
    paramCount_ = 0;
}

void TVekEventScriptLine::resetParams(Cardinal N) {
    // A larger count would turn negative in the cast below and be taken for an inline one.
    if (N > static_cast<Cardinal>(std::numeric_limits<Integer>::max())) {
        throw std::bad_array_new_length();
    }
    const auto count = static_cast<Integer>(N);
    if (count != paramCount_) {
        // With the old storage released and the count at 0, a failed allocation below leaves a
        // valid line without parameters. The new count is stored only once its block exists.
        releaseParams();
        if (count > inlineParams) {
            params_.outside =
                static_cast<Integer*>(allocateRecordMemory(static_cast<size_t>(count) * sizeof(Integer)));
        }
        paramCount_ = count;
    }
    std::fill_n(params(), count, 0);
}

void TVekEventScriptLine::SetParamCount(Integer N) {
    const Integer count = std::max<Integer>(N, 0);
    if (count == paramCount_) {
        return;
    }
    // Kept up to the smaller count, the new ones 0.
    const Integer kept = std::min(count, paramCount_);
    // Growing from 3 to 5 keeps indexes 0 to 2 and zeroes 3 and 4. When shrinking, kept equals
    // count and the fill does nothing.
    if (count <= inlineParams && paramCount_ <= inlineParams) {
        std::fill(params_.inside + kept, params_.inside + count, 0);
        paramCount_ = count;
        return;
    }
    if (count <= inlineParams) {
        // From a block back inside the line.
        Integer* block = params_.outside;
        // The block's address and size are saved before anything is copied, because inside shares
        // its memory with outside and the copy overwrites the pointer. Going from 10 to 4
        // parameters copies 4 values and releases a block of 10.
        const size_t blockSize = static_cast<size_t>(paramCount_) * sizeof(Integer);
        std::copy_n(block, kept, params_.inside);
        std::fill(params_.inside + kept, params_.inside + count, 0);
        releaseRecordMemory(block, blockSize);
        paramCount_ = count;
        return;
    }
    // Allocated before the old storage is touched, so a failure leaves the line unchanged. Going
    // from 5 to 9 copies the 5 inline values into the block and zeroes indexes 5 to 8.
    auto* block =
        static_cast<Integer*>(allocateRecordMemory(static_cast<size_t>(count) * sizeof(Integer)));
    std::copy_n(params(), kept, block);
    std::fill(block + kept, block + count, 0);
    // Must come after the copy, which still reads the old storage through the old count, and
    // before outside is set, which would overwrite the inline values or the old block's address.
    releaseParams();
    params_.outside = block;
    paramCount_ = count;
}

Integer TVekEventScriptLine::GetParam(Integer Index) const {
    if (Index < 0 || Index >= paramCount_) {
        return 0;
    }
    return params()[Index];
}

void TVekEventScriptLine::SetParam(Integer Index, Integer Value) {
    if (Index >= 0 && Index < paramCount_) {
        params()[Index] = Value;
    }
}

// ---- TVekEventScriptList ----

namespace {

/** True when the block is whole lines whose every code is in the form the list writes. */
bool isCanonicalScript(const Byte* at, const Byte* end) {
    Cardinal value;
    // Walks the layout that loadLines reads, without building lines. Four zero bytes pass as one
    // line: code 0, indent 0, no text, no parameters. An empty block passes as no lines.
    while (at != end) {
        // Code, indent and the text's length.
        if (!skipCanonicalVarInt(at, end) || !skipCanonicalVarInt(at, end) ||
            !readCanonicalVarInt(at, end, value) || value > static_cast<size_t>(end - at)) {
            return false;
        }
        // The length was checked against the bytes left, so this step lands on end at most.
        at += value;
        if (!readCanonicalVarInt(at, end, value)) {
            return false;
        }
        for (Cardinal count = value; count > 0; --count) {
            if (!skipCanonicalVarInt(at, end)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Count decodes a kept block, so lines_ can be indexed directly afterwards. The list still owns
// the line; the pointer survives insertions, which move only the owning pointers, but not the
// line's deletion or a Clear.
TVekEventScriptLine* TVekEventScriptList::GetLine(Integer Index) const {
    if (Index < 0 || Index >= Count()) {
        listIndexError(Index);
    }
    return lines_[static_cast<size_t>(Index)].get();
}

TVekEventScriptLine* TVekEventScriptList::Add(std::unique_ptr<TVekEventScriptLine> Line) {
    // Needed before the push: while kept_ holds bytes, saveLines writes those and ignores lines_,
    // and a later decoding would put the old lines after the new one.
    decodeKept();
    lines_.push_back(std::move(Line));
    return lines_.back().get();
}

void TVekEventScriptList::Delete(Integer Index) {
    if (Index < 0 || Index >= Count()) {
        listIndexError(Index);
    }
    lines_.erase(lines_.begin() + Index);
}

void TVekEventScriptList::Clear() {
    lines_.clear();
    kept_.clear();
}

void TVekEventScriptList::InsertLines(Integer Index, const TVekEventScriptList* Source,
                                      Integer IndentShift) {
    Assert(Index >= 0 && Index <= Count());
    Assert(Source != nullptr && Source->Count() > 0);
    // This list needs a line of its own: with Count 0 the index becomes -1 and GetLine raises the
    // list index error.
    const Integer base = GetLine(std::min(Index, Count() - 1))->Indent;
    // Indents are taken relative to the first source line, so nesting inside the copied part
    // survives. With base 2, shift 1 and source indents 4, 5, 4 the copies get 3, 4, 3.
    const Integer first = Source->lines_.front()->Indent;
    // Copies first, so that inserting a list into itself sees the lines as they were.
    std::vector<std::unique_ptr<TVekEventScriptLine>> copies;
    copies.reserve(Source->lines_.size());
    for (const auto& line : Source->lines_) {
        auto copy = std::make_unique<TVekEventScriptLine>();
        copy->Assign(line.get());
        // In 32 bits, as the lines hold indents: a damaged file may hold any value.
        copy->Indent = static_cast<Integer>(
            static_cast<Cardinal>(base) + static_cast<Cardinal>(IndentShift) +
            static_cast<Cardinal>(line->Indent) - static_cast<Cardinal>(first));
        copies.push_back(std::move(copy));
    }
    // The list changes only after every copy is made. Index equal to Count puts the copies after
    // the last line.
    lines_.insert(lines_.begin() + Index, std::make_move_iterator(copies.begin()),
                  std::make_move_iterator(copies.end()));
}

void TVekEventScriptList::LoadFromStream(TStream* Stream) {
    Clear();
    readInMemory(Stream, [this](TByteReader& reader) { loadLines(reader); });
}

void TVekEventScriptList::loadBlock(const Byte* Data, size_t Size) {
    Clear();
    // The check lets decoding wait until a line is asked for, and lets an unread script be saved
    // byte for byte.
    if (isCanonicalScript(Data, Data + Size)) {
        kept_.assign(Data, Size);
        return;
    }
    // Decoded at once: it may raise, and it would not write back the same bytes.
    TByteReader reader(Data, Size);
    loadLines(reader);
}

void TVekEventScriptList::decodeKeptBlock() const {
    TByteReader reader(kept_.data(), kept_.size());
    loadLines(reader);
    // The block has to go once its lines exist; otherwise saveLines would write the old bytes and
    // lose any edits made to the lines.
    kept_.release();
}

void TVekEventScriptList::loadLines(TByteReader& reader) const {
    // Every line takes at least four bytes.
    lines_.reserve(lines_.size() + reader.Left() / 4);
    // A line joins the list only when it has been read completely, so an error in the middle drops
    // that line and keeps the ones before it.
    while (!reader.AtEnd()) {
        auto line = std::make_unique<TVekEventScriptLine>();
        line->Code = static_cast<Integer>(reader.ReadVarInt());
        line->Indent = static_cast<Integer>(reader.ReadVarInt());
        reader.ReadVarString(line->Text);
        const Cardinal count = reader.ReadVarInt();
        // Every parameter takes at least one byte.
        reader.RequireLeft(count);
        line->resetParams(count);
        // Fetched after resetParams, which may have moved the parameters between the inline array
        // and a block.
        Integer* params = line->params();
        for (Cardinal i = 0; i < count; ++i) {
            params[i] = static_cast<Integer>(reader.ReadVarInt());
        }
        lines_.push_back(std::move(line));
    }
}

void TVekEventScriptList::saveLines(TByteWriter& writer) const {
    // An undecoded script goes out as it came in, and saving does not decode it.
    if (!kept_.empty()) {
        writer.WriteBytes(kept_.data(), kept_.size());
        return;
    }
    // The lines lie apart, and their parameters apart from them: all lines are asked for at
    // once, then all parameters, so that their fetches overlap instead of coming one by one.
    for (const auto& line : lines_) {
        prefetchRecord(line.get());
    }
    for (const auto& line : lines_) {
        // Up to inlineParams, outside overlays parameter values and is no address to fetch.
        if (line->paramCount_ > TVekEventScriptLine::inlineParams) {
            prefetchRecord(line->params_.outside);
        }
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TVekEventScriptLine* line = lines_[i].get();
        const auto paramCount = static_cast<size_t>(line->paramCount_);
        // Room for the longest form of the line is taken first, and given back after.
        const size_t most = (4 + paramCount) * maxVarIntBytes + line->Text.size();
        Byte* const start = writer.Bytes().grow(most);
        // Negative values are written as their unsigned 32-bit pattern, and loadLines casts them
        // back: -1 goes out as 4294967295.
        Byte* at = putVarIntAt(start, static_cast<Cardinal>(line->Code));
        at = putVarIntAt(at, static_cast<Cardinal>(line->Indent));
        at = putVarIntAt(at, static_cast<Cardinal>(line->Text.size()));
        copyBytes(at, line->Text.data(), line->Text.size());
        at += line->Text.size();
        at = putVarIntAt(at, static_cast<Cardinal>(paramCount));
        const Integer* params = line->params();
        for (size_t k = 0; k < paramCount; ++k) {
            at = putVarIntAt(at, static_cast<Cardinal>(params[k]));
        }
        writer.Bytes().shrinkBy(most - static_cast<size_t>(at - start));
    }
}

// Reads lines_ directly, not through Count, so that prefetching does not decode a kept block.
// Stage 1 follows the pointers that stage 0 fetched, so the stages belong in rising order.
void TVekEventScriptList::prefetchForSave(Integer Stage) const {
    switch (Stage) {
    case 0:
        prefetchRecord(kept_.data());
        prefetchObject(lines_.data(), lines_.size() * sizeof(lines_[0]));
        break;
    case 1:
        for (const auto& line : lines_) {
            prefetchRecord(line.get());
        }
        break;
    default:
        break;
    }
}

void TVekEventScriptList::SaveToStream(TStream* Stream) const {
    TByteBuffer bytes;
    TByteWriter writer(bytes);
    saveLines(writer);
    Stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

// ---- TVekBaseEventPageItem ----

TVekBaseEventPageItem::TVekBaseEventPageItem(Integer AID, Integer AScriptSizeChunk,
                                             Integer AScriptDataChunk)
    : TCatalogItem(AID), scriptSizeChunk_(AScriptSizeChunk), scriptDataChunk_(AScriptDataChunk) {
    // The page kinds' constructors run Clear once their own fields exist.
}

// A ScriptSize of 10 with a block of 4 bytes reads 4, a negative one reads none, and one smaller
// than the block leaves the rest unread.
void TVekBaseEventPageItem::DecodeScript() {
    // ScriptSize and ScriptData come from separate chunks; never read beyond the block.
    const Int64 size = std::clamp<Int64>(ScriptSize, 0, static_cast<Int64>(ScriptData.size()));
    Script.loadBlock(ScriptData.data(), static_cast<size_t>(size));
}

void TVekBaseEventPageItem::EncodeScript() {
    // Encoded aside, then copied into the block the record keeps.
    thread_local TByteBuffer encoded;
    // The buffer outlives the call, so the previous script's bytes must be dropped first.
    encoded.clear();
    TByteWriter writer(encoded);
    Script.saveLines(writer);
    ScriptData.assign(encoded.data(), encoded.data() + encoded.size());
    // Taken from the block itself, so that the two chunks agree whatever ScriptSize held before.
    ScriptSize = static_cast<Integer>(ScriptData.size());
}

void TVekBaseEventPageItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == scriptSizeChunk_) {
        VarData.SetInteger(&ScriptSize, 0);
    } else if (ChunkID == scriptDataChunk_) {
        // Uses ScriptSize as it stands at the call, so it must be up to date before this chunk is
        // described.
        VarData.SetHeap(&ScriptData, ScriptSize);
    }
}

void TVekBaseEventPageItem::Clear() {
    TCatalogItem::Clear();
    ScriptSize = 4;
    ScriptData.assign(4, 0);
    // Brings Script in line with the new bytes; without it the old lines would stay and be encoded
    // again on the next save.
    DecodeScript();
}

void TVekBaseEventPageItem::LoadFromBytes(TByteReader& Reader) {
    TCatalogItem::LoadFromBytes(Reader);
    // Must follow the base load, which fills ScriptSize and ScriptData.
    DecodeScript();
}

void TVekBaseEventPageItem::PrefetchForSave(Integer Stage) const {
    if (Stage == 0) {
        prefetchRecord(ScriptData.data());
    }
    Script.prefetchForSave(Stage);
}

void TVekBaseEventPageItem::SaveToStream(TStream* Stream) {
    // Script is the form that counts: bytes put into ScriptData without a DecodeScript are
    // overwritten here.
    EncodeScript();
    TCatalogItem::SaveToStream(Stream);
}

// ---- TVekEventCondition ----

TVekEventCondition::TVekEventCondition() {
    Clear();
}

// The number given with each SetInteger field equals the value Clear assigns to it; change both
// together.
void TVekEventCondition::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetFixed(&Flags, 1);
        break;
    case 2:
        VarData.SetInteger(&SwitchA, 1);
        break;
    case 3:
        VarData.SetInteger(&SwitchB, 1);
        break;
    case 4:
        VarData.SetInteger(&VariableID, 1);
        break;
    case 5:
        VarData.SetInteger(&VariableValue, 0);
        break;
    case 6:
        VarData.SetInteger(&ItemID, 1);
        break;
    case 7:
        VarData.SetInteger(&HeroID, 1);
        break;
    case 8:
        VarData.SetInteger(&Timer1Seconds, 0);
        break;
    case 9:
        VarData.SetInteger(&Timer2Seconds, 0);
        break;
    case 10:
        VarData.SetInteger(&CompareOperator, 1);
        break;
    default:
        break;
    }
}

void TVekEventCondition::Clear() {
    Flags = 0;
    SwitchA = 1;
    SwitchB = 1;
    VariableID = 1;
    VariableValue = 0;
    ItemID = 1;
    HeroID = 1;
    Timer1Seconds = 0;
    Timer2Seconds = 0;
    CompareOperator = 1;
}

// ---- TVekEventPageItem ----

TVekEventPageItem::TVekEventPageItem(Integer AID) : TVekBaseEventPageItem(AID, 51, 52) {
    // Called here because a virtual call in the base constructor would reach only the base's
    // Clear, before Condition and MoveRoute exist.
    Clear();
}

void TVekEventPageItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 2:
        VarData.SetRecord(&Condition);
        break;
    case 21:
        VarData.SetString(&CharSetName, true);
        break;
    case 22:
        VarData.SetInteger(&CharSetIndex, 0);
        break;
    case 23:
        // The 1 is the length of the byte, not a default: Clear sets Direction to 2.
        VarData.SetFixed(&Direction, 1);
        break;
    case 24:
        VarData.SetInteger(&Pattern, 1);
        break;
    case 25:
        VarData.SetFixed(&Translucent, 1);
        break;
    case 31:
        VarData.SetFixed(&MoveType, 1);
        break;
    case 32:
        VarData.SetInteger(&MoveFrequency, 3);
        break;
    case 33:
        VarData.SetFixed(&Trigger, 1);
        break;
    case 34:
        VarData.SetFixed(&Layer, 1);
        break;
    case 35:
        VarData.SetFixed(&NoOverlap, 1);
        break;
    case 36:
        VarData.SetFixed(&AnimationType, 1);
        break;
    case 37:
        VarData.SetInteger(&MoveSpeed, 3);
        break;
    case 41:
        VarData.SetRecord(&MoveRoute);
        break;
    default:
        // Chunks 51 and 52, the ids given to the base constructor, are handled there.
        TVekBaseEventPageItem::DescribeField(ChunkID, VarData, Loading);
        break;
    }
}

// Has to reset each field a page adds: the catalog reads into cleared pages, so a field left out
// would carry over its value from the previous load.
void TVekEventPageItem::Clear() {
    TVekBaseEventPageItem::Clear();
    Condition.Clear();
    CharSetName.clear();
    CharSetIndex = 0;
    Direction = 2;
    Pattern = 1;
    Translucent = 0;
    MoveType = 0;
    MoveFrequency = 3;
    Trigger = 0;
    Layer = 0;
    NoOverlap = 0;
    AnimationType = 0;
    MoveSpeed = 3;
    MoveRoute.Clear();
}

// ---- TVekEventPage ----

TVekEventPageItem* TVekEventPage::GetItem(Integer Index) const {
    return checkedItem<TVekEventPageItem>(TCatalog::GetItem(Index), "无效的事件页。");
}

TVekEventPageItem* TVekEventPage::FindItem(Integer ID) const {
    return checkedItem<TVekEventPageItem>(FindID(ID), "无效的事件页。");
}

void TVekEventPageItem::PrefetchForSave(Integer Stage) const {
    if (Stage == 0) {
        // The page comes first because the addresses of its blocks lie inside it. Stage 1 here is
        // then stage 0 of the script and the move route.
        prefetchObject(this, sizeof *this);
    } else {
        TVekBaseEventPageItem::PrefetchForSave(Stage - 1);
        MoveRoute.PrefetchForSave(Stage - 1);
    }
}

// ---- TVekEventItem ----

TVekEventItem::TVekEventItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekEventItem::GetCaption(String& Text) const {
    // The ID is padded to four digits: 7 with the name Door gives "0007:Door", without a name
    // "0007", and 12345 keeps its five digits.
    Text = Name.empty() ? Format("%.4d", {ID}) : Format("%.4d:%s", {ID, Name});
}

void TVekEventItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetInteger(&X, 0);
        break;
    case 3:
        VarData.SetInteger(&Y, 0);
        break;
    case 5:
        VarData.SetList(&Pages);
        break;
    default:
        break;
    }
}

void TVekEventItem::PrefetchForSave(Integer Stage) const {
    if (Stage == 0) {
        prefetchObject(this, sizeof *this);
    } else {
        Pages.PrefetchForSave(Stage - 1);
    }
}

void TVekEventItem::Clear() {
    TCatalogItem::Clear();
    X = 0;
    Y = 0;
    // Brings the page list back to its first page instead of emptying it, as an event has at least
    // page 1.
    Pages.ResetToFirstItem();
}

// ---- TVekEvent ----

TVekEventItem* TVekEvent::GetItem(Integer Index) const {
    return checkedItem<TVekEventItem>(TCatalog::GetItem(Index), "无效的事件。");
}

TVekEventItem* TVekEvent::FindItem(Integer ID) const {
    return checkedItem<TVekEventItem>(FindID(ID), "无效的事件。");
}
