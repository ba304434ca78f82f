/*
 * Watches the keyboard from a background thread and turns changes in the player's code area into a
 * patch list. StartPatchCapture creates the tool and its thread, which calls Poll about every 100
 * ms; Poll compares the kept snapshot with the live bytes through CapturePatchList. The thread is
 * detached, so CaptureThreadState is shared between it and the static stopper, whose destructor
 * asks it to end.
 */
#include "pavane/PatchCapture.h"

#include "pavane/PatchList.h"
#include "platform/Trace.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace pavane {
namespace {

CodeAreaView codeAreaOf(vornrt::PlayerInterface& Player) {
    return CodeAreaView(Player.CodeArea, vornrt::CodeAreaAddress, vornrt::CodeAreaSize);
}

/** What the thread and the library share; the thread keeps it alive as long as it runs. */
struct CaptureThreadState {
    std::mutex Guard;
    std::condition_variable Wake;
    bool Stop = false;
};

/** Stops the thread when the library's statics go at the end of the process. */
struct CaptureThreadStopper {
    std::shared_ptr<CaptureThreadState> State;

    ~CaptureThreadStopper() {
        if (State) {
            std::lock_guard lock(State->Guard);
            State->Stop = true;
            State->Wake.notify_all();
        }
    }
};

} // namespace

// Atomic because the window procedure stores it while the capture thread reads it; null until the
// game window is prepared.
std::atomic<vornrt::Window> PatchCaptureTool::OwnerWindow{nullptr};

bool CommandLineAsksForCapture(const std::vector<std::string>& Words) {
    // Skips the program's own name; the min keeps an empty list from moving past its end.
    return std::find(Words.begin() + std::min<size_t>(1, Words.size()), Words.end(),
                     vornrt::ExtensionDeveloperWord) != Words.end();
}

PatchCaptureTool::PatchCaptureTool(vornrt::PlayerInterface& Player)
    : player_(Player), snapshot_(codeAreaOf(Player).snapshot()) {}

bool PatchCaptureTool::held(int32_t Key) const {
    // A key that is down has the top bit set, which makes the value negative.
    return player_.AsyncKeyState(Key) < 0;
}

void PatchCaptureTool::show(const std::string& Text) const {
    player_.MessageBox(OwnerWindow.load(), Text.c_str(), CaptureCaption,
                       vornrt::MbOk | vornrt::MbIconInformation);
}

void PatchCaptureTool::Poll() {
    if (std::atomic_ref<uint8_t>(*player_.ForegroundFlag).load() == 0) {
        return;
    }
    if (held(vornrt::VkF1)) {
        snapshot_ = codeAreaOf(player_).snapshot();
        show("Code copied to buffer");
    }
    if (held(vornrt::VkF2)) {
        const bool reverse = held(vornrt::VkShift);
        const std::string list = CapturePatchList(snapshot_, codeAreaOf(player_), reverse);
        if (list.empty()) {
            show("Nothing changed!");
            return;
        }
        player_.SetClipboardText(list.c_str());
        show(std::string("Quick patch definition") + (reverse ? " (reverse)" : "") +
             ", copied to clipboard:\r\n\r\n" + list + "\r\n\r\n" + std::to_string(list.size()) +
             " characters");
    }
}

void StartPatchCapture(vornrt::PlayerInterface& Player) {
    static CaptureThreadStopper stopper;
    if (stopper.State) {
        return;
    }
    stopper.State = std::make_shared<CaptureThreadState>();
    platform::trace("Pavane: patch capture started (F1 snapshot, F2 changes to the clipboard)");
    // The tool is built here on the calling thread, so the first snapshot is taken before the new
    // thread starts.
    std::thread([state = stopper.State, tool = PatchCaptureTool(Player)]() mutable {
        std::unique_lock lock(state->Guard);
        while (!state->Wake.wait_for(lock, std::chrono::milliseconds(100),
                                     [&] { return state->Stop; })) {
            // Guard is released during Poll, so an open message box does not keep the stopper from
            // setting Stop.
            lock.unlock();
            tool.Poll();
            lock.lock();
        }
    }).detach();
}

} // namespace pavane
