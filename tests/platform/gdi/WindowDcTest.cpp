/*
 * Checks the DCs that stand for the screen, for a window and for a plain pixel surface. Screen DCs
 * work without a display and take their size from the configurable metrics. A DC for another
 * window comes from a registered provider, which here wraps a Surface by KivCreateSurfaceDC. The
 * last two tests use such surface DCs directly and read the surface's pixels to see where drawing
 * landed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace {

using kiv::platform::Surface;
using kiv::test::DibInfo;
using kiv::test::TestDib;

TEST(WindowDc, DesktopDcWithoutAnyDisplay) {
  kiv::test::MakeStockObjects();
  const size_t live = kiv::platform::LiveHandleCount();
  HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop, GetDesktopWindow());
  // The list is built before the loop starts, so all four DCs are out at once and each pass gives
  // one back.
  for (HDC dc : {GetWindowDC(desktop), GetDC(nullptr), GetDC(desktop), GetWindowDC(nullptr)}) {
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // What the image streams do with it: a DIB section and a compatible DC.
    const BITMAPINFO bmi = DibInfo(8, -8, 32);
    void* pv = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    EXPECT_NE(bm, nullptr);
    HDC mem = CreateCompatibleDC(dc);
    EXPECT_NE(mem, nullptr);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(bm));
    // Drawing on the screen is accepted and discarded.
    const RECT rc{0, 0, 10, 10};
    EXPECT_EQ(FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_FALSE(DeleteDC(dc));  // goes back with ReleaseDC
    // A null window and the desktop both mean the screen, so a DC from either goes back under the
    // desktop handle.
    EXPECT_EQ(ReleaseDC(desktop, dc), 1);
    EXPECT_EQ(ReleaseDC(desktop, dc), 0);
  }
  EXPECT_EQ(kiv::platform::LiveHandleCount(), live);
  EXPECT_EQ(ReleaseDC(desktop, nullptr), 0);
}

TEST(WindowDc, ScreenMetricsAreConfigurable) {
  // The metrics outlive the test, so the old ones are kept here and put back at the end.
  const kiv::platform::ScreenMetrics saved = kiv::platform::CurrentScreenMetrics();
  ASSERT_TRUE(kiv::platform::SetScreenMetrics({800, 600, 144}));
  EXPECT_FALSE(kiv::platform::SetScreenMetrics({0, 600, 96}));
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 144);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 800, 600}));
  ReleaseDC(nullptr, dc);
  kiv::platform::SetScreenMetrics(saved);
}

TEST(WindowDc, OtherWindowsNeedTheWindowingModule) {
  HWND hwnd = reinterpret_cast<HWND>(0x12340);
  SetLastError(0);
  EXPECT_EQ(GetDC(hwnd), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(GetWindowDC(hwnd), nullptr);

  // A provider that serves one window from one surface.
  struct Provider : kiv::platform::IWindowDCProvider {
    std::shared_ptr<Surface> surface = std::make_shared<Surface>();
    HWND window{};
    bool lastWhole = false;
    HDC GetWindowDC(HWND h, bool whole) override {
      lastWhole = whole;
      return h == window ? KivCreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 4, 4}) : nullptr;
    }
    // The && keeps a DC from being deleted under a window this provider does not serve.
    int ReleaseWindowDC(HWND h, HDC dc) override { return h == window && KivDeleteSurfaceDC(dc) ? 1 : 0; }
  } provider;
  provider.window = hwnd;
  provider.surface->Resize(4, 4);
  // The provider is a local object, so it has to be unregistered before the test returns.
  kiv::platform::SetWindowDCProvider(&provider);
  HDC dc = GetWindowDC(hwnd);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(provider.lastWhole);
  EXPECT_NE(SetPixel(dc, 1, 1, RGB(255, 0, 0)), static_cast<COLORREF>(-1));
  // Pixel (1, 1) of a surface 4 wide is at 1 * 4 + 1 = 5. COLORREF keeps red in its low byte, the
  // surface in bits 16 to 23.
  EXPECT_EQ(provider.surface->pixels[5], 0x00FF0000u);
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  kiv::platform::SetWindowDCProvider(nullptr);
}

TEST(WindowDc, SurfaceDcOriginClipAndBitBlt) {
  // A 6 x 4 surface; the DC's device (0, 0) is surface (2, 1) and it may
  // only draw inside surface (1, 1, 5, 3).
  auto surface = std::make_shared<Surface>();
  surface->Resize(6, 4);
  HDC dc = KivCreateSurfaceDC(surface, POINT{2, 1}, RECT{1, 1, 5, 3});
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), OBJ_DC);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The surface clip less the origin (2, 1): 1 - 2 = -1, 1 - 1 = 0, 5 - 2 = 3, 3 - 1 = 2.
  EXPECT_EQ(box, (RECT{-1, 0, 3, 2}));

  TestDib src(3, 3, 16);
  const RECT all{0, 0, 3, 3};
  FillRect(src.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(BitBlt(dc, -2, -1, 8, 8, src.dc(), 0, 0, SRCCOPY));  // source at device (-2, -1)
  // The 3 x 3 source covers surface (0, 0) to (2, 2) and the clip starts at (1, 1), which leaves a
  // 2 x 2 block. The rest of the 8 x 8 request has no source pixels and changes nothing.
  const char* expected[] = {"......", ".##...", ".##...", "......"};
  for (int y = 0; y < 4; ++y) {
    std::string row;
    for (int x = 0; x < 6; ++x) row += surface->pixels[static_cast<size_t>(y * 6 + x)] ? '#' : '.';
    EXPECT_EQ(row, expected[y]) << y;
  }
  // Index 8 is surface (2, 1), the DC's (0, 0). White in the 16-bit source is 31, 63, 31, shifted
  // up to F8, FC, F8 with the low bits left 0.
  EXPECT_EQ(surface->pixels[8], 0x00F8FCF8u);  // alpha 0
  // The surface reads back through the DC's origin.
  TestDib back(2, 2, 32);
  EXPECT_TRUE(BitBlt(back.dc(), 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(back.Raw(0, 0), 0x00F8FCF8u);
  EXPECT_EQ(back.Raw(1, 1), 0u);  // surface (3, 2): not drawn
  // Bitmaps are not selected into window DCs; DeleteDC leaves them alone.
  EXPECT_EQ(SelectObject(dc, back.bitmap()), nullptr);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_TRUE(KivDeleteSurfaceDC(dc));
  EXPECT_FALSE(KivDeleteSurfaceDC(dc));
  EXPECT_EQ(KivCreateSurfaceDC(nullptr, POINT{0, 0}, RECT{0, 0, 1, 1}), nullptr);
}

TEST(WindowDc, SurfaceResizedUnderItsDc) {
  auto surface = std::make_shared<Surface>();
  surface->Resize(2, 2);
  HDC dc = KivCreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 100, 100});
  surface->Resize(-3, 5);  // negative counts as 0: nothing to draw on
  EXPECT_EQ(surface->pixels.size(), 0u);
  const RECT rc{0, 0, 50, 50};
  EXPECT_EQ(FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
  surface->Resize(3, 1);
  EXPECT_EQ(FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
  // Index 2 is the last pixel of the 3 x 1 surface: a DC made when it was 2 x 2 draws to the
  // present size.
  EXPECT_EQ(surface->pixels[2], 0x00FFFFFFu);
  KivDeleteSurfaceDC(dc);
}

}  // namespace
