// A paint over an update region of many small pieces, as a frame paints
// scattered invalidations: one block transfer from a 32-bit image through
// the paint DC, then one presentation. The window shows exactly the
// invalidated pixels, each from the image with alpha cleared (inverted for
// NOTSRCCOPY), keeps every other pixel, and counts one presentation.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Gdi.h"
#include "tests/platform/support/GdiTestUtil.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

constexpr int kSide = 64;

// A top-down 32-bit DIB in its own DC, every pixel different, alpha set.
struct PatternImage : TestDib {
  PatternImage() : TestDib(kSide, kSide, 32) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        SetRaw(x, y, 0xFF000000u | (static_cast<uint32_t>(y * kSide + x) * 2654435761u >> 8));
  }
  uint32_t At(int x, int y) const { return Raw(x, y); }
};

class PaintPresent : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_pImage = std::make_unique<PatternImage>();
    m_hTop = Top("Top", {0, 0, kSide, kSide}, WS_POPUP | WS_VISIBLE);
    Pump();
    Log().On(m_hTop, [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      const RECT& rc = ps.rcPaint;
      BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_pImage->dc(), rc.left, rc.top, m_nRop);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    });
  }
  void TearDown() override {
    Log().ClearHandlers();
    m_pImage.reset();
    WinTest::TearDown();
  }
  HWND m_hTop = nullptr;
  DWORD m_nRop = SRCCOPY;
  std::unique_ptr<PatternImage> m_pImage;
};

bool Inside(const std::vector<RECT>& rects, int x, int y) {
  for (const RECT& rc : rects)
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return true;
  return false;
}

TEST_F(PaintPresent, ScatteredPiecesShowExactlyTheirPixelsInOnePresentation) {
  // Rows of every narrow width, pieces that overlap (the region cuts them),
  // a wide one, and pieces on the client's edges.
  std::vector<RECT> narrow;
  for (int w = 1; w <= 20; ++w) narrow.push_back(RECT{(w * 3) % 40, w * 3, (w * 3) % 40 + w, w * 3 + 2});
  const struct {
    const char* name;
    DWORD nRop;
    std::vector<RECT> rects;
  } cases[] = {
      {"narrow rows", SRCCOPY, narrow},
      {"narrow rows inverted", NOTSRCCOPY, narrow},
      {"overlapping", SRCCOPY, {{5, 5, 13, 13}, {9, 9, 17, 17}, {11, 3, 14, 20}, {30, 30, 31, 31}}},
      {"wide and on the edges", SRCCOPY, {{0, 0, 64, 3}, {60, 10, 64, 64}, {0, 61, 9, 64}, {20, 20, 50, 27}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a window that shows a plain colour everywhere.
    HDC hdc = GetDC(m_hTop);
    const RECT all{0, 0, kSide, kSide};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(m_hTop, hdc);
    const hl::ShownWindow before = hl::Shown(m_hTop);
    m_nRop = c.nRop;
    for (const RECT& rc : c.rects) InvalidateRect(m_hTop, &rc, FALSE);
    Pump();
    const hl::ShownWindow after = hl::Shown(m_hTop);
    EXPECT_EQ(after.nPresents - before.nPresents, 1);
    const uint32_t flip = c.nRop == NOTSRCCOPY ? 0x00FFFFFFu : 0u;
    int nWrong = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const uint32_t want =
            Inside(c.rects, x, y) ? (m_pImage->At(x, y) & 0x00FFFFFFu) ^ flip : before.client.At(x, y);
        nWrong += after.client.At(x, y) != want;
      }
    EXPECT_EQ(nWrong, 0);
  }
}

}  // namespace
}  // namespace kiv::test
