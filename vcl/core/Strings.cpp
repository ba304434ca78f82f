/*
 * Implements list operations on top of a few virtual methods that a subclass supplies: Count, Get,
 * Insert, Delete and Clear. Adding, moving, name=value access, text conversion and stream or file
 * transfer all come down to those calls, so a subclass's own rules for placing strings apply here
 * too. Operations with several steps run between BeginUpdate and EndUpdate and close the bracket
 * on an exception as well, since a count left above 0 would silence later notices. Loading and
 * saving pass through SetText and Text.
 */
#include "vcl/core/Strings.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/FormText.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/core/WholeFile.h"

VCL_PUBLISH(TStrings, "Classes") {}

void TStrings::Error(const char* Msg, int Data) {
    throw EStringListError(Format(Msg, {Data}));
}

// Replaces by deleting and inserting again, so the object must be fetched before Delete removes
// its entry.
void TStrings::Put(int Index, const String& S) {
    TObject* object = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, object);
}

// By default no objects are kept: this returns null and PutObject discards its argument. A
// subclass that stores objects overrides both.
TObject* TStrings::GetObject(int) const {
    return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

void TStrings::Exchange(int Index1, int Index2) {
    BeginUpdate();
    try {
        // The first entry's string and object are saved before being overwritten. Objects are set
        // after the strings.
        const String s1 = Get(Index1);
        TObject* o1 = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, s1);
        PutObject(Index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) {
        return;
    }
    BeginUpdate();
    try {
        const String s = Get(CurIndex);
        TObject* object = GetObject(CurIndex);
        Delete(CurIndex);
        // NewIndex counts in the list as it is after the deletion: Move(0, 2) on a, b, c leaves b,
        // c and inserts at 2, giving b, c, a.
        InsertObject(NewIndex, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::CompareStrings(std::string_view S1, std::string_view S2) const {
    return AnsiCompareText(S1, S2);
}

int TStrings::IndexOf(std::string_view S) const {
    for (int i = 0; i < Count(); ++i) {
        if (CompareStrings(Get(i), S) == 0) {
            return i;
        }
    }
    return -1;
}

int TStrings::Add(const String& S) {
    const int index = Count();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
    const int index = Add(S);
    // Uses the index Add returned rather than the last one, because an override may place the
    // string elsewhere.
    PutObject(index, AObject);
    return index;
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::AddStrings(TStrings* Strings) {
    BeginUpdate();
    try {
        for (int i = 0; i < Strings->Count(); ++i) {
            // Goes through the virtual AddObject, so a sorted target orders the strings and
            // applies its Duplicates setting.
            AddObject(Strings->Get(i), Strings->GetObject(i));
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(TPersistent* Source) {
    // Any other source, including null, fails the cast and goes to the inherited Assign.
    if (auto* strings = dynamic_cast<TStrings*>(Source)) {
        BeginUpdate();
        try {
            // AddStrings opens a nested bracket, so clearing and filling together give one pair of
            // notices.
            Clear();
            AddStrings(strings);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

bool TStrings::ReadDefinedProperty(const String& Name, const FormValue& Value) {
    if (!SameText(Name, "Strings")) {
        return TPersistent::ReadDefinedProperty(Name, Value);
    }
    if (Value.kind != FormValueKind::List) {
        throw EReadError(SInvalidPropertyValue);
    }
    // Every item is checked before Clear, so a value of the wrong kind raises with the old strings
    // still in place.
    for (const FormValue& item : Value.list) {
        if (item.kind != FormValueKind::String) {
            throw EReadError(SInvalidPropertyValue);
        }
    }
    BeginUpdate();
    try {
        Clear();
        for (const FormValue& item : Value.list) {
            Add(item.ansiText());
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}

// Compares exact bytes, so case counts here, unlike in IndexOf. Objects are ignored.
bool TStrings::Equals(const TStrings* Strings) const {
    if (Strings == nullptr || Count() != Strings->Count()) {
        return false;
    }
    for (int i = 0; i < Count(); ++i) {
        if (Get(i) != Strings->Get(i)) {
            return false;
        }
    }
    return true;
}

String TStrings::Names(int Index) const {
    const String s = Get(Index);
    const int p = AnsiPos("=", s);
    // For "=x" p is 1 and the name is empty, the same result as for a string without '='.
    return p > 0 ? s.substr(0, static_cast<size_t>(p - 1)) : String();
}

int TStrings::IndexOfName(std::string_view Name) const {
    for (int i = 0; i < Count(); ++i) {
        const String s = Get(i);
        const int p = AnsiPos("=", s);
        // Strings without '=' are passed over, even when Name is empty.
        if (p > 0 &&
            CompareStrings(std::string_view(s).substr(0, static_cast<size_t>(p - 1)), Name) == 0) {
            return i;
        }
    }
    return -1;
}

String TStrings::Values(std::string_view Name) const {
    const int index = IndexOfName(Name);
    // The value starts after the name and the '=', counted from 1: for "Color=Red" the name has 5
    // bytes, so copying starts at 7. The large count means the rest of the string.
    return index >= 0 ? Copy(Get(index), static_cast<int>(Name.size()) + 2, 0x7FFFFFFF) : String();
}

String TStrings::ValueFromIndex(int Index) const {
    // Lets the -1 of IndexOfName be passed in directly.
    if (Index < 0) {
        return String();
    }
    return Copy(Get(Index), static_cast<int>(Names(Index).size()) + 2, 0x7FFFFFFF);
}

// The whole string is rewritten with the Name given here: setting "A" to "2" where "a=1" stands
// leaves "A=2". An empty Value for an unknown name changes nothing.
void TStrings::SetValues(std::string_view Name, const String& Value) {
    int index = IndexOfName(Name);
    if (!Value.empty()) {
        if (index < 0) {
            index = Add(String());
        }
        Put(index, String(Name) + "=" + Value);
    } else if (index >= 0) {
        Delete(index);
    }
}

// A null AObject finds the first string without an object.
int TStrings::IndexOfObject(TObject* AObject) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetObject(i) == AObject) {
            return i;
        }
    }
    return -1;
}

String TStrings::Text() const {
    String text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

void TStrings::SetText(const String& Value) {
    BeginUpdate();
    try {
        Clear();
        // The text is read as zero-terminated: a NUL byte ends it.
        const std::string_view text(Value.c_str());
        size_t i = 0;
        while (i < text.size()) {
            const size_t start = i;
            while (i < text.size() && text[i] != '\n' && text[i] != '\r') {
                ++i;
            }
            // A line end closes a string rather than starting another, so "a\r\nb\r\n" gives two
            // strings and the output of Text reads back without an extra empty one.
            Add(String(text.substr(start, i - start)));
            // CR is tested before LF so that the pair counts as one line end; LF followed by CR
            // counts as two and gives an empty string between them.
            if (i < text.size() && text[i] == '\r') {
                ++i;
            }
            if (i < text.size() && text[i] == '\n') {
                ++i;
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

String TStrings::DelimitedText() const {
    // One empty string is written as a pair of quotes, because an empty result already stands for
    // an empty list.
    if (Count() == 1 && Get(0).empty()) {
        return String(2, quoteChar_);
    }
    String result;
    for (int i = 0; i < Count(); ++i) {
        const String s = Get(i);
        bool quote = false;
        for (size_t j = 0; j < s.size(); j = nextCharIndex(s, j)) {
            const auto c = static_cast<unsigned char>(s[j]);
            // A NUL ends the test, so a blank or delimiter behind it does not cause quoting.
            if (c == 0) {
                break;
            }
            if (c <= ' ' || s[j] == quoteChar_ || s[j] == delimiter_) {
                quote = true;
                break;
            }
        }
        if (i > 0) {
            result.push_back(delimiter_);
        }
        result += quote ? AnsiQuotedStr(s, quoteChar_) : s;
    }
    return result;
}

// Blanks separate strings just as the delimiter does: "a b,c" gives a, b and c with the default
// settings. Two delimiters in a row give an empty string, so "a,,b" gives three entries. Each
// round of the main loop starts on a non-blank byte, which the skipping after every string
// ensures.
void TStrings::SetDelimitedText(const String& Value) {
    auto isBlank = [](char c) { return c >= 1 && static_cast<unsigned char>(c) <= ' '; };
    BeginUpdate();
    try {
        Clear();
        const std::string_view text(Value.c_str());
        size_t p = 0;
        while (p < text.size() && isBlank(text[p])) {
            ++p;
        }
        while (p < text.size()) {
            String s;
            // extractQuotedText moves p behind the closing quote, so blanks and delimiters inside
            // the quotes do not split the string.
            if (text[p] == quoteChar_) {
                s = extractQuotedText(text, p, quoteChar_);
            } else {
                const size_t start = p;
                while (p < text.size() && static_cast<unsigned char>(text[p]) > ' ' &&
                       text[p] != delimiter_) {
                    p = nextCharIndex(text, p);
                }
                s = String(text.substr(start, p - start));
            }
            Add(s);
            while (p < text.size() && isBlank(text[p])) {
                ++p;
            }
            if (p < text.size() && text[p] == delimiter_) {
                if (p + 1 >= text.size()) {
                    Add(String()); // a trailing delimiter gives a last, empty string
                }
                do {
                    ++p;
                } while (p < text.size() && isBlank(text[p]));
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

String TStrings::CommaText() const {
    // DelimitedText reads its separators from the fields, so they are switched for the call even
    // though this method is const.
    TStrings* self = const_cast<TStrings*>(this);
    const char delimiter = delimiter_;
    const char quote = quoteChar_;
    self->delimiter_ = ',';
    self->quoteChar_ = '"';
    String text = DelimitedText();
    self->delimiter_ = delimiter;
    self->quoteChar_ = quote;
    return text;
}

void TStrings::SetCommaText(const String& Value) {
    const char delimiter = delimiter_;
    const char quote = quoteChar_;
    delimiter_ = ',';
    quoteChar_ = '"';
    try {
        SetDelimitedText(Value);
    } catch (...) {
        // Put back on failure too, or the list would go on using the comma settings.
        delimiter_ = delimiter;
        quoteChar_ = quote;
        throw;
    }
    delimiter_ = delimiter;
    quoteChar_ = quote;
}

void TStrings::LoadFromStream(TStream* Stream) {
    // Counts from the current position, so anything already read is left out; a position past the
    // end is treated as nothing to read.
    const Int64 size = Stream->Size() - Stream->Position();
    SetText(Stream->readBytes(size < 0 ? 0 : size));
}

void TStrings::SaveToStream(TStream* Stream) const {
    Stream->writeBytes(Text());
}

void TStrings::LoadFromFile(const String& FileName) {
    // Other openers may read but not write while loading. The stream closes when it goes out of
    // scope, also after an exception.
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TStrings::SaveToFile(const String& FileName) const {
    writeWholeFile(FileName, Text());
}

void TStrings::BeginUpdate() {
    // Notifies before counting: TStringList sends OnChanging only at count 0. If that handler
    // throws, the count is unchanged and no EndUpdate is owed, which is why callers put
    // BeginUpdate outside their try.
    if (updateCount_ == 0) {
        SetUpdateState(true);
    }
    ++updateCount_;
}

void TStrings::EndUpdate() {
    // Lowered first, so that the closing notice finds the count at 0. Each call must match one
    // BeginUpdate.
    --updateCount_;
    if (updateCount_ == 0) {
        SetUpdateState(false);
    }
}

// The base class sends no notices; TStringList overrides this to raise its events.
void TStrings::SetUpdateState(bool) {}
