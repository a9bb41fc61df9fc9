#pragma once
// The gdi module: DIB sections, memory and window DCs, regions and clip,
// brushes, pens, stock objects, system colours, block transfers and fills.
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Screen.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/WindowDC.h"
