/*
 * Captures a window's client area and writes it as a PNG through libpng. SaveWindowPng copies the
 * window into a 32-bit image stream, locks its pixels, repacks them as tight RGB rows and passes
 * those to WriteRgbPng. libpng hands its output to WriteToFile, which reports failure by png_error
 * and so jumps back to the setjmp in WriteRgbPng.
 */
#include "testapp/support/Screenshot.h"

#include <png.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivImageStreamInfo.h"
#include "platform/Gdi.h"
#include "platform/Sys.h"
#include "platform/Win.h"
#include "platform/base/Utf.h"

namespace kiv::testapp {
namespace {

using Kiv::UX::UI::Bitmap::IKivImageStream;

// Copies the client area through GDI into a 32-bit stream.
HRESULT CaptureClient(HWND hWnd, Kiv::UX::UI::Bitmap::IKivImageStreamFactory* pFactory,
                      std::shared_ptr<IKivImageStream>* ppImage) {
  RECT rc;
  // An empty client area is an error, so no image without pixels is ever requested.
  if (!GetClientRect(hWnd, &rc) || rc.right <= 0 || rc.bottom <= 0) return E_FAIL;
  // The depth of 32 bits is what lets SaveWindowPng step through a row 4 bytes at a time.
  HRESULT hr = pFactory->CreateImage(rc.right, rc.bottom, 32, ppImage);
  if (FAILED(hr)) return hr;
  HDC hdcImage = nullptr;
  hr = (*ppImage)->GetDC(&hdcImage);
  if (FAILED(hr)) return hr;
  HDC hdcWindow = GetDC(hWnd);
  const BOOL bCopied = hdcWindow && BitBlt(hdcImage, 0, 0, rc.right, rc.bottom, hdcWindow, 0, 0, SRCCOPY);
  // Both device contexts are released before the copy's result is looked at, so a failed BitBlt
  // does not leak them.
  if (hdcWindow) ReleaseDC(hWnd, hdcWindow);
  (*ppImage)->ReleaseDC(hdcImage);
  return bCopied ? S_OK : E_FAIL;
}

// The file goes through the platform's CreateFileW, which opens only a
// regular file: a FIFO or a device fails at once instead of blocking or
// taking the picture somewhere else.
void WriteToFile(png_structp pPng, png_bytep pData, png_size_t nSize) {
  HANDLE hFile = png_get_io_ptr(pPng);
  while (nSize > 0) {
    // A png_size_t can exceed a DWORD, so a call writes at most 1 GiB; 2.5 GiB would take at least
    // three rounds.
    const DWORD nPart = static_cast<DWORD>(std::min<png_size_t>(nSize, 1u << 30));
    DWORD nWritten = 0;
    // A write of zero bytes counts as failure, since the loop would otherwise never end. png_error
    // does not return.
    if (!WriteFile(hFile, pData, nPart, &nWritten, nullptr) || nWritten == 0) png_error(pPng, "write failed");
    pData += nWritten;
    nSize -= nWritten;
  }
}

// Passed explicitly because libpng's default flush would treat the io pointer as a FILE*, while
// here it is a HANDLE.
void FlushNothing(png_structp) {}

HRESULT WriteRgbPng(const char* pszPath, int nWidth, int nHeight, const std::vector<png_byte>& rgb) {
  HANDLE hFile = CreateFileW(kiv::platform::Utf8ToUtf16(pszPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
  png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pInfo = pPng ? png_create_info_struct(pPng) : nullptr;
  volatile bool bWritten = false;  // read again after a longjmp
  // pInfo is null if either create call failed, so one test covers both. After png_error, setjmp
  // returns a second time with a nonzero value and the block is skipped.
  if (pInfo && setjmp(png_jmpbuf(pPng)) == 0) {
    png_set_write_fn(pPng, hFile, &WriteToFile, &FlushNothing);
    png_set_IHDR(pPng, pInfo, nWidth, nHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pPng, pInfo);
    // Rows are packed without padding: at width 5, row 2 starts at byte 30.
    for (int y = 0; y < nHeight; ++y) png_write_row(pPng, &rgb[static_cast<size_t>(y) * nWidth * 3]);
    png_write_end(pPng, nullptr);
    bWritten = true;
  }
  // Reached on success and after a jump alike, so the structures and the handle are freed on both
  // paths.
  png_destroy_write_struct(&pPng, &pInfo);
  const BOOL bClosed = CloseHandle(hFile);
  return bClosed && bWritten ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}

}  // namespace

HRESULT SaveWindowPng(HWND hWnd, Kiv::UX::UI::Bitmap::IKivImageStreamFactory* pFactory, const char* pszPath) {
  std::shared_ptr<IKivImageStream> pImage;
  HRESULT hr = CaptureClient(hWnd, pFactory, &pImage);
  if (FAILED(hr)) return hr;
  Kiv::UX::UI::Bitmap::SImageStreamInfo info;
  hr = pImage->GetImageInfo(&info);
  if (FAILED(hr)) return hr;
  BYTE* pPixels = nullptr;
  Kiv::UX::UI::Bitmap::HIMAGELOCK hLock = nullptr;
  hr = pImage->LockImage(&pPixels, &hLock);
  if (FAILED(hr)) return hr;
  // Bytes blue, green, red, (alpha) to red, green, blue.
  std::vector<png_byte> rgb(static_cast<size_t>(info.m_nWidth) * info.m_nHeight * 3);
  for (LONG y = 0; y < info.m_nHeight; ++y) {
    // Source rows are m_nStride bytes apart, which need not equal the packed width used for the
    // output.
    const BYTE* pRow = pPixels + static_cast<size_t>(y) * info.m_nStride;
    for (LONG x = 0; x < info.m_nWidth; ++x) {
      // With width 2, pixel (1, 1) goes to output byte 9 and is read from byte 4 of its row.
      png_byte* pOut = &rgb[(static_cast<size_t>(y) * info.m_nWidth + x) * 3];
      pOut[0] = pRow[x * 4 + 2];
      pOut[1] = pRow[x * 4 + 1];
      pOut[2] = pRow[x * 4 + 0];
    }
  }
  // The pixels are copied by now, so the lock is not held during the file writing.
  pImage->UnlockImage(hLock);
  return WriteRgbPng(pszPath, info.m_nWidth, info.m_nHeight, rgb);
}

}  // namespace kiv::testapp
