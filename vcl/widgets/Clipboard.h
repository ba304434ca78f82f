#pragma once

#include "vcl/core/GlobalMemory.h"
#include "vcl/core/Persistent.h"

#include <memory>

/** The plain text format (bytes in the ANSI code page, ending in a zero byte). */
constexpr Word CF_TEXT = 1;

/**
 * The clipboard. Between Open and Close the formats set go onto the clipboard together
 * (the first one set empties it); outside, each setter does that by itself. Private formats
 * carry their blocks' bytes unchanged; CF_TEXT is the ANSI text the other programs see as
 * text.
 */
class TClipboard : public TPersistent {
    VCL_CLASS(TClipboard, TPersistent)
public:
    TClipboard();
    ~TClipboard() override;

    void Open();
    void Close();
    /** Empties the clipboard. */
    void Clear();
    bool HasFormat(Word Format) const;
    /** Puts a block on the clipboard under the format; the clipboard takes the block. */
    void SetAsHandle(Word Format, HGLOBAL Value);
    /**
     * A block with the bytes of the format (CF_TEXT: the text and a zero byte), or null when
     * the clipboard has none. The clipboard keeps it until it is opened or changed again.
     */
    HGLOBAL GetAsHandle(Word Format);
    String AsText() const;
    void SetAsText(const String& Value);
    void Assign(TPersistent* Source) override;

private:
    struct Pending;
    void put(Word Format, const std::string& Bytes, bool Text);
    int openCount_ = 0;
    std::unique_ptr<Pending> pending_;
    HGLOBAL lastHandle_ = nullptr;
};

/** The clipboard object (made on first use). */
TClipboard* Clipboard();
