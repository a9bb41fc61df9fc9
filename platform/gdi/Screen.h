#pragma once
// The screen that DCs report (GetDeviceCaps HORZRES, VERTRES, LOGPIXELSX,
// LOGPIXELSY): set by the backend (the headless one configures it for tests),
// 1920 x 1080 at 96 dots per inch until then.

namespace kiv::platform {

struct ScreenMetrics {
  int nWidth = 1920;
  int nHeight = 1080;
  int nDpi = 96;
};

ScreenMetrics CurrentScreenMetrics();
// False (nothing changed) unless every value is positive.
bool SetScreenMetrics(const ScreenMetrics& metrics);

}  // namespace kiv::platform
