#pragma once
// The text module: logical fonts matched to installed faces, DrawTextW.
#include "platform/text/DrawText.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/text/Fonts.h"
#include "platform/text/LogFont.h"
