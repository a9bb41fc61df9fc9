// The grid that rectangle lists file their slots in: a query meets every
// slot that may overlap it exactly once, however many cells the slot spans,
// and hands wide or empty slots and wide queries back to the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/RectGrid.h"

namespace kiv::test {
namespace {

using kiv::platform::CRectGrid;

std::vector<uint32_t> Near(const CRectGrid& grid, const RECT& rc) {
  std::vector<uint32_t> met;
  grid.ForEachNear(rc, [&](uint32_t i) {
    met.push_back(i);
    return false;
  });
  std::sort(met.begin(), met.end());
  return met;
}

TEST(RectGrid, QueriesMeetNearbySlotsOnce) {
  CRectGrid grid;
  EXPECT_FALSE(grid.CanQuery({0, 0, 10, 10}));  // not built: the list scans itself
  grid.Build();
  grid.Add(0, {0, 0, 10, 10});
  grid.Add(1, {60, 60, 200, 130});  // over several cells
  grid.Add(2, {1000, 1000, 1010, 1010});
  grid.Add(3, {0, 0, 5000, 5000});  // too wide to file: met by every query
  grid.Add(4, {20, 20, 20, 40});    // empty: met by every query
  EXPECT_EQ(Near(grid, {0, 0, 128, 128}), (std::vector<uint32_t>{0, 1, 3, 4}));
  EXPECT_EQ(Near(grid, {190, 120, 195, 125}), (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_EQ(Near(grid, {1005, 1005, 1006, 1006}), (std::vector<uint32_t>{2, 3, 4}));
  // A query that stops at its first match says so.
  EXPECT_TRUE(grid.ForEachNear({0, 0, 10, 10}, [](uint32_t i) { return i == 0; }));
  EXPECT_FALSE(grid.ForEachNear({0, 0, 10, 10}, [](uint32_t) { return false; }));
}

TEST(RectGrid, WideOrEmptyQueriesAndClearing) {
  CRectGrid grid;
  grid.Build();
  grid.Add(0, {0, 0, 10, 10});
  EXPECT_TRUE(grid.CanQuery({0, 0, 1024, 1024}));
  EXPECT_FALSE(grid.CanQuery({0, 0, 1088, 1024}));  // more cells than a query may visit
  EXPECT_FALSE(grid.CanQuery({5, 5, 5, 9}));
  grid.Clear();
  EXPECT_TRUE(grid.IsBuilt());
  EXPECT_TRUE(Near(grid, {0, 0, 10, 10}).empty());
  grid.Add(7, {0, 0, 10, 10});
  EXPECT_EQ(Near(grid, {0, 0, 10, 10}), std::vector<uint32_t>{7});
  grid.Drop();
  EXPECT_FALSE(grid.IsBuilt());
}

// Lists that cut pieces in the order the grid meets them stay the same from
// run to run only if a cell gives its slots back in filing order, also once
// a clear has emptied it and it fills again.
TEST(RectGrid, CellsMeetSlotsInFilingOrderAcrossClears) {
  CRectGrid grid;
  grid.Build();
  const auto inOrder = [&](const RECT& rc) {
    std::vector<uint32_t> met;
    grid.ForEachNear(rc, [&](uint32_t i) {
      met.push_back(i);
      return false;
    });
    return met;
  };
  for (uint32_t i : {5u, 2u, 9u}) grid.Add(i, {1, 1, 2, 2});
  grid.Add(4, {100, 100, 110, 110});
  EXPECT_EQ(inOrder({0, 0, 8, 8}), (std::vector<uint32_t>{5, 2, 9}));
  grid.Clear();
  for (uint32_t i : {3u, 1u}) grid.Add(i, {1, 1, 2, 2});
  grid.Add(0, {100, 100, 110, 110});
  EXPECT_EQ(inOrder({0, 0, 8, 8}), (std::vector<uint32_t>{3, 1}));
  EXPECT_EQ(inOrder({100, 100, 101, 101}), std::vector<uint32_t>{0});
  grid.Build();  // a built grid is emptied
  EXPECT_TRUE(inOrder({0, 0, 8, 8}).empty());
}

}  // namespace
}  // namespace kiv::test
