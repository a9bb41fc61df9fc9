/*
 * Checks how a list of update rectangles merges what is added to it and answers coverage
 * questions. Rectangles that overlap become their bounding box, and those that share only an edge
 * stay separate. The order of the stored rectangles is compared too.
 */
#include <gtest/gtest.h>

#include "panel/core/UpdateRectList.h"

namespace {
using Kiv::UX::UI::Panel::CUpdateRectList;

std::vector<RECT> Contents(const CUpdateRectList& list) {
  return std::vector<RECT>(list.GetData(), list.GetData() + list.GetCount());
}

TEST(UpdateRectList, MergesOverlappingRectanglesAndKeepsTouchingOnesApart) {
  // In the last case {15,5,25,15} first joins {20,0,30,10} as {15,0,30,15}. Then {5,12,18,25}
  // overlaps both that and {0,20,10,30}, which leaves the single box {0,0,30,30}.
  struct Case {
    std::vector<RECT> added;
    std::vector<RECT> expected;
  } cases[] = {
      {{{0, 0, 0, 10}, {0, 0, 10, -1}}, {}},                                   // empty ones are ignored
      {{{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},  // an edge only
      {{{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      {{{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 5, 25, 8}}, {{0, 0, 30, 10}}},  // a bridge absorbs both
      {{{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
      // The grown union meets a rectangle the scan had passed.
      {{{0, 20, 10, 30}, {20, 0, 30, 10}, {15, 5, 25, 15}, {5, 12, 18, 25}}, {{0, 0, 30, 30}}},
  };
  for (const auto& c : cases) {
    CUpdateRectList list;
    for (const auto& rc : c.added) EXPECT_EQ(list.Add(rc), S_OK);
    EXPECT_EQ(Contents(list), c.expected);
  }
}

// AddUncovered answers as !Contains would, and stores what Add would unless covered.
TEST(UpdateRectList, AddUncoveredAnswersAsContainsAndAddsTheRest) {
  struct Case {
    RECT rc;
    // True means "was not covered", not "the list changed": the empty {50,3,50,8} gives true and
    // stores nothing.
    bool bAdded;
    // A merged box moves to the end: {5,5,15,15} takes {0,0,10,10} out of first place and
    // {0,0,15,15} follows {20,0,30,10}.
    std::vector<RECT> expected;
  } cases[] = {
      {{2, 2, 8, 8}, false, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      {{0, 0, 10, 10}, false, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      {{3, 3, 3, 8}, false, {{0, 0, 10, 10}, {20, 0, 30, 10}}},   // empty, inside
      {{50, 3, 50, 8}, true, {{0, 0, 10, 10}, {20, 0, 30, 10}}},  // empty, outside: stored nowhere
      {{5, 5, 15, 15}, true, {{20, 0, 30, 10}, {0, 0, 15, 15}}},  // partly over
      {{10, 0, 20, 10}, true, {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}}},
  };
  for (const auto& c : cases) {
    CUpdateRectList list;
    list.Add({0, 0, 10, 10});
    list.Add({20, 0, 30, 10});
    // Contains has to be asked first, because AddUncovered may change the list.
    EXPECT_EQ(list.Contains(c.rc), !c.bAdded);
    EXPECT_EQ(list.AddUncovered(c.rc), c.bAdded);
    EXPECT_EQ(Contents(list), c.expected);
  }
}

TEST(UpdateRectList, GetAndTheQueries) {
  CUpdateRectList list;
  list.Add({0, 0, 10, 10});
  RECT rc;
  EXPECT_EQ(list.Get(0, &rc), S_OK);
  EXPECT_EQ(rc, (RECT{0, 0, 10, 10}));
  EXPECT_EQ(list.Get(1, &rc), E_FAIL);
  EXPECT_EQ(list.Get(-1, &rc), E_FAIL);
  EXPECT_TRUE(list.Contains({2, 2, 10, 10}));
  EXPECT_FALSE(list.Contains({2, 2, 11, 10}));
  // These two share the unit square from (9,9) to (10,10); the next one only touches the edge at x
  // = 10.
  EXPECT_TRUE(list.IsOverlapped({9, 9, 20, 20}));
  EXPECT_FALSE(list.IsOverlapped({10, 0, 20, 10}));
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
