// Enable rectangles of a plain stream: clamping to the image, merging of
// overlapping rectangles, reading them back by index and as a union, and
// their place in the buffer when the viewport origin moves.

#include <functional>

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

std::string UnionOf(IKivImageStream& stream) {
  RECT rc{};
  EXPECT_EQ(stream.GetEnableRect(&rc), S_OK);
  return Str(rc);
}

// On a 30 x 20 image with the origin at (0, 0).
TEST(ImageStreamEnableRect, ListsAreClampedAndMerged) {
  struct Case {
    const char* name;
    std::vector<RECT> input;
    std::string list;
    std::string unionRect;
  } cases[] = {
      {"overlapping pair", {{0, 0, 10, 10}, {5, 5, 20, 20}}, "1: (0, 0, 20, 20)", "(0, 0, 20, 20)"},
      {"touching edges", {{0, 0, 10, 10}, {10, 0, 20, 10}}, "2: (0, 0, 10, 10) (10, 0, 20, 10)", "(0, 0, 20, 10)"},
      {"a bridge merges a chain", {{0, 0, 5, 5}, {10, 0, 15, 5}, {4, 0, 11, 5}}, "1: (0, 0, 15, 5)", "(0, 0, 15, 5)"},
      {"a union that grows into a third",
       {{0, 0, 4, 4}, {6, 6, 9, 9}, {2, 2, 7, 7}},
       "1: (0, 0, 9, 9)",
       "(0, 0, 9, 9)"},
      {"disjoint kept in order", {{20, 0, 25, 5}, {0, 0, 5, 5}}, "2: (20, 0, 25, 5) (0, 0, 5, 5)", "(0, 0, 25, 5)"},
      {"clamped to the image",
       {{-5, -5, 10, 10}, {25, 15, 40, 40}},
       "2: (0, 0, 10, 10) (25, 15, 30, 20)",
       "(0, 0, 30, 20)"},
      {"wholly outside stays, inverted", {{-20, 0, -10, 10}}, "1: (0, 0, -10, 10)", "(0, 0, 0, 0)"},
      {"an empty rectangle adds nothing to its overlap",
       {{0, 0, 10, 10}, {2, 2, 2, 8}},
       "1: (0, 0, 10, 10)",
       "(0, 0, 10, 10)"},
      {"extreme coordinates", {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}, "1: (0, 0, 30, 20)", "(0, 0, 30, 20)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pStream = MakeStream(30, 20, 32);
    ASSERT_EQ(pStream->SetEnableRectList(c.input.data(), static_cast<int>(c.input.size())), S_OK);
    EXPECT_EQ(ListOf(*pStream), c.list);
    EXPECT_EQ(UnionOf(*pStream), c.unionRect);
  }
}

TEST(ImageStreamEnableRect, ClearingAndSingleRectangles) {
  auto pStream = MakeStream(30, 20, 24);
  const RECT rcs[] = {{1, 1, 2, 2}, {5, 5, 6, 6}};
  const auto reset = [&] { ASSERT_EQ(pStream->SetEnableRectList(rcs, 2), S_OK); };

  reset();
  ASSERT_EQ(pStream->SetEnableRectList(nullptr, 2), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, 30, 20)") << "a null array clears";
  reset();
  ASSERT_EQ(pStream->SetEnableRectList(rcs, 0), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, 30, 20)") << "a count of 0 clears";
  reset();
  ASSERT_EQ(pStream->SetEnableRectList(rcs, -1), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, 30, 20)") << "a negative count clears";

  const RECT rcBig{-5, -5, 50, 10};
  ASSERT_EQ(pStream->SetEnableRect(&rcBig), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, 30, 10)") << "one rectangle replaces the list";
  ASSERT_EQ(pStream->SetEnableRect(nullptr), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, 30, 20)");

  // A rectangle wholly left of the image enables nothing but still counts.
  const RECT rcLeft{-20, 0, -10, 10};
  ASSERT_EQ(pStream->SetEnableRect(&rcLeft), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, -10, 10)");
  CLocked locked(*pStream);
  const DWORD dwColor = 0xFFFFFFFF;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(pStream->SetPixel(x, y, &dwColor), E_FAIL) << x << ", " << y;
}

// A list set again (as a frame does per layer) reads back as a fresh merge
// would, whatever came between: other lists, one rectangle, another origin,
// another image.
TEST(ImageStreamEnableRect, ASecondSettingOfAListMergesAsTheFirst) {
  const std::vector<RECT> listA = {{0, 0, 4, 4}, {2, 2, 6, 6}, {10, 10, 12, 12}};
  const std::vector<RECT> listB = {{0, 0, 4, 4}, {2, 2, 6, 6}, {11, 10, 12, 12}};
  const auto set = [](IKivImageStream& stream, const std::vector<RECT>& list) {
    ASSERT_EQ(stream.SetEnableRectList(list.data(), static_cast<int>(list.size())), S_OK);
  };
  const RECT rcOne{1, 1, 3, 3};
  const POINT ptZero{0, 0}, ptMoved{3, 0};
  struct Case {
    const char* name;
    std::function<void(IKivImageStream&)> between;
    std::string list;
  } cases[] = {
      {"nothing", [](IKivImageStream&) {}, "2: (0, 0, 6, 6) (10, 10, 12, 12)"},
      {"another list", [&](IKivImageStream& s) { set(s, listB); }, "2: (0, 0, 6, 6) (10, 10, 12, 12)"},
      {"one rectangle", [&](IKivImageStream& s) { s.SetEnableRect(&rcOne); }, "2: (0, 0, 6, 6) (10, 10, 12, 12)"},
      // Moved in the buffer, the same in logical coordinates.
      {"another origin", [&](IKivImageStream& s) { s.SetViewportOrg(&ptMoved); }, "2: (0, 0, 6, 6) (10, 10, 12, 12)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pStream = MakeStream(30, 20, 32);
    set(*pStream, listA);
    c.between(*pStream);
    set(*pStream, listA);
    EXPECT_EQ(ListOf(*pStream), c.list);
    pStream->SetViewportOrg(&ptZero);
  }
  auto pStream = MakeStream(30, 20, 32);
  set(*pStream, listA);
  ASSERT_EQ(pStream->CreateDIB(8, 8, 32), S_OK);  // a smaller image clamps the same list otherwise
  set(*pStream, listA);
  EXPECT_EQ(ListOf(*pStream), "2: (0, 0, 6, 6) (10, 10, 8, 8)");
}

// A list of rectangles no two of which overlap, set as such, reads back and
// answers queries as the same list set plainly: moved by the origin, and
// clamped and merged where the move leaves one outside the image; on a list
// short enough to be scanned and one long enough for buckets.
TEST(ImageStreamEnableRect, ADisjointListReadsBackAsAPlainOne) {
  std::vector<RECT> longList;
  for (LONG i = 0; i < 40; ++i) longList.push_back({(i % 8) * 4, (i / 8) * 4, (i % 8) * 4 + 3, (i / 8) * 4 + 2});
  struct Case {
    const char* name;
    std::vector<RECT> list;
    POINT ptOrigin;
  } cases[] = {
      {"inside", {{0, 0, 4, 4}, {10, 10, 12, 12}, {4, 0, 8, 4}}, {0, 0}},
      {"moved inside", {{0, 0, 4, 4}, {10, 10, 12, 12}}, {5, 3}},
      {"one partly outside", {{0, 0, 4, 4}, {25, 15, 40, 30}}, {0, 0}},
      {"one wholly outside", {{0, 0, 4, 4}, {50, 50, 60, 60}}, {0, 0}},
      {"moved partly outside", {{0, 0, 4, 4}, {-6, 2, -1, 6}}, {3, 0}},
      {"none", {}, {0, 0}},
      {"long", longList, {0, 0}},
      {"long, moved over the edge", longList, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pPlain = MakeStream(30, 20, 32), pDisjoint = MakeStream(30, 20, 32);
    for (auto* pStream : {pPlain.get(), pDisjoint.get()}) ASSERT_EQ(pStream->SetViewportOrg(&c.ptOrigin), S_OK);
    ASSERT_EQ(pPlain->SetEnableRectList(c.list.data(), static_cast<int>(c.list.size())), S_OK);
    ASSERT_EQ(pDisjoint->SetDisjointEnableRectList(c.list.data(), static_cast<int>(c.list.size())), S_OK);
    EXPECT_EQ(ListOf(*pDisjoint), ListOf(*pPlain));
    std::vector<int> plainNear, disjointNear;
    const RECT rcQuery = {1, 1, 14, 13};
    ASSERT_EQ(pPlain->GetEnableRectIndicesNear(rcQuery, &plainNear), S_OK);
    ASSERT_EQ(pDisjoint->GetEnableRectIndicesNear(rcQuery, &disjointNear), S_OK);
    EXPECT_EQ(disjointNear, plainNear);
  }
}

TEST(ImageStreamEnableRect, LogicalCoordinatesThroughTheOrigin) {
  auto pStream = MakeStream(30, 20, 32);
  const POINT ptOrg{10, 5};
  ASSERT_EQ(pStream->SetViewportOrg(&ptOrg), S_OK);
  EXPECT_EQ(UnionOf(*pStream), "(-10, -5, 20, 15)") << "no rectangles: the whole image, logical";
  EXPECT_EQ(ListOf(*pStream), "1: (-10, -5, 20, 15)");

  const RECT rc{0, 0, 5, 5};
  ASSERT_EQ(pStream->SetEnableRect(&rc), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (0, 0, 5, 5)");
  const RECT rcClamped{-20, -20, 0, 0};
  ASSERT_EQ(pStream->SetEnableRect(&rcClamped), S_OK);
  EXPECT_EQ(ListOf(*pStream), "1: (-10, -5, 0, 0)") << "clamped at the buffer's edges";

  ASSERT_EQ(pStream->SetEnableRect(&rc), S_OK);
  CLocked locked(*pStream);
  const DWORD dwColor = Bgra(7, 7, 7, 7);
  EXPECT_EQ(pStream->SetPixel(0, 0, &dwColor), S_OK);
  EXPECT_EQ(locked.Raw(10, 5), dwColor) << "held in the buffer at (10, 5, 15, 10)";
  EXPECT_EQ(pStream->SetPixel(-1, 0, &dwColor), E_FAIL);
}

// The window frame sets its dirty rectangles at the origin (0, 0), then
// moves the origin to each overlapped panel: the rectangles stay where they
// are in the buffer, read back in the panel's coordinates.
TEST(ImageStreamEnableRect, RectanglesStayInTheBufferWhenTheOriginMoves) {
  auto pStream = MakeStream(30, 20, 32);
  const RECT rcs[] = {{2, 2, 8, 8}, {10, 0, 20, 5}};
  ASSERT_EQ(pStream->SetEnableRectList(rcs, 2), S_OK);

  const POINT ptPanel{3, 4};
  ASSERT_EQ(pStream->SetViewportOrg(&ptPanel), S_OK);
  EXPECT_EQ(ListOf(*pStream), "2: (-1, -2, 5, 4) (7, -4, 17, 1)");
  EXPECT_EQ(UnionOf(*pStream), "(-1, -4, 17, 4)");

  const POINT ptOther{-5, 1};
  ASSERT_EQ(pStream->SetViewportOrg(&ptOther), S_OK);
  EXPECT_EQ(ListOf(*pStream), "2: (7, 1, 13, 7) (15, -1, 25, 4)");

  const POINT ptZero{0, 0};
  ASSERT_EQ(pStream->SetViewportOrg(&ptZero), S_OK);
  EXPECT_EQ(ListOf(*pStream), "2: (2, 2, 8, 8) (10, 0, 20, 5)");
  POINT pt{};
  ASSERT_EQ(pStream->GetViewportOrg(&pt), S_OK);
  EXPECT_EQ(Str(pt), "(0, 0)");
}

TEST(ImageStreamEnableRect, IndexesOutsideTheList) {
  auto pStream = MakeStream(30, 20, 32);
  RECT rc{};
  EXPECT_EQ(pStream->GetEnableRectByIndex(0, &rc), S_OK);
  EXPECT_EQ(pStream->GetEnableRectByIndex(1, &rc), E_INVALIDARG);
  EXPECT_EQ(pStream->GetEnableRectByIndex(-1, &rc), E_INVALIDARG);
  const RECT rcs[] = {{0, 0, 1, 1}, {5, 5, 6, 6}};
  ASSERT_EQ(pStream->SetEnableRectList(rcs, 2), S_OK);
  EXPECT_EQ(pStream->GetEnableRectByIndex(1, &rc), S_OK);
  EXPECT_EQ(pStream->GetEnableRectByIndex(2, &rc), E_INVALIDARG);
  EXPECT_EQ(pStream->GetEnableRectByIndex(INT32_MIN, &rc), E_INVALIDARG);
  EXPECT_EQ(Str(rc), "(5, 5, 6, 6)") << "failed calls leave the output alone";
}

}  // namespace
}  // namespace kiv::test
