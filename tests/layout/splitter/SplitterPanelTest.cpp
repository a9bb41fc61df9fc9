// The splitter's layout pass: sharing by weight, shortage cycles, leftover
// pixels, hidden children, margins, the minimum it needs, its notices and
// the values it refuses.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "diagnostics/KivErrorCodes.h"
#include "layout/KivLayoutTypes.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "tests/diagnostics/support/LogCapture.h"
#include "tests/layout/support/LayoutFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {
namespace {

// Runs the splitter's layout pass on small lines of children and compares the rectangles they end
// up with. A child's length at the moment of Add becomes its weight if it is relative, or its kept
// length if it is fixed. The pass takes borders and fixed lengths off the total, shares the rest
// by weight and pins children whose share is below their minimum. MakeSplitter builds most of the
// lines from SChild rows; the remaining tests cover notices, refused values, extreme numbers and a
// list that changes while a pass runs.
struct SChild {
  LONG nLength;  // width at Add
  UINT eType;
  LONG nMin = 0;
  RECT rcMargin = {0, 0, 0, 0};
};

// One row of the table: the expected rectangles stand in the order of the children and include the
// effect of their margins.
struct SSplitCase {
  const char* psName;
  LONG nWidth;  // of the vertical splitter, from x = 0
  UINT nBorder;
  std::vector<SChild> children;
  std::vector<RECT> expected;
};

// A vertical splitter whose rectangle is set before the children are added.
std::shared_ptr<CKivLayoutSplitterPanel> MakeSplitter(LONG nWidth, UINT nBorder,
                                                      std::vector<std::shared_ptr<CKivLayoutPanel>>* pChildren,
                                                      const std::vector<SChild>& children) {
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  pSplitter->SetBorderWidth(nBorder);
  const RECT rc = {0, 0, nWidth, 50};
  // With the rectangle set first, each Add runs a pass at the final width. A first child of 100 is
  // thus stretched to 406 before the second arrives, yet the split is still 100 : 300, because the
  // weight is the length at Add and not the current one.
  pSplitter->SetRect(&rc);
  for (const auto& c : children) {
    // The minimum comes after the rectangle, so that an empty rectangle stays empty.
    auto pChild = MakeItem({0, 0, c.nLength, 50});
    const SIZE szMin = {c.nMin, 0}, szMax = {INT_MAX, INT_MAX};
    // The limits must be in place before Add, whose pass already needs the minimum.
    pChild->SetMinMaxSize(&szMin, &szMax);
    pSplitter->Add(pChild, &c.rcMargin, c.eType);
    pChildren->push_back(pChild);
  }
  return pSplitter;
}

TEST(SplitterPanelTest, ThePassSharesTheLengthAsTheTableSays) {
  constexpr UINT Rel = PANEL_TYPE_RELATIVE, Fix = PANEL_TYPE_FIXED;
  // In the shortage case the minimums 50 + 50, the fixed 200 and two borders of 6 need 312, more
  // than 262. The relative children are pinned at 50 each and the fixed child takes what is left:
  // 262 - 100 - 12 = 150. In the negative case 90 shared by two is 45, below the minimum of 60;
  // the first is pinned, 30 remain, the second is pinned too, and the line runs past the
  // splitter's edge to 130.
  const SSplitCase cases[] = {
      {"two relative", 406, 6, {{100, Rel}, {300, Rel}}, {{0, 0, 100, 50}, {106, 0, 406, 50}}},
      {"truncation leaves a pixel", 107, 6, {{50, Rel}, {50, Rel}}, {{0, 0, 50, 50}, {56, 0, 106, 50}}},
      {"shortage turns the fixed child relative",
       262,
       6,
       {{100, Rel, 50}, {300, Rel, 50}, {200, Fix, 20}},
       {{0, 0, 50, 50}, {56, 0, 106, 50}, {112, 0, 262, 50}}},
      {"fixed keeps its length", 400, 0, {{100, Fix}, {50, Rel}}, {{0, 0, 100, 50}, {100, 0, 400, 50}}},
      {"empty weights get their minimum", 300, 0, {{0, Rel, 20}, {0, Rel}}, {{0, 0, 20, 50}, {20, 0, 20, 50}}},
      {"negative free length pins every child",
       100,
       10,
       {{60, Rel, 60}, {60, Rel, 60}},
       {{0, 0, 60, 50}, {70, 0, 130, 50}}},
      {"margins stay free inside the slot",
       200,
       0,
       {{100, Rel, 0, {5, 6, 7, 8}}, {100, Rel}},
       {{5, 6, 93, 42}, {100, 0, 200, 50}}},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<CKivLayoutPanel>> children;
    auto pSplitter = MakeSplitter(c.nWidth, c.nBorder, &children, c.children);
    // For the truncation row, 107 - 6 = 101 shared by two is 50.5, cut to 50, so the line ends at
    // 106. For the margin row the slot stays 0..100 and the child is inset in it: 0 + 5 and 100 -
    // 7 across, 0 + 6 and 50 - 8 down.
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(RectOf(children[i]), c.expected[i]) << c.psName << " " << i;
  }
}

// Each share is length x weight / total, truncated once: weights that the
// length divides fill it to the last pixel, where a fractional ratio would
// lose one (406 / 100 x 100 = 405.99...).
TEST(SplitterPanelTest, SharesAreExactQuotientsOfTheWeights) {
  struct SShareCase {
    LONG nWidth;
    UINT nBorder;
    std::vector<LONG> weights;
    std::vector<LONG> widths;
  };
  // With borders, the quotient is taken from what they leave: 418 - 6 = 412, and 412 x 50 / 100 =
  // 206. Without them, 410 x 30 / 100 = 123 and 410 x 70 / 100 = 287.
  const SShareCase cases[] = {
      {406, 0, {100}, {406}},           {29, 0, {100}, {29}},          {57, 0, {100}, {57}},
      {116, 0, {25, 75}, {29, 87}},     {228, 0, {25, 75}, {57, 171}}, {410, 0, {30, 70}, {123, 287}},
      {1640, 0, {30, 70}, {492, 1148}}, {412, 6, {100}, {412}},        {418, 6, {50, 50}, {206, 206}},
      {101, 0, {50, 50}, {50, 50}},  // the odd pixel stays empty at the far end
      {100, 0, {1, 2}, {33, 66}},
  };
  for (const auto& c : cases) {
    std::vector<SChild> rows;
    // A weight is handed over as the child's width, since that is where Add reads it.
    for (LONG nWeight : c.weights) rows.push_back({nWeight, PANEL_TYPE_RELATIVE});
    std::vector<std::shared_ptr<CKivLayoutPanel>> children;
    auto pSplitter = MakeSplitter(c.nWidth, c.nBorder, &children, rows);
    for (size_t i = 0; i < c.widths.size(); ++i)
      EXPECT_EQ(RectOf(children[i]).right - RectOf(children[i]).left, c.widths[i]) << c.nWidth << " child " << i;
  }
}

TEST(SplitterPanelTest, WideningKeepsTheProportions) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> children;
  auto pSplitter = MakeSplitter(406, 6, &children, {{100, PANEL_TYPE_RELATIVE}, {300, PANEL_TYPE_RELATIVE}});
  const RECT rc = {0, 0, 806, 50};
  EXPECT_EQ(pSplitter->SetRect(&rc), S_OK);
  // 806 - 6 = 800 is shared by the weights from Add: 800 x 100 / 400 = 200, and 600 for the other.
  EXPECT_EQ(RectOf(children[0]), (RECT{0, 0, 200, 50}));
  EXPECT_EQ(RectOf(children[1]), (RECT{206, 0, 806, 50}));
}

TEST(SplitterPanelTest, AHorizontalSplitterStacksFromTheTop) {
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  const RECT rc = {10, 20, 110, 126}, rcMargin = {};
  // Neither type nor border width is set, so this also pins the defaults: horizontal, with a
  // border of 6. The height of 106 leaves 100 for two children, and the second starts at 20 + 50 +
  // 6 = 76.
  pSplitter->SetRect(&rc);
  auto pTop = MakeItem({0, 0, 100, 50}), pBottom = MakeItem({0, 0, 100, 50});
  pSplitter->Add(pTop, &rcMargin, PANEL_TYPE_RELATIVE);
  pSplitter->Add(pBottom, &rcMargin, PANEL_TYPE_RELATIVE);
  EXPECT_EQ(RectOf(pTop), (RECT{10, 20, 110, 70}));
  EXPECT_EQ(RectOf(pBottom), (RECT{10, 76, 110, 126}));
}

TEST(SplitterPanelTest, HiddenChildrenGetNoSlotAndNoBorder) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> children;
  auto pSplitter = MakeSplitter(206, 6, &children,
                                {{100, PANEL_TYPE_RELATIVE}, {100, PANEL_TYPE_RELATIVE}, {100, PANEL_TYPE_RELATIVE}});
  children[1]->SetVisible(false);  // reported as Visible: the splitter lays out at once
  // Two displayed children need one border, so 200 is shared equally and the third child moves up
  // to 106.
  EXPECT_EQ(RectOf(children[0]), (RECT{0, 0, 100, 50}));
  EXPECT_EQ(RectOf(children[2]), (RECT{106, 0, 206, 50}));
  SIZE szMin = {}, szMax = {};
  pSplitter->GetMinMaxSize(&szMin, &szMax);
  EXPECT_EQ(szMin, (SIZE{6, 0}));  // one border between the two displayed children
}

TEST(SplitterPanelTest, AChildsOwnRectOrLimitsLayOutNothing) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> children;
  auto pSplitter = MakeSplitter(206, 6, &children, {{100, PANEL_TYPE_RELATIVE}, {100, PANEL_TYPE_RELATIVE}});
  const RECT rcMoved = {1, 1, 2, 2};
  const SIZE szMin = {150, 0}, szMax = {INT_MAX, INT_MAX};
  // The pass itself calls SetRect on the children, so a splitter that answered their Rect notices
  // would start passes from inside its own pass. Only the next pass will apply the new minimum;
  // one run now would put the second child at 56..206.
  children[0]->SetRect(&rcMoved);
  children[1]->SetMinMaxSize(&szMin, &szMax);
  EXPECT_EQ(RectOf(children[0]), rcMoved);
  EXPECT_EQ(RectOf(children[1]), (RECT{106, 0, 206, 50}));
}

TEST(SplitterPanelTest, TheMinimumSumsChildrenMarginsAndBorders) {
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  const RECT rcMargin = {1, 2, 3, 4}, rcNone = {};
  pSplitter->Add(MakeItem({}, {10, 20}), &rcMargin, PANEL_TYPE_RELATIVE);
  pSplitter->Add(MakeItem({}, {30, 5}), &rcNone, PANEL_TYPE_FIXED);
  const SIZE szOwnMin = {0, 40}, szOwnMax = {500, 600};
  pSplitter->SetMinMaxSize(&szOwnMin, &szOwnMax);
  SIZE szMin = {}, szMax = {};
  EXPECT_EQ(pSplitter->GetMinMaxSize(&szMin, &szMax), S_OK);
  // Along the splitter the child minimums, the left and right margins and one border add up to 50.
  // Across it the first child needs 2 + 20 + 4 = 26, less than the splitter's own minimum of 40,
  // so 40 stands. The SetRect to 5 by 5 below is raised to this same size.
  EXPECT_EQ(szMin, (SIZE{1 + 10 + 3 + 6 + 30, 40}));
  EXPECT_EQ(szMax, szOwnMax);
  const RECT rcSmall = {0, 0, 5, 5};
  pSplitter->SetRect(&rcSmall);
  EXPECT_EQ(RectOf(pSplitter), (RECT{0, 0, 50, 40}));
}

TEST(SplitterPanelTest, UnchangedSettingsRunNoPass) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> children;
  auto pSplitter = MakeSplitter(206, 6, &children, {});
  auto pChild = MakeHookedItem({0, 0, 10, 10});
  const RECT rcMargin = {}, rc = {0, 0, 206, 50};
  pSplitter->Add(pChild, &rcMargin, PANEL_TYPE_RELATIVE);
  // Add has already placed the child, so the count is reset to see only the calls below.
  pChild->m_nSetRect = 0;
  // An equal rectangle answers S_FALSE, whereas an equal type or border width answers S_OK; none
  // of them places the child again.
  EXPECT_EQ(pSplitter->SetRect(&rc), S_FALSE);
  EXPECT_EQ(pSplitter->SetType(SPLITTER_TYPE_VERTICAL), S_OK);
  EXPECT_EQ(pSplitter->SetBorderWidth(6), S_OK);
  EXPECT_EQ(pChild->m_nSetRect, 0);
}

TEST(SplitterPanelTest, UnknownTypesAreRefusedOrFailThePass) {
  CLogCapture capture;
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  EXPECT_EQ(pSplitter->SetType(2), E_INVALIDARG);
  const RECT rcMargin = {};
  auto pChild = MakeItem({0, 0, 10, 10});
  // SetType refuses an unknown value at once, but Add takes the child in first and the error comes
  // from the pass that follows.
  EXPECT_EQ(pSplitter->Add(pChild, &rcMargin, 2), E_UNEXPECTED);
  IKivLayoutPanel::LayoutPanelList children;
  pSplitter->GetChildItems(&children);
  EXPECT_EQ(children.size(), 1u);  // the child stays; every pass fails until it is removed
  const RECT rc = {0, 0, 10, 10};
  EXPECT_EQ(pSplitter->SetRect(&rc), E_UNEXPECTED);
  // With the child gone, the pass has nothing left to fail on.
  EXPECT_EQ(pSplitter->Remove(pChild.get()), S_OK);
  const auto records = Records(capture);
  // Later failing passes may log more, so only the first two records are pinned.
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].sMessage, "eSplitterType is invalid.(2)");
  EXPECT_EQ(records[1].sMessage, "(*it).m_pPanelInfo->m_ePanelType is nuknown.(2)");
}

TEST(SplitterPanelTest, ListOperationsRefuseWhatTheyCannotDo) {
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  const RECT rcMargin = {};
  auto pChild = MakeItem({});
  EXPECT_EQ(pSplitter->Add(pChild, &rcMargin, PANEL_TYPE_RELATIVE), S_OK);
  EXPECT_EQ(pSplitter->Add(pChild, &rcMargin, PANEL_TYPE_RELATIVE), E_INVALIDARG);
  // The splitter is not in its own list, so it serves as a panel that cannot be found.
  EXPECT_EQ(pSplitter->SetMargin(pSplitter.get(), &rcMargin), KIV_E_NOT_FOUND);
  EXPECT_EQ(pSplitter->Remove(pSplitter.get()), KIV_E_NOT_FOUND);
  // The address of a local is a key that belongs to no child.
  int nKey = 0;
  std::shared_ptr<IKivLayoutPanel> pFound;
  EXPECT_EQ(pSplitter->FindLayoutPanel(&nKey, &pFound), KIV_E_NOT_FOUND);
}

TEST(SplitterPanelTest, HugeBordersAndWeightsDoNotWrapAround) {
  std::vector<std::shared_ptr<CKivLayoutPanel>> children;
  // INT_MAX less a border of 4294967295 is -2147483648, so nothing is free to share. The second
  // child would start beyond the LONG range and is cut to INT_MAX. Sums held in 32 bits would wrap
  // here, with the border turning into -1.
  auto pSplitter =
      MakeSplitter(INT_MAX, 0xFFFFFFFFu, &children, {{INT_MAX, PANEL_TYPE_RELATIVE}, {INT_MAX, PANEL_TYPE_RELATIVE}});
  // The borders alone exceed the length: both children sit at their minimum of 0.
  EXPECT_EQ(RectOf(children[0]), (RECT{0, 0, 0, 50}));
  EXPECT_EQ(RectOf(children[1]), (RECT{INT_MAX, 0, INT_MAX, 50}));
}

TEST(SplitterPanelTest, AChildThatChangesTheListDuringAPassBreaksNothing) {
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  const RECT rcMargin = {};
  auto pFirst = MakeHookedItem({0, 0, 50, 50});
  auto pSecond = MakeItem({0, 0, 50, 50});
  pSplitter->Add(pFirst, &rcMargin, PANEL_TYPE_RELATIVE);
  pSplitter->Add(pSecond, &rcMargin, PANEL_TYPE_RELATIVE);
  // Set only after both Adds, so the passes of the setup do not trigger it. It then removes the
  // second child from the list while the splitter's pass is still placing the first.
  pFirst->m_OnSetRect = [&] { pSplitter->Remove(pSecond.get()); };
  const RECT rc = {0, 0, 106, 50};
  EXPECT_EQ(pSplitter->SetRect(&rc), S_OK);
  IKivLayoutPanel::LayoutPanelList children;
  pSplitter->GetChildItems(&children);
  EXPECT_EQ(children.size(), 1u);
  // With both children in the list the first would get (106 - 6) / 2 = 50; alone it takes the full
  // 106.
  EXPECT_EQ(RectOf(pFirst), (RECT{0, 0, 106, 50}));  // the removal's own pass came last
}

}  // namespace
}  // namespace kiv::test
