/*
 * Reads and edits an ini file as a list of lines, so that an edit touches only the lines it
 * concerns. Reads go through current(), which compares the file's stamp on disk with the one kept
 * and parses again when they differ. Writes change a copy of the parsed lines and pass it to
 * store(), which puts it on disk first and only then makes it the cached text. The cached text,
 * its stamp and loaded_ therefore belong together.
 */
#include "vcl/core/IniFile.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/core/Strings.h"
#include "vcl/core/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

VCL_PUBLISH(TIniFile, "IniFiles") {}

namespace vcl::detail {

/**
 * The lines of a profile file. Each line keeps its bytes and its own line ending, so
 * the lines the program does not touch are written back exactly as they were read.
 */
class ProfileText {
public:
    struct Line {
        String text;   // without the line ending
        String ending; // "\r\n", "\n", "\r", or "" for a last line without one
    };

    static ProfileText parse(std::string_view bytes) {
        ProfileText profile;
        // The mark is taken off so that a "[name]" on the first line is still recognised, and
        // remembered so that bytes() can put it back.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            profile.bom_ = true;
            bytes.remove_prefix(3);
        }
        size_t i = 0;
        while (i < bytes.size()) {
            const size_t start = i;
            while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') {
                ++i;
            }
            Line line{String(bytes.substr(start, i - start)), String()};
            // A CR directly followed by LF counts as one ending; either alone counts too. "a\r\nb"
            // gives line "a" ending in CR LF and line "b" with no ending. A file that ends in a
            // line break gets no extra empty line.
            if (i < bytes.size() && bytes[i] == '\r') {
                line.ending += '\r';
                ++i;
            }
            if (i < bytes.size() && bytes[i] == '\n') {
                line.ending += '\n';
                ++i;
            }
            profile.lines_.push_back(std::move(line));
        }
        return profile;
    }

    String bytes() const {
        String out = bom_ ? "\xEF\xBB\xBF" : "";
        for (const Line& line : lines_) {
            out += line.text;
            out += line.ending;
        }
        return out;
    }

    /** The section name of a "[name]" line. */
    static std::optional<String> sectionName(const String& line) {
        const String text = TrimLeft(line);
        if (text.empty() || text[0] != '[') {
            return std::nullopt;
        }
        // The last ']' closes the name, so "[a]b]" is section "a]b", and text after it is ignored.
        // Without any ']' the rest of the line is the name: "[abc" gives "abc". The scan goes
        // character by character, not byte by byte, so a byte inside a multibyte character is not
        // taken for a bracket.
        size_t close = String::npos;
        for (size_t i = 1; i < text.size(); i = nextCharIndex(text, i)) {
            if (text[i] == ']') {
                close = i;
            }
        }
        return Trim(text.substr(1, (close == String::npos ? text.size() : close) - 1));
    }

    /** Name and raw value of a "name=value" line (not a comment or section). */
    static bool keyOf(const String& line, String& name, String& value) {
        const String text = TrimLeft(line);
        if (text.empty() || text[0] == ';' || text[0] == '#' || text[0] == '[') {
            return false;
        }
        // The position counts from 1, with 0 for no match. For "a=b" it is 2: the name is the 1
        // byte before it, and the value starts at offset 2. Only the first '=' splits, so "a=b=c"
        // has the value "b=c".
        const int equals = AnsiPos("=", text);
        if (equals == 0) {
            return false;
        }
        name = Trim(text.substr(0, static_cast<size_t>(equals - 1)));
        value = text.substr(static_cast<size_t>(equals));
        return true;
    }

    // Blanks go first, then one pair of matching quotes, so blanks inside the quotes survive. The
    // length check keeps a single quote character from being taken as both ends of a pair.
    static String cleanValue(const String& raw) {
        String value = Trim(raw);
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
            value.back() == value[0]) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }

    /** Index of the header of the first section of that name; -1 when none. */
    int findSection(const String& section) const {
        for (size_t i = 0; i < lines_.size(); ++i) {
            const auto name = sectionName(lines_[i].text);
            if (name && AnsiSameText(*name, section)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    /** One past the last line of the section whose header is at `header`. */
    int sectionEnd(int header) const {
        // Any header line ends the section, even one that repeats the same name. The result may
        // equal the number of lines, so it is a bound and not always a valid index.
        int i = header + 1;
        while (i < static_cast<int>(lines_.size()) &&
               !sectionName(lines_[static_cast<size_t>(i)].text)) {
            ++i;
        }
        return i;
    }

    // Returns an index into the whole file, not into the section, or -1. The first matching line
    // wins when a name is repeated, and value is left untouched when none matches.
    int findKey(int header, const String& ident, String* value = nullptr) const {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            String name;
            String raw;
            if (keyOf(lines_[static_cast<size_t>(i)].text, name, raw) &&
                AnsiSameText(name, ident)) {
                if (value) {
                    *value = cleanValue(raw);
                }
                return i;
            }
        }
        return -1;
    }

    // Lists names from the first section of that name only, in file order and with repeats kept.
    // An unknown section gives an empty list.
    std::vector<String> keys(const String& section) const {
        std::vector<String> names;
        const int header = findSection(section);
        if (header < 0) {
            return names;
        }
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            String name;
            String raw;
            if (keyOf(lines_[static_cast<size_t>(i)].text, name, raw)) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::vector<String> sections() const {
        std::vector<String> names;
        for (const Line& line : lines_) {
            const auto name = sectionName(line.text);
            // Names differing only in case count as one section, listed with the spelling met
            // first.
            if (name && std::none_of(names.begin(), names.end(),
                                     [&](const String& n) { return AnsiSameText(n, *name); })) {
                names.push_back(*name);
            }
        }
        return names;
    }

    void write(const String& section, const String& ident, const String& value) {
        const int header = findSection(section);
        if (header >= 0) {
            const int at = findKey(header, ident);
            if (at >= 0) {
                // The name keeps the spelling it has in the file.
                String name;
                String raw;
                keyOf(lines_[static_cast<size_t>(at)].text, name, raw);
                // Only the text is replaced, so the line keeps its own ending. Blanks around the
                // name and '=' are not kept: "Name = old" becomes "Name=new".
                lines_[static_cast<size_t>(at)].text = name + "=" + value;
                return;
            }
            // Steps back over blank lines at the section's end, so the new key joins the other
            // keys and the gap before the next section stays. With the header at 0, a key at 1, a
            // blank at 2 and the next header at 3, the key goes in at 2. The bound stops the walk
            // just below the header.
            int after = sectionEnd(header);
            while (after > header + 1 &&
                   Trim(lines_[static_cast<size_t>(after - 1)].text).empty()) {
                --after;
            }
            insertLine(after, ident + "=" + value);
            return;
        }
        insertLine(static_cast<int>(lines_.size()), "[" + section + "]");
        // The size is read again because the header just inserted made the list longer.
        insertLine(static_cast<int>(lines_.size()), ident + "=" + value);
    }

    bool remove(const String& section, const String& ident) {
        const int header = findSection(section);
        const int at = header >= 0 ? findKey(header, ident) : -1;
        if (at < 0) {
            return false;
        }
        lines_.erase(lines_.begin() + at);
        return true;
    }

    bool erase(const String& section) {
        bool erased = false;
        // Searches afresh after each removal, since the indexes have shifted, until no section of
        // that name is left. Comments and blank lines up to the next header go with the section.
        for (int header = findSection(section); header >= 0; header = findSection(section)) {
            lines_.erase(lines_.begin() + header, lines_.begin() + sectionEnd(header));
            erased = true;
        }
        return erased;
    }

private:
    void insertLine(int index, String text) {
        // A last line without an ending must get one first; otherwise bytes() would run the new
        // text onto it.
        if (index > 0 && lines_[static_cast<size_t>(index - 1)].ending.empty()) {
            lines_[static_cast<size_t>(index - 1)].ending = "\r\n";
        }
        lines_.insert(lines_.begin() + index, Line{std::move(text), "\r\n"});
    }

    bool bom_ = false;
    std::vector<Line> lines_;
};

} // namespace vcl::detail

using vcl::detail::ProfileText;

/** What identifies the file's content on disk, to see whether it changed. */
struct TIniFile::Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    static Stamp of(const std::string& path) {
        Stamp stamp;
        struct stat info;
        // When stat fails the defaults stay, so two stamps of a missing file compare equal.
        if (::stat(path.c_str(), &info) == 0) {
            stamp.exists = true;
            stamp.device = info.st_dev;
            stamp.inode = info.st_ino;
            stamp.size = info.st_size;
            stamp.modified = info.st_mtim;
        }
        return stamp;
    }
    // Size and time reveal an edit in place; device and inode reveal another file put under the
    // same name.
    bool operator==(const Stamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

namespace {

// The value's text up to its first line break.
String singleLine(const String& value) {
    const size_t end = value.find_first_of("\r\n");
    return end == String::npos ? value : value.substr(0, end);
}

// The file's bytes, or nothing when it cannot be read (as the profile functions treat it).
String readProfileBytes(const std::string& path) {
    String bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return bytes;
    }
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is repeated, not taken for the end of the file.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace

TIniFile::TIniFile(const String& FileName)
    : TCustomIniFile(FileName), text_(std::make_unique<ProfileText>()),
      stamp_(std::make_unique<Stamp>()) {}

// Defined here because the header only declares ProfileText and Stamp, and unique_ptr needs the
// complete types to delete them.
TIniFile::~TIniFile() = default;

ProfileText& TIniFile::current() {
    const std::string path = utf8FromAnsi(FileName());
    // The stamp is taken before the bytes are read. A change arriving in between then differs from
    // the kept stamp and is picked up by the next call; stamping afterwards would hide it.
    const Stamp now = Stamp::of(path);
    if (!loaded_ || !(now == *stamp_)) {
        *text_ = ProfileText::parse(now.exists ? readProfileBytes(path) : String());
        *stamp_ = now;
        loaded_ = true;
    }
    return *text_;
}

void TIniFile::store(const ProfileText& text) {
    // If this throws, the cached text and stamp still describe the file as last read. The new
    // stamp taken below spares the next read from parsing our own write again.
    writeWholeFile(FileName(), text.bytes());
    *text_ = text;
    *stamp_ = Stamp::of(utf8FromAnsi(FileName()));
}

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    const ProfileText& text = current();
    const int header = text.findSection(Section);
    String value;
    // A key that is present with an empty value gives the empty string, not Default.
    if (header >= 0 && text.findKey(header, Ident, &value) >= 0) {
        return value;
    }
    return Default;
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    ProfileText changed = current();
    changed.write(Section, Ident, singleLine(Value));
    store(changed);
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) {
    // The names are fetched before Strings is touched, so a failure while reading leaves its
    // contents alone.
    const std::vector<String> keys = current().keys(Section);
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const String& key : keys) {
            Strings->Add(key);
        }
    } catch (...) {
        // EndUpdate has to run on this path too, to balance BeginUpdate.
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

void TIniFile::ReadSections(TStrings* Strings) {
    const std::vector<String> sections = current().sections();
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const String& section : sections) {
            Strings->Add(section);
        }
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

void TIniFile::EraseSection(const String& Section) {
    ProfileText changed = current();
    // The file is written only when something was removed, so erasing an unknown section neither
    // touches nor creates it.
    if (changed.erase(Section)) {
        store(changed);
    }
}

void TIniFile::DeleteKey(const String& Section, const String& Ident) {
    ProfileText changed = current();
    if (changed.remove(Section, Ident)) {
        store(changed);
    }
}

void TIniFile::UpdateFile() {
    // Enough to make current() parse again even if the stamp is unchanged.
    loaded_ = false;
}
