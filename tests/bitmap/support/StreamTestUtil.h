#pragma once
// Streams made for a test and raw access to their locked pixels; the
// error-log records in their short form come with ErrorRecords.h.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bitmap/pixels/KivPixelAccess.h"
#include "bitmap/stream/KivClippedImageStream.h"
#include "bitmap/stream/KivImageStream.h"
#include "tests/bitmap/support/ErrorRecords.h"

namespace kiv::test {

using namespace Kiv::UX::UI::Bitmap;

inline std::shared_ptr<CKivImageStream> MakeStream(LONG nWidth, LONG nHeight, LONG nBpp) {
  auto pStream = std::make_shared<CKivImageStream>();
  EXPECT_EQ(pStream->CreateDIB(nWidth, nHeight, nBpp), S_OK) << nWidth << " x " << nHeight << " x " << nBpp;
  return pStream;
}

inline std::shared_ptr<CKivClippedImageStream> MakeClipped(std::shared_ptr<IKivImageStream> pParent, RECT rcClip) {
  return std::make_shared<CKivClippedImageStream>(std::move(pParent), &rcClip);
}

inline SImageStreamInfo InfoOf(IKivImageStream& stream) {
  SImageStreamInfo info{};
  EXPECT_EQ(stream.GetImageInfo(&info), S_OK);
  return info;
}

// A stream's pixels locked for the life of the object.
class CLocked {
 public:
  explicit CLocked(IKivImageStream& stream) : m_Stream(stream) {
    EXPECT_EQ(m_Stream.LockImage(&m_pPixel, &m_hLock), S_OK);
    m_Info = InfoOf(stream);
  }
  ~CLocked() { EXPECT_EQ(m_Stream.UnlockImage(m_hLock), S_OK); }
  CLocked(const CLocked&) = delete;
  CLocked& operator=(const CLocked&) = delete;

  BYTE* Pixel() const { return m_pPixel; }
  HIMAGELOCK Handle() const { return m_hLock; }
  // The bytes of buffer pixel (x, y).
  BYTE* At(LONG x, LONG y) const {
    return m_pPixel + static_cast<ptrdiff_t>(y) * m_Info.m_nStride + x * (m_Info.m_PixelFormat.m_nBpp / 8);
  }
  // The raw value of buffer pixel (x, y), little-endian.
  DWORD Raw(LONG x, LONG y) const {
    DWORD v = 0;
    for (int i = 0; i < m_Info.m_PixelFormat.m_nBpp / 8; ++i) v |= static_cast<DWORD>(At(x, y)[i]) << (8 * i);
    return v;
  }
  void SetRaw(LONG x, LONG y, DWORD v) const {
    for (int i = 0; i < m_Info.m_PixelFormat.m_nBpp / 8; ++i) At(x, y)[i] = static_cast<BYTE>(v >> (8 * i));
  }

 private:
  IKivImageStream& m_Stream;
  BYTE* m_pPixel = nullptr;
  HIMAGELOCK m_hLock = nullptr;
  SImageStreamInfo m_Info{};
};

// Every buffer pixel of a 32-bit stream set to a value made from its position.
inline DWORD PatternAt(LONG x, LONG y) { return 0x80000000u | (static_cast<DWORD>(y) << 12) | static_cast<DWORD>(x); }
inline void FillPattern(IKivImageStream& stream) {
  CLocked locked(stream);
  const SImageStreamInfo info = InfoOf(stream);
  for (LONG y = 0; y < info.m_nHeight; ++y)
    for (LONG x = 0; x < info.m_nWidth; ++x) locked.SetRaw(x, y, PatternAt(x, y));
}

inline DWORD Bgra(BYTE b, BYTE g, BYTE r, BYTE a) {
  return static_cast<DWORD>(b) | (static_cast<DWORD>(g) << 8) | (static_cast<DWORD>(r) << 16) |
         (static_cast<DWORD>(a) << 24);
}

// Rectangles and points compared as text, which also reads well in a failure.
inline std::string Str(const RECT& rc) {
  return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
         std::to_string(rc.bottom) + ")";
}
inline std::string Str(const POINT& pt) { return "(" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")"; }

// A stream's enable rectangles as they read back: "n: rect rect ..." with n
// the count.
inline std::string ListOf(IKivImageStream& stream) {
  int nCount = 0;
  EXPECT_EQ(stream.GetEnableRectCount(&nCount), S_OK);
  std::string s = std::to_string(nCount) + ":";
  for (int i = 0; i < nCount; ++i) {
    RECT rc{};
    EXPECT_EQ(stream.GetEnableRectByIndex(i, &rc), S_OK);
    s += " " + Str(rc);
  }
  return s;
}

}  // namespace kiv::test
