// Many scattered invalidations then one paint: the window gets exactly the
// invalidated pixels, each as a whole recomposition would draw it, and keeps
// the rest; within the frame's image exactly the pixels of the merged pending
// list are recomposed. The pending lists are long enough to be kept in
// buckets, across plain, alpha-blended and overlapped panels.
#include <gtest/gtest.h>

#include <vector>

#include "bitmap/IKivImageStream.h"
#include "bitmap/KivBlendInfo.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

constexpr int kWidth = 320, kHeight = 240;

// The pending list as a plain scan merges it: from the first entry, at the
// first overlap the union replaces both and the scan starts again.
void MergeByScan(std::vector<RECT>& list, RECT rc) {
  for (size_t i = 0; i < list.size();) {
    if (!(list[i].left < rc.right && list[i].top < rc.bottom && rc.left < list[i].right && rc.top < list[i].bottom)) {
      ++i;
      continue;
    }
    RECT rcUnion;
    UnionRect(&rcUnion, &list[i], &rc);
    rc = rcUnion;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;
  }
  list.push_back(rc);
}

class FrameScatteredPaint : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    const DWORD nBackground = 0xFF102030u;
    m_pFrame->SetBackgroundColor(&nBackground);
    for (int i = 0; i < 6; ++i) {
      const LONG x = 10 + (i % 3) * 100, y = 10 + (i / 3) * 110;
      const auto pCard = AddProbe(m_pFramePanel, "card", {x, y, x + 90, y + 100});
      pCard->m_nColor = 0xFF400000u + static_cast<DWORD>(i) * 0x20;
      pCard->SetHasOffscreenImage(i % 3 == 0);  // the others draw their labels into the frame's image
      if (i % 2) {
        const Kiv::UX::UI::Bitmap::BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 150, 0};
        pCard->SetBlendInfo(&blend);
      }
      // Drawn straight into the card: its colour changes without an invalidation.
      const auto pLabel = AddProbe(pCard, "label", {10, 10, 70, 60});
      pLabel->SetHasOffscreenImage(false);
      m_Labels.push_back(pLabel);
    }
    const auto pOverlapped = AddProbe(m_pFramePanel, "overlapped", {60, 50, 260, 190}, true);
    pOverlapped->m_nColor = 0xFF00C000u;
    const Kiv::UX::UI::Bitmap::BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 100, 0};
    pOverlapped->SetBlendInfo(&blend);
    Attach();
    Recolor(0xFF0000FFu);
    hl::PumpMessages();
  }
  void Recolor(DWORD nColor) {
    for (const auto& pLabel : m_Labels) pLabel->m_nColor = nColor;
  }
  // The frame's composed image.
  std::vector<DWORD> Image() {
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
    EXPECT_EQ(m_pFrame->GetOffscreenImage(&pImage), S_OK);
    std::vector<DWORD> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        DWORD nColor = 0;
        pImage->GetPixel(x, y, &nColor);
        pixels.push_back(nColor & 0x00FFFFFFu);
      }
    return pixels;
  }
  std::vector<DWORD> Window() {
    const hl::Snapshot shot = hl::SnapshotWindow(m_hWnd);
    std::vector<DWORD> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(shot.At(x, y) & 0x00FFFFFFu);
    return pixels;
  }

  std::vector<ProbePtr> m_Labels;
};

TEST_F(FrameScatteredPaint, RecomposesExactlyThePendingPixels) {
  struct Case {
    int nRects, nSide;
  } cases[] = {{300, 3}, {120, 9}, {40, 17}};
  for (const Case& c : cases) {
    const std::vector<DWORD> before = Window();
    const std::vector<DWORD> imageBefore = Image();
    Recolor(0xFF000000u + static_cast<DWORD>(c.nRects) * 0x010101u);
    std::vector<RECT> merged;
    std::vector<bool> invalid(kWidth * kHeight, false);
    unsigned nSeed = 99u + static_cast<unsigned>(c.nSide);
    for (int i = 0; i < c.nRects; ++i) {
      nSeed = nSeed * 1103515245u + 12345u;
      const LONG x = static_cast<LONG>((nSeed >> 8) % (kWidth - c.nSide));
      nSeed = nSeed * 1103515245u + 12345u;
      const LONG y = static_cast<LONG>((nSeed >> 8) % (kHeight - c.nSide));
      const RECT rc = {x, y, x + c.nSide, y + c.nSide};
      m_pFrame->InvalidateRect(&rc);
      MergeByScan(merged, rc);
      for (LONG py = rc.top; py < rc.bottom; ++py)
        for (LONG px = rc.left; px < rc.right; ++px) invalid[py * kWidth + px] = true;
    }
    std::vector<bool> pending(kWidth * kHeight, false);
    for (const RECT& rc : merged)
      for (LONG py = rc.top; py < rc.bottom; ++py)
        for (LONG px = rc.left; px < rc.right; ++px) pending[py * kWidth + px] = true;
    hl::PumpMessages();
    const std::vector<DWORD> scattered = Window();
    const std::vector<DWORD> image = Image();
    m_pFrame->Invalidate();
    hl::PumpMessages();
    const std::vector<DWORD> whole = Window();
    const std::vector<DWORD> imageWhole = Image();
    int nWrongInWindow = 0, nWrongInImage = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
      nWrongInWindow += scattered[i] != (invalid[i] ? whole[i] : before[i]);
      nWrongInImage += image[i] != (pending[i] ? imageWhole[i] : imageBefore[i]);
    }
    EXPECT_EQ(nWrongInWindow, 0) << c.nRects << " rectangles of " << c.nSide;
    EXPECT_EQ(nWrongInImage, 0) << c.nRects << " rectangles of " << c.nSide;
    EXPECT_NE(before, whole);  // the change shows
  }
}

}  // namespace
}  // namespace kiv::test
