#pragma once
// The text module: logical fonts matched to installed faces, DrawTextW, and
// DrawFrameControl, which paints through its render targets.
#include "platform/text/DrawFrameControl.h"
#include "platform/text/DrawText.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/text/Fonts.h"
#include "platform/text/LogFont.h"
