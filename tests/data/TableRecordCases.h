#pragma once

// The cases every record of a database table must pass, as a typed test pattern. A test
// file specialises RecordCase<T> for each record class it covers and instantiates the
// pattern with them:
//
//   template <> struct RecordCase<TVekAttribItem> {
//       using Scope = NoScope;                 // set up while a case runs (global tables)
//       static std::unique_ptr<T> make();      // a new record
//       static std::string newHex();           // what a new record saves
//       static std::string filledHex();        // every field away from its default, written
//                                              // by hand from the chunk table
//       static void fill(T&);                  // the same values, set by name
//       static auto fields(const T&);          // every field by name, as a tuple or vector
//       static constexpr Integer unusedChunk;  // an id the record does not describe
//   };

#include "DataTestSupport.h"
#include "data/Catalog.h"
#include "data/EditorMode.h"
#include "data/LD_Event.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

template <class T>
struct RecordCase;

/** The Scope of a case that needs nothing set up. */
struct NoScope {};

/** A VarInt as hex: the fixtures' own writer, kept apart from the code under test. */
std::string varIntHex(unsigned value);
/** One chunk as hex: the id and the payload's size as VarInts, then the payload. */
std::string chunkHex(unsigned id, std::string_view payloadHex);
/** Hex text in the form toHex gives, whatever its spacing. */
std::string normalHex(std::string_view hex);
/** A fixture with one more chunk before its end marker. */
std::string withChunkBeforeEnd(std::string_view recordHex, std::string_view chunk);

/** The indexes at which two tuples or two vectors hold equal values. */
template <class... A>
std::vector<size_t> equalPositions(const std::tuple<A...>& a, const std::tuple<A...>& b) {
    std::vector<size_t> equal;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((std::get<I>(a) == std::get<I>(b) ? equal.push_back(I) : void()), ...);
    }
    (std::index_sequence_for<A...>{});
    return equal;
}

template <class V>
std::vector<size_t> equalPositions(const std::vector<V>& a, const std::vector<V>& b) {
    std::vector<size_t> equal;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) {
            equal.push_back(i);
        }
    }
    return equal;
}

/** The index of the first field that differs, or -1; the sizes of two vectors count too. */
template <class Fields>
long firstDifference(const Fields& a, const Fields& b) {
    if constexpr (requires { a.size(); }) {
        if (a.size() != b.size()) {
            return static_cast<long>(std::min(a.size(), b.size()));
        }
    }
    const std::vector<size_t> equal = equalPositions(a, b);
    size_t i = 0;
    while (i < equal.size() && equal[i] == i) {
        ++i;
    }
    if constexpr (requires { a.size(); }) {
        return i == a.size() ? -1 : static_cast<long>(i);
    } else {
        return i == std::tuple_size_v<Fields> ? -1 : static_cast<long>(i);
    }
}

/** Each item's ID with its fields, in list order. */
template <class Item>
auto listFields(const TCatalog& list) {
    using Fields = decltype(RecordCase<Item>::fields(std::declval<const Item&>()));
    std::vector<std::pair<Integer, Fields>> items;
    for (Integer i = 0; i < list.Count(); ++i) {
        const auto* item = static_cast<const Item*>(list.GetItem(i));
        items.emplace_back(item->ID, RecordCase<Item>::fields(*item));
    }
    return items;
}

/** Each line of a script: code, indent, text and parameters. */
std::vector<std::tuple<Integer, Integer, String, std::vector<Integer>>>
scriptFields(const TVekEventScriptList& Script);

/** Replaces a script by one line (Code, no indent, Text, Params) and the closing empty line. */
void setScript(TVekEventScriptList& Script, Integer Code, const String& Text,
               const std::vector<Integer>& Params);

/** Editor mode on while it lives. */
class EditorModeOn {
public:
    EditorModeOn() {
        SetEditorModeQuery([] { return true; });
    }
    ~EditorModeOn() { SetEditorModeQuery(nullptr); }
    EditorModeOn(const EditorModeOn&) = delete;
    EditorModeOn& operator=(const EditorModeOn&) = delete;
};

/** The message a call raises as Exception, or "(nothing raised)". */
template <class Call>
String raisedMessage(Call call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

/**
 * A table's checked getters: the item when it exists; for a missing item the table's
 * message outside editor mode and nil in it.
 */
template <class Table>
void expectCheckedGetters(std::string_view Utf8Message) {
    const String message = ansiFromUtf8(Utf8Message);
    Table table;
    table.ItemByID(1);
    EXPECT_EQ(table.GetItem(0), table.TCatalog::GetItem(0));
    EXPECT_EQ(raisedMessage([&] { table.GetItem(1); }), message);
    if constexpr (requires { table.FindItem(1); }) {
        EXPECT_EQ(table.FindItem(1), table.TCatalog::GetItem(0));
        EXPECT_EQ(raisedMessage([&] { table.FindItem(2); }), message);
        EXPECT_EQ(raisedMessage([&] { table.FindItem(0); }), message);
    }
    EditorModeOn editorMode;
    EXPECT_EQ(table.GetItem(1), nullptr);
    if constexpr (requires { table.FindItem(1); }) {
        EXPECT_EQ(table.FindItem(2), nullptr);
    }
}

template <class T>
class TableRecordTest : public testing::Test {
protected:
    using Case = RecordCase<T>;

    typename Case::Scope scope;

    static std::unique_ptr<T> filled() {
        auto record = Case::make();
        Case::fill(*record);
        return record;
    }
    /** A record after one save, which counts saves and trims arrays in some records. */
    static std::unique_ptr<T> saved(std::unique_ptr<T> record) {
        savedHex(*record);
        return record;
    }
};

TYPED_TEST_SUITE_P(TableRecordTest);

TYPED_TEST_P(TableRecordTest, NewRecordSavesExactlyItsAlwaysWrittenChunks) {
    auto record = TestFixture::Case::make();
    EXPECT_EQ(savedHex(*record), normalHex(TestFixture::Case::newHex()));
}

TYPED_TEST_P(TableRecordTest, EveryFieldOfTheFilledRecordDiffersFromANewOne) {
    using Case = typename TestFixture::Case;
    auto fresh = Case::make();
    EXPECT_EQ(equalPositions(Case::fields(*this->filled()), Case::fields(*fresh)),
              std::vector<size_t>{});
}

TYPED_TEST_P(TableRecordTest, FilledRecordSavesTheHandBuiltFixture) {
    EXPECT_EQ(savedHex(*this->filled()), normalHex(TestFixture::Case::filledHex()));
}

TYPED_TEST_P(TableRecordTest, HandBuiltFixtureLoadsToTheValuesSetByName) {
    using Case = typename TestFixture::Case;
    auto record = Case::make();
    loadHex(*record, Case::filledHex());
    auto expected = this->saved(this->filled());
    EXPECT_EQ(firstDifference(Case::fields(*record), Case::fields(*expected)), -1);
}

TYPED_TEST_P(TableRecordTest, RoundTripGivesIdenticalBytesAndEqualFields) {
    using Case = typename TestFixture::Case;
    auto source = this->filled();
    const std::string hex = savedHex(*source);
    auto copy = Case::make();
    loadHex(*copy, hex);
    EXPECT_EQ(firstDifference(Case::fields(*copy), Case::fields(*source)), -1);
    // Both saved once more, as the system record counts its saves.
    EXPECT_EQ(savedHex(*copy), savedHex(*source));
}

TYPED_TEST_P(TableRecordTest, LoadingClearsEveryFieldTheFileLacks) {
    using Case = typename TestFixture::Case;
    auto record = this->filled();
    loadHex(*record, Case::newHex());
    auto fresh = this->saved(Case::make());
    EXPECT_EQ(firstDifference(Case::fields(*record), Case::fields(*fresh)), -1);
}

TYPED_TEST_P(TableRecordTest, ChunksTheRecordDoesNotDescribeArePassedOver) {
    using Case = typename TestFixture::Case;
    // An id inside the record's range that it leaves unused, and the last id of all
    // holding what looks like a record of its own.
    std::string hex =
        withChunkBeforeEnd(Case::filledHex(), chunkHex(Case::unusedChunk, "41 42 43"));
    hex = withChunkBeforeEnd(hex, chunkHex(999, "01 01 05 00"));
    // Ids past the last one a record may have, up to the largest a VarInt holds.
    for (unsigned id : {1000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        hex = withChunkBeforeEnd(hex, chunkHex(id, "01"));
    }
    auto record = Case::make();
    loadHex(*record, hex);
    auto expected = this->saved(this->filled());
    EXPECT_EQ(firstDifference(Case::fields(*record), Case::fields(*expected)), -1);
    EXPECT_EQ(savedHex(*record), savedHex(*expected));
}

TYPED_TEST_P(TableRecordTest, AssignCopiesEveryField) {
    using Case = typename TestFixture::Case;
    auto source = this->filled();
    auto copy = Case::make();
    copy->Assign(source.get());
    EXPECT_EQ(firstDifference(Case::fields(*copy), Case::fields(*source)), -1);
    EXPECT_EQ(savedHex(*copy), savedHex(*source));
}

REGISTER_TYPED_TEST_SUITE_P(TableRecordTest, NewRecordSavesExactlyItsAlwaysWrittenChunks,
                            EveryFieldOfTheFilledRecordDiffersFromANewOne,
                            FilledRecordSavesTheHandBuiltFixture,
                            HandBuiltFixtureLoadsToTheValuesSetByName,
                            RoundTripGivesIdenticalBytesAndEqualFields,
                            LoadingClearsEveryFieldTheFileLacks,
                            ChunksTheRecordDoesNotDescribeArePassedOver, AssignCopiesEveryField);
