#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

const char* iconvName(CodePage codePage) {
    switch (codePage) {
    case CodePage::Gbk:
        return "CP936";
    case CodePage::Big5:
        return "CP950";
    case CodePage::ShiftJis:
        return "CP932";
    }
    throw std::invalid_argument("unknown code page");
}

// Converters are costly to open, so each thread keeps one per direction and code page.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("code page conversion not available: ") + from +
                                     " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    void reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

    /**
     * Converts as much as it can into `out`. Answers 0 when all input was used, else
     * the errno that stopped it (EILSEQ or EINVAL); `in` then points at the bad bytes.
     */
    int convert(std::string_view& in, std::string& out) {
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        std::array<char, 4096> buffer;
        int result = 0;
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            size_t outLeft = buffer.size();
            const size_t done = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), buffer.size() - outLeft);
            if (done == static_cast<size_t>(-1) && errno != E2BIG) {
                result = errno;
                break;
            }
        }
        in = std::string_view(inPtr, inLeft);
        return result;
    }

private:
    iconv_t handle_;
};

Converter& converter(CodePage codePage, bool toUtf8) {
    thread_local std::array<std::unique_ptr<Converter>, 6> converters;
    auto& slot = converters[static_cast<size_t>(codePage) * 2 + (toUtf8 ? 1 : 0)];
    if (!slot) {
        const char* name = iconvName(codePage);
        slot = toUtf8 ? std::make_unique<Converter>("UTF-8", name)
                      : std::make_unique<Converter>(name, "UTF-8");
    }
    slot->reset();
    return *slot;
}

// Length of the UTF-8 sequence that starts with `lead`, 1 for a byte that starts none.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

} // namespace

std::string decodeToUtf8(std::string_view bytes, CodePage codePage) {
    Converter& conv = converter(codePage, true);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    while (!bytes.empty()) {
        if (conv.convert(bytes, out) == 0) {
            break;
        }
        // One undecodable byte becomes one replacement character; its neighbours decode.
        out += "\xEF\xBF\xBD";
        bytes.remove_prefix(1);
        conv.reset();
    }
    return out;
}

std::string encodeFromUtf8(std::string_view utf8, CodePage codePage) {
    Converter& conv = converter(codePage, false);
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        if (conv.convert(utf8, out) == 0) {
            break;
        }
        out += '?';
        const size_t skip =
            std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[0])), utf8.size());
        // A malformed sequence loses only its lead byte, so the next character survives.
        bool wellFormed = true;
        for (size_t k = 1; k < skip; ++k) {
            if ((static_cast<unsigned char>(utf8[k]) & 0xC0) != 0x80) {
                wellFormed = false;
            }
        }
        utf8.remove_prefix(wellFormed ? skip : 1);
        conv.reset();
    }
    return out;
}

} // namespace platform
