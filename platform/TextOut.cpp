/*
 * Sends text output through two handler slots. A request goes to the replacement handler if one is
 * set, otherwise to the default path, which needs a device and an installed drawing handler.
 * Requests that lack either one answer false.
 */
#include "platform/TextOut.h"

#include "platform/Trace.h"

#include <utility>

namespace platform {
namespace {

TextOutHandler& replacementSlot() {
    static TextOutHandler slot;
    return slot;
}

TextOutHandler& defaultSlot() {
    static TextOutHandler slot;
    return slot;
}

} // namespace

TextDevice::~TextDevice() = default;

bool extTextOut(const TextOutRequest& request) {
    if (const auto& handler = replacementSlot()) {
        return handler(request);
    }
    return defaultTextOut(request);
}

// Leaves the default slot alone, so a replacing handler can draw through defaultTextOut without
// being called again.
TextOutHandler setTextOutHandler(TextOutHandler handler) {
    return std::exchange(replacementSlot(), std::move(handler));
}

bool defaultTextOut(const TextOutRequest& request) {
    if (request.device == nullptr) {
        return false;
    }
    if (const auto& handler = defaultSlot()) {
        return handler(request);
    }
    trace("text output: no text drawing installed");
    return false;
}

TextOutHandler setDefaultTextOutHandler(TextOutHandler handler) {
    return std::exchange(defaultSlot(), std::move(handler));
}

} // namespace platform
