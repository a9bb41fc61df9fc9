#pragma once
// A screen image in the X Window Dump format (what `xwd -root` writes), read
// into 0x00RRGGBB words. Only true-colour and direct-colour Z pixmaps of 16,
// 24 or 32 bits per pixel are read: what an Xvfb screen gives.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::test::e2e {

struct XwdImage {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> pixels;  // top-down, 0x00RRGGBB
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(nWidth) + x]; }
};

// False, with the reason in *pError, for anything that is not such an image
// or is cut short.
bool ParseXwd(std::string_view data, XwdImage* pImage, std::string* pError);

// The whole screen of the test's X server, through xwd.
bool CaptureScreen(XwdImage* pImage, std::string* pError);

}  // namespace kiv::test::e2e
