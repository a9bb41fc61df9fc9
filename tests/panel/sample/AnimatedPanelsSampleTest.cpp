// The animated-panels sample, run headless for a second of its clock: its
// screenshot still shows the half-transparent overlay after the animation
// has recomposed the tree many times.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "tests/platform/support/TempDir.h"

namespace kiv::test {
namespace {

int ChannelSum(DWORD color) { return (color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF); }

TEST(AnimatedPanelsSample, TheOverlayStaysOverTheAnimatedTree) {
  CTempDir dir;
  const std::string sShot = (dir / "shot.png").string();
  const std::string sCommand = std::string("KIV_PLATFORM=headless '") + KIV_SAMPLE_ANIMATED_PANELS +
                               "' --seconds 1 --screenshot '" + sShot + "'";
  ASSERT_EQ(std::system(sCommand.c_str()), 0) << sCommand;

  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, sShot.c_str())) << image.message;
  image.format = PNG_FORMAT_BGRA;
  std::vector<BYTE> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
  const auto pixel = [&](int x, int y) {
    const BYTE* p = &pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return static_cast<DWORD>(p[0] | p[1] << 8 | p[2] << 16);
  };
  const DWORD left = pixel(100, 200);  // the left panel, away from the moving one
  const DWORD overlay = pixel(250, 200);
  const DWORD right = pixel(500, 100);
  const DWORD overlayRight = pixel(400, 200);
  // White at alpha 160 over each panel: clearly lighter than the panel.
  EXPECT_GT(ChannelSum(overlay), ChannelSum(left) + 150);
  EXPECT_GT(ChannelSum(overlayRight), ChannelSum(right) + 150);
}

}  // namespace
}  // namespace kiv::test
