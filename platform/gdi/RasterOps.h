#pragma once
// Pixel operations on a raster in device coordinates, confined to its clip;
// shared by the drawing functions and the text module.

#include "platform/gdi/Raster.h"
#include "platform/gdi/Rect64.h"

namespace kiv::platform {

// Fills the part of rc inside the raster's clip with the colour.
void FillRasterRect(const Raster& raster, const Rect64& rc, COLORREF color);
// False outside the clip; otherwise writes and returns the stored colour.
bool WriteRasterPixel(const Raster& raster, int64_t x, int64_t y, COLORREF color, COLORREF* pStored);
// False outside the clip.
bool ReadRasterPixel(const Raster& raster, int64_t x, int64_t y, COLORREF* pColor);

}  // namespace kiv::platform
