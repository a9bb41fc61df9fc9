// The stack: the four directions, weights and their whole-pixel unit, fixed
// children and shortage, margins, hidden children, the minimum, notices and
// the values it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "diagnostics/KivErrorCodes.h"
#include "layout/KivLayoutTypes.h"
#include "layout/stack/KivLayoutStackPanel.h"
#include "tests/diagnostics/support/LogCapture.h"
#include "tests/layout/support/LayoutFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {
namespace {

// One child of a table row. The defaults stand for a relative child of weight 1 without minimum or
// margin, so most rows need to give only rcAtAdd.
struct SChild {
  // The rectangle the item holds before Add. A fixed child takes its length along the stack from
  // it.
  RECT rcAtAdd;
  UINT eType = PANEL_TYPE_RELATIVE;
  SIZE szMin = {0, 0};
  UINT nWeight = 1;
  RECT rcMargin = {0, 0, 0, 0};
};

struct SStackCase {
  const char* psName;
  UINT eAdjust;
  RECT rcStack;
  std::vector<SChild> children;
  // Listed in the order of adding, not from top to bottom: in the "bottom" row the first child has
  // the lower half.
  std::vector<RECT> expected;
};

// The stack gets its direction and rectangle before it has children, so the passes run by Add and
// SetWeight must place them; no SetRect follows. Children are appended to pItems in order, so it
// has to be empty for its indexes to match those of the children.
std::shared_ptr<CKivLayoutStackPanel> MakeStack(UINT eAdjust, RECT rc, const std::vector<SChild>& children,
                                                std::vector<std::shared_ptr<CKivLayoutPanel>>* pItems) {
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  pStack->SetAdjustType(eAdjust);
  pStack->SetRect(&rc);
  for (const auto& c : children) {
    auto pItem = MakeItem(c.rcAtAdd, c.szMin);
    pStack->Add(pItem, &c.rcMargin, c.eType);
    // Rows with the default weight skip this call and so rely on the weight a child has straight
    // after Add.
    if (c.nWeight != 1) pStack->SetWeight(pItem.get(), c.nWeight);
    pItems->push_back(pItem);
  }
  return pStack;
}

TEST(StackPanelTest, ThePassPlacesAsTheTableSays) {
  const RECT r0 = {0, 0, 0, 0};
  // Weights 1 and 2 in 100 pixels: the unit is 100 / 3 = 33, the children get 33 and 66, and the
  // pixel from 99 to 100 stays empty. In "shortage" the relative child needs its minimum of 50 out
  // of 150, so the fixed child shrinks from 200 to 100. In the last row two minimums of 60 exceed
  // 100, and the second child ends at 120.
  const SStackCase cases[] = {
      {"top", ADJUST_TYPE_TOP, {0, 0, 100, 300}, {{r0}, {r0}}, {{0, 0, 100, 150}, {0, 150, 100, 300}}},
      {"bottom", ADJUST_TYPE_BOTTOM, {0, 0, 100, 300}, {{r0}, {r0}}, {{0, 150, 100, 300}, {0, 0, 100, 150}}},
      {"left", ADJUST_TYPE_LEFT, {0, 0, 300, 100}, {{r0}, {r0}}, {{0, 0, 150, 100}, {150, 0, 300, 100}}},
      {"right", ADJUST_TYPE_RIGHT, {0, 0, 300, 100}, {{r0}, {r0}}, {{150, 0, 300, 100}, {0, 0, 150, 100}}},
      {"margin", ADJUST_TYPE_LEFT, {10, 20, 110, 70}, {{r0, 0, {0, 0}, 1, {5, 5, 5, 5}}}, {{15, 25, 105, 65}}},
      {"weights 1 and 2 leave a pixel",
       ADJUST_TYPE_TOP,
       {0, 0, 10, 100},
       {{r0}, {r0, 0, {0, 0}, 2}},
       {{0, 0, 10, 33}, {0, 33, 10, 99}}},
      {"fixed keeps its length at Add",
       ADJUST_TYPE_TOP,
       {0, 0, 10, 300},
       {{{0, 0, 10, 40}, PANEL_TYPE_FIXED}, {r0}},
       {{0, 0, 10, 40}, {0, 40, 10, 300}}},
      {"shortage",
       ADJUST_TYPE_TOP,
       {0, 0, 10, 150},
       {{{0, 0, 10, 200}, PANEL_TYPE_FIXED, {0, 20}}, {r0, 0, {0, 50}}},
       {{0, 0, 10, 100}, {0, 100, 10, 150}}},
      {"negative free length runs past the far edge",
       ADJUST_TYPE_LEFT,
       {0, 0, 100, 10},
       {{r0, 0, {60, 0}}, {r0, 0, {60, 0}}},
       {{0, 0, 60, 10}, {60, 0, 120, 10}}},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<CKivLayoutPanel>> items;
    auto pStack = MakeStack(c.eAdjust, c.rcStack, c.children, &items);
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(RectOf(items[i]), c.expected[i]) << c.psName << " " << i;
  }
}

// The length of 90 set from outside lasts only until the next pass, which goes back to 40. The
// stack grows from 300 to 400 because an unchanged rectangle would run no pass.
TEST(StackPanelTest, AFixedChildKeepsItsLengthAtAddWhenResizedFromOutside) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> items;
  auto pStack = MakeStack(ADJUST_TYPE_TOP, {0, 0, 10, 300}, {{{0, 0, 10, 40}, PANEL_TYPE_FIXED}, {{}}}, &items);
  const RECT rcOutside = {0, 0, 10, 90}, rcTaller = {0, 0, 10, 400};
  items[0]->SetRect(&rcOutside);
  pStack->SetRect(&rcTaller);
  EXPECT_EQ(RectOf(items[0]), (RECT{0, 0, 10, 40}));
  EXPECT_EQ(RectOf(items[1]), (RECT{0, 40, 10, 400}));
}

// The minimums add up to 60 + 60 = 120, so a width of 101 becomes 120. The height of 10 is already
// above the larger cross minimum, 7, and stays.
TEST(StackPanelTest, ASetRectWithAChangedRectangleRaisesTheStackToItsMinimum) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> items;
  auto pStack = MakeStack(ADJUST_TYPE_LEFT, {0, 0, 100, 10}, {{{}, 0, {60, 5}}, {{}, 0, {60, 7}}}, &items);
  const RECT rc = {0, 0, 101, 10};
  pStack->SetRect(&rc);
  EXPECT_EQ(RectOf(pStack), (RECT{0, 0, 120, 10}));
  EXPECT_EQ(RectOf(items[1]), (RECT{60, 0, 120, 10}));
}

TEST(StackPanelTest, HiddenChildrenGetNoSlotAndTheirVisibilityLaysOut) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> items;
  auto pStack = MakeStack(ADJUST_TYPE_TOP, {0, 0, 10, 300}, {{{}}, {{}}, {{}}}, &items);
  // No SetRect on the stack follows, so the change of visibility itself must run the pass that
  // turns three slots of 100 into two of 150.
  items[1]->SetVisible(false);
  EXPECT_EQ(RectOf(items[0]), (RECT{0, 0, 10, 150}));
  EXPECT_EQ(RectOf(items[2]), (RECT{0, 150, 10, 300}));
  const RECT rcOwn = {0, 0, 10, 5};
  items[0]->SetRect(&rcOwn);  // reported as Rect: nothing is laid out
  EXPECT_EQ(RectOf(items[0]), rcOwn);
}

// Top: the width is the larger of 1 + 10 + 3 = 14 and 30, the height 26 + 5 = 31. Right: the width
// is 14 + 30 = 44, the height the larger of 26 and 5.
TEST(StackPanelTest, TheMinimumSumsTheMainAxisAndTakesTheLargestCross) {
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  const RECT rcMargin = {1, 2, 3, 4}, rcNone = {};
  pStack->Add(MakeItem({}, {10, 20}), &rcMargin, PANEL_TYPE_RELATIVE);
  pStack->Add(MakeItem({}, {30, 5}), &rcNone, PANEL_TYPE_FIXED);
  SIZE szMin = {}, szMax = {};
  pStack->GetMinMaxSize(&szMin, &szMax);
  EXPECT_EQ(szMin, (SIZE{30, 20 + 2 + 4 + 5}));
  pStack->SetAdjustType(ADJUST_TYPE_RIGHT);
  pStack->GetMinMaxSize(&szMin, &szMax);
  EXPECT_EQ(szMin, (SIZE{1 + 10 + 3 + 30, 26}));
}

TEST(StackPanelTest, UnchangedSettingsRunNoPass) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> items;
  auto pStack = MakeStack(ADJUST_TYPE_TOP, {0, 0, 10, 300}, {}, &items);
  auto pChild = MakeHookedItem({});
  const RECT rcMargin = {}, rc = {0, 0, 10, 300};
  pStack->Add(pChild, &rcMargin, PANEL_TYPE_RELATIVE);
  // Add may already have placed the child, so the count starts again here and sees only the two
  // calls below.
  pChild->m_nSetRect = 0;
  EXPECT_EQ(pStack->SetAdjustType(ADJUST_TYPE_TOP), S_OK);
  EXPECT_EQ(pStack->SetRect(&rc), S_FALSE);
  EXPECT_EQ(pChild->m_nSetRect, 0);
}

// The messages are compared as one list, so the calls must stay in this order. The stack itself
// serves as the item that was never added.
TEST(StackPanelTest, RefusedValuesFailWithTheirRecords) {
  CLogCapture capture;
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  auto pChild = MakeItem({});
  const RECT rcMargin = {};
  pStack->Add(pChild, &rcMargin, PANEL_TYPE_RELATIVE);
  EXPECT_EQ(pStack->SetWeight(pChild.get(), 0), E_INVALIDARG);
  EXPECT_EQ(pStack->SetWeight(pStack.get(), 2), KIV_E_NOT_FOUND);
  EXPECT_EQ(pStack->SetAdjustType(4), E_INVALIDARG);
  EXPECT_EQ(pStack->Add(pChild, &rcMargin, PANEL_TYPE_RELATIVE), E_INVALIDARG);
  EXPECT_EQ(pStack->Remove(pStack.get()), KIV_E_NOT_FOUND);
  EXPECT_EQ(pStack->SetMargin(pStack.get(), &rcMargin), KIV_E_NOT_FOUND);
  std::vector<std::string> messages;
  for (const auto& r : Records(capture)) messages.push_back(r.sMessage);
  EXPECT_EQ(messages, (std::vector<std::string>{"nWeight is 0.", "item not found.", "eAdjustType is invalid.(4)",
                                                "item was already exist.", "not found item.", "item not found."}));
}

TEST(StackPanelTest, LongFixedChildrenDoNotWrapTheSums) {
  // Two fixed children of 2,000,000,000 pixels need more than 32 bits together.
  std::vector<std::shared_ptr<CKivLayoutPanel>> items;
  // Together they ask for 4,000,000,000 pixels, more than a signed 32-bit value holds. The first
  // child shrinks to its minimum of 10 and the second keeps the remaining 90.
  auto pStack = MakeStack(
      ADJUST_TYPE_TOP, {0, 0, 10, 100},
      {{{0, 0, 10, 2000000000}, PANEL_TYPE_FIXED, {0, 10}}, {{0, 0, 10, 2000000000}, PANEL_TYPE_FIXED, {0, 10}}},
      &items);
  EXPECT_EQ(RectOf(items[0]), (RECT{0, 0, 10, 10}));
  EXPECT_EQ(RectOf(items[1]), (RECT{0, 10, 10, 100}));
}

}  // namespace
}  // namespace kiv::test
