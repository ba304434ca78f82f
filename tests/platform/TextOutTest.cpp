/*
 * Checks how text output is routed between a replaceable handler and a default handler behind it.
 * extTextOut hands a request to the installed handler, or to the default when there is none, and
 * the handler may itself draw through defaultTextOut. The fixture's default writes into the
 * RecordingDevice carried by the request, so the tests compare strings instead of pixels. Both
 * slots are global, which is why TearDown resets them.
 */
#include "platform/TextOut.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A device that records what reaches it, as a graphics device would draw it.
class RecordingDevice : public platform::TextDevice {
public:
    uint32_t textColor() const override { return text_; }
    void setTextColor(uint32_t color) override { text_ = color; }
    uint32_t backgroundColor() const override { return background_; }
    void setBackgroundColor(uint32_t color) override { background_ = color; }
    platform::BackgroundMode backgroundMode() const override { return mode_; }
    void setBackgroundMode(platform::BackgroundMode mode) override { mode_ = mode; }
    // Fixed metrics keep positions predictable: 7 units per byte, so "@>" is 14 wide.
    platform::TextExtent textExtent(std::string_view ansi) const override {
        return {int(ansi.size()) * 7, 13};
    }

    // Entries have the form x:text:colour, with the colour in decimal.
    std::vector<std::string> drawn;

private:
    uint32_t text_ = 0;
    uint32_t background_ = 0xFFFFFF;
    platform::BackgroundMode mode_ = platform::BackgroundMode::Opaque;
};

// Installs a default that draws on RecordingDevices and removes both handlers afterwards.
class TextOutSlots : public testing::Test {
protected:
    void SetUp() override {
        previousDefault_ = platform::setDefaultTextOutHandler([](const auto& request) {
            // The downcast holds because the tests that reach this handler pass a RecordingDevice.
            auto* device = static_cast<RecordingDevice*>(request.device);
            device->drawn.push_back(std::to_string(request.x) + ":" + std::string(request.text) +
                                    ":" + std::to_string(device->textColor()));
            return true;
        });
    }
    void TearDown() override {
        platform::setTextOutHandler(nullptr);
        platform::setDefaultTextOutHandler(previousDefault_);
    }

    platform::TextOutHandler previousDefault_;
};

TEST_F(TextOutSlots, TextGoesToTheDefaultUntilAHandlerTakesOver) {
    RecordingDevice device;
    EXPECT_TRUE(platform::extTextOut({&device, 4, 0, 0, std::nullopt, "plain", {}}));
    EXPECT_EQ(device.drawn, (std::vector<std::string>{"4:plain:0"}));

    // The replacement splits the text and draws its parts through the default in two colours.
    auto previous = platform::setTextOutHandler([](const platform::TextOutRequest& request) {
        auto* device = request.device;
        const std::string_view head = request.text.substr(0, 2);
        device->setTextColor(0x0000FF);
        platform::TextOutRequest part = request;
        part.text = head;
        // The part goes to defaultTextOut, since extTextOut would lead back into this handler
        // without end.
        platform::defaultTextOut(part);
        // The second part starts where the first one ends: 10 + 2 * 7 = 24.
        part.x += device->textExtent(head).cx;
        part.text = request.text.substr(2);
        device->setTextColor(0xFF0000);
        return platform::defaultTextOut(part);
    });
    // The default lives in a slot of its own, so the replaceable slot was still empty.
    EXPECT_FALSE(previous);
    device.drawn.clear();
    EXPECT_TRUE(platform::extTextOut({&device, 10, 0, 0, std::nullopt, "@>Text", {}}));
    EXPECT_EQ(device.drawn, (std::vector<std::string>{"10:@>:255", "24:Text:16711680"}));

    platform::setTextOutHandler(nullptr);
    device.drawn.clear();
    platform::extTextOut({&device, 0, 0, 0, std::nullopt, "again", {}});
    // The colour is still 0xFF0000, which is 16711680, because the handler changed it on the
    // device and did not put it back.
    EXPECT_EQ(device.drawn, (std::vector<std::string>{"0:again:16711680"}));
}

TEST_F(TextOutSlots, NothingIsDrawnWithoutADeviceOrADefault) {
    // The fixture's default would dereference the null device, so the request has to be refused
    // before it gets there.
    EXPECT_FALSE(platform::extTextOut({nullptr, 0, 0, 0, std::nullopt, "x", {}}));
    // TearDown still restores the default saved in SetUp, so clearing the slot here lasts for this
    // test alone.
    platform::setDefaultTextOutHandler(nullptr);
    RecordingDevice device;
    EXPECT_FALSE(platform::extTextOut({&device, 0, 0, 0, std::nullopt, "x", {}}));
    EXPECT_TRUE(device.drawn.empty());
}

} // namespace
