/*
 * Parses the line-based text form of a dialog into a DialogTemplate. The parse function cuts the
 * text into lines and gives each to its own LineReader, which hands out words, numbers and quoted
 * texts from left to right. DIALOG must come first and END last; between them come the caption,
 * the font and the controls, which readControl builds. Errors end the parse by throwing
 * DialogTemplateError, so a caller gets a complete template or none.
 */
#include "platform/widgets/DialogTemplate.h"

#include <charconv>
#include <optional>

namespace platform {
namespace {

struct KindName {
    std::string_view Name;
    DialogControlKind Kind;
};

// Matched exactly, upper case included.
constexpr KindName kindNames[] = {
    {"GROUPBOX", DialogControlKind::GroupBox},
    {"LABEL", DialogControlKind::Label},
    {"RADIOBUTTON", DialogControlKind::RadioButton},
    {"CHECKBOX", DialogControlKind::CheckBox},
    {"PUSHBUTTON", DialogControlKind::PushButton},
    {"DEFPUSHBUTTON", DialogControlKind::DefaultPushButton},
    {"SEPARATOR", DialogControlKind::Separator},
    {"TRACKBAR", DialogControlKind::TrackBar},
};

/** The words of one line: bare words and quoted texts, with the escapes undone. */
class LineReader {
public:
    // Keeps a view of the line, not a copy, so the template text must outlive the reader. The
    // number serves only for error messages.
    LineReader(std::string_view Line, int Number) : line_(Line), number_(Number) {}

    // Skips blanks as a side effect, which does not disturb the readers below because they skip
    // them as well.
    bool atEnd() {
        skipBlanks();
        return at_ >= line_.size();
    }

    // Ends only at a blank, not at a quote: 12"OK" without a space is one word and then fails as a
    // number.
    std::string word() {
        skipBlanks();
        const size_t from = at_;
        while (at_ < line_.size() && line_[at_] != ' ' && line_[at_] != '\t') {
            ++at_;
        }
        if (from == at_) {
            fail("a word is missing");
        }
        return std::string(line_.substr(from, at_ - from));
    }

    int number() {
        const std::string text = word();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word must be used up, so "12a" is refused, as are a leading plus and values
        // too large for an int. A leading minus is accepted.
        if (error != std::errc() || end != text.data() + text.size()) {
            fail("\"" + text + "\" is no number");
        }
        return value;
    }

    std::string quoted() {
        skipBlanks();
        if (at_ >= line_.size() || line_[at_] != '"') {
            fail("a quoted text is missing");
        }
        std::string text;
        for (++at_; at_ < line_.size(); ++at_) {
            const char c = line_[at_];
            if (c == '"') {
                // Steps past the closing quote so that the next read starts behind it.
                ++at_;
                return text;
            }
            // A backslash takes the next character literally, which is how a quote or a backslash
            // gets into a text; only t differs and gives a tab. A backslash at the very end of the
            // line is kept, and the text then fails as unended.
            if (c == '\\' && at_ + 1 < line_.size()) {
                const char next = line_[++at_];
                text += next == 't' ? '\t' : next;
                continue;
            }
            text += c;
        }
        fail("a quoted text does not end");
    }

    // Being noreturn, it lets quoted() finish without a return value after its last call.
    [[noreturn]] void fail(const std::string& What) const {
        throw DialogTemplateError("dialog template, line " + std::to_string(number_) + ": " + What);
    }

private:
    void skipBlanks() {
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t')) {
            ++at_;
        }
    }

    std::string_view line_;
    int number_;
    // Index of the next unread character; it does not pass line_.size().
    size_t at_ = 0;
};

std::optional<DialogControlKind> kindOf(std::string_view Word) {
    for (const KindName& entry : kindNames) {
        if (entry.Name == Word) {
            return entry.Kind;
        }
    }
    return std::nullopt;
}

// The six leading fields are required in this order for every kind, so a separator or track bar
// needs a quoted text too, if only an empty one. PUSHBUTTON 1 "OK" 10 60 50 14 GROUP sets the id,
// text, position, size and one flag.
DialogControlTemplate readControl(DialogControlKind Kind, LineReader& Reader) {
    DialogControlTemplate control;
    control.Kind = Kind;
    control.Id = Reader.number();
    control.Text = Reader.quoted();
    control.X = Reader.number();
    control.Y = Reader.number();
    control.Width = Reader.number();
    control.Height = Reader.number();
    while (!Reader.atEnd()) {
        const std::string flag = Reader.word();
        if (flag == "GROUP") {
            control.StartsGroup = true;
        } else if (flag == "DISABLED") {
            // TICKS on another kind of control is reported as an unknown flag.
            control.Disabled = true;
        } else if (flag == "TICKS" && Kind == DialogControlKind::TrackBar) {
            control.Ticks = true;
        } else {
            Reader.fail("unknown flag " + flag);
        }
    }
    // Zero sizes and negative positions are allowed.
    if (control.Width < 0 || control.Height < 0) {
        Reader.fail("a control cannot have a negative size");
    }
    return control;
}

} // namespace

DialogTemplate DialogTemplate::parse(std::string_view Text) {
    DialogTemplate dialog;
    bool begun = false;
    bool ended = false;
    int number = 0;
    size_t from = 0;
    // The comparison includes the end, so the piece after the last newline is read even when
    // empty. With "A\nB" from goes 0, 2, 4 and stops beyond the size of 3.
    while (from <= Text.size()) {
        size_t end = Text.find('\n', from);
        if (end == std::string_view::npos) {
            end = Text.size();
        }
        std::string_view line = Text.substr(from, end - from);
        from = end + 1;
        ++number;
        // Accepts lines that end in a carriage return and newline.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        LineReader reader(line, number);
        // A line is a comment only when its first non-blank characters are the slashes; CAPTION
        // "a//b" is read normally. Slashes after a statement are not a comment and fail as surplus
        // words or an unknown flag.
        if (reader.atEnd() || line.find_first_not_of(" \t") == line.find("//")) {
            continue;
        }
        const std::string keyword = reader.word();
        if (ended) {
            reader.fail("nothing may follow END");
        }
        // A second DIALOG line does not come here and ends up as an unknown statement.
        if (!begun) {
            if (keyword != "DIALOG") {
                reader.fail("the template must start with DIALOG");
            }
            dialog.Id = reader.number();
            dialog.Width = reader.number();
            dialog.Height = reader.number();
            begun = true;
        } else if (keyword == "CAPTION") {
            // CAPTION and FONT may stand between controls; if repeated, the last one counts.
            dialog.Caption = reader.quoted();
        } else if (keyword == "FONT") {
            dialog.FontPoints = reader.number();
            dialog.FontFace = reader.quoted();
        } else if (keyword == "END") {
            ended = true;
        } else if (const auto kind = kindOf(keyword)) {
            DialogControlTemplate control = readControl(*kind, reader);
            // Id 0 may be shared by controls that need not be told apart; other ids must be unique
            // because controls are looked up by them.
            if (control.Id != 0 && dialog.control(control.Id) != nullptr) {
                reader.fail("the id " + std::to_string(control.Id) + " is used twice");
            }
            dialog.Controls.push_back(std::move(control));
            // Skips the check for surplus words, as readControl has already read the line to its
            // end.
            continue;
        } else {
            reader.fail("unknown statement " + keyword);
        }
        if (!reader.atEnd()) {
            reader.fail("too many words");
        }
    }
    if (!begun) {
        throw DialogTemplateError("dialog template: no DIALOG statement");
    }
    if (!ended) {
        throw DialogTemplateError("dialog template: END is missing");
    }
    return dialog;
}

// The pointer leads into Controls and holds only until that vector changes.
const DialogControlTemplate* DialogTemplate::control(int Id) const {
    for (const DialogControlTemplate& control : Controls) {
        if (control.Id == Id) {
            return &control;
        }
    }
    return nullptr;
}

} // namespace platform
