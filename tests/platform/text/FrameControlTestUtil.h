#pragma once
#include "platform/gdi/DrawFrameControl.h"

namespace kiv::test {

// The classic colours the gdi module reports.
inline platform::FramePalette ClassicPalette() {
  return platform::FramePalette{RGB(212, 208, 200), RGB(128, 128, 128), RGB(64, 64, 64),
                                RGB(212, 208, 200), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(0, 0, 0),       RGB(128, 128, 128), RGB(0, 0, 0)};
}

}  // namespace kiv::test
