// Clone of plain and clipped streams: a new plain stream with a copy of the
// pixels, the origin (0, 0) and no enable rectangles; a clipped stream
// reaching outside its parent copies only what lies inside it.

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// Checks with EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns the clone.
std::shared_ptr<IKivImageStream> CloneOf(IKivImageStream& stream) {
  std::shared_ptr<IKivImageStream> pClone;
  EXPECT_EQ(stream.Clone(&pClone), S_OK);
  EXPECT_NE(pClone, nullptr);
  return pClone;
}

// Starts the outputs at values a fresh clone must not report, such as (-1, -1) for the origin, so
// a call that succeeds without writing its output fails the comparison. An ASSERT that fails here
// ends only this helper; the calling test goes on.
void ExpectFreshState(IKivImageStream& clone, LONG nWidth, LONG nHeight) {
  POINT pt{-1, -1};
  ASSERT_EQ(clone.GetViewportOrg(&pt), S_OK);
  EXPECT_EQ(Str(pt), "(0, 0)");
  int nCount = 0;
  ASSERT_EQ(clone.GetEnableRectCount(&nCount), S_OK);
  // A stream with no enable rectangles still counts one, the whole image. A clone that had wrongly
  // kept a single rectangle of its source would also count 1, so the comparison of the rectangle
  // below is what tells the two apart.
  EXPECT_EQ(nCount, 1);
  RECT rc{};
  ASSERT_EQ(clone.GetEnableRect(&rc), S_OK);
  EXPECT_EQ(Str(rc), Str(RECT{0, 0, nWidth, nHeight}));
}

TEST(ImageStreamClone, APlainStreamOfEachDepth) {
  for (LONG nBpp : {16, 24, 32}) {
    SCOPED_TRACE(std::to_string(nBpp) + " bits");
    // An odd width gives padded rows at two of the depths: 7 pixels take 14 bytes at 16 bits and
    // 21 at 24 bits, which DIB rows round up to 16 and 24. At 32 bits the 28 bytes need no
    // padding.
    auto pStream = MakeStream(7, 5, nBpp);
    {
      // The block ends the lock before CloneOf runs, since Clone fails on a locked source.
      CLocked locked(*pStream);
      // Fills the padding too. The step of 7 is odd, so values repeat only after 256 bytes; the
      // largest buffer here has 28 * 5 = 140, so no two bytes are equal and a shifted or swapped
      // row shows up.
      for (LONG i = 0; i < InfoOf(*pStream).m_nStride * 5; ++i) locked.Pixel()[i] = static_cast<BYTE>(i * 7 + 1);
    }
    const POINT ptOrg{2, 2};
    // Gives the source an origin and an enable rectangle that differ from the defaults; otherwise
    // ExpectFreshState could not notice a clone that copied them.
    ASSERT_EQ(pStream->SetViewportOrg(&ptOrg), S_OK);
    const RECT rc{0, 0, 1, 1};
    ASSERT_EQ(pStream->SetEnableRect(&rc), S_OK);

    auto pClone = CloneOf(*pStream);
    const SImageStreamInfo info = InfoOf(*pClone);
    EXPECT_EQ(info.m_nWidth, 7);
    EXPECT_EQ(info.m_nHeight, 5);
    EXPECT_TRUE(IsSamePixelFormat(info.m_PixelFormat, InfoOf(*pStream).m_PixelFormat));
    ExpectFreshState(*pClone, 7, 5);
    // Both locks are held at once, which works only because the clone has a lock of its own. They
    // are taken after cloning for the same reason as above.
    CLocked source(*pStream);
    CLocked clone(*pClone);
    EXPECT_NE(clone.Pixel(), source.Pixel());
    // Compares whole rows with their padding, using the clone's stride for both buffers, so it
    // also relies on the two strides being equal.
    EXPECT_EQ(std::memcmp(clone.Pixel(), source.Pixel(), static_cast<size_t>(info.m_nStride) * 5), 0);
  }
}

// Over a 100 x 50 parent: each pixel of the clone is the parent's pixel at
// the clip's offset, or 0 where that lies outside the parent.
TEST(ImageStreamClone, AClippedStreamInsideAndOutsideItsParent) {
  // The clone's size is the clip with its right and bottom edges cut to the parent, while the left
  // and top edges are not cut. {90, 40, 120, 60} gives 100 - 90 by 50 - 40, so 10 x 10, but {-10,
  // -3, 20, 10} keeps its full 30 x 13. The last clip misses the parent altogether and still gives
  // a 10 x 5 clone, all zero.
  struct Case {
    RECT rcClip;
    LONG nWidth, nHeight;
  } cases[] = {
      {{5, 7, 20, 20}, 15, 13}, {{90, 40, 120, 60}, 10, 10},      {{-10, -3, 20, 10}, 30, 13},
      {{-5, 45, 3, 60}, 8, 5},  {{-200, -100, -190, -95}, 10, 5},
  };
  auto pParent = MakeStream(100, 50, 32);
  FillPattern(*pParent);
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.rcClip));
    auto pClipped = MakeClipped(pParent, c.rcClip);
    const POINT ptOrg{3, 3};
    // The origin must neither reach the clone nor shift the copied pixels: the expected values
    // below use the clip's offset alone.
    ASSERT_EQ(pClipped->SetViewportOrg(&ptOrg), S_OK);
    auto pClone = CloneOf(*pClipped);
    const SImageStreamInfo info = InfoOf(*pClone);
    ASSERT_EQ(info.m_nWidth, c.nWidth);
    ASSERT_EQ(info.m_nHeight, c.nHeight);
    EXPECT_EQ(info.m_nStride, c.nWidth * 4) << "the clone's own stride";
    ExpectFreshState(*pClone, c.nWidth, c.nHeight);
    CLocked clone(*pClone);
    for (LONG y = 0; y < c.nHeight; ++y)
      for (LONG x = 0; x < c.nWidth; ++x) {
        // For the clip {-10, -3, 20, 10}, clone pixel (10, 3) is the parent's (0, 0), while (9, 3)
        // maps to (-1, 0) and must read 0.
        const LONG px = x + c.rcClip.left, py = y + c.rcClip.top;
        const bool bInside = px >= 0 && px < 100 && py >= 0 && py < 50;
        ASSERT_EQ(clone.Raw(x, y), bInside ? PatternAt(px, py) : 0u) << x << ", " << y;
      }
  }
}

TEST(ImageStreamClone, AClippedStreamOfEachDepth) {
  for (LONG nBpp : {16, 24}) {
    SCOPED_TRACE(std::to_string(nBpp) + " bits");
    auto pParent = MakeStream(9, 4, nBpp);
    {
      CLocked locked(*pParent);
      // The pattern is masked to the bits a pixel of this depth holds, and again in the comparison
      // below, because Raw can give back no more than was stored.
      for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 9; ++x) locked.SetRaw(x, y, PatternAt(x, y) & (nBpp == 16 ? 0xFFFF : 0xFFFFFF));
    }
    // Column 0 of the clone lies at the parent's column -1 and must be 0; clone pixel (1, 0) is
    // the parent's (0, 1). The clipped stream is a temporary that is gone after this statement, so
    // the clone must stand without it.
    auto pClone = CloneOf(*MakeClipped(pParent, RECT{-1, 1, 4, 3}));
    CLocked clone(*pClone);
    ASSERT_EQ(InfoOf(*pClone).m_nWidth, 5);
    for (LONG y = 0; y < 2; ++y) {
      EXPECT_EQ(clone.Raw(0, y), 0u);
      for (LONG x = 1; x < 5; ++x) {
        EXPECT_EQ(clone.Raw(x, y), PatternAt(x - 1, y + 1) & (nBpp == 16 ? 0xFFFF : 0xFFFFFF)) << x << ", " << y;
      }
    }
  }
}

// A clip inside its parent is copied whole into bits that were not zeroed
// first: the rows' padding must still read 0. Streams of the clone's size
// filled with 0xFF and released before make the allocator hand out dirty
// memory again.
TEST(ImageStreamClone, AClippedStreamInsideItsParentZeroesTheRowPadding) {
  for (LONG nBpp : {16, 24}) {
    SCOPED_TRACE(std::to_string(nBpp) + " bits");
    auto pParent = MakeStream(9, 4, nBpp);
    FillPattern(*pParent);
    // Each pass frees its stream before the next one is made. The lock is declared after the
    // stream and so is destroyed first.
    for (int i = 0; i < 4; ++i) {
      auto pDirty = MakeStream(3, 2, nBpp);
      CLocked locked(*pDirty);
      std::memset(locked.Pixel(), 0xFF, static_cast<size_t>(InfoOf(*pDirty).m_nStride) * 2);
    }
    auto pClone = CloneOf(*MakeClipped(pParent, RECT{1, 1, 4, 3}));
    const SImageStreamInfo info = InfoOf(*pClone);
    // Three pixels take 6 bytes at 16 bits and 9 at 24 bits, in rows of 8 and 12 bytes, which
    // leaves 2 and 3 bytes of padding to check. A width of 4 would leave none, and the loop over
    // the padding would test nothing.
    const LONG nRowBytes = 3 * nBpp / 8;
    ASSERT_LT(nRowBytes, info.m_nStride) << "the case needs padding";
    CLocked parent(*pParent);
    CLocked clone(*pClone);
    for (LONG y = 0; y < 2; ++y) {
      const BYTE* pRow = clone.Pixel() + y * info.m_nStride;
      // The clip starts at (1, 1), so clone row y begins in parent row y + 1, one pixel or nBpp /
      // 8 bytes in.
      EXPECT_EQ(std::memcmp(pRow, parent.Pixel() + (y + 1) * InfoOf(*pParent).m_nStride + nBpp / 8, nRowBytes), 0);
      for (LONG i = nRowBytes; i < info.m_nStride; ++i) EXPECT_EQ(pRow[i], 0) << "row " << y << ", byte " << i;
    }
  }
}

// Only the parent is locked, yet the clipped stream's Clone is refused as well, because it locks
// its pixels through the parent.
TEST(ImageStreamClone, RefusedWhileTheSourceIsLocked) {
  auto pParent = MakeStream(10, 10, 32);
  auto pClipped = MakeClipped(pParent, RECT{0, 0, 5, 5});
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  ASSERT_EQ(pParent->LockImage(&pPixel, &hLock), S_OK);
  std::shared_ptr<IKivImageStream> pClone;
  EXPECT_EQ(pParent->Clone(&pClone), E_FAIL);
  EXPECT_EQ(pClipped->Clone(&pClone), E_FAIL);
  EXPECT_EQ(pClone, nullptr) << "nothing handed out";
  // The first handle must still fit after the two refusals: a failed Clone may neither replace the
  // lock nor release it.
  ASSERT_EQ(pParent->UnlockImage(hLock), S_OK);
  ASSERT_EQ(pParent->LockImage(&pPixel, &hLock), S_OK) << "the failed clones left no lock behind";
  ASSERT_EQ(pParent->UnlockImage(hLock), S_OK);
}

}  // namespace
}  // namespace kiv::test
