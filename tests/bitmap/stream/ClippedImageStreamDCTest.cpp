// The device context of a clipped stream: the parent's context moved to the
// clip's top-left and clipped to it, nesting, and unbalanced releases.

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// Draws with GDI through contexts taken from clipped streams, then checks the context's origin and
// clip box and the parent pixels that changed. Opaque sets the alpha of the whole parent to 255,
// Fill paints through the context and leaves alpha 0, and Painted returns the bounding box of the
// alpha 0 pixels. A test of painted pixels therefore keeps the order Opaque, GetDC, Fill,
// ReleaseDC, Painted. The remaining tests count GetDC against ReleaseDC.
void Fill(HDC hDC, RECT rc, COLORREF color) {
  const HBRUSH hBrush = CreateSolidBrush(color);
  FillRect(hDC, &rc, hBrush);
  DeleteObject(hBrush);
}

// Which buffer pixels of a 32-bit stream the brush reached (alpha 0 marks GDI writes).
std::string Painted(IKivImageStream& stream) {
  CLocked locked(stream);
  const SImageStreamInfo info = InfoOf(stream);
  // The box starts inside out, so the first painted pixel sets all four edges, and nLeft keeps
  // INT32_MAX if none was painted.
  LONG nLeft = INT32_MAX, nTop = INT32_MAX, nRight = INT32_MIN, nBottom = INT32_MIN;
  for (LONG y = 0; y < info.m_nHeight; ++y)
    for (LONG x = 0; x < info.m_nWidth; ++x) {
      if (locked.Raw(x, y) >> 24) continue;
      nLeft = std::min(nLeft, x);
      nTop = std::min(nTop, y);
      // The right and bottom edges are exclusive as in any RECT: painted columns 10 to 29 give 30.
      nRight = std::max(nRight, x + 1);
      nBottom = std::max(nBottom, y + 1);
    }
  return nLeft == INT32_MAX ? "nothing" : Str(RECT{nLeft, nTop, nRight, nBottom});
}

void Opaque(IKivImageStream& stream) {
  CLocked locked(stream);
  const SImageStreamInfo info = InfoOf(stream);
  for (LONG y = 0; y < info.m_nHeight; ++y)
    for (LONG x = 0; x < info.m_nWidth; ++x) locked.SetRaw(x, y, 0xFF000000);
}

// Over a 40 x 40 parent; drawing covers (-5, 0, 100, 100) of the clipped stream.
TEST(ClippedImageStreamDC, OriginAndClipOfTheContext) {
  // origin and painted are in the parent's pixels, clipBox in the context's logical coordinates.
  // With the own origin (1, 2) the context origin is (11, 12), so the clip (10, 10, 30, 30) reads
  // as (-1, -2, 19, 18). The fill starts at logical y 0, which is row 12, so rows 10 and 11 stay
  // unpainted.
  struct Case {
    const char* name;
    RECT rcClip;
    POINT ptOwnOrg;
    const RECT* pParentEnable;
    std::string origin, clipBox, painted;
  };
  const RECT rcParentEnable{0, 0, 15, 40};
  const Case cases[] = {
      {"plain clip", {10, 10, 30, 30}, {0, 0}, nullptr, "(10, 10)", "(0, 0, 20, 20)", "(10, 10, 30, 30)"},
      {"own origin", {10, 10, 30, 30}, {1, 2}, nullptr, "(11, 12)", "(-1, -2, 19, 18)", "(10, 12, 30, 30)"},
      {"parent's enable rectangle",
       {10, 10, 30, 30},
       {0, 0},
       &rcParentEnable,
       "(10, 10)",
       "(0, 0, 5, 20)",
       "(10, 10, 15, 30)"},
      {"left of the parent", {-10, 0, 20, 10}, {0, 0}, nullptr, "(-10, 0)", "(10, 0, 30, 10)", "(0, 0, 20, 10)"},
      {"beyond the parent", {30, 30, 60, 60}, {0, 0}, nullptr, "(30, 30)", "(0, 0, 10, 10)", "(30, 30, 40, 40)"},
      {"inverted", {20, 20, 10, 30}, {0, 0}, nullptr, "(20, 20)", "(0, 0, 0, 0)", "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pParent = MakeStream(40, 40, 32);
    Opaque(*pParent);
    if (c.pParentEnable) {
      ASSERT_EQ(pParent->SetEnableRect(c.pParentEnable), S_OK);
    }
    auto pClipped = MakeClipped(pParent, c.rcClip);
    ASSERT_EQ(pClipped->SetViewportOrg(&c.ptOwnOrg), S_OK);

    HDC hDC = nullptr;
    ASSERT_EQ(pClipped->GetDC(&hDC), S_OK);
    POINT pt{};
    ASSERT_TRUE(GetViewportOrgEx(hDC, &pt));
    EXPECT_EQ(Str(pt), c.origin);
    RECT rc{};
    // The inverted clip gives an empty region, for which GetClipBox returns NULLREGION, so ERROR
    // alone counts as a failure.
    ASSERT_NE(GetClipBox(hDC, &rc), ERROR);
    EXPECT_EQ(Str(rc), c.clipBox);
    Fill(hDC, RECT{-5, 0, 100, 100}, RGB(1, 2, 3));
    ASSERT_EQ(pClipped->ReleaseDC(hDC), S_OK);
    EXPECT_EQ(Painted(*pParent), c.painted);
  }
}

TEST(ClippedImageStreamDC, ReleasingRestoresTheParentsContext) {
  auto pParent = MakeStream(40, 40, 32);
  Opaque(*pParent);
  HDC hParent = nullptr;
  ASSERT_EQ(pParent->GetDC(&hParent), S_OK);
  auto pClipped = MakeClipped(pParent, RECT{10, 10, 20, 20});
  HDC hDC = nullptr;
  ASSERT_EQ(pClipped->GetDC(&hDC), S_OK);
  // The view changes the origin and clip of the parent's own context, so its release has to undo
  // both.
  EXPECT_EQ(hDC, hParent);
  ASSERT_EQ(pClipped->ReleaseDC(hDC), S_OK);
  EXPECT_EQ(GetObjectType(hParent), OBJ_MEMDC) << "the parent's own GetDC is still out";
  POINT pt{};
  ASSERT_TRUE(GetViewportOrgEx(hParent, &pt));
  EXPECT_EQ(Str(pt), "(0, 0)");
  // A clip left behind would cut this fill to (10, 10, 20, 20).
  Fill(hParent, RECT{0, 0, 40, 40}, RGB(0, 0, 0));
  ASSERT_EQ(pParent->ReleaseDC(hParent), S_OK);
  EXPECT_EQ(Painted(*pParent), "(0, 0, 40, 40)") << "the clip went with the release";
}

TEST(ClippedImageStreamDC, NestedAndUnbalancedCalls) {
  auto pParent = MakeStream(20, 20, 24);
  auto pClipped = MakeClipped(pParent, RECT{2, 2, 12, 12});
  EXPECT_EQ(pClipped->ReleaseDC(nullptr), E_INVALIDARG) << "nothing is out, not even a null context";

  HDC hOuter = nullptr;
  HDC hInner = nullptr;
  ASSERT_EQ(pClipped->GetDC(&hOuter), S_OK);
  ASSERT_EQ(pClipped->GetDC(&hInner), S_OK);
  EXPECT_EQ(hInner, hOuter);
  // Spoils the inner state on purpose, so that reading (2, 2) later shows that the release
  // restored it.
  SetViewportOrgEx(hInner, 0, 0, nullptr);
  const HDC hForeign = CreateCompatibleDC(nullptr);
  // A refused handle uses up neither GetDC: both releases below still succeed.
  EXPECT_EQ(pClipped->ReleaseDC(hForeign), E_INVALIDARG);
  EXPECT_EQ(pClipped->ReleaseDC(nullptr), E_INVALIDARG);
  DeleteDC(hForeign);

  ASSERT_EQ(pClipped->ReleaseDC(hInner), S_OK);
  POINT pt{};
  ASSERT_TRUE(GetViewportOrgEx(hOuter, &pt));
  EXPECT_EQ(Str(pt), "(2, 2)") << "the inner release restored the outer state";
  ASSERT_EQ(pClipped->ReleaseDC(hOuter), S_OK);
  // GetObjectType returns 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectType(hOuter), 0u);
  EXPECT_EQ(pClipped->ReleaseDC(hOuter), E_INVALIDARG);
  EXPECT_EQ(pParent->ReleaseDC(hOuter), E_POINTER) << "the parent counted one GetDC and got it back";

  ASSERT_EQ(pClipped->GetDC(&hOuter), S_OK);
  ASSERT_EQ(pClipped->ReleaseDC(hOuter), S_OK);
  EXPECT_EQ(GetObjectType(hOuter), 0u) << "one release ends one GetDC";
}

// A clipped stream that goes with its context out hands it back to the parent.
TEST(ClippedImageStreamDC, DestroyingAViewWithItsContextOutReleasesIt) {
  auto pParent = MakeStream(20, 20, 32);
  HDC hDC = nullptr;
  {
    auto pClipped = MakeClipped(pParent, RECT{2, 2, 12, 12});
    ASSERT_EQ(pClipped->GetDC(&hDC), S_OK);
    // Two calls are left open, so the view's end has to make up for both.
    ASSERT_EQ(pClipped->GetDC(&hDC), S_OK);
  }
  EXPECT_EQ(GetObjectType(hDC), 0u);
  EXPECT_EQ(pParent->CreateDIB(4, 4, 32), S_OK) << "no context of the parent is out any more";
}

}  // namespace
}  // namespace kiv::test
