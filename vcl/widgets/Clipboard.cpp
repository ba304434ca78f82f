/*
 * Collects clipboard changes in a Pending record while the clipboard is open and hands them to the
 * platform in one call at the outermost Close. Clear and put bracket themselves with Open and
 * Close, so they work alone or nested inside a caller's pair. Text is stored as UTF-8 and
 * converted from and to ANSI at this class's edge. The block GetAsHandle returns stays owned by
 * the object through lastHandle_.
 */
#include "vcl/widgets/Clipboard.h"

#include "platform/gui/Clipboard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"

#include <cstring>

// The emptied flag tells a session that replaces the contents from one that merely opened the
// clipboard; without it, Close publishes nothing.
struct TClipboard::Pending {
    platform::ClipboardContents contents;
    bool emptied = false;
};

VCL_PUBLISH(TClipboard, "Clipbrd") {}

TClipboard::TClipboard() = default;

TClipboard::~TClipboard() {
    GlobalFree(lastHandle_);
}

void TClipboard::Open() {
    // Nested calls share the outermost call's Pending. Opening also frees the block last returned
    // by GetAsHandle, so callers must copy its bytes first.
    if (openCount_++ == 0) {
        pending_ = std::make_unique<Pending>();
        lastHandle_ = GlobalFree(lastHandle_);
    }
}

void TClipboard::Close() {
    if (openCount_ == 0) {
        return;
    }
    if (--openCount_ == 0) {
        // pending_ is moved out first, so the object is already back in its closed state when the
        // platform is called.
        std::unique_ptr<Pending> pending = std::move(pending_);
        if (pending && pending->emptied) {
            platform::setClipboardContents(pending->contents);
        }
    }
}

void TClipboard::Clear() {
    Open();
    pending_->contents = {};
    pending_->emptied = true;
    Close();
}

void TClipboard::put(Word Format, const std::string& Bytes, bool Text) {
    Open();
    // The first format of a session drops the old contents and later ones add to it. SetAsText
    // followed by SetAsHandle inside one Open and Close publishes both; without that pair the
    // second call replaces the first.
    if (!pending_->emptied) {
        pending_->contents = {};
        pending_->emptied = true;
    }
    if (Text) {
        pending_->contents.text = utf8FromAnsi(Bytes);
    } else {
        pending_->contents.formats[Format] = Bytes;
    }
    Close();
}

bool TClipboard::HasFormat(Word Format) const {
    // Once this session has emptied the clipboard, the answer comes from what it has collected, as
    // the platform still holds the old contents.
    if (pending_ && pending_->emptied) {
        return Format == CF_TEXT ? pending_->contents.text.has_value()
                                 : pending_->contents.formats.count(Format) != 0;
    }
    return platform::clipboardHasFormat(Format == CF_TEXT ? platform::ClipboardTextFormat : Format);
}

void TClipboard::SetAsHandle(Word Format, HGLOBAL Value) {
    const size_t size = GlobalSize(Value);
    // The bytes are copied before the block is freed, since ownership passed to this call.
    std::string bytes(static_cast<const char*>(GlobalLock(Value)), size);
    GlobalUnlock(Value);
    GlobalFree(Value);
    if (Format == CF_TEXT) {
        // Text ends at the first zero byte. If there is none, find gives npos and substr keeps the
        // whole block.
        bytes = bytes.substr(0, bytes.find('\0'));
    }
    put(Format, bytes, Format == CF_TEXT);
}

HGLOBAL TClipboard::GetAsHandle(Word Format) {
    std::string bytes;
    if (Format == CF_TEXT) {
        if (!HasFormat(CF_TEXT)) {
            return nullptr;
        }
        bytes = AsText();
        bytes.push_back('\0');
    } else {
        const auto data = platform::clipboardData(Format);
        if (!data) {
            return nullptr;
        }
        bytes = *data;
    }
    // The previous block is released here, so a handle from an earlier call becomes invalid even
    // when another format is asked for.
    lastHandle_ = GlobalFree(lastHandle_);
    lastHandle_ = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (lastHandle_ != nullptr && !bytes.empty()) {
        std::memcpy(GlobalLock(lastHandle_), bytes.data(), bytes.size());
        GlobalUnlock(lastHandle_);
    }
    return lastHandle_;
}

String TClipboard::AsText() const {
    if (pending_ && pending_->emptied) {
        return pending_->contents.text ? ansiFromUtf8(*pending_->contents.text) : String();
    }
    const auto text = platform::clipboardText();
    return text ? ansiFromUtf8(*text) : String();
}

void TClipboard::SetAsText(const String& Value) {
    put(CF_TEXT, Value, true);
}

void TClipboard::Assign(TPersistent* Source) {
    TPersistent::Assign(Source);
}

TClipboard* Clipboard() {
    // The object is never deleted here, so it stays usable while other statics are destroyed at
    // exit.
    static TClipboard* clipboard = new TClipboard();
    return clipboard;
}
