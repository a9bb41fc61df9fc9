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

// A rectangle that one entry holds leaves the list as it is, order
// included; any other merges as Merge does. On a scanned list (few entries)
// and a bucketed one (the same entries after many far away), whose entries
// include a dead slot (one absorbed by a later union).
TEST(DisjointRects, MergeUncoveredLeavesACoveredRectangleOut) {
  const auto make = [](int nFar) {
    CKivDisjointRects list;
    for (int i = 0; i < nFar; ++i) list.Merge({1000 + i * 20, 0, 1010 + i * 20, 10});
    list.Merge({0, 0, 10, 10});
    list.Merge({40, 0, 50, 10});
    list.Merge({45, 5, 60, 20});  // absorbs (40, 0, 50, 10)
    list.Merge({0, 30, 100, 40});
    return list;
  };
  struct Case {
    const char* name;
    RECT rc;
    bool bCovered;
  } cases[] = {
      {"inside an entry", {2, 2, 8, 8}, true},
      {"an entry itself", {40, 0, 60, 20}, true},
      {"inside the later entry", {10, 32, 90, 38}, true},
      {"empty inside an entry", {3, 3, 3, 9}, true},
      {"inverted inside an entry", {8, 8, 2, 2}, true},
      // Held, yet overlapping nothing.
      {"empty on an entry's edge", {10, 2, 10, 8}, true},
      {"inverted corner to corner", {10, 10, 0, 0}, true},
      {"empty outside", {500, 500, 500, 510}, false},
      {"partly over an entry", {5, 5, 15, 15}, false},
      {"over two entries", {5, 5, 45, 35}, false},
      {"touching an entry", {10, 0, 20, 10}, false},
      {"far from all", {300, 300, 310, 310}, false},
  };
  for (int nFar : {0, 60}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << nFar << " far");
      CKivDisjointRects list = make(nFar), merged = make(nFar);
      const std::vector<RECT> before = list.Rects();
      EXPECT_EQ(list.MergeUncovered(c.rc), !c.bCovered);
      merged.Merge(c.rc);
      EXPECT_EQ(list.Rects(), c.bCovered ? before : merged.Rects());
      list.Merge({2000, 2000, 2001, 2001});  // the slots stay usable
      EXPECT_EQ(list.Size(), (c.bCovered ? before.size() : merged.Size()) + 1);
    }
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
