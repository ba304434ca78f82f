/*
 * Turns form text into a tree by recursive descent, reading characters directly at pos_ without a
 * separate token stage. An object reads its header, its properties and then its child objects; a
 * property hands over to value(), which calls itself for lists and comes back to property() for
 * collection items. Only skipBlanks() passes line breaks, and it counts them in line_, so errors
 * and nodes carry the right line. Every failure throws through error(), so a caller gets a whole
 * tree or none.
 */
#include "vcl/core/FormText.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/StringRoutines.h"

#include <cerrno>
#include <cstdlib>

String FormValue::ansiText() const {
    return ansiFromUtf8(text);
}

const FormProperty* FormObject::findProperty(std::string_view Name) const {
    // The first match wins; a later property of the same name is not seen through this lookup.
    for (const FormProperty& property : properties) {
        if (SameText(property.name, Name)) {
            return &property;
        }
    }
    return nullptr;
}

namespace {

// Bounds the recursion, so deeply nested input raises a parse error instead of exhausting the
// stack. Objects and values share the count: depth 200 still parses, 201 does not.
constexpr int maxDepth = 200;

bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentChar(char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    // The argument must already have passed isHexDigit. Lower-case letters come after upper-case
    // ones in ASCII, so the test against 'a' tells the cases apart: 'f' and 'F' both give 15.
    return isDigit(c) ? c - '0' : (c >= 'a' ? c - 'a' + 10 : c - 'A' + 10);
}

// Encodes one code point in one to four bytes; stringToken() has already refused surrogates and
// codes above 0x10FFFF. For example 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

class Parser {
public:
    Parser(std::string_view text, std::string_view source) : text_(text), source_(source) {
        // A byte order mark is not a blank, so unless it is skipped here the root keyword would
        // not be recognised.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
    }

    FormObject parseRoot() {
        skipBlanks();
        if (!atKeyword("object") && !atKeyword("inherited") && !atKeyword("inline")) {
            error("'object' expected");
        }
        FormObject root = parseObject(0);
        skipBlanks();
        // Only blanks may follow the root object; a second object in the same text is an error.
        if (pos_ < text_.size()) {
            error("End of text expected");
        }
        return root;
    }

private:
    [[noreturn]] void error(const String& message) const {
        // line_ is where reading stands now. As expect() skips blanks first, a missing '=' is
        // reported on the line of the next token, which may be below the property name.
        String text = Format(SParseError, {message, line_});
        if (!source_.empty()) {
            text = String(source_) + ": " + text;
        }
        throw EParserError(text);
    }

    char peek(size_t ahead = 0) const {
        // Past the end this gives a null character, which no token test accepts, so look-ahead
        // needs no bounds checks of its own. Loops that must recognise the end itself use atEnd(),
        // which compares positions.
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool atEnd() const { return pos_ >= text_.size(); }

    void skipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                break;
            }
            ++pos_;
        }
    }

    bool atKeyword(std::string_view word) const {
        // pos_ never goes beyond the size, so the unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < word.size() || !SameText(text_.substr(pos_, word.size()), word)) {
            return false;
        }
        // The word must end here: a property called EndColor does not count as the keyword "end".
        return !isIdentChar(peek(word.size()));
    }

    std::string identifier(bool dotted) {
        if (!isIdentStart(peek())) {
            error("Identifier expected");
        }
        const size_t start = pos_;
        while (true) {
            while (isIdentChar(peek())) {
                ++pos_;
            }
            // A dot belongs to the name only when another identifier follows it, so "Font.Name" is
            // read as one name while "Font." stops before the dot.
            if (dotted && peek() == '.' && isIdentStart(peek(1))) {
                ++pos_;
                continue;
            }
            break;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    void expect(char c) {
        skipBlanks();
        if (peek() != c) {
            error(Format("'%s' expected", {std::string(1, c)}));
        }
        ++pos_;
    }

    int optionalIndex() {
        skipBlanks();
        if (peek() != '[') {
            return -1;
        }
        ++pos_;
        skipBlanks();
        // number() would also take a sign or '$', so insisting on a digit keeps negative indexes
        // out, and -1 can only mean that no index was given.
        if (!isDigit(peek())) {
            error("Number expected");
        }
        const FormValue n = number();
        // Refuses forms such as [1.5], and values that the cast to int below could not hold.
        if (n.kind != FormValueKind::Integer || n.integer > 0x7FFFFFFF) {
            error("Number expected");
        }
        expect(']');
        return static_cast<int>(n.integer);
    }

    // The caller must have seen one of the three keywords at pos_: the last branch takes "inline"
    // for granted and skips its six letters without a test.
    FormObject parseObject(int depth) {
        if (depth > maxDepth) {
            error("Nesting too deep");
        }
        FormObject object;
        object.line = line_;
        if (atKeyword("object")) {
            pos_ += 6;
        } else if (atKeyword("inherited")) {
            object.kind = FormObjectKind::Inherited;
            pos_ += 9;
        } else {
            object.kind = FormObjectKind::Inline;
            pos_ += 6;
        }
        skipBlanks();
        std::string first = identifier(false);
        skipBlanks();
        // Whether the first identifier is a name or a class is known only now: "ButtonOk: TButton"
        // has both, while a bare "TButton" is an unnamed object of that class.
        if (peek() == ':') {
            ++pos_;
            skipBlanks();
            object.name = std::move(first);
            object.className = identifier(false);
        } else {
            object.className = std::move(first);
        }
        object.index = optionalIndex();
        while (true) {
            skipBlanks();
            if (atEnd()) {
                error("'end' expected");
            }
            // The keywords are tested before property(), which would otherwise read "end" or
            // "object" as a property name.
            if (atKeyword("end")) {
                pos_ += 3;
                return object;
            }
            if (atKeyword("object") || atKeyword("inherited") || atKeyword("inline")) {
                object.children.push_back(parseObject(depth + 1));
                continue;
            }
            // Properties must come before child objects; one after a child is refused.
            if (!object.children.empty()) {
                error("'end' expected");
            }
            object.properties.push_back(property(depth));
        }
    }

    FormProperty property(int depth) {
        FormProperty p;
        p.line = line_;
        p.name = identifier(true);
        expect('=');
        skipBlanks();
        p.value = value(depth + 1);
        return p;
    }

    FormValue value(int depth) {
        // The depth carries on from the enclosing objects, so a list inside nested objects starts
        // from their level and not from zero.
        if (depth > maxDepth) {
            error("Nesting too deep");
        }
        skipBlanks();
        FormValue v;
        v.line = line_;
        const char c = peek();
        if (c == '\'' || c == '#') {
            v.kind = FormValueKind::String;
            v.text = stringToken();
            // Parts joined with '+', across lines.
            while (true) {
                // Looking for '+' may cross line breaks. When there is none, position and line go
                // back together; restoring the position alone would count the same line breaks
                // twice.
                const size_t save = pos_;
                const int saveLine = line_;
                skipBlanks();
                if (peek() != '+') {
                    pos_ = save;
                    line_ = saveLine;
                    break;
                }
                ++pos_;
                skipBlanks();
                if (peek() != '\'' && peek() != '#') {
                    error("String expected");
                }
                v.text += stringToken();
            }
            return v;
        }
        // Signs and '$' also start numbers, and number() decides between integer and float.
        if (isDigit(c) || c == '-' || c == '+' || c == '$') {
            FormValue n = number();
            n.line = v.line;
            return n;
        }
        if (isIdentStart(c)) {
            v.kind = FormValueKind::Identifier;
            v.text = identifier(true);
            return v;
        }
        if (c == '[') {
            ++pos_;
            v.kind = FormValueKind::Set;
            skipBlanks();
            // The empty set is handled ahead of the loop, because the loop wants an identifier at
            // each turn; for the same reason a trailing comma as in [akLeft,] is an error.
            if (peek() == ']') {
                ++pos_;
                return v;
            }
            while (true) {
                skipBlanks();
                v.elements.push_back(identifier(false));
                skipBlanks();
                if (peek() == ',') {
                    ++pos_;
                    continue;
                }
                expect(']');
                return v;
            }
        }
        if (c == '(') {
            ++pos_;
            v.kind = FormValueKind::List;
            while (true) {
                skipBlanks();
                if (atEnd()) {
                    error("')' expected");
                }
                if (peek() == ')') {
                    ++pos_;
                    return v;
                }
                // Elements are separated by blanks alone, so ('one' 'two') has two elements and
                // ('one' + 'two') has one. A comma fails as an invalid value.
                v.list.push_back(value(depth + 1));
            }
        }
        if (c == '<') {
            ++pos_;
            v.kind = FormValueKind::Collection;
            while (true) {
                skipBlanks();
                if (peek() == '>') {
                    ++pos_;
                    return v;
                }
                // Covers the end of the text as well, since the keyword test fails there.
                if (!atKeyword("item")) {
                    error("'item' expected");
                }
                FormItem item;
                item.line = line_;
                pos_ += 4;
                item.index = optionalIndex();
                while (true) {
                    skipBlanks();
                    if (atEnd()) {
                        error("'end' expected");
                    }
                    if (atKeyword("end")) {
                        pos_ += 3;
                        break;
                    }
                    // property() adds one to the depth for its value, so nested collections count
                    // towards the limit too.
                    item.properties.push_back(property(depth));
                }
                v.items.push_back(std::move(item));
            }
        }
        if (c == '{') {
            ++pos_;
            v.kind = FormValueKind::Binary;
            // Holds the first digit of a byte, or -1 between bytes. Blanks are skipped before each
            // digit, so a pair may be split across lines: '0' then 'A' gives 0 * 16 + 10 = 10. A
            // '}' while a digit is waiting means an odd count and is an error.
            int pending = -1;
            while (true) {
                skipBlanks();
                const char h = peek();
                if (h == '}') {
                    ++pos_;
                    if (pending >= 0) {
                        error("Invalid binary value");
                    }
                    return v;
                }
                if (!isHexDigit(h)) {
                    error("Invalid binary value");
                }
                ++pos_;
                if (pending < 0) {
                    pending = hexValue(h);
                } else {
                    v.bytes.push_back(static_cast<char>(pending * 16 + hexValue(h)));
                    pending = -1;
                }
            }
        }
        // No branch above accepted the character; a text that simply ran out gets its own message.
        if (atEnd()) {
            error("Property value expected");
        }
        error("Invalid property value");
    }

    // Quoted parts and #nnn codes written next to each other.
    std::string stringToken() {
        // Parts must touch: 'Main'#13#10'more' is one token, while a blank ends it and leaves the
        // rest to value().
        std::string out;
        while (true) {
            const char c = peek();
            if (c == '\'') {
                ++pos_;
                while (true) {
                    // A quoted part must close on its own line, which also keeps line_ right, as
                    // this loop does not count line breaks.
                    if (atEnd() || peek() == '\n' || peek() == '\r') {
                        error("Unterminated string");
                    }
                    if (peek() == '\'') {
                        // Two quotes in a row stand for one quote in the text: 'It''s' gives It's.
                        if (peek(1) == '\'') {
                            out.push_back('\'');
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    out.push_back(text_[pos_++]);
                }
            } else if (c == '#') {
                ++pos_;
                uint64_t code = 0;
                int digits = 0;
                if (peek() == '$') {
                    ++pos_;
                    // Stops once the code passes the highest code point, so a long run of digits
                    // cannot overflow; the range check below then refuses it.
                    while (isHexDigit(peek()) && code <= 0x10FFFF) {
                        code = code * 16 + static_cast<uint64_t>(hexValue(text_[pos_++]));
                        ++digits;
                    }
                } else {
                    while (isDigit(peek()) && code <= 0x10FFFF) {
                        code = code * 10 + static_cast<uint64_t>(text_[pos_++] - '0');
                        ++digits;
                    }
                }
                if (digits == 0) {
                    error("Number expected");
                }
                // Surrogates are no characters by themselves and have no valid UTF-8 form.
                if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                    error("Invalid character code");
                }
                appendUtf8(out, static_cast<uint32_t>(code));
            } else {
                return out;
            }
        }
    }

    FormValue number() {
        FormValue v;
        v.line = line_;
        const size_t start = pos_;
        if (peek() == '$') {
            ++pos_;
            uint64_t value = 0;
            int digits = 0;
            while (isHexDigit(peek())) {
                // One more digit would push set bits out at the top, so at most sixteen
                // significant digits pass. All 64 bits may be used: $FFFFFFFFFFFFFFFF is stored as
                // -1.
                if (value > (UINT64_MAX >> 4)) {
                    error("Invalid integer");
                }
                value = value * 16 + static_cast<uint64_t>(hexValue(text_[pos_++]));
                ++digits;
            }
            if (digits == 0) {
                error("Number expected");
            }
            v.integer = static_cast<Int64>(value);
            return v;
        }
        if (peek() == '-' || peek() == '+') {
            ++pos_;
        }
        if (!isDigit(peek())) {
            error("Number expected");
        }
        bool isFloat = false;
        while (isDigit(peek())) {
            ++pos_;
        }
        if (peek() == '.' && isDigit(peek(1))) {
            isFloat = true;
            ++pos_;
            while (isDigit(peek())) {
                ++pos_;
            }
        }
        // An 'e' counts as an exponent only with a digit after it or after its sign. The skip of
        // two then covers the 'e' and that sign or first digit.
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '-' || peek(1) == '+') && isDigit(peek(2))))) {
            isFloat = true;
            pos_ += 2;
            while (isDigit(peek())) {
                ++pos_;
            }
        }
        // Cut before the suffix is looked at, so the conversions below see the number alone.
        const std::string token(text_.substr(start, pos_ - start));
        const char suffix = peek();
        if (suffix == 's' || suffix == 'S' || suffix == 'c' || suffix == 'C' || suffix == 'd' ||
            suffix == 'D') {
            // A suffix must end the token. It makes even a whole number a float: "12c" gives 12
            // with floatType 'c', while "12cm" falls through to the error below.
            if (!isIdentChar(peek(1))) {
                isFloat = true;
                // Setting bit 0x20 turns an ASCII capital into its small letter.
                v.floatType = static_cast<char>(suffix | 0x20);
                ++pos_;
            }
        }
        if (isIdentChar(peek())) {
            error("Invalid number");
        }
        // strtoll sets errno only on failure, so an old ERANGE would otherwise be taken for this
        // call's.
        errno = 0;
        if (isFloat) {
            v.kind = FormValueKind::Float;
            v.number = std::strtod(token.c_str(), nullptr);
            return v;
        }
        v.integer = std::strtoll(token.c_str(), nullptr, 10);
        if (errno == ERANGE) {
            error("Invalid integer");
        }
        return v;
    }

    // Both views borrow the caller's characters, which must outlive the parser.
    std::string_view text_;
    std::string_view source_;
    size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

FormObject parseFormText(std::string_view text, std::string_view sourceName) {
    // The returned tree holds its own copies of names and values, so it does not depend on the
    // text staying alive.
    return Parser(text, sourceName).parseRoot();
}
