#pragma once
// Global memory blocks, as the clipboard takes and hands out its data. A
// block never moves, so GMEM_MOVEABLE and GMEM_FIXED differ only in name; a
// lock count is kept for GlobalUnlock's answer. A freed block's handle fails
// with ERROR_INVALID_HANDLE.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// NULL with ERROR_NOT_ENOUGH_MEMORY when the bytes cannot be had.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The block's first byte; NULL for a dead handle.
LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the lock count is back to 0 (with NO_ERROR) or for a dead handle.
BOOL GlobalUnlock(HGLOBAL hMem);
// 0 for a dead handle.
SIZE_T GlobalSize(HGLOBAL hMem);
// NULL when freed; the handle itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL hMem);

namespace kiv::platform {

// A block holding the text and a terminating NUL; NULL when the bytes
// cannot be had.
HGLOBAL GlobalAllocText(std::u16string_view text);
// A block's text up to its first NUL, or all of it (a block handed over
// need not end with one); nullopt for a dead block.
std::optional<std::u16string> GlobalText(HGLOBAL hMem);

}  // namespace kiv::platform
