#include "loader/resource/KivUIImageFileHeader.h"

#include <png.h>

#include <cstdint>
#include <cstring>

#include "platform/sys/File.h"
#include "platform/sys/KernelHandle.h"

namespace Kiv::UX::UI::Panel {

namespace {

// Closes the file on every way out.
struct SHeaderFile {
  HANDLE hFile;
  ~SHeaderFile() {
    if (hFile != INVALID_HANDLE_VALUE) CloseHandle(hFile);
  }
};

bool ReadExactly(HANDLE hFile, void* pBuffer, size_t nCount) {
  DWORD nRead = 0;
  return nCount <= 0xFFFFFFFFu && ReadFile(hFile, pBuffer, static_cast<DWORD>(nCount), &nRead, nullptr) &&
         nRead == nCount;
}

// Beyond this either way no decoder fills the image, and says so itself.
constexpr uint64_t kMaxSide = uint64_t{1} << 20;

// Rows of whole 32-bit words, as the streams store them (under 2^43 bytes).
bool StreamBytes(uint64_t nWidth, uint64_t nHeight, uint64_t nBpp, size_t* pnBytes) {
  if (nWidth == 0 || nHeight == 0 || nWidth > kMaxSide || nHeight > kMaxSide || nBpp == 0 || nBpp > 32) return false;
  const uint64_t nBytes = (nWidth * nBpp + 31) / 32 * 4 * nHeight;
  if (nBytes > SIZE_MAX) return false;
  *pnBytes = static_cast<size_t>(nBytes);
  return true;
}

uint32_t LittleEndian(const BYTE* p, size_t nBytes) {
  uint32_t n = 0;
  for (size_t i = nBytes; i-- > 0;) n = (n << 8) | p[i];
  return n;
}

// The file header and the information header; rows are copied at their own depth.
bool BmpBytes(const BYTE* pHead, size_t* pnBytes) {
  if (LittleEndian(pHead + 14, 4) < 40) return false;
  const auto nWidth = static_cast<int32_t>(LittleEndian(pHead + 18, 4));
  const auto nHeight = static_cast<int32_t>(LittleEndian(pHead + 22, 4));
  const uint32_t nBpp = LittleEndian(pHead + 28, 2);
  if (nWidth <= 0) return false;
  const int64_t nRows = nHeight < 0 ? -int64_t{nHeight} : int64_t{nHeight};  // top-down rows
  return StreamBytes(static_cast<uint64_t>(nWidth), static_cast<uint64_t>(nRows), nBpp, pnBytes);
}

void ReadPngBytes(png_structp pPng, png_bytep pData, size_t nCount) {
  if (!ReadExactly(*static_cast<HANDLE*>(png_get_io_ptr(pPng)), pData, nCount)) png_error(pPng, "short read");
}

void PngError(png_structp pPng, png_const_charp) { png_longjmp(pPng, 1); }
void PngWarning(png_structp, png_const_charp) {}

// libpng reads everything up to the image data, as the decoder does, and
// jumps back here on any error; nothing here has a destructor.
bool PngSize(HANDLE hFile, png_uint_32* pnWidth, png_uint_32* pnHeight, int* pnColorType) {
  png_structp pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!pPng) return false;
  png_infop pInfo = png_create_info_struct(pPng);
  volatile bool bRead = false;
  if (pInfo && setjmp(png_jmpbuf(pPng)) == 0) {
    png_set_read_fn(pPng, &hFile, ReadPngBytes);
    png_read_info(pPng, pInfo);
    int nDepth = 0, nInterlace = 0, nCompression = 0, nFilter = 0;
    bRead =
        png_get_IHDR(pPng, pInfo, pnWidth, pnHeight, &nDepth, pnColorType, &nInterlace, &nCompression, &nFilter) != 0;
  }
  png_destroy_read_struct(&pPng, pInfo ? &pInfo : nullptr, nullptr);
  return bRead;
}

}  // namespace

bool CKivUIImageFileHeader::DecodedBytes(const WCHAR* pszPath, size_t* pnBytes) {
  const SHeaderFile file{
      CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
  if (file.hFile == INVALID_HANDLE_VALUE) return false;
  BYTE head[30] = {};
  if (!ReadExactly(file.hFile, head, 8)) return false;
  if (png_sig_cmp(head, 0, 8) == 0) {
    if (SetFilePointer(file.hFile, 0, nullptr, FILE_BEGIN) != 0) return false;
    png_uint_32 nWidth = 0, nHeight = 0;
    int nColorType = 0;
    if (!PngSize(file.hFile, &nWidth, &nHeight, &nColorType)) return false;
    // Eight-bit RGB decodes to 24 bits, everything else to at most 32.
    return StreamBytes(nWidth, nHeight, nColorType == PNG_COLOR_TYPE_RGB ? 24 : 32, pnBytes);
  }
  if (head[0] != 'B' || head[1] != 'M' || !ReadExactly(file.hFile, head + 8, sizeof(head) - 8)) return false;
  return BmpBytes(head, pnBytes);
}

}  // namespace Kiv::UX::UI::Panel
