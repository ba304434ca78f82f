#pragma once

#include "vcl/graphics/PixelSurface.h"
#include "vcl/graphics/Rasterizer.h"

namespace vornrt {

/**
 * Stretches Source's pixels of SourceBox into DestBox of Dest, writing only inside Clip (all
 * in the surfaces' own pixel coordinates). Without Smooth each destination pixel takes source
 * pixel Left + i * source width / dest width (likewise for rows); with Smooth it mixes the four
 * source pixels around its centre (bilinear, edges repeated). Boxes with no area draw nothing.
 */
void stretchPixels(vcl::PixelSurface& Dest, const vcl::raster::Box& DestBox,
                   const vcl::raster::Box& Clip, const vcl::PixelSurface& Source,
                   const vcl::raster::Box& SourceBox, bool Smooth);

/** The surface in 32 bits ($RRGGBB), as both renderers take a frame. */
vcl::PixelSurface toTrueColor(const vcl::PixelSurface& Source);

} // namespace vornrt
