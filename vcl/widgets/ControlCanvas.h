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
    explicit ControlDC(TControl* Control) : control_(Control) {}
    vcl::PixelSurface* pixels() override;
    void pixelsChanged(const vcl::raster::Box& area) override;

private:
    TControl* control_;
};

} // namespace vcl::detail

/** The canvas of a control: draws on the control's device context. */
class TControlCanvas : public TCanvas {
    VCL_CLASS(TControlCanvas, TCanvas)
public:
    explicit TControlCanvas(TControl* Control = nullptr);
    ~TControlCanvas() override;

    TControl* Control() const { return control_; }
    void SetControl(TControl* Value);

protected:
    void CreateHandle() override;

private:
    TControl* control_;
    std::unique_ptr<vcl::detail::ControlDC> dc_;
};
