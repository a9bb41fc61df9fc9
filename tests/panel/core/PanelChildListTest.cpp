#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "panel/core/KivUIPanelChildList.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

std::vector<PanelPtr> Entries(const CKivUIPanelChildList::CView& view) { return {view.begin(), view.end()}; }

// Runs of changes, each at one place of the list: every run leaves the list
// as a plain vector given the same changes would be, finds every entry at
// its place, and leaves the view a walk took before it as it was. The runs
// are long enough to use up the room kept at either end several times.
TEST(PanelChildList, ChangesAnywhereKeepTheOrderAndTheWalksViews) {
  const auto pSystemObject = MakeRootSystemObject();
  std::vector<PanelPtr> pool;
  for (int i = 0; i < 500; ++i) pool.push_back(MakePanel(pSystemObject));
  size_t nNext = 0;
  const auto Fresh = [&] { return pool[nNext++ % pool.size()]; };

  CKivUIPanelChildList list;
  std::vector<PanelPtr> expected;
  const auto Insert = [&](size_t nIndex) {
    const auto pPanel = Fresh();
    list.InsertAt(nIndex, pPanel);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(nIndex), pPanel);
  };
  const auto Erase = [&](size_t nIndex) {
    list.EraseAt(nIndex);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(nIndex));
  };
  struct Run {
    const char* name;
    int nSteps;
    std::function<void()> step;
  } runs[] = {
      {"inserts at the front", 150, [&] { Insert(0); }},
      {"appends", 150, [&] { Insert(expected.size()); }},
      {"inserts a third in", 60, [&] { Insert(expected.size() / 3); }},
      {"inserts two thirds in", 60, [&] { Insert(expected.size() * 2 / 3); }},
      {"removals a third in", 60, [&] { Erase(expected.size() / 3); }},
      {"removals two thirds in", 60, [&] { Erase(expected.size() * 2 / 3); }},
      {"a queue: in at the back, out at the front", 300,
       [&] {
         Insert(expected.size());
         Erase(0);
       }},
      {"a queue the other way", 300,
       [&] {
         Insert(0);
         Erase(expected.size() - 1);
       }},
      {"removals from the front", 100, [&] { Erase(0); }},
      {"removals from the back", 100, [&] { Erase(expected.size() - 1); }},
      {"ends in turn", 200, [&] { Insert(expected.size() % 2 ? 0 : expected.size()); }},
      {"removals to the last", 300, [&] { Erase(expected.size() / 2); }},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const auto view = list.Share();
    const auto before = expected;
    for (int i = 0; i < run.nSteps; ++i) run.step();
    EXPECT_EQ(Entries(view), before);
    EXPECT_EQ(Entries(list.Share()), expected);
    ASSERT_EQ(list.Size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.At(i), expected[i]);
  }
  EXPECT_TRUE(expected.empty());
  EXPECT_TRUE(list.Share().empty());
}

// From either end, the entry that holds the panel, and Size() for a stranger.
TEST(PanelChildList, FindLooksFromBothEnds) {
  const auto pSystemObject = MakeRootSystemObject();
  CKivUIPanelChildList list;
  std::vector<PanelPtr> panels;
  for (int i = 0; i < 7; ++i) {
    panels.push_back(MakePanel(pSystemObject));
    list.InsertAt(list.Size(), panels.back());
  }
  for (size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(list.Find(panels[i].get()), i);
  const auto pStranger = MakePanel(pSystemObject);
  EXPECT_EQ(list.Find(pStranger.get()), list.Size());
  EXPECT_EQ(CKivUIPanelChildList().Find(pStranger.get()), 0u);
}

}  // namespace
