#pragma once

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DeviceContext.h"

#include <memory>

class TControl;

namespace vcl::detail {

/**
 * The device context of a control: the pixels its window keeps (a windowless control
 * draws into its parent's), moved to the control's client origin and cut to its client
 * area, and while a paint runs, to the area being painted. Without a window there are no
 * pixels and drawing does nothing.
 */
class ControlDC : public vcl::TDeviceContext {
public:
    /** WholeWindow: the control's whole window, frame included (origin at its top-left). */
    explicit ControlDC(TControl* Control, bool WholeWindow = false)
        : control_(Control), wholeWindow_(WholeWindow) {}
    vcl::PixelSurface* pixels() override;
    void pixelsChanged(const vcl::raster::Box& area) override;

private:
    TControl* control_;
    bool wholeWindow_;
};

} // namespace vcl::detail

/** The canvas of a control: draws on the control's device context. */
class TControlCanvas : public TCanvas {
    VCL_CLASS(TControlCanvas, TCanvas)
public:
    explicit TControlCanvas(TControl* Control = nullptr);
    /** A canvas on the control's whole window, its frame included. */
    TControlCanvas(TControl* Control, bool WholeWindow);
    ~TControlCanvas() override;

    TControl* Control() const { return control_; }
    void SetControl(TControl* Value);

protected:
    void CreateHandle() override;

private:
    TControl* control_;
    bool wholeWindow_ = false;
    std::unique_ptr<vcl::detail::ControlDC> dc_;
};
