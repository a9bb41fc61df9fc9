// Draws every frame-control family in every state side by side into one
// picture, saves it as a BMP into a temporary folder and checks what the
// picture shows: the edges and faces of the buttons, the arrows, the wells,
// the check mark and the radio dot in the colours of each state.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/text/DrawFrameControl.h"
#include "tests/platform/support/Canvas.h"
#include "tests/platform/support/TempDir.h"

namespace {

// Each channel of c lies between those of a and b, and c is neither of them.
::testing::AssertionResult Between(COLORREF c, COLORREF a, COLORREF b) {
  auto within = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
  if (c != a && c != b && within(GetRValue(c), GetRValue(a), GetRValue(b)) &&
      within(GetGValue(c), GetGValue(a), GetGValue(b)) && within(GetBValue(c), GetBValue(a), GetBValue(b)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << c << " is not strictly between " << a << " and " << b;
}

TEST(FrameControlSample, DefaultFamiliesAreDrawn) {
  const COLORREF fill = RGB(0, 128, 128);
  kiv::test::Canvas canvas(420, 170, 32, fill);
  const UINT states[4] = {DFCS_FLAT, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
  const UINT stateNone[4] = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
  for (int k = 0; k < 4; ++k) {
    RECT rc{10 + k * 100, 10, 10 + k * 100 + 90, 50};
    DrawFrameControl(canvas.Dc(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH | states[k]);
    const UINT scrolls[4] = {DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT, DFCS_SCROLLUP, DFCS_SCROLLDOWN};
    for (int s = 0; s < 4; ++s) {
      RECT r{10 + k * 100 + s * 22, 60, 10 + k * 100 + s * 22 + 20, 80};
      DrawFrameControl(canvas.Dc(), &r, DFC_SCROLL, scrolls[s] | states[k]);
    }
    const UINT buttons[6] = {
        DFCS_BUTTONCHECK,      DFCS_BUTTONCHECK | DFCS_CHECKED,      DFCS_BUTTONCHECK | DFCS_INACTIVE,
        DFCS_BUTTONRADIOIMAGE, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED, DFCS_BUTTONRADIOMASK | DFCS_CHECKED};
    for (int b = 0; b < 6; ++b) {
      RECT r{10 + k * 100 + (b % 3) * 20, 90 + (b / 3) * 20, 10 + k * 100 + (b % 3) * 20 + 16, 106 + (b / 3) * 20};
      DrawFrameControl(canvas.Dc(), &r, DFC_BUTTON, buttons[b] | stateNone[k]);
    }
  }
  const kiv::test::CTempDir dir;
  const auto path = dir / "frame_control_sample.bmp";
  ASSERT_TRUE(canvas.SaveBmp(path.string()));
  EXPECT_EQ(std::filesystem::file_size(path), 54u + 420u * 3u * 170u);

  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW), light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), gray = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF buttonText = GetSysColor(COLOR_BTNTEXT);
  auto at = [&](int x, int y) { return canvas.Color(x, y); };
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int ox = 10 + k * 100;
    // Push buttons: flat, raised (hot), sunken (pushed) and dimmed frames.
    const int pr = ox + 89, pb = 49, pcx = ox + 45, pcy = 30;
    switch (k) {
      case 0:
        EXPECT_EQ(at(ox, 10), shadow);
        EXPECT_EQ(at(pr, pb), shadow);
        EXPECT_EQ(at(pcx, pcy), face);
        break;
      case 1:
        EXPECT_EQ(at(ox, 10), highlight);
        EXPECT_EQ(at(pr, pb), dark);
        EXPECT_EQ(at(ox + 1, 11), light);
        EXPECT_EQ(at(pr - 1, pb - 1), shadow);
        EXPECT_TRUE(Between(at(pcx, pcy), face, highlight));
        break;
      case 2:
        EXPECT_EQ(at(ox, 10), dark);
        EXPECT_EQ(at(pr, pb), highlight);
        EXPECT_EQ(at(ox + 1, 11), shadow);
        EXPECT_EQ(at(pr - 1, pb - 1), light);
        EXPECT_TRUE(Between(at(pcx, pcy), face, shadow));
        break;
      default:
        EXPECT_TRUE(Between(at(ox, 10), shadow, face));
        EXPECT_EQ(at(pr, pb), at(ox, 10));
        EXPECT_TRUE(Between(at(pcx, pcy), face, highlight));
        break;
    }
    // Scroll arrows: the middle of each arrow, one pixel down and right
    // when pushed, grey over a highlight when inactive.
    const int shift = k == 2 ? 1 : 0;
    for (int s = 0; s < 4; ++s) {
      const int cx = ox + s * 22 + 10 + shift, cy = 70 + shift;
      EXPECT_EQ(at(cx, cy), k == 3 ? gray : buttonText) << "arrow " << s;
      EXPECT_NE(at(ox + s * 22 + 3, 63), at(cx, cy)) << "arrow " << s;  // the face around it
    }
    // Check boxes: a sunken two-pixel rim (one pixel when flat, which the
    // sample does not draw), a well in the state's colour, the check mark.
    const COLORREF well = k == 0 ? window : k == 1 ? at(ox + 8, 98) : face;
    if (k == 1) {
      EXPECT_TRUE(Between(well, window, face));
    }
    EXPECT_EQ(at(ox, 90), shadow);
    EXPECT_EQ(at(ox + 15, 105), highlight);
    EXPECT_EQ(at(ox + 1, 91), dark);
    EXPECT_EQ(at(ox + 14, 104), light);
    EXPECT_EQ(at(ox + 8, 98), well);                    // unchecked: all well
    EXPECT_EQ(at(ox + 22, 92), well);                   // checked: the well's corner
    EXPECT_EQ(at(ox + 26, 100), k == 3 ? gray : text);  // checked: the mark's bend
    EXPECT_EQ(at(ox + 48, 98), face);                   // inactive: a face-coloured well
    // Radio images: the corners outside the disc untouched, the dot when
    // checked; the mask is black inside and white outside.
    EXPECT_EQ(at(ox, 110), fill);
    EXPECT_EQ(at(ox + 8, 118), well);
    EXPECT_EQ(at(ox + 28, 118), k == 3 ? gray : text);
    EXPECT_EQ(at(ox + 40, 110), RGB(255, 255, 255));
    EXPECT_EQ(at(ox + 48, 118), RGB(0, 0, 0));
  }
}

}  // namespace
