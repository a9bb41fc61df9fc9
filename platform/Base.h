#pragma once
// The base module: types, error codes, macros, rectangles and handles.
#include "platform/base/Errors.h"
#include "platform/base/Handles.h"
#include "platform/base/Macros.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/base/Utf.h"
