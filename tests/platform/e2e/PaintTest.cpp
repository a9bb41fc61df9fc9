// What windows paint reaches the screen: a pattern through BitBlt, child
// windows inside their top-level window, presenting at once on UpdateWindow,
// and repainting what the window system uncovers.

#include "platform/backend/Sdl.h"
#include "tests/e2e_support/ScreenCheck.h"
#include "tests/e2e_support/SdlTestSupport.h"

namespace kiv::test {
namespace {

using e2e::XwdImage;

// Distinct in every channel across a few hundred pixels, with an alpha
// that the screen must ignore.
uint32_t Pattern(int x, int y) {
  // Each channel is cut to 8 bits before it is shifted into place. At (10, 20), red is 70 (0x46),
  // green 100 (0x64) and blue (10 ^ 20) * 3 = 90 (0x5A), so the value is 0x7F46645A.
  return 0x7F000000u | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | uint32_t(((x ^ y) * 3) & 0xFF);
}

// Paints the pattern from a 32-bit DIB section with BitBlt.
void BlitPattern(HDC hdc, const RECT& rc) {
  int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // A negative height makes the section top-down, so row 0 in memory is the top row. With a
  // positive one the pattern would come out upside down.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  auto* px = static_cast<uint32_t*>(bits);
  // At 32 bits a pixel the rows need no padding, so cx pixels is also the distance from one row to
  // the next.
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) px[y * cx + x] = Pattern(x, y);
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, dib);
  EXPECT_TRUE(BitBlt(hdc, 0, 0, cx, cy, mem, 0, 0, SRCCOPY));
  // The bitmap must leave the memory DC before either is deleted, as GDI does not delete a bitmap
  // that is still selected.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(dib);
}

class PaintE2eTest : public SdlWindowTest {};

TEST_F(PaintE2eTest, APatternBlittedInWmPaintShowsInTheClientArea) {
  HWND hwnd = Open(u"kiv-e2e-pattern", RECT{200, 150, 520, 390});
  ASSERT_TRUE(hwnd);
  PaintWith(hwnd, BlitPattern);
  RECT client = ClientOnScreen(hwnd);
  // An empty rectangle has no pixels that could differ, so the comparison below would pass without
  // proving anything.
  ASSERT_FALSE(IsRectEmpty(&client));
  XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const XwdImage& img) {
        // The mask drops the 0x7F alpha, which leaves the colour the screen is expected to show.
        return Mismatches(img, client, [](int x, int y) { return Pattern(x, y) & 0xFFFFFF; }) == 0;
      },
      &shot))
      << Mismatches(shot, client, [](int x, int y) { return Pattern(x, y) & 0xFFFFFF; }) << " pixels differ";
}

TEST_F(PaintE2eTest, ChildWindowsDrawInsideTheirTopLevelWindow) {
  HWND top = Open(u"kiv-e2e-parent", RECT{300, 200, 500, 350}, WS_POPUP);
  ASSERT_TRUE(top);
  PaintWith(top, SolidFill(RGB(0, 0, 255)));
  // The parent is a bare popup at (300, 200), so its client area starts there and the child covers
  // (320, 230) to (370, 270) on the screen.
  HWND child = CreateWindowExW(0, u"KivE2eWindow", nullptr, WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, top, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(child);
  PaintWith(child, SolidFill(RGB(255, 0, 0)));
  // The child has no SDL window of its own, so its red can only show through the parent's.
  EXPECT_EQ(platform::sdl::WindowOf(child), nullptr);
  RECT inChild{320, 230, 370, 270};
  XwdImage shot;
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const XwdImage& img) {
        // Right and bottom edges are exclusive: column 370 is the first one beside the child. The
        // blue neighbours show that the child's fill was clipped, and (499, 349) is the parent's
        // last pixel.
        return Mismatches(img, inChild, 0xFF0000u) == 0 && img.At(319, 230) == 0x0000FFu &&
               img.At(370, 269) == 0x0000FFu && img.At(320, 229) == 0x0000FFu && img.At(499, 349) == 0x0000FFu;
      },
      &shot));
}

// Capturing without running the message loop: what shows was presented
// inside UpdateWindow itself.
TEST_F(PaintE2eTest, UpdateWindowPresentsAtOnce) {
  HWND hwnd = Open(u"kiv-e2e-update", RECT{100, 100, 260, 220}, WS_POPUP);
  ASSERT_TRUE(hwnd);
  PaintWith(hwnd, SolidFill(RGB(0, 255, 0)));
  RECT client = ClientOnScreen(hwnd);
  XwdImage shot;
  // The green must be on the screen first, so that the yellow found later can only come from the
  // second paint.
  ASSERT_TRUE(e2e::WaitForScreen([&](const XwdImage& img) { return Mismatches(img, client, 0x00FF00u) == 0; }, &shot));
  PaintWith(hwnd, SolidFill(RGB(255, 255, 0)));  // invalidates and calls UpdateWindow
  std::string error;
  // One capture, not WaitForScreen: a retry would also accept a picture that arrived late.
  ASSERT_TRUE(e2e::CaptureScreen(&shot, &error)) << error;
  EXPECT_EQ(Mismatches(shot, client, 0xFFFF00u), 0);
}

TEST_F(PaintE2eTest, WhatAnotherWindowUncoversIsPaintedAgain) {
  HWND below = Open(u"kiv-e2e-below", RECT{400, 300, 600, 450}, WS_POPUP);
  ASSERT_TRUE(below);
  PaintWith(below, SolidFill(RGB(0, 128, 255)));
  HWND above = Open(u"kiv-e2e-above", RECT{450, 350, 550, 420}, WS_POPUP, 0, nullptr, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(above);
  PaintWith(above, SolidFill(RGB(255, 128, 0)));
  RECT covered{450, 350, 550, 420};
  XwdImage shot;
  ASSERT_TRUE(e2e::WaitForScreen([&](const XwdImage& img) { return Mismatches(img, covered, 0xFF8000u) == 0; }, &shot));
  // Paints already queued for the lower window are handled before the count is taken, so that they
  // do not pass for the repaint that DestroyWindow causes.
  e2e::DispatchPending();
  int paints = PaintCount(below);
  DestroyWindow(above);
  EXPECT_TRUE(e2e::PumpUntil([&] { return PaintCount(below) > paints; }));
  EXPECT_TRUE(e2e::WaitForScreen([&](const XwdImage& img) { return Mismatches(img, covered, 0x0080FFu) == 0; }, &shot));
}

}  // namespace
}  // namespace kiv::test
