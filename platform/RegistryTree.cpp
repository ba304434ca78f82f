/*
 * Turns a registry tree into its line-based text and back, and carries out lookups and edits on
 * the tree. Writing walks each root depth first, so a key's line comes before those of its
 * subkeys. Reading relies on that order: Parser hangs each key under a parent already read and
 * gives value lines to the latest key. A tree comes back only if the header, the lines and the
 * closing counts all agree. Parsing and editing match names through registryNamesEqual, so
 * siblings that differ only in ASCII case cannot both be added.
 */
#include "platform/RegistryTree.h"

#include <algorithm>
#include <charconv>

namespace platform {
namespace {

// parseRegistry compares the first line with this exactly, so changing it makes files already
// written unreadable.
constexpr std::string_view header = "questloom-registry 1";

// Bytes 0x80 and 0xFF stand alone; the others above 0x7F claim the byte after them.
bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// Plain range checks keep the locale out of it, and bytes above 0x7F come back unchanged.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Hex keeps spaces and newlines inside names or data from being read as field or line ends: "A b"
// becomes 412062.
std::string hexEncode(std::string_view bytes) {
    if (bytes.empty()) {
        return "-";
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xC4 would be negative and index outside the digits
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reverses hexEncode, but takes capital digits too. "4a" gives 4 << 4 | 10 = 74, the letter J; an
// odd length or a foreign character gives no value, while "-" gives an empty string.
std::optional<std::string> hexDecode(std::string_view text) {
    if (text == "-") {
        return std::string();
    }
    if (text.empty() || text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high << 4 | low);
    }
    return out;
}

// Cuts at each single space, so doubled spaces yield an empty word that later checks refuse. The
// result has at least one word even for an empty line, which parseRegistry needs for parts[0]. The
// views point into the caller's text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // The <= lets a line that ends in a space produce its last, empty word; without a further
    // space, start becomes size + 1 and the loop ends.
    while (start <= line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Accepts only the form std::to_string writes: "0" and "42" pass, while "042", "+42", "42x" and
// 4294967296 (one past the range) do not.
std::optional<uint32_t> parseUnsigned(std::string_view text) {
    uint32_t value = 0;
    if (text.empty() || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Parser::valueLine must know the same words, or files written here no longer parse.
const char* typeWord(RegistryValueType type) {
    switch (type) {
    case RegistryValueType::String:
        return "text";
    case RegistryValueType::Integer:
        return "int32";
    case RegistryValueType::Binary:
        return "binary";
    }
    return "text";
}

struct Counts {
    size_t keys = 0;
    size_t values = 0;
};

// The recursion shares one keyLine buffer, which must hold the node's full line on entry and is
// restored on return: "key user" grows to "key user 41" for subkey A, then is cut back to 8
// characters.
void serializeNode(const RegistryNode& node, std::string& keyLine, std::string& out,
                   Counts& counts) {
    out += keyLine;
    out += '\n';
    ++counts.keys;
    // Values go out before subkeys, because a value line belongs to the nearest key line above it.
    for (const auto& [name, value] : node.values) {
        out += "value ";
        out += typeWord(value.type);
        out += ' ';
        out += hexEncode(name);
        out += ' ';
        out += value.type == RegistryValueType::Integer ? std::to_string(value.integer)
                                                        : hexEncode(value.bytes);
        out += '\n';
        ++counts.values;
    }
    for (const RegistryNode& subkey : node.subkeys) {
        const size_t length = keyLine.size();
        keyLine += ' ';
        keyLine += hexEncode(subkey.name);
        serializeNode(subkey, keyLine, out, counts);
        keyLine.resize(length);
    }
}

// Reads the lines between the header and the closing line; false on the first fault.
class Parser {
public:
    // Adds the key the line names and makes it current.
    bool keyLine(const std::vector<std::string_view>& parts) {
        if (parts.size() < 2) {
            return false;
        }
        RegistryRoot which;
        if (parts[1] == "user") {
            which = RegistryRoot::CurrentUser;
        } else if (parts[1] == "machine") {
            which = RegistryRoot::LocalMachine;
        } else {
            return false;
        }
        std::vector<std::string> path;
        for (size_t i = 2; i < parts.size(); ++i) {
            auto name = hexDecode(parts[i]);
            // Path splitting never yields an empty part, so a key with an empty name could not be
            // reached.
            if (!name || name->empty()) {
                return false;
            }
            path.push_back(std::move(*name));
        }
        // Root lines count as well, matching serializeNode. Counting before the checks below is
        // harmless, since a refused line ends the parse.
        ++keyLines_;
        if (path.empty()) {
            // Each root is named once, before its keys.
            bool& seen = which == RegistryRoot::CurrentUser ? seenUser_ : seenMachine_;
            if (seen) {
                return false;
            }
            seen = true;
            current_ = &tree_.root(which);
            return true;
        }
        const std::string leaf = std::move(path.back());
        path.pop_back();
        // With the leaf removed, the path names the parent, which must have been read already. For
        // a direct subkey that is the root itself, which exists in the tree from the start, hence
        // the separate check that its line was seen.
        RegistryNode* parent = tree_.findKey(which, path);
        if (parent == nullptr || parent->findSubkey(leaf) != nullptr ||
            !(which == RegistryRoot::CurrentUser ? seenUser_ : seenMachine_)) {
            return false;
        }
        parent->subkeys.push_back(RegistryNode{leaf, {}, {}});
        // Taken after push_back, which may move the siblings.
        current_ = &parent->subkeys.back();
        return true;
    }

    // The name may be "-", the unnamed default value, but a name the key already holds in another
    // ASCII case is refused.
    bool valueLine(const std::vector<std::string_view>& parts) {
        if (current_ == nullptr || parts.size() != 4) {
            return false;
        }
        const auto name = hexDecode(parts[2]);
        if (!name || current_->findValue(*name) != nullptr) {
            return false;
        }
        RegistryValue value;
        if (parts[1] == "int32") {
            const auto number = parseUnsigned(parts[3]);
            if (!number) {
                return false;
            }
            value = RegistryValue::fromInteger(*number);
        } else {
            // Decoded before the type word is checked; an unknown word still fails below.
            auto bytes = hexDecode(parts[3]);
            if (!bytes) {
                return false;
            }
            if (parts[1] == "text") {
                value = RegistryValue::fromString(std::move(*bytes));
            } else if (parts[1] == "binary") {
                value = RegistryValue::fromBinary(std::move(*bytes));
            } else {
                return false;
            }
        }
        current_->values.emplace_back(*name, std::move(value));
        ++valueLines_;
        return true;
    }

    // Two empty roots close with "end 2 0"; a lost or added line breaks the match.
    bool endLine(const std::vector<std::string_view>& parts) const {
        if (parts.size() != 3) {
            return false;
        }
        const auto keys = parseUnsigned(parts[1]);
        const auto values = parseUnsigned(parts[2]);
        return keys && values && *keys == keyLines_ && *values == valueLines_;
    }

    RegistryTree take() { return std::move(tree_); }

private:
    RegistryTree tree_;
    // The key of the latest key line, inside tree_. Only key lines add keys (which may
    // move their siblings), and each one sets this afresh.
    RegistryNode* current_ = nullptr;
    bool seenUser_ = false;
    bool seenMachine_ = false;
    size_t keyLines_ = 0;
    size_t valueLines_ = 0;
};

} // namespace

// Once the folded bytes agree, a lead byte in a has the same byte in b, because folding touches
// only ASCII letters, so both sides step over pairs together. C4 41 and C4 61 therefore differ,
// although "A" equals "a".
bool registryNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
        if (isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            ++i;
            if (a[i] != b[i]) {
                return false;
            }
        }
    }
    return true;
}

// The bytes 81 5C 42 stay one part although 5C is a backslash. A lead byte that ends the path has
// no partner and is kept as it is.
std::vector<std::string> splitRegistryKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (isLeadByte(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
            part += c;
            part += path[++i];
        } else if (c == '\\') {
            if (!part.empty()) {
                parts.push_back(std::move(part));
                // A moved-from string has unspecified content, so it is emptied before the next
                // part.
                part.clear();
            }
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(std::move(part));
    }
    return parts;
}

// The pointer is good only until this node's subkeys are added to or removed.
const RegistryNode* RegistryNode::findSubkey(std::string_view subkeyName) const {
    for (const RegistryNode& subkey : subkeys) {
        if (registryNamesEqual(subkey.name, subkeyName)) {
            return &subkey;
        }
    }
    return nullptr;
}

RegistryNode* RegistryNode::findSubkey(std::string_view subkeyName) {
    // as_const selects the const overload, which prevents endless recursion; casting back is sound
    // because this object is not const.
    return const_cast<RegistryNode*>(std::as_const(*this).findSubkey(subkeyName));
}

const RegistryValue* RegistryNode::findValue(std::string_view valueName) const {
    for (const auto& [name, value] : values) {
        if (registryNamesEqual(name, valueName)) {
            return &value;
        }
    }
    return nullptr;
}

// Replacing keeps the stored spelling and position: setting "SIZE" over "Size" changes only the
// value.
bool RegistryNode::setValue(std::string_view valueName, const RegistryValue& value) {
    for (auto& [name, existing] : values) {
        if (registryNamesEqual(name, valueName)) {
            // The type is compared too, so the same bytes as Binary instead of String count as a
            // change.
            if (existing == value) {
                return false;
            }
            existing = value;
            return true;
        }
    }
    values.emplace_back(std::string(valueName), value);
    return true;
}

bool RegistryNode::removeValue(std::string_view valueName) {
    const auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) {
        return registryNamesEqual(entry.first, valueName);
    });
    if (found == values.end()) {
        return false;
    }
    values.erase(found);
    return true;
}

// The node owns its subkeys by value, so the whole branch goes with it.
bool RegistryNode::removeSubkey(std::string_view subkeyName) {
    const auto found = std::find_if(subkeys.begin(), subkeys.end(), [&](const RegistryNode& key) {
        return registryNamesEqual(key.name, subkeyName);
    });
    if (found == subkeys.end()) {
        return false;
    }
    subkeys.erase(found);
    return true;
}

const RegistryNode* RegistryTree::findKey(RegistryRoot which,
                                          const std::vector<std::string>& path) const {
    const RegistryNode* node = &root(which);
    for (const std::string& part : path) {
        node = node->findSubkey(part);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

RegistryNode* RegistryTree::findKey(RegistryRoot which, const std::vector<std::string>& path) {
    return const_cast<RegistryNode*>(std::as_const(*this).findKey(which, path));
}

// With A present, the path A, B, C adds B and C and sets created; existing keys keep their
// spelling.
RegistryNode& RegistryTree::createKey(RegistryRoot which, const std::vector<std::string>& path,
                                      bool& created) {
    created = false;
    RegistryNode* node = &root(which);
    for (const std::string& part : path) {
        RegistryNode* next = node->findSubkey(part);
        if (next == nullptr) {
            node->subkeys.push_back(RegistryNode{part, {}, {}});
            // Fetched after push_back, since growth may move the siblings; node itself stays put
            // because only its child list grew.
            next = &node->subkeys.back();
            created = true;
        }
        node = next;
    }
    return *node;
}

// Both root lines are written even when the roots are empty.
std::string serializeRegistry(const RegistryTree& tree) {
    std::string out(header);
    out += '\n';
    Counts counts;
    std::string keyLine = "key user";
    serializeNode(tree.currentUser, keyLine, out, counts);
    keyLine = "key machine";
    serializeNode(tree.localMachine, keyLine, out, counts);
    out += "end " + std::to_string(counts.keys) + ' ' + std::to_string(counts.values) + '\n';
    return out;
}

std::optional<RegistryTree> parseRegistry(std::string_view text) {
    Parser parser;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            return std::nullopt; // cut off inside a line
        }
        const std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        if (first) {
            if (line != header) {
                return std::nullopt;
            }
            first = false;
            continue;
        }
        const auto parts = words(line);
        // The closing line must also be the last, so text after it is refused.
        if (parts[0] == "end") {
            if (start != text.size() || !parser.endLine(parts)) {
                return std::nullopt;
            }
            return parser.take();
        }
        const bool ok = parts[0] == "key"     ? parser.keyLine(parts)
                        : parts[0] == "value" ? parser.valueLine(parts)
                                              : false;
        if (!ok) {
            return std::nullopt;
        }
    }
    return std::nullopt; // no closing line
}

} // namespace platform
