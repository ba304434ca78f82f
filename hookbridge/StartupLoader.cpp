/*
 * Brings up the extension library in a fixed order: load, bind each slot, hand over the start-up
 * data, then route the platform's entries to it. A failure on the way shows a box and ends the
 * process, so code after LoadExtensionLibrary can rely on bound slots. The handlers installed last
 * forward to the library through the same slot table.
 */
#include "hookbridge/StartupLoader.h"

#include "eventeditor/EventScript.h"
#include "hookbridge/ClassScript.h"
#include "hookbridge/EditorHost.h"
#include "hookbridge/ExtensionSlots.h"
#include "platform/SharedLibrary.h"
#include "platform/SystemEntries.h"
#include "platform/TextOut.h"
#include "platform/Trace.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/ClassRegistry.h"

#include <cstdlib>
#include <memory>
#include <vector>

const char* const MissingLibraryText =
    "找不到必要檔案「Ostrel.dll」！你可能需要重新安裝 Questloom。                             ";
const char* const UnusableLibraryText =
    "必要檔案「Ostrel.dll」為無效！你可能需要重新安裝 Questloom。                       ";

namespace {

// The script and start-up data live as long as the process: the library keeps the table.
std::vector<uint8_t>& classScript() {
    static std::vector<uint8_t> script;
    return script;
}

ostrel::ExtensionStartup& startupData() {
    static ostrel::ExtensionStartup startup;
    return startup;
}

// The temporary folder is the library's per-editor work folder, however long its path.
std::string workFolderFromLibrary() {
    std::string buffer(260, '\0');
    // An answer larger than the buffer is the size needed, so the call is repeated once with that
    // much room: an answer of 300 against 260 bytes gives a second call with 300.
    uint32_t needed =
        ExtensionSlots.Hook_GetTempPathA(static_cast<uint32_t>(buffer.size()), buffer.data());
    if (needed > buffer.size()) {
        buffer.assign(needed, '\0');
        needed = ExtensionSlots.Hook_GetTempPathA(needed, buffer.data());
    }
    // Cutting at the first zero byte drops the unused rest of the buffer, which would otherwise
    // stand before the added delimiter.
    buffer.resize(buffer.find('\0'));
    return buffer + "/";
}

void picEventTextFromLibrary(const TVekEventScriptLine* Line, String& Text) {
    ExtensionSlots.GetPicEventText(Line, &Text);
}

void routeSystemEntries() {
    platform::setHelpHandler(
        [](void* window, const std::string& file, unsigned command, uintptr_t data) {
            return ExtensionSlots.Hook_WinHelpA(window, file.c_str(), command, data) != 0;
        });
    platform::setTextOutHandler([](const platform::TextOutRequest& request) {
        return ExtensionSlots.Hook_ExtTextOutA(&request) != 0;
    });
    platform::setTempPathHandler(&workFolderFromLibrary);
    SetPicEventTextHandler(&picEventTextFromLibrary);
    // Classes the library created have no module of their own; it answers the editor's.
    FindClassHInstanceHook() = [](TClass AClass) {
        return reinterpret_cast<HINSTANCE>(ExtensionSlots.FindClassHInstanceEx(AClass));
    };
}

} // namespace

void ShowLoaderFailureAndExit(const std::string& Text) {
    platform::showMessageBox(Text, "Questloom", platform::MB_ICONWARNING);
    std::exit(1);
}

void LoadExtensionLibrary() {
    std::unique_ptr<platform::SharedLibrary> library;
    try {
        library = platform::SharedLibrary::loadFromProgramFolder(ostrel::LibraryFileName);
    } catch (const platform::SharedLibraryError& error) {
        platform::trace(std::string("hook bridge: ") + error.what());
        ShowLoaderFailureAndExit(MissingLibraryText);
    }
    // The name table ends with an empty name. All slots are bound before the first call into the
    // library, since MerelInitialize is itself reached through one of them.
    for (const ExtensionSlotName* slot = ExtensionSlotNames; slot->Name[0] != '\0'; ++slot) {
        void* address = library->symbol(slot->Name);
        if (address == nullptr) {
            platform::trace("hook bridge: " + library->lastError());
            ShowLoaderFailureAndExit(UnusableLibraryText);
        }
        slot->Bind(ExtensionSlots, address);
    }

    // The script is stored before its address and size are taken; assigning it again later could
    // move the bytes away from under the pointer the library was given.
    classScript() = EditorClassScript();
    ostrel::ExtensionStartup& startup = startupData();
    startup.Host = &TheEditorHost();
    startup.Script = classScript().data();
    startup.ScriptSize = classScript().size();
    startup.ClassSlots = CreatedClassSlots;
    startup.ClassSlotCount = CreatedClassSlotCount;
    if (ExtensionSlots.MerelInitialize(ExtensionSlots.StartupMode, &startup) == 0) {
        ShowLoaderFailureAndExit(UnusableLibraryText);
    }
    // Routing waits until the library has accepted its start-up, so no help, text or folder
    // request reaches it uninitialised.
    routeSystemEntries();
}

void ShutdownExtensionLibrary() {
    // The slot is null as long as nothing was bound to it, and then there is nothing to shut down.
    if (ExtensionSlots.HandleShutdown != nullptr) {
        ExtensionSlots.HandleShutdown();
    }
}
