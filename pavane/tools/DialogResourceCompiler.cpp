// Compiles a dialog template written in UTF-8 into the code page of the library that shows
// it, after checking that it reads as a template and that the code page holds every one of
// its characters.
//   questloom_dialog_compiler <code page: big5|gbk|shift_jis> <template.dlg> <output>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/widgets/DialogTemplate.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: questloom_dialog_compiler big5|gbk|shift_jis template output\n", stderr);
        return 2;
    }
    const std::map<std::string, platform::CodePage> pages{
        {"big5", platform::CodePage::Big5},
        {"gbk", platform::CodePage::Gbk},
        {"shift_jis", platform::CodePage::ShiftJis}};
    const auto page = pages.find(argv[1]);
    if (page == pages.end()) {
        std::fprintf(stderr, "questloom_dialog_compiler: unknown code page %s\n", argv[1]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "questloom_dialog_compiler: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        platform::DialogTemplate::parse(text);
    } catch (const platform::DialogTemplateError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.what());
        return 1;
    }
    const std::string encoded = platform::encodeFromUtf8(text, page->second);
    if (platform::decodeToUtf8(encoded, page->second) != text) {
        std::fprintf(stderr, "%s: the code page %s cannot hold every character\n", argv[2],
                     argv[1]);
        return 1;
    }
    try {
        platform::writeFileAtomically(argv[3], encoded);
    } catch (const platform::FileSystemError& error) {
        std::fprintf(stderr, "questloom_dialog_compiler: %s\n", error.what());
        return 1;
    }
    return 0;
}
