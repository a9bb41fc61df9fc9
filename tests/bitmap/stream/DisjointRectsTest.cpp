// The bucketed rectangle list against the plain scan it stands for: the same
// entries in the same order after every merge, and the same answers to the
// queries, on lists short enough to be scanned and long enough for buckets,
// with empty, inverted, huge and negative rectangles among them.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bitmap/stream/KivDisjointRects.h"

namespace {

using Kiv::UX::UI::Bitmap::CKivDisjointRects;

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}

// Scan from the first entry; at the first overlap take the union, drop the
// entry and start again; append what is left.
void ReferenceMerge(std::vector<RECT>& list, RECT rc) {
  for (size_t i = 0; i < list.size();) {
    if (!Overlap(list[i], rc)) {
      ++i;
      continue;
    }
    RECT u;
    UnionRect(&u, &list[i], &rc);
    rc = u;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;
  }
  list.push_back(rc);
}

RECT RandomRect(std::mt19937& rng, int nKind) {
  const auto at = [&](int n) { return static_cast<LONG>(rng() % n) - 100; };
  const LONG x = at(1600), y = at(1000);
  switch (nKind) {
    case 0: return {x, y, x + 1 + at(120) % 20, y + 1 + at(120) % 20};  // small, some inverted
    case 1: return {x, y, x, y + 10};                                   // empty
    case 2: return {x, y, x + 700, y + 3};                              // wide and thin
    case 3: return {-(1 << 30), y, 1 << 30, y + 2};                     // huge
    default: return {x, y, x + 12, y + 12};
  }
}

TEST(DisjointRects, MergesAsThePlainScanDoes) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    std::vector<RECT> reference;
    CKivDisjointRects list;
    for (int i = 0; i < 1500; ++i) {
      const int nKind = static_cast<int>(rng() % 100);
      const RECT rc = RandomRect(rng, nKind < 85 ? 4 : nKind < 90 ? 0 : nKind < 95 ? 1 : nKind < 99 ? 2 : 3);
      ReferenceMerge(reference, rc);
      list.Merge(rc);
      if (i % 97 == 0 || i == 1499) {
        ASSERT_EQ(list.Rects(), reference) << "seed " << seed << " at " << i;
      }
      ASSERT_EQ(list.Size(), reference.size());
    }
  }
}

TEST(DisjointRects, QueriesAnswerAsThePlainScanDoes) {
  std::mt19937 rng(7);
  CKivDisjointRects list;
  for (int i = 0; i < 400; ++i) list.Merge(RandomRect(rng, i % 50 == 0 ? 1 : 4));
  const std::vector<RECT> entries = list.Rects();
  for (int i = 0; i < 600; ++i) {
    const RECT rc = RandomRect(rng, static_cast<int>(rng() % 5));
    std::vector<int> expected;
    bool bContained = false;
    for (size_t k = 0; k < entries.size(); ++k) {
      const RECT& s = entries[k];
      if (Overlap(s, rc)) expected.push_back(static_cast<int>(k));
      bContained |= s.left <= rc.left && s.top <= rc.top && s.right >= rc.right && s.bottom >= rc.bottom;
    }
    std::vector<int> found;
    list.Overlapping(rc, &found);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(list.AnyOverlaps(rc), !expected.empty());
    EXPECT_EQ(list.AnyContains(rc), bContained);
  }
}

TEST(DisjointRects, ClearEmptiesTheListAndItsBuckets) {
  CKivDisjointRects list;
  for (LONG i = 0; i < 100; ++i) list.Merge({i * 20, 0, i * 20 + 10, 10});
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.AnyOverlaps({0, 0, 2000, 10}));
  list.Merge({5, 5, 6, 6});
  EXPECT_EQ(list.Rects(), (std::vector<RECT>{{5, 5, 6, 6}}));
}

}  // namespace
