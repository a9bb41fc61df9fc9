#pragma once
// Storage for pixels: DIB sections and window surfaces. A large block (a
// window-size composition image, a window's surface) is mapped on its own,
// aligned to and rounded up to the 2 MB pages of transparent huge pages and
// advised to use them where the system offers them for the asking: its first
// touch then takes a fault per 2 MB instead of one per 4 KB, which is most of
// the first composition in a fresh process. A few such blocks freed are kept
// for the next large image of their size (bounded bytes), as the allocator
// would keep them. Smaller blocks come from malloc/calloc.

#include <cstddef>
#include <string_view>

namespace kiv::platform {

// Whether a transparent_hugepage "enabled" setting ("always [madvise] never",
// the choice in brackets) gives huge pages to a region advised for them.
bool HugePagesOnAdvice(std::string_view sSetting);

// The size of a block made of huge pages for nBytes: nBytes rounded up to a
// whole number of huge pages (nHugePageBytes), or 0 when nBytes is too small
// for one or when the rounding would waste more than a sixteenth of nBytes
// (the tail of the last page is resident once it is touched).
size_t HugeBlockBytes(size_t nBytes, size_t nHugePageBytes);

// nBytes of pixels (nBytes > 0), zero-filled when bZero; null when there is
// no memory. Free with FreePixelBlock.
void* AllocatePixelBlock(size_t nBytes, bool bZero);
// Frees a block of AllocatePixelBlock, or one of malloc/calloc; null is
// ignored.
void FreePixelBlock(void* p) noexcept;

}  // namespace kiv::platform
