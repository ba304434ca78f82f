#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DeviceContext.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vcl::raster::Box;

// A device as the widget layer gives a control: it keeps its own pixels and hears which
// parts drawing changed.
class ControlDevice : public vcl::TDeviceContext {
public:
    ControlDevice(int width, int height) : pixels_(width, height, pf32bit) {}
    vcl::PixelSurface* pixels() override { return available ? &pixels_ : nullptr; }
    void pixelsChanged(const Box& area) override { changed.push_back(area); }

    bool available = true;
    std::vector<Box> changed;
    vcl::PixelSurface pixels_;
};

// A canvas that gets its device only when it first draws, as a control's canvas does.
class ControlCanvas : public TCanvas {
public:
    explicit ControlCanvas(vcl::TDeviceContext* device) : device_(device) {}
    int created = 0;

protected:
    void CreateHandle() override {
        ++created;
        SetHandle(device_);
    }

private:
    vcl::TDeviceContext* device_;
};

TEST(GraphicsDevice, ACanvasDrawsOnTheDeviceItIsGiven) {
    ControlDevice device(10, 8);
    ControlCanvas canvas(&device);
    EXPECT_FALSE(canvas.HandleAllocated());
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(1, 1, 3, 2));
    EXPECT_EQ(canvas.created, 1);
    EXPECT_EQ(device.pixels_.colorAt(1, 1), ColorToRGB(clRed));
    ASSERT_EQ(device.changed.size(), 1u);
    EXPECT_EQ(device.changed[0], (Box{1, 1, 3, 2}));

    // A control drawn within its parent's pixels: moved by an origin, cut to its bounds.
    device.setOrigin({4, 3});
    device.setClipBox(Box{4, 3, 7, 6});
    device.changed.clear();
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(Rect(-5, -5, 20, 20));
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 3, 3));
    EXPECT_EQ(device.pixels_.colorAt(4, 3), ColorToRGB(clBlue));
    EXPECT_EQ(device.pixels_.colorAt(6, 5), ColorToRGB(clBlue));
    EXPECT_EQ(device.pixels_.colorAt(7, 5), 0u);
    EXPECT_EQ(device.pixels_.colorAt(3, 3), 0u);
    ASSERT_EQ(device.changed.size(), 1u);
    EXPECT_EQ(device.changed[0], (Box{4, 3, 7, 6}));
    EXPECT_EQ(canvas.Pixels(0, 0), clBlue);
    EXPECT_EQ(canvas.Pixels(3, 0), -1);

    // While the device has no pixels, drawing does nothing.
    device.available = false;
    device.changed.clear();
    canvas.FillRect(Rect(0, 0, 2, 2));
    canvas.TextOut(0, 0, "x");
    EXPECT_TRUE(device.changed.empty());
    EXPECT_EQ(canvas.Pixels(0, 0), -1);
}

TEST(GraphicsDevice, ACanvasDrawsOnMemoryLaidOutBottomUp) {
    // A 16-bit 5-5-5 surface of 3 x 2 pixels whose rows lie bottom-up in memory, 8 bytes each.
    std::vector<uint8_t> bits(16, 0);
    vcl::PixelSurface view = vcl::PixelSurface::wrap(bits.data() + 8, 3, 2, pf15bit, -8);
    vcl::TSurfaceDC dc(&view);
    TCanvas canvas;
    canvas.SetHandle(&dc);
    canvas.SetPixels(2, 0, clWhite);
    EXPECT_EQ(bits[8 + 4] | bits[8 + 5] << 8, 32767);
    canvas.Pen()->SetColor(clRed);
    canvas.MoveTo(0, 1);
    canvas.LineTo(3, 1);
    EXPECT_EQ(bits[0] | bits[1] << 8, 0x7C00);
    EXPECT_EQ(bits[4] | bits[5] << 8, 0x7C00);
    // A 3 x 2 ellipse covers its box and is all outline.
    canvas.Brush()->SetColor(clWhite);
    canvas.Ellipse(0, 0, 3, 2);
    for (size_t offset = 0; offset < 16; offset += 2) {
        if (offset % 8 < 6) {
            EXPECT_EQ(bits[offset] | bits[offset + 1] << 8, 0x7C00) << offset;
        }
    }
}

} // namespace
