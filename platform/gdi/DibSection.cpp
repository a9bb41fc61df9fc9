// CreateDIBSection: validates the header completely, computes every size in
// 64 bits and refuses what cannot be described or allocated before
// allocating anything.

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/base/Errors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DibZeroFill.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PixelMemory.h"

namespace kiv::platform {
namespace {

// Larger images cannot be addressed by the 32-bit code the framework was
// written for; refusing them keeps every offset inside an int.
constexpr int64_t kMaxDibBytes = std::numeric_limits<int32_t>::max();

bool SupportedDepth(WORD bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

// The channel masks (red, green, blue) of a drawable depth. 16-bit pixels
// are 5-6-5 in this system, with BI_RGB as with BI_BITFIELDS.
void DefaultMasks(WORD bpp, DWORD masks[3]) {
  masks[0] = masks[1] = masks[2] = 0;
  if (bpp == 16) {
    masks[0] = 0xF800u;
    masks[1] = 0x07E0u;
    masks[2] = 0x001Fu;
  } else if (bpp == 32) {
    masks[0] = 0x00FF0000u;
    masks[1] = 0x0000FF00u;
    masks[2] = 0x000000FFu;
  }
}

// BI_BITFIELDS is accepted only with the masks of the pixel layout in use;
// other layouts would be misread by every drawing routine. The masks follow
// the 40 header bytes (inside a larger header they sit at the same place).
bool MasksMatch(const BITMAPINFO* pbmi, const DWORD expected[3]) {
  const BYTE* p = reinterpret_cast<const BYTE*>(pbmi) + sizeof(BITMAPINFOHEADER);
  DWORD given[3];
  std::memcpy(given, p, sizeof given);
  return given[0] == expected[0] && given[1] == expected[1] && given[2] == expected[2];
}

bool ValidFormat(const BITMAPINFO* pbmi, const DWORD masks[3]) {
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || !SupportedDepth(h.biBitCount)) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == std::numeric_limits<LONG>::min()) return false;
  if (h.biCompression == BI_RGB) return true;
  return h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32) && MasksMatch(pbmi, masks);
}

thread_local bool t_bSkipZeroFill = false;

HBITMAP Fail(void** ppvBits, DWORD dwError) {
  if (ppvBits) *ppvBits = nullptr;
  SetLastError(dwError);
  return nullptr;
}

}  // namespace

CDibWithoutZeroFill::CDibWithoutZeroFill() : m_bSaved(t_bSkipZeroFill) { t_bSkipZeroFill = true; }
CDibWithoutZeroFill::~CDibWithoutZeroFill() { t_bSkipZeroFill = m_bSaved; }
bool IsDibZeroFillSkipped() { return t_bSkipZeroFill; }

}  // namespace kiv::platform

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD) {
  using namespace kiv::platform;
  if (!pbmi || usage != DIB_RGB_COLORS || hSection) return Fail(ppvBits, ERROR_INVALID_PARAMETER);
  DWORD masks[3];
  DefaultMasks(pbmi->bmiHeader.biBitCount, masks);
  if (!ValidFormat(pbmi, masks)) return Fail(ppvBits, ERROR_INVALID_PARAMETER);

  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  const int64_t rows = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  const DibLayout layout = ComputeDibLayout(h.biWidth, rows, h.biBitCount);
  if (layout.nStride > std::numeric_limits<LONG>::max() || layout.nBytes > std::numeric_limits<DWORD>::max())
    return Fail(ppvBits, ERROR_INVALID_PARAMETER);  // not describable by BITMAP / biSizeImage
  if (layout.nBytes > kMaxDibBytes) return Fail(ppvBits, ERROR_NOT_ENOUGH_MEMORY);

  std::unique_ptr<BYTE, decltype(&FreePixelBlock)> pBits(
      static_cast<BYTE*>(AllocatePixelBlock(static_cast<size_t>(layout.nBytes), !IsDibZeroFillSkipped())),
      &FreePixelBlock);
  if (!pBits) return Fail(ppvBits, ERROR_NOT_ENOUGH_MEMORY);
  BITMAPINFOHEADER header = h;
  header.biSize = sizeof header;
  auto pBitmap = std::make_shared<CGdiBitmap>(header, masks, pBits.get(), true);
  BYTE* pvBits = pBits.release();  // the bitmap owns it now
  HBITMAP hBitmap = static_cast<HBITMAP>(RegisterGdiObject(pBitmap));
  if (ppvBits) *ppvBits = pvBits;
  return hBitmap;
}
