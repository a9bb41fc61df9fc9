// Clipped streams: their size, the translation of pixels, enable rectangles
// and the lock pointer to the parent, clipped streams over clipped streams
// and over parents with an origin, and the shared lock.

#include <string>
#include <vector>

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// Checks clipped streams against positions worked out by hand from the parent's buffer. A view's
// buffer pixel (x, y) is the parent's buffer pixel (left + x, top + y), and the lock pointer moves
// by the same amount in strides and pixel bytes. FillPattern gives the root stream known values,
// so PatternAt names the pixel that a read through a view should reach. Addresses are compared as
// integers because a view may begin outside the buffer.
uintptr_t Address(const BYTE* p) { return reinterpret_cast<uintptr_t>(p); }

// The address a lock of the stream hands out.
uintptr_t LockAddress(IKivImageStream& stream) {
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  EXPECT_EQ(stream.LockImage(&pPixel, &hLock), S_OK);
  // Unlocked at once, since the address is compared and not read through. A lock kept here would
  // make the next LockImage on the same parent fail, which is also why the tests take their
  // addresses before they hold a CLocked.
  EXPECT_EQ(stream.UnlockImage(hLock), S_OK);
  return Address(pPixel);
}

TEST(ClippedImageStream, SizeOverA100By50Parent) {
  // Right and bottom are cut to the parent, left and top are not, and a negative size becomes 0.
  // So (90, 40, 120, 60) gives 100 - 90 by 50 - 40, (-10, 0, 20, 10) keeps its width of 30, and
  // (110, 0, 130, 10) has width 0. In the last case 100 - INT32_MIN does not fit a LONG and is
  // held at INT32_MAX.
  struct Case {
    RECT rcClip;
    LONG nWidth, nHeight;
  } cases[] = {
      {{90, 40, 120, 60}, 10, 10},    {{110, 0, 130, 10}, 0, 10},
      {{100, 50, 110, 60}, 0, 0},     {{-10, 0, 20, 10}, 30, 10},
      {{0, -5, 10, 5}, 10, 10},       {{0, 0, 100, 50}, 100, 50},
      {{20, 0, 10, 10}, 0, 10},       {{0, 45, 10, 40}, 10, 0},
      {{-50, -50, -40, -40}, 10, 10}, {{INT32_MIN, 0, INT32_MAX, 1}, INT32_MAX, 1},
  };
  auto pParent = MakeStream(100, 50, 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.rcClip));
    auto pClipped = MakeClipped(pParent, c.rcClip);
    const SImageStreamInfo info = InfoOf(*pClipped);
    EXPECT_EQ(info.m_nWidth, c.nWidth);
    EXPECT_EQ(info.m_nHeight, c.nHeight);
    EXPECT_EQ(info.m_nStride, 300) << "the parent's stride";
    EXPECT_TRUE(IsSamePixelFormat(info.m_PixelFormat, g_PixelFormat24));
  }
}

TEST(ClippedImageStream, PixelsAndTheLockPointerAreTheParents) {
  auto pParent = MakeStream(40, 30, 32);
  FillPattern(*pParent);
  const uintptr_t parentRow0 = LockAddress(*pParent);
  auto pClipped = MakeClipped(pParent, RECT{5, 7, 20, 20});
  // Seven rows of 160 bytes, which is 40 pixels of 4 bytes, and then five pixels.
  EXPECT_EQ(LockAddress(*pClipped), parentRow0 + 7 * 160 + 5 * 4);

  CLocked locked(*pClipped);
  DWORD dwColor = 0;
  ASSERT_EQ(pClipped->GetPixel(0, 0, &dwColor), S_OK);
  EXPECT_EQ(dwColor, PatternAt(5, 7));
  const POINT ptOrg{1, 1};
  ASSERT_EQ(pClipped->SetViewportOrg(&ptOrg), S_OK);
  ASSERT_EQ(pClipped->GetPixel(0, 0, &dwColor), S_OK);
  EXPECT_EQ(dwColor, PatternAt(6, 8)) << "the own origin is added";
  const DWORD dwWhite = 0xFFFFFFFF;
  ASSERT_EQ(pClipped->SetPixel(2, 3, &dwWhite), S_OK);
  // Raw counts from the lock pointer, which leaves out the own origin, so the test adds (1, 1)
  // itself. In the parent the pixel is (5 + 3, 7 + 4), or (8, 11).
  EXPECT_EQ(locked.Raw(2 + 1, 3 + 1), dwWhite) << "buffer (3, 4) of the clipped stream";
  DWORD dwParent = 0;
  ASSERT_EQ(pParent->GetPixel(8, 11, &dwParent), S_OK);
  EXPECT_EQ(dwParent, dwWhite);
  POINT pt{};
  ASSERT_EQ(pParent->GetViewportOrg(&pt), S_OK);
  EXPECT_EQ(Str(pt), "(0, 0)") << "the own origin is the clipped stream's alone";
}

TEST(ClippedImageStream, TheLockPointerOfEachDepth) {
  for (LONG nBpp : {16, 24, 32}) {
    auto pParent = MakeStream(100, 50, nBpp);
    const LONG nStride = InfoOf(*pParent).m_nStride;
    const uintptr_t parentRow0 = LockAddress(*pParent);
    // The depths are whole bytes, so the division is exact: 3 pixels at 24 bits are 9 bytes.
    EXPECT_EQ(LockAddress(*MakeClipped(pParent, RECT{3, 2, 9, 9})), parentRow0 + 2 * nStride + 3 * nBpp / 8);
    // Left of the parent: the pointer lies 10 pixels before its row 0.
    EXPECT_EQ(LockAddress(*MakeClipped(pParent, RECT{-10, 0, 20, 10})), parentRow0 - 10 * nBpp / 8);
  }
}

TEST(ClippedImageStream, EnableRectanglesAreTheParentsTranslated) {
  auto pParent = MakeStream(100, 50, 32);
  auto pClipped = MakeClipped(pParent, RECT{5, 7, 20, 20});
  const RECT rc{0, 0, 4, 4};
  ASSERT_EQ(pClipped->SetEnableRect(&rc), S_OK);
  RECT rcRead{};
  ASSERT_EQ(pParent->GetEnableRectByIndex(0, &rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(5, 7, 9, 11)") << "the parent's only enable rectangle";
  ASSERT_EQ(pClipped->GetEnableRect(&rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(0, 0, 4, 4)");

  // The first two overlap and become (0, 0, 3, 3), which leaves the third at index 1.
  const RECT rcs[] = {{0, 0, 2, 2}, {1, 1, 3, 3}, {10, 0, 12, 2}};
  ASSERT_EQ(pClipped->SetEnableRectList(rcs, 3), S_OK);
  int nCount = 0;
  ASSERT_EQ(pClipped->GetEnableRectCount(&nCount), S_OK);
  EXPECT_EQ(nCount, 2) << "merged by the parent";
  ASSERT_EQ(pClipped->GetEnableRectByIndex(1, &rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(10, 0, 12, 2)");
  ASSERT_EQ(pParent->GetEnableRectByIndex(1, &rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(15, 7, 17, 9)");

  const POINT ptOrg{2, 1};
  // The parent's list stays where it is when the view's origin moves; the reading changes, here
  // from (10, 0) to (10 - 2, 0 - 1).
  ASSERT_EQ(pClipped->SetViewportOrg(&ptOrg), S_OK);
  ASSERT_EQ(pClipped->GetEnableRectByIndex(1, &rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(8, -1, 10, 1)") << "read back in the clipped stream's logical coordinates";

  ASSERT_EQ(pClipped->SetEnableRectList(nullptr, 0), S_OK);
  ASSERT_EQ(pParent->GetEnableRectCount(&nCount), S_OK);
  // A cleared list still counts one rectangle, the whole image.
  EXPECT_EQ(nCount, 1);
  ASSERT_EQ(pParent->GetEnableRect(&rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(0, 0, 100, 50)") << "cleared";
  // Sets a rectangle first, so that the negative count has something to clear.
  ASSERT_EQ(pClipped->SetEnableRect(&rc), S_OK);
  ASSERT_EQ(pClipped->SetEnableRectList(rcs, -1), S_OK);
  ASSERT_EQ(pParent->GetEnableRect(&rcRead), S_OK);
  EXPECT_EQ(Str(rcRead), "(0, 0, 100, 50)") << "a negative count clears as well";
}

// A disjoint list set through a clipped stream reaches the parent moved and
// clamped as a plain list does, and reads back the same through both.
TEST(ClippedImageStream, ADisjointListReachesTheParentAsAPlainOne) {
  // With the origin (3, -2), (0, 0, 4, 4) lands in the parent at (8, 5, 12, 9). Over the edge, (8,
  // 8, 20, 20) lands at (98, 48, 110, 60) and is clamped to (98, 48, 100, 50). The first two
  // entries of the first case share an edge without overlapping, so they still form a disjoint
  // list.
  struct Case {
    const char* name;
    RECT rcClip;
    POINT ptOrigin;
    std::vector<RECT> list;
  } cases[] = {
      {"inside", {5, 7, 40, 40}, {0, 0}, {{0, 0, 4, 4}, {4, 0, 8, 4}, {10, 10, 12, 12}}},
      {"moved by the own origin", {5, 7, 40, 40}, {3, -2}, {{0, 0, 4, 4}, {10, 10, 12, 12}}},
      {"over the parent's edge", {90, 40, 120, 60}, {0, 0}, {{0, 0, 4, 4}, {8, 8, 20, 20}}},
      {"none", {5, 7, 40, 40}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each way of setting the list gets its own parent, because views of one parent would
    // overwrite each other's list.
    auto pPlainParent = MakeStream(100, 50, 32), pDisjointParent = MakeStream(100, 50, 32);
    auto pPlain = MakeClipped(pPlainParent, c.rcClip), pDisjoint = MakeClipped(pDisjointParent, c.rcClip);
    for (auto* pStream : {pPlain.get(), pDisjoint.get()}) ASSERT_EQ(pStream->SetViewportOrg(&c.ptOrigin), S_OK);
    const int nCount = static_cast<int>(c.list.size());
    ASSERT_EQ(pPlain->SetEnableRectList(c.list.data(), nCount), S_OK);
    ASSERT_EQ(pDisjoint->SetDisjointEnableRectList(c.list.data(), nCount), S_OK);
    EXPECT_EQ(ListOf(*pDisjointParent), ListOf(*pPlainParent));
    EXPECT_EQ(ListOf(*pDisjoint), ListOf(*pPlain));
  }
}

// Left of the parent, only the parent's enable area (here the whole parent)
// keeps the image stream device's writes inside it.
TEST(ClippedImageStream, AClipLeftOfTheParentReportsTheParentsArea) {
  auto pParent = MakeStream(100, 50, 32);
  auto pClipped = MakeClipped(pParent, RECT{-10, 0, 20, 10});
  RECT rc{};
  ASSERT_EQ(pClipped->GetEnableRectByIndex(0, &rc), S_OK);
  // The parent's column 0 is the view's column 10. The right edge 110 shows that the area is not
  // cut to the view's own width of 30.
  EXPECT_EQ(Str(rc), "(10, 0, 110, 50)");
  CLocked locked(*pClipped);
  DWORD dwColor = 0;
  EXPECT_EQ(pClipped->GetPixel(9, 0, &dwColor), E_INVALIDARG) << "outside the parent";
  EXPECT_EQ(pClipped->GetPixel(10, 0, &dwColor), S_OK);
}

TEST(ClippedImageStream, TwoViewsOfOneParentShareItsSingleLock) {
  auto pParent = MakeStream(10, 10, 32);
  auto pFirst = MakeClipped(pParent, RECT{0, 0, 5, 5});
  auto pSecond = MakeClipped(pParent, RECT{5, 5, 10, 10});
  BYTE* pPixel = nullptr;
  HIMAGELOCK hFirst = nullptr;
  HIMAGELOCK hSecond = nullptr;
  ASSERT_EQ(pFirst->LockImage(&pPixel, &hFirst), S_OK);
  EXPECT_EQ(pSecond->LockImage(&pPixel, &hSecond), E_FAIL);
  EXPECT_EQ(pParent->LockImage(&pPixel, &hSecond), E_FAIL);
  DWORD dwColor = 0;
  EXPECT_EQ(pSecond->GetPixel(0, 0, &dwColor), S_OK) << "the parent is locked, by whichever view";
  EXPECT_EQ(pSecond->UnlockImage(hFirst), S_OK) << "the handle is the parent's";
  // Succeeds because the unlock through the other view has freed the parent's lock.
  ASSERT_EQ(pSecond->LockImage(&pPixel, &hSecond), S_OK);
  EXPECT_EQ(pParent->UnlockImage(hSecond), S_OK);
}

// Grandparent 100 x 50, parent its (10, 5, 60, 45), child the parent's
// (20, 10, 80, 30): the child is cut at the parent's right edge.
TEST(ClippedImageStream, AClippedStreamOverAClippedStream) {
  auto pGrand = MakeStream(100, 50, 32);
  FillPattern(*pGrand);
  const LONG nStride = InfoOf(*pGrand).m_nStride;
  const uintptr_t grandRow0 = LockAddress(*pGrand);
  auto pParent = MakeClipped(pGrand, RECT{10, 5, 60, 45});
  auto pChild = MakeClipped(pParent, RECT{20, 10, 80, 30});

  // The parent is 50 wide, so the child's right edge 80 is cut to 50 and leaves 50 - 20 = 30
  // columns.
  const SImageStreamInfo info = InfoOf(*pChild);
  EXPECT_EQ(info.m_nWidth, 30);
  EXPECT_EQ(info.m_nHeight, 20);
  EXPECT_EQ(info.m_nStride, nStride);
  // The offsets of both clips add up: 10 + 20 columns and 5 + 10 rows.
  EXPECT_EQ(LockAddress(*pChild), grandRow0 + 15 * nStride + 30 * 4);
  {
    CLocked locked(*pChild);
    DWORD dwColor = 0;
    ASSERT_EQ(pChild->GetPixel(0, 0, &dwColor), S_OK);
    EXPECT_EQ(dwColor, PatternAt(30, 15));
    ASSERT_EQ(pChild->GetPixel(29, 19, &dwColor), S_OK);
    EXPECT_EQ(dwColor, PatternAt(59, 34));
  }
  RECT rc{};
  ASSERT_EQ(pChild->GetEnableRect(&rc), S_OK);
  // Enable rectangles are translated through the chain but not cut to the clips, unlike the
  // context's clip box below.
  EXPECT_EQ(Str(rc), "(-30, -15, 70, 35)") << "the grandparent's whole image";

  HDC hDC = nullptr;
  ASSERT_EQ(pChild->GetDC(&hDC), S_OK);
  POINT pt{};
  ASSERT_TRUE(GetViewportOrgEx(hDC, &pt));
  EXPECT_EQ(Str(pt), "(30, 15)");
  ASSERT_NE(GetClipBox(hDC, &rc), ERROR);
  EXPECT_EQ(Str(rc), "(0, 0, 30, 20)") << "cut to the parent's clip as well";
  const HBRUSH hBrush = CreateSolidBrush(RGB(255, 255, 255));
  // Larger than the whole chain on all sides, so a missing clip at either level would paint pixels
  // that the loop below checks.
  const RECT rcAll{-100, -100, 200, 200};
  FillRect(hDC, &rcAll, hBrush);
  DeleteObject(hBrush);
  ASSERT_EQ(pChild->ReleaseDC(hDC), S_OK);
  EXPECT_EQ(GetObjectType(hDC), 0u) << "handed back through the parent to the grandparent";

  CLocked grand(*pGrand);
  for (LONG y = 0; y < 50; ++y)
    for (LONG x = 0; x < 100; ++x) {
      const bool bInside = x >= 30 && x < 60 && y >= 15 && y < 35;
      // GDI leaves alpha 0, so white reads back as 0x00FFFFFF.
      ASSERT_EQ(grand.Raw(x, y), bInside ? 0x00FFFFFFu : PatternAt(x, y)) << x << ", " << y;
    }
}

// The same chain with origins on the way: pixels, the lock pointer and the
// device context still agree on where the child's (0, 0) is.
TEST(ClippedImageStream, OriginsAlongTheChainAgree) {
  auto pGrand = MakeStream(100, 50, 32);
  FillPattern(*pGrand);
  const LONG nStride = InfoOf(*pGrand).m_nStride;
  const uintptr_t grandRow0 = LockAddress(*pGrand);
  auto pParent = MakeClipped(pGrand, RECT{10, 5, 60, 45});
  const POINT ptParentOrg{2, 1};
  ASSERT_EQ(pParent->SetViewportOrg(&ptParentOrg), S_OK);
  // Given in the parent's logical coordinates: its buffer (22, 11, 82, 31),
  // the grandparent's (32, 16, 92, 36).
  auto pChild = MakeClipped(pParent, RECT{20, 10, 80, 30});
  const POINT ptChildOrg{3, 2};
  ASSERT_EQ(pChild->SetViewportOrg(&ptChildOrg), S_OK);

  // The parent's origin moves the child's buffer, 10 + 2 + 20 = 32 and 5 + 1 + 10 = 16, while the
  // child's own origin does not enter the pointer.
  EXPECT_EQ(LockAddress(*pChild), grandRow0 + 16 * nStride + 32 * 4);
  {
    CLocked locked(*pChild);
    DWORD dwColor = 0;
    ASSERT_EQ(pChild->GetPixel(-3, -2, &dwColor), S_OK);
    EXPECT_EQ(dwColor, PatternAt(32, 16)) << "the child's buffer (0, 0)";
  }
  HDC hDC = nullptr;
  ASSERT_EQ(pChild->GetDC(&hDC), S_OK);
  POINT pt{};
  ASSERT_TRUE(GetViewportOrgEx(hDC, &pt));
  // Here the child's origin counts too: 32 + 3 and 16 + 2.
  EXPECT_EQ(Str(pt), "(35, 18)") << "the grandparent's buffer point of the child's logical (0, 0)";
  RECT rc{};
  ASSERT_NE(GetClipBox(hDC, &rc), ERROR);
  // Relative to (35, 18), the right edge is 60 - 35 = 25 and the bottom 36 - 18 = 18.
  EXPECT_EQ(Str(rc), "(-3, -2, 25, 18)") << "from (32, 16) to the parent's right edge 60 and the clip's bottom 36";
  ASSERT_EQ(pChild->ReleaseDC(hDC), S_OK);
}

// The window frame lets an overlapped panel draw into its image with the
// origin moved to the panel, inside dirty rectangles set at (0, 0); the
// panel's children are clipped streams over that image.
TEST(ClippedImageStream, OverAParentWithAnOrigin) {
  auto pParent = MakeStream(60, 40, 32);
  FillPattern(*pParent);
  const RECT rcDirty{10, 12, 30, 30};
  // Set while the origin is still (0, 0), so the numbers are buffer coordinates; moving the origin
  // afterwards leaves the rectangle in place.
  ASSERT_EQ(pParent->SetEnableRect(&rcDirty), S_OK);
  const POINT ptPanel{3, 4};
  ASSERT_EQ(pParent->SetViewportOrg(&ptPanel), S_OK);
  const uintptr_t parentRow0 = LockAddress(*pParent);
  auto pChild = MakeClipped(pParent, RECT{5, 7, 20, 20});  // the panel's coordinates: buffer (8, 11)

  EXPECT_EQ(LockAddress(*pChild), parentRow0 + 11 * 240 + 8 * 4);
  RECT rc{};
  ASSERT_EQ(pChild->GetEnableRectByIndex(0, &rc), S_OK);
  EXPECT_EQ(Str(rc), "(2, 1, 22, 19)") << "the dirty rectangle from the child's (0, 0) at buffer (8, 11)";
  {
    CLocked locked(*pChild);
    DWORD dwColor = 0;
    // Buffer (8, 11) lies outside the dirty rectangle, yet the read succeeds: enable rectangles do
    // not limit GetPixel.
    ASSERT_EQ(pChild->GetPixel(0, 0, &dwColor), S_OK);
    EXPECT_EQ(dwColor, PatternAt(8, 11));
  }
  HDC hDC = nullptr;
  ASSERT_EQ(pChild->GetDC(&hDC), S_OK);
  POINT pt{};
  ASSERT_TRUE(GetViewportOrgEx(hDC, &pt));
  EXPECT_EQ(Str(pt), "(8, 11)");
  ASSERT_NE(GetClipBox(hDC, &rc), ERROR);
  // The child is 15 by 13, which cuts the dirty rectangle's right edge from 22 to 15 and its
  // bottom from 19 to 13.
  EXPECT_EQ(Str(rc), "(2, 1, 15, 13)") << "the dirty rectangle within the clip";
  ASSERT_EQ(pChild->ReleaseDC(hDC), S_OK);
}

}  // namespace
}  // namespace kiv::test
