#pragma once
// The desktop's device context belongs to the gdi module; GetDC(NULL) and
// ReleaseDC of such a context are handed to it.

#include "platform/base/Types.h"

HDC KivGetDesktopDC();
int KivReleaseDesktopDC(HDC hdc);
