#pragma once
// A signed 64-bit value that can also be read as two 32-bit halves, as file
// offsets and sizes are passed.

#include "platform/base/Types.h"

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;
