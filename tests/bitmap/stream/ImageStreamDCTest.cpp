// The device context of a plain stream: nesting, unbalanced releases, the
// state each GetDC saves, and GDI drawing into the pixels (alpha 0 in 32
// bits, 5-6-5 at 16 bits, neither origin nor enable rectangles applied).

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

TEST(ImageStreamDC, NestedCallsShareOneContextThatTheLastReleaseDeletes) {
  auto pStream = MakeStream(8, 8, 32);
  HDC hOuter = nullptr;
  HDC hInner = nullptr;
  ASSERT_EQ(pStream->GetDC(&hOuter), S_OK);
  ASSERT_EQ(pStream->GetDC(&hInner), S_OK);
  EXPECT_EQ(hInner, hOuter);
  EXPECT_EQ(GetObjectType(hOuter), OBJ_MEMDC);

  EXPECT_EQ(pStream->ReleaseDC(hInner), S_OK);
  EXPECT_EQ(GetObjectType(hOuter), OBJ_MEMDC) << "one GetDC is still out";
  EXPECT_NE(GetCurrentObject(hOuter, OBJ_BITMAP), nullptr);
  EXPECT_EQ(pStream->ReleaseDC(hOuter), S_OK);
  EXPECT_EQ(GetObjectType(hOuter), 0u) << "the outermost release deletes the context";

  HDC hNext = nullptr;
  ASSERT_EQ(pStream->GetDC(&hNext), S_OK);
  EXPECT_EQ(GetObjectType(hNext), OBJ_MEMDC);
  EXPECT_EQ(pStream->ReleaseDC(hNext), S_OK);
}

// Each step of a sequence with the nesting it leaves; a release that does
// not match an outstanding GetDC fails and never counts.
TEST(ImageStreamDC, UnbalancedReleasesFailAndTheCountNeverGoesNegative) {
  auto pStream = MakeStream(8, 8, 24);
  HDC hDC = nullptr;
  HDC hStale = nullptr;
  const HDC hForeign = CreateCompatibleDC(nullptr);
  enum Op { GET, RELEASE, RELEASE_NULL, RELEASE_FOREIGN, RELEASE_STALE };
  struct Step {
    Op op;
    HRESULT hr;
    bool bOut;  // a context is out afterwards
  } steps[] = {
      {RELEASE_NULL, E_POINTER, false},  // nothing out, not even a null context
      {RELEASE_FOREIGN, E_POINTER, false},
      {GET, S_OK, true},
      {RELEASE_FOREIGN, E_POINTER, true},
      {RELEASE_NULL, E_POINTER, true},
      {GET, S_OK, true},
      {RELEASE, S_OK, true},
      {RELEASE, S_OK, false},
      {RELEASE_STALE, E_POINTER, false},
      {RELEASE_NULL, E_POINTER, false},
      {GET, S_OK, true},
      {RELEASE, S_OK, false},  // one release ends one GetDC: nothing was counted below 0
  };
  int nStep = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(nStep++));
    switch (s.op) {
      case GET: EXPECT_EQ(pStream->GetDC(&hDC), s.hr); break;
      case RELEASE:
        hStale = hDC;
        EXPECT_EQ(pStream->ReleaseDC(hDC), s.hr);
        break;
      case RELEASE_NULL: EXPECT_EQ(pStream->ReleaseDC(nullptr), s.hr); break;
      case RELEASE_FOREIGN: EXPECT_EQ(pStream->ReleaseDC(hForeign), s.hr); break;
      case RELEASE_STALE: EXPECT_EQ(pStream->ReleaseDC(hStale), s.hr); break;
    }
    EXPECT_EQ(GetObjectType(hDC) == OBJ_MEMDC, s.bOut);
  }
  EXPECT_EQ(GetObjectType(hForeign), OBJ_MEMDC) << "a foreign context is left alone";
  DeleteDC(hForeign);
}

TEST(ImageStreamDC, EachReleaseRestoresTheStateItsGetDCSaved) {
  auto pStream = MakeStream(8, 8, 32);
  HDC hDC = nullptr;
  ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
  SetTextColor(hDC, RGB(1, 2, 3));
  SetViewportOrgEx(hDC, 4, 4, nullptr);
  ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
  SetTextColor(hDC, RGB(9, 9, 9));
  SetViewportOrgEx(hDC, -2, 0, nullptr);
  ASSERT_EQ(pStream->ReleaseDC(hDC), S_OK);
  EXPECT_EQ(GetTextColor(hDC), RGB(1, 2, 3));
  POINT pt{};
  ASSERT_TRUE(GetViewportOrgEx(hDC, &pt));
  EXPECT_EQ(Str(pt), "(4, 4)");
  ASSERT_EQ(pStream->ReleaseDC(hDC), S_OK);
}

// GDI writes leave alpha 0 in a 32-bit stream and store 5-6-5 at 16 bits;
// the context knows nothing of the stream's origin and enable rectangles.
TEST(ImageStreamDC, DrawingLandsInTheBufferWithAlphaZero) {
  struct Case {
    LONG nBpp;
    DWORD dwBackground;  // stored before drawing
    DWORD dwFilled;      // read back where the brush painted
  } cases[] = {
      {32, Bgra(0x40, 0x50, 0x60, 0xFF), Bgra(30, 20, 10, 0)},
      {24, Bgra(0x40, 0x50, 0x60, 0), Bgra(30, 20, 10, 0)},
      {16, Bgra(0x40, 0x50, 0x60, 0), Bgra(24, 20, 8, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nBpp) + " bits");
    auto pStream = MakeStream(8, 8, c.nBpp);
    const POINT ptOrg{3, 3};
    ASSERT_EQ(pStream->SetViewportOrg(&ptOrg), S_OK);
    const RECT rcEnable{0, 0, 1, 1};
    ASSERT_EQ(pStream->SetEnableRect(&rcEnable), S_OK);
    {
      CLocked locked(*pStream);
      for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 8; ++x) {
          PackPixelChannels(InfoOf(*pStream).m_PixelFormat,
                            PixelChannels{0x40, 0x50, 0x60, static_cast<BYTE>(c.dwBackground >> 24)}, locked.At(x, y));
        }
    }
    HDC hDC = nullptr;
    ASSERT_EQ(pStream->GetDC(&hDC), S_OK);
    const HBRUSH hBrush = CreateSolidBrush(RGB(10, 20, 30));
    const RECT rcFill{0, 0, 2, 2};
    EXPECT_NE(FillRect(hDC, &rcFill, hBrush), 0);
    DeleteObject(hBrush);
    ASSERT_EQ(pStream->ReleaseDC(hDC), S_OK);

    CLocked locked(*pStream);
    const SPixelFormat format = InfoOf(*pStream).m_PixelFormat;
    const auto colorAt = [&](LONG x, LONG y) {
      const PixelChannels ch = UnpackPixelChannels(format, locked.At(x, y));
      return Bgra(ch[0], ch[1], ch[2], ch[3]);
    };
    EXPECT_EQ(colorAt(0, 0), c.dwFilled) << "buffer (0, 0): the origin does not apply";
    EXPECT_EQ(colorAt(1, 1), c.dwFilled) << "outside the enable rectangle too";
    EXPECT_EQ(colorAt(2, 0), c.dwBackground);
    EXPECT_EQ(colorAt(3, 3), c.dwBackground);
  }
}

// Block transfers between streams of every pair of depths: 5-6-5 colours
// survive the trip to another depth and back, and 32-bit pixels get alpha 0.
TEST(ImageStreamDC, BitBltBetweenDepthsKeeps565Colours) {
  const DWORD raw565[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x1234};
  const LONG nCount = static_cast<LONG>(std::size(raw565));
  for (LONG nMiddle : {16, 24, 32}) {
    SCOPED_TRACE(std::to_string(nMiddle) + " bits in the middle");
    auto pSource = MakeStream(nCount, 1, 16);
    auto pMiddle = MakeStream(nCount, 1, nMiddle);
    auto pBack = MakeStream(nCount, 1, 16);
    {
      CLocked locked(*pSource);
      for (LONG x = 0; x < nCount; ++x) locked.SetRaw(x, 0, raw565[x]);
    }
    {
      CLocked locked(*pMiddle);
      for (LONG x = 0; x < nCount; ++x) locked.SetRaw(x, 0, 0xFFFFFFFF);
    }
    HDC hSource = nullptr;
    HDC hMiddle = nullptr;
    HDC hBack = nullptr;
    ASSERT_EQ(pSource->GetDC(&hSource), S_OK);
    ASSERT_EQ(pMiddle->GetDC(&hMiddle), S_OK);
    ASSERT_EQ(pBack->GetDC(&hBack), S_OK);
    EXPECT_TRUE(BitBlt(hMiddle, 0, 0, nCount, 1, hSource, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(hBack, 0, 0, nCount, 1, hMiddle, 0, 0, SRCCOPY));
    EXPECT_EQ(pBack->ReleaseDC(hBack), S_OK);
    EXPECT_EQ(pMiddle->ReleaseDC(hMiddle), S_OK);
    EXPECT_EQ(pSource->ReleaseDC(hSource), S_OK);

    CLocked middle(*pMiddle);
    CLocked back(*pBack);
    for (LONG x = 0; x < nCount; ++x) {
      EXPECT_EQ(back.Raw(x, 0), raw565[x]) << "pixel " << x;
      DWORD dwColor = 0;
      ASSERT_EQ(pMiddle->GetPixel(x, 0, &dwColor), S_OK);
      const DWORD r = (raw565[x] >> 11) << 3, g = ((raw565[x] >> 5) & 0x3F) << 2, b = (raw565[x] & 0x1F) << 3;
      EXPECT_EQ(dwColor, Bgra(static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0)) << "pixel " << x;
    }
  }
}

}  // namespace
}  // namespace kiv::test
