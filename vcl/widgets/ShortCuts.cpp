/*
 * Packs a key code with Shift, Ctrl and Alt into a single shortcut value and converts such values
 * to text and back. The key sits in the low byte and the modifiers are flags above it, so each
 * part can be masked or tested alone. keyName serves both directions: ShortCutToText prints its
 * result, and TextToShortCut tries key codes until one has the wanted name.
 */
#include "vcl/widgets/ShortCuts.h"

#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/VirtualKeys.h"

#include <array>

namespace {

struct KeyName {
    Word key;
    const char* name;
};

// The key names shortcut texts use.
constexpr std::array<KeyName, 17> keyNames{{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_ESCAPE, "Esc"},
    {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
    {VK_APPS, "Menu"},
    {VK_MULTIPLY, "Num *"},
}};

// An empty result means the key has no name, and both text functions rely on that. Digits and
// letters are their own key codes; VK_F1 + 4 gives "F5".
String keyName(Word key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        return String(1, static_cast<char>(key));
    }
    if (key >= VK_F1 && key <= VK_F24) {
        return "F" + std::to_string(key - VK_F1 + 1);
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        return "Num " + std::to_string(key - VK_NUMPAD0);
    }
    for (const KeyName& entry : keyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return String();
}

bool startsText(std::string_view prefix, const String& text) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

} // namespace

TShortCut ShortCut(Word Key, TShiftState Shift) {
    // A code above 0xFF would run into the modifier flags, so it gives no shortcut.
    if ((Key & 0xFF00) != 0) {
        return scNone;
    }
    TShortCut result = Key;
    if (Shift.Contains(ssShift)) {
        result += scShift;
    }
    if (Shift.Contains(ssCtrl)) {
        result += scCtrl;
    }
    if (Shift.Contains(ssAlt)) {
        result += scAlt;
    }
    return result;
}

void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
    Key = ShortCut & 0xFF;
    Shift = {};
    if (ShortCut & scShift) {
        Shift.Include(ssShift);
    }
    if (ShortCut & scCtrl) {
        Shift.Include(ssCtrl);
    }
    if (ShortCut & scAlt) {
        Shift.Include(ssAlt);
    }
}

String ShortCutToText(TShortCut ShortCut) {
    const String name = keyName(ShortCut & 0xFF);
    // Without a key name there is no text at all, even when modifiers are set.
    if (name.empty()) {
        return String();
    }
    String result;
    if (ShortCut & scShift) {
        result += "Shift+";
    }
    if (ShortCut & scCtrl) {
        result += "Ctrl+";
    }
    if (ShortCut & scAlt) {
        result += "Alt+";
    }
    return result + name;
}

TShortCut TextToShortCut(const String& Text) {
    String rest = Text;
    TShortCut flags = 0;
    // Prefixes may come in any order: "alt+shift+f4" leaves "f4" with two flags set. No key name
    // begins with one of these prefixes, so the key itself is never cut.
    for (;;) {
        if (startsText("Shift+", rest)) {
            flags |= scShift;
            rest.erase(0, 6);
        } else if (startsText("Ctrl+", rest)) {
            flags |= scCtrl;
            rest.erase(0, 5);
        } else if (startsText("Alt+", rest)) {
            flags |= scAlt;
            rest.erase(0, 4);
        } else {
            break;
        }
    }
    if (rest.empty()) {
        return scNone;
    }
    // The search starts at 1 and skips nameless codes, so unknown text ends in scNone.
    for (Word key = 1; key < 0x100; ++key) {
        const String name = keyName(key);
        if (!name.empty() && SameText(name, rest)) {
            return static_cast<TShortCut>(key | flags);
        }
    }
    return scNone;
}

TShortCut ShortCutFromMessage(const TWMKey& Message) {
    // The cast keeps the key in the low byte, clear of the flags added below.
    TShortCut result = static_cast<Byte>(Message.CharCode);
    if (GetKeyState(VK_SHIFT) < 0) {
        result += scShift;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        result += scCtrl;
    }
    if (Message.KeyData & AltMask) {
        result += scAlt;
    }
    return result;
}
