#pragma once
// The text module: logical fonts matched to installed faces, and DrawTextW.
#include "platform/text/DrawTextFlags.h"
#include "platform/text/LogFont.h"
