#pragma once

#include "vcl/core/Persistent.h"

#include <string_view>

class TStream;

/**
 * An abstract list of strings, each with an associated object. Index errors raise
 * EStringListError "List index out of bounds (<index>)". Lookups (IndexOf, IndexOfName,
 * Values) ignore case (see CompareStrings).
 *
 * Text joins the strings with CR LF after each; SetText splits at CR LF, LF or CR.
 * CommaText and DelimitedText quote strings that hold blanks, quotes or delimiters.
 */
class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual String Get(int Index) const = 0;
    virtual void Put(int Index, const String& S);
    virtual TObject* GetObject(int Index) const;
    virtual void PutObject(int Index, TObject* AObject);
    virtual void Insert(int Index, const String& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    virtual int IndexOf(std::string_view S) const;

    virtual int Add(const String& S);
    virtual int AddObject(const String& S, TObject* AObject);
    void Append(const String& S) { Add(S); }
    void InsertObject(int Index, const String& S, TObject* AObject);
    void AddStrings(TStrings* Strings);
    void Assign(TPersistent* Source) override;
    /** "Strings = ('a' 'b')" of a form resource replaces the strings. */
    bool ReadDefinedProperty(const String& Name, const FormValue& Value) override;
    bool Equals(const TStrings* Strings) const;

    String Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const String& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

    /** The part before the first '=' of the string at Index (empty without '='). */
    String Names(int Index) const;
    /** The part after "Name=" of the first string whose name is Name; empty when none. */
    String Values(std::string_view Name) const;
    /** Sets "Name=Value", adding it when absent; an empty Value deletes the string. */
    void SetValues(std::string_view Name, const String& Value);
    String ValueFromIndex(int Index) const;
    int IndexOfName(std::string_view Name) const;
    int IndexOfObject(TObject* AObject) const;

    virtual String Text() const;
    virtual void SetText(const String& Value);
    String CommaText() const;
    void SetCommaText(const String& Value);
    String DelimitedText() const;
    void SetDelimitedText(const String& Value);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char Value) { delimiter_ = Value; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char Value) { quoteChar_ = Value; }

    /** Reads the rest of the stream as Text. */
    virtual void LoadFromStream(TStream* Stream);
    virtual void SaveToStream(TStream* Stream) const;
    /** EFOpenError when the file cannot be read. */
    void LoadFromFile(const String& FileName);
    /** Writes Text to the file, replaced atomically; EFCreateError when it cannot. */
    void SaveToFile(const String& FileName) const;

    /** Calls to BeginUpdate and EndUpdate nest; the change notices come at the outermost. */
    void BeginUpdate();
    void EndUpdate();

protected:
    virtual void SetUpdateState(bool Updating);
    int UpdateCount() const { return updateCount_; }
    /** The comparison of IndexOf and IndexOfName: AnsiCompareText unless overridden. */
    virtual int CompareStrings(std::string_view S1, std::string_view S2) const;
    [[noreturn]] static void Error(const char* Msg, int Data);

private:
    int updateCount_ = 0;
    char delimiter_ = ',';
    char quoteChar_ = '"';
};
