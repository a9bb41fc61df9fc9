#include <gtest/gtest.h>

#include "platform/Base.h"
#include "platform/text/DrawFrameControl.h"
#include "tests/platform/support/Canvas.h"

namespace {

using kiv::test::Canvas;

Canvas Paint(UINT type, UINT state, int w = 16, int h = 16) {
  Canvas canvas(w, h, 32, RGB(1, 2, 3), 0x80);
  RECT rc{0, 0, w, h};
  EXPECT_TRUE(DrawFrameControl(canvas.Dc(), &rc, type, state));
  return canvas;
}

TEST(DrawFrameControl, RadioMaskIsBlackInsideAndWhiteOutside) {
  for (UINT extra : {0u, static_cast<UINT>(DFCS_CHECKED), static_cast<UINT>(DFCS_HOT | DFCS_PUSHED)}) {
    Canvas mask = Paint(DFC_BUTTON, DFCS_BUTTONRADIOMASK | extra);
    EXPECT_EQ(mask.Color(8, 8), RGB(0, 0, 0));
    EXPECT_EQ(mask.Color(1, 8), RGB(0, 0, 0));
    EXPECT_EQ(mask.Color(8, 14), RGB(0, 0, 0));
    for (POINT corner : {POINT{0, 0}, POINT{15, 0}, POINT{0, 15}, POINT{15, 15}})
      EXPECT_EQ(mask.Color(corner.x, corner.y), RGB(255, 255, 255));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const COLORREF c = mask.Color(x, y);
        ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255));
      }
  }
}

TEST(DrawFrameControl, EveryWrittenPixelHasAlphaZero) {
  const struct {
    UINT type, state;
    int w, h;
  } cases[] = {
      {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT, 100, 40},    {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, 100, 40},
      {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 16, 16}, {DFC_BUTTON, DFCS_BUTTONRADIOMASK, 16, 16},
      {DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE, 20, 20},
  };
  for (const auto& c : cases) {
    Canvas canvas = Paint(c.type, c.state, c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) ASSERT_EQ(canvas.Alpha(x, y), 0) << c.state << " at " << x << "," << y;
  }
  // The radio image leaves the corners outside its disc alone.
  EXPECT_EQ(Paint(DFC_BUTTON, DFCS_BUTTONRADIOIMAGE).Alpha(0, 0), 0x80);
}

TEST(DrawFrameControl, StatesLookDifferent) {
  const struct {
    UINT type, base;
    int w, h;
  } families[] = {
      {DFC_BUTTON, DFCS_BUTTONPUSH, 100, 40},      {DFC_SCROLL, DFCS_SCROLLUP, 20, 20},
      {DFC_SCROLL, DFCS_SCROLLRIGHT, 20, 20},      {DFC_BUTTON, DFCS_BUTTONCHECK, 16, 16},
      {DFC_BUTTON, DFCS_BUTTONRADIOIMAGE, 16, 16},
  };
  for (const auto& f : families) {
    Canvas normal =
        Paint(f.type, f.base | ((f.type == DFC_SCROLL || f.base == DFCS_BUTTONPUSH) ? DFCS_FLAT : 0), f.w, f.h);
    for (UINT state : {DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE})
      EXPECT_FALSE(Paint(f.type, f.base | state, f.w, f.h).SameAs(normal)) << f.base << " state " << state;
  }
  EXPECT_FALSE(Paint(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED).SameAs(Paint(DFC_BUTTON, DFCS_BUTTONCHECK)));
  EXPECT_FALSE(
      Paint(DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED).SameAs(Paint(DFC_BUTTON, DFCS_BUTTONRADIOIMAGE)));
}

TEST(DrawFrameControl, ScrollArrowsPointTheirWay) {
  // The arrow is the button-text colour; its tip row or column is one pixel.
  auto arrowBox = [](const Canvas& c) {
    RECT box{99, 99, -1, -1};
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x)
        if (c.Color(x, y) == RGB(0, 0, 0)) {
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
        }
    return box;
  };
  auto count = [](const Canvas& c, int x0, int y0, int dx, int dy) {
    int n = 0;
    for (int i = 0; i < 20; ++i)
      if (c.Color(x0 + dx * i, y0 + dy * i) == RGB(0, 0, 0)) ++n;
    return n;
  };
  Canvas up = Paint(DFC_SCROLL, DFCS_SCROLLUP | DFCS_FLAT, 20, 20);
  RECT b = arrowBox(up);
  EXPECT_LT(count(up, 0, b.top, 1, 0), count(up, 0, b.bottom - 1, 1, 0));
  Canvas down = Paint(DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_FLAT, 20, 20);
  b = arrowBox(down);
  EXPECT_GT(count(down, 0, b.top, 1, 0), count(down, 0, b.bottom - 1, 1, 0));
  Canvas left = Paint(DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_FLAT, 20, 20);
  b = arrowBox(left);
  EXPECT_LT(count(left, b.left, 0, 0, 1), count(left, b.right - 1, 0, 0, 1));
  Canvas right = Paint(DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_FLAT, 20, 20);
  b = arrowBox(right);
  EXPECT_GT(count(right, b.left, 0, 0, 1), count(right, b.right - 1, 0, 0, 1));
}

TEST(DrawFrameControl, UnsupportedTypesDrawNothing) {
  Canvas canvas(16, 16, 32, RGB(1, 2, 3), 0x80);
  const auto before = canvas.Bytes();
  RECT rc{0, 0, 16, 16};
  for (UINT type :
       {0u, static_cast<UINT>(DFC_CAPTION), static_cast<UINT>(DFC_MENU), static_cast<UINT>(DFC_POPUPMENU), 99u}) {
    SetLastError(0);
    EXPECT_FALSE(DrawFrameControl(canvas.Dc(), &rc, type, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  }
  EXPECT_FALSE(DrawFrameControl(canvas.Dc(), &rc, DFC_SCROLL, 0x05));
  EXPECT_FALSE(DrawFrameControl(canvas.Dc(), nullptr, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_FALSE(DrawFrameControl(nullptr, &rc, DFC_BUTTON, DFCS_BUTTONPUSH));
  EXPECT_EQ(canvas.Bytes(), before);
}

}  // namespace
