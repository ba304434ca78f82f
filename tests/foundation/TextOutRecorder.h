#pragma once

#include "platform/TextOut.h"
#include "vcl/graphics/Colors.h"

#include <string>
#include <vector>

/** The texts drawn through the platform's text output while it lives, with their colours
 *  and places. */
class TextOutRecorder {
public:
    struct Output {
        std::string text;
        TColor color;
        int x;
        int y;
    };

    TextOutRecorder() {
        previous_ = platform::setTextOutHandler([this](const platform::TextOutRequest& r) {
            outputs.push_back(
                {std::string(r.text), static_cast<TColor>(r.device->textColor()), r.x, r.y});
            return platform::defaultTextOut(r);
        });
    }
    ~TextOutRecorder() { platform::setTextOutHandler(previous_); }
    TextOutRecorder(const TextOutRecorder&) = delete;
    TextOutRecorder& operator=(const TextOutRecorder&) = delete;

    std::vector<Output> outputs;

private:
    platform::TextOutHandler previous_;
};

/** The colour as pixels and text output show it. */
inline TColor rgb(TColor color) {
    return static_cast<TColor>(ColorToRGB(color));
}
