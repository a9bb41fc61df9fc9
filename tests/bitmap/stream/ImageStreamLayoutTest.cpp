// The DIB section of a stream: stride, pixel format and byte layout of each
// depth, zero-filled pixels, and replacing or closing the section.

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// Checks what CreateDIB gives a stream and what later becomes of that section. Each test makes its
// own stream with MakeStream, changes it through the interface and reads it back through InfoOf, a
// lock or GDI handles. The bitmap handle is reached by way of the device context, so handle checks
// start with GetDC. A lock or an outstanding context blocks a replacement, while Close goes
// through even with a context out. Setup steps use ASSERT, since the lines after them depend on
// valid handles and pixels.
TEST(ImageStreamLayout, StrideFormatAndLayoutOfEachDepth) {
  struct Case {
    LONG nWidth, nHeight, nBpp;
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and give 12, 7
    // take 21 and give 24, and 5 pixels of 8 bits take 5 and give 8.
    LONG nStride;
    SPixelFormat format;
  } cases[] = {
      {3, 1, 24, 12, g_PixelFormat24}, {3, 1, 16, 8, g_PixelFormat16}, {1, 1, 32, 4, g_PixelFormat32},
      {7, 3, 24, 24, g_PixelFormat24}, {1, 2, 16, 4, g_PixelFormat16}, {5, 2, 32, 20, g_PixelFormat32},
      {5, 2, 8, 8, SPixelFormat{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight) + " x " + std::to_string(c.nBpp));
    auto pStream = MakeStream(c.nWidth, c.nHeight, c.nBpp);
    const SImageStreamInfo info = InfoOf(*pStream);
    EXPECT_EQ(info.m_nWidth, c.nWidth);
    EXPECT_EQ(info.m_nHeight, c.nHeight);
    EXPECT_EQ(info.m_nStride, c.nStride);
    EXPECT_TRUE(IsSamePixelFormat(info.m_PixelFormat, c.format));

    CLocked locked(*pStream);
    // The size is stride times height, so the padding at the end of the rows is compared as well.
    const std::vector<BYTE> zeros(static_cast<size_t>(c.nStride * c.nHeight), 0);
    EXPECT_EQ(std::memcmp(locked.Pixel(), zeros.data(), zeros.size()), 0) << "a new stream is zero-filled";
    // The 8-bit case expects an empty format with a depth of 0, so it has no pixel encoding to
    // check and stops here.
    if (c.format.m_nBpp == 0) continue;
    // Rows top-down, pixels little-endian at y * stride + x * bytes: the
    // last pixel of the last row too.
    const DWORD dwWhite = Bgra(255, 255, 255, 255);
    const LONG nLastX = c.nWidth - 1;
    const LONG nLastY = c.nHeight - 1;
    ASSERT_EQ(pStream->SetPixel(nLastX, nLastY, &dwWhite), S_OK);
    const int nBytes = c.nBpp / 8;
    const BYTE* pLast = locked.Pixel() + nLastY * c.nStride + nLastX * nBytes;
    for (int i = 0; i < nBytes; ++i) EXPECT_EQ(pLast[i], 0xFF) << "byte " << i;
    // For 3 x 1 x 24 the last pixel starts at byte 6 and ends at 9, which is 3 * 3 and leaves 3
    // bytes of padding.
    EXPECT_EQ(pLast - locked.Pixel() + nBytes, c.nStride * nLastY + nBytes * c.nWidth);
  }
}

// The bitmap that a stream's device context draws on is the stream's own
// DIB section, top-down.
TEST(ImageStreamLayout, TheDeviceContextDrawsOnTheLockedPixels) {
  for (LONG nBpp : {16, 24, 32}) {
    auto pStream = MakeStream(6, 4, nBpp);
    HDC hDC = nullptr;
    ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
    DIBSECTION ds{};
    // For a device-dependent bitmap GetObjectW would return the smaller size of a BITMAP, so the
    // full size proves that a DIB section is selected.
    ASSERT_EQ(GetObjectW(GetCurrentObject(hDC, OBJ_BITMAP), sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biHeight, -4);
    EXPECT_EQ(ds.dsBmih.biBitCount, nBpp);
    EXPECT_EQ(ds.dsBmih.biXPelsPerMeter, 2834);
    {
      // A lock may be taken while the device context is out. The inner scope ends it before
      // ReleaseDC.
      CLocked locked(*pStream);
      EXPECT_EQ(ds.dsBm.bmBits, locked.Pixel());
    }
    EXPECT_EQ(pStream->ReleaseDC(hDC), S_OK);
  }
}

// The HBITMAP of a stream, seen through its device context.
HBITMAP BitmapOf(IKivImageStream& stream) {
  // The handle stays the stream's own: the caller must not delete it. It outlives ReleaseDC, until
  // CreateDIB or Close frees the section.
  HDC hDC = nullptr;
  EXPECT_EQ(stream.GetDC(&hDC), S_OK);
  const HBITMAP hBitmap = static_cast<HBITMAP>(GetCurrentObject(hDC, OBJ_BITMAP));
  EXPECT_EQ(stream.ReleaseDC(hDC), S_OK);
  return hBitmap;
}

TEST(ImageStreamLayout, CreateDIBOverPixelsReplacesThemAndFreesTheOldSection) {
  auto pStream = MakeStream(4, 4, 32);
  // Smaller than the image, so that a reset to the full new size can be told from a rectangle that
  // was kept.
  const RECT rc{1, 1, 2, 2};
  ASSERT_EQ(pStream->SetEnableRect(&rc), S_OK);
  const HBITMAP hOld = BitmapOf(*pStream);
  ASSERT_EQ(GetObjectType(hOld), OBJ_BITMAP);

  ASSERT_EQ(pStream->CreateDIB(2, 3, 24), S_OK);
  const SImageStreamInfo info = InfoOf(*pStream);
  EXPECT_EQ(info.m_nWidth, 2);
  EXPECT_EQ(info.m_nHeight, 3);
  EXPECT_EQ(info.m_nStride, 8);
  EXPECT_TRUE(IsSamePixelFormat(info.m_PixelFormat, g_PixelFormat24));
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(hOld), 0u) << "the previous DIB section is deleted";
  RECT rcEnable;
  ASSERT_EQ(pStream->GetEnableRect(&rcEnable), S_OK);
  EXPECT_EQ(Str(rcEnable), "(0, 0, 2, 3)") << "the enable rectangles went with the old pixels";
}

// A refused replacement leaves the pixels that a holder may be using.
TEST(ImageStreamLayout, CreateDIBRefusesWhilePixelsAreHeld) {
  struct Case {
    const char* name;
    bool bLock;
    bool bDC;
  } cases[] = {{"locked", true, false}, {"device context out", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pStream = MakeStream(4, 4, 32);
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    HDC hDC = nullptr;
    if (c.bLock) {
      ASSERT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK);
    }
    if (c.bDC) {
      ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
    }
    // Without a device context there is no bitmap to ask for, so the locked case checks its pixel
    // pointer instead.
    const HBITMAP hBitmap = c.bDC ? static_cast<HBITMAP>(GetCurrentObject(hDC, OBJ_BITMAP)) : nullptr;

    EXPECT_EQ(pStream->CreateDIB(8, 8, 32), E_UNEXPECTED);
    EXPECT_EQ(InfoOf(*pStream).m_nWidth, 4);
    if (c.bLock) {
      const DWORD dwColor = Bgra(1, 2, 3, 4);
      EXPECT_EQ(pStream->SetPixel(3, 3, &dwColor), S_OK);
      // Pixel (3, 3) lies at 3 * 16 + 3 * 4 = 60, as a row of four 32-bit pixels takes 16 bytes.
      // Its lowest byte is blue, the 1 in Bgra(1, 2, 3, 4).
      EXPECT_EQ(pPixel[3 * 16 + 3 * 4], 1) << "the holder's pointer still reaches the pixels";
      EXPECT_EQ(pStream->UnlockImage(hLock), S_OK);
    }
    if (c.bDC) {
      EXPECT_EQ(GetCurrentObject(hDC, OBJ_BITMAP), hBitmap);
      EXPECT_EQ(pStream->ReleaseDC(hDC), S_OK);
    }
    EXPECT_EQ(pStream->CreateDIB(8, 8, 32), S_OK) << "once nothing holds the pixels";
  }
}

TEST(ImageStreamLayout, AFailedCreateDIBKeepsTheImage) {
  auto pStream = MakeStream(4, 4, 16);
  // Both failures must leave the 4-pixel, 16-bit section in place, so the old one may not be given
  // up before the new one exists.
  EXPECT_EQ(pStream->CreateDIB(0, 4, 16), E_INVALIDARG);
  EXPECT_EQ(pStream->CreateDIB(4, 4, 12), E_FAIL);  // a depth the DIB section does not take
  const SImageStreamInfo info = InfoOf(*pStream);
  EXPECT_EQ(info.m_nWidth, 4);
  EXPECT_TRUE(IsSamePixelFormat(info.m_PixelFormat, g_PixelFormat16));
}

TEST(ImageStreamLayout, CloseEmptiesTheStreamForANewSection) {
  auto pStream = MakeStream(4, 4, 32);
  HDC hDC = nullptr;
  ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
  // The second GetDC nests in the first and neither is released, so Close meets a context that is
  // still out twice.
  ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
  const HBITMAP hBitmap = static_cast<HBITMAP>(GetCurrentObject(hDC, OBJ_BITMAP));
  const RECT rc{0, 0, 1, 1};
  ASSERT_EQ(pStream->SetEnableRect(&rc), S_OK);

  EXPECT_EQ(pStream->Close(), S_OK);
  EXPECT_EQ(GetObjectType(hDC), 0u) << "the context is deleted, however deeply it was nested";
  EXPECT_EQ(GetObjectType(hBitmap), 0u);
  SImageStreamInfo info;
  EXPECT_EQ(pStream->GetImageInfo(&info), E_FAIL);
  int nCount = 0;
  // With no section the image info fails, yet the enable list still answers, with one rectangle
  // rather than none.
  ASSERT_EQ(pStream->GetEnableRectCount(&nCount), S_OK);
  EXPECT_EQ(nCount, 1);
  // The handle is dead by now and the stream has no context to match it. A repeated Close finds
  // nothing to free and still succeeds.
  EXPECT_EQ(pStream->ReleaseDC(hDC), E_POINTER);
  EXPECT_EQ(pStream->Close(), S_OK);

  ASSERT_EQ(pStream->CreateDIB(2, 2, 24), S_OK);
  EXPECT_EQ(InfoOf(*pStream).m_nStride, 8);
}

}  // namespace
}  // namespace kiv::test
