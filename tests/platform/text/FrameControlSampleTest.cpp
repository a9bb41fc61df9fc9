#include <gtest/gtest.h>

#include "platform/gdi/DrawFrameControl.h"
#include "tests/platform/support/Canvas.h"

namespace {

TEST(FrameControlSample, DefaultFamiliesAreDrawn) {
  kiv::test::Canvas canvas(420, 170, 32, RGB(0, 128, 128));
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
  EXPECT_TRUE(canvas.SaveBmp("frame_control_sample.bmp"));
}

}  // namespace
