// The layout engine: one pass of an anchor container of 1000 children; a
// nest of stacks of 10 items per level, as the menus nest them, one to three
// levels deep, with the limits asked for again inside every SetRect; and one
// drag step of a splitter of 50 items. The nest reports how often its leaves
// are asked for their limits per pass, which stays proportional to the items.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "layout/IKivPanelSystemObject.h"
#include "layout/KivLayoutTypes.h"
#include "layout/anchor/KivLayoutPanelContainer.h"
#include "layout/item/KivLayoutPanel.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "layout/stack/KivLayoutStackPanel.h"
#include "platform/Win.h"
#include "platform/base/Errors.h"

namespace {

using Kiv::UX::UI::Layout::ADJUST_TYPE_LEFT;
using Kiv::UX::UI::Layout::ADJUST_TYPE_TOP;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_BOTTOM;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_HCENTER;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_LEFT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_RIGHT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_TOP;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_VCENTER;
using Kiv::UX::UI::Layout::CKivLayoutPanel;
using Kiv::UX::UI::Layout::CKivLayoutPanelContainer;
using Kiv::UX::UI::Layout::CKivLayoutSplitterPanel;
using Kiv::UX::UI::Layout::CKivLayoutStackPanel;
using Kiv::UX::UI::Layout::IKivLayoutPanel;
using Kiv::UX::UI::Layout::IKivPanelSystemObject;
using Kiv::UX::UI::Layout::PANEL_TYPE_FIXED;
using Kiv::UX::UI::Layout::PANEL_TYPE_RELATIVE;
using Kiv::UX::UI::Layout::SPLITTER_TYPE_VERTICAL;

// A leaf that counts how often its limits are read.
class CCountingLeaf : public CKivLayoutPanel {
 public:
  // The leaf keeps only the pointer, so the counter must outlive it; all leaves of one nest add to
  // the same counter.
  explicit CCountingLeaf(long* pnCount) : CKivLayoutPanel(nullptr, nullptr), m_pnCount(pnCount) {}
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override {
    // Counts the call before passing it on, so the limits returned are the base panel's own and
    // the layout is unaffected by the counting.
    ++*m_pnCount;
    return CKivLayoutPanel::GetMinMaxSize(pMin, pMax);
  }

 private:
  long* m_pnCount;
};

// Stands in for a window during the splitter drag: both capture calls succeed and do nothing, and
// the panel handed over isn't kept.
class CNullHost : public IKivPanelSystemObject {
 public:
  HRESULT SetMouseCapture(std::shared_ptr<IKivLayoutPanel>) override { return S_OK; }
  HRESULT ReleaseMouseCapture() override { return S_OK; }
};

void BM_AnchorContainerPass(benchmark::State& state) {
  auto pContainer = std::make_shared<CKivLayoutPanelContainer>();
  const RECT rcSmall = {0, 0, 800, 600}, rcLarge = {0, 0, 1024, 768};
  pContainer->SetRect(&rcSmall);
  // Cycled with i % 4, so each of the four anchor combinations gets 250 of the 1000 children.
  constexpr DWORD kAnchors[] = {ANCHOR_TYPE_LEFT | ANCHOR_TYPE_TOP, ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_BOTTOM,
                                ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT, ANCHOR_TYPE_HCENTER | ANCHOR_TYPE_VCENTER};
  for (int i = 0; i < 1000; ++i) {
    auto pChild = std::make_shared<CKivLayoutPanel>(nullptr, nullptr);
    // Every child starts inside the small rectangle: the furthest right edge is 699 + 50 = 749 of
    // 800, the furthest bottom edge 499 + 20 = 519 of 600.
    const RECT rc = {i % 700, i % 500, i % 700 + 50, i % 500 + 20};
    pChild->SetRect(&rc);
    pContainer->Add(pChild, kAnchors[i % 4]);
  }
  bool bLarge = false;
  for (auto _ : state) {
    // Setup left the container small, so the first pass grows it and each later pass changes the
    // size again; no pass repeats the rectangle before it.
    bLarge = !bLarge;
    pContainer->SetRect(bLarge ? &rcLarge : &rcSmall);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AnchorContainerPass);

// Each level a stack of 10: the inner levels are stacks, the last holds leaves.
std::shared_ptr<IKivLayoutPanel> MakeNest(int nDepth, UINT eAdjust, long* pnCount, long* pnItems) {
  // Depth 0 ends the recursion with a leaf of 20 x 20.
  if (nDepth == 0) {
    ++*pnItems;
    auto pLeaf = std::make_shared<CCountingLeaf>(pnCount);
    const RECT rc = {0, 0, 20, 20};
    pLeaf->SetRect(&rc);
    return pLeaf;
  }
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  // The direction flips at each level, so a top-adjusted stack holds left-adjusted ones and the
  // reverse.
  pStack->SetAdjustType(eAdjust);
  const RECT rcMargin = {1, 1, 1, 1};
  for (int i = 0; i < 10; ++i)
    pStack->Add(MakeNest(nDepth - 1, eAdjust == ADJUST_TYPE_TOP ? ADJUST_TYPE_LEFT : ADJUST_TYPE_TOP, pnCount, pnItems),
                &rcMargin, i == 0 ? PANEL_TYPE_FIXED : PANEL_TYPE_RELATIVE);
  // Stacks count as items too: depth 1 gives 10 + 1 = 11, depth 2 gives 100 + 10 + 1 = 111, depth
  // 3 gives 1111.
  ++*pnItems;
  return pStack;
}

void BM_NestedStacksPass(benchmark::State& state) {
  // Declared before the nest, so the counter the leaves point to is destroyed after them.
  long nCount = 0, nItems = 0;
  auto pNest = MakeNest(static_cast<int>(state.range(0)), ADJUST_TYPE_TOP, &nCount, &nItems);
  const RECT rcA = {0, 0, 4000, 4000}, rcB = {0, 0, 4100, 4050};
  pNest->SetRect(&rcA);
  // Drops the reads made while building and during the first layout, leaving only those of the
  // timed passes.
  nCount = 0;
  bool bB = false;
  for (auto _ : state) {
    bB = !bB;
    pNest->SetRect(bB ? &rcB : &rcA);
  }
  state.SetItemsProcessed(state.iterations() * nItems);
  state.counters["items"] = static_cast<double>(nItems);
  // The lower bound of 1 keeps the division defined if no iteration ran.
  state.counters["leaf_limit_reads_per_pass"] =
      static_cast<double>(nCount) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_NestedStacksPass)->DenseRange(1, 3);

void BM_SplitterDragStep(benchmark::State& state) {
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  // Room for 50 children 40 wide and 49 gaps of 6 between them, 2294 in all.
  const RECT rc = {0, 0, 50 * 40 + 49 * 6, 100}, rcMargin = {};
  pSplitter->SetRect(&rc);
  for (int i = 0; i < 50; ++i) {
    auto pChild = std::make_shared<CKivLayoutPanel>(nullptr, nullptr);
    const RECT rcChild = {0, 0, 40, 100};
    pChild->SetRect(&rcChild);
    pSplitter->Add(pChild, &rcMargin, i % 5 == 0 ? PANEL_TYPE_FIXED : PANEL_TYPE_RELATIVE);
  }
  CNullHost host;
  bool bHandled = false;
  // Child and gap together take 46, so child 24 spans 1104 to 1144 and the press lands at 1145,
  // one unit into the gap.
  const LONG xBorder = 24 * 46 + 41;  // inside the border after child 24
  const POINT ptDown = {xBorder, 50};
  pSplitter->OnLButtonDown(MK_LBUTTON, &ptDown, &host, &bHandled);
  // After this call the loop below runs no iterations, so a failed press is reported as an error
  // instead of timing moves without a drag.
  if (!pSplitter->IsDragging()) state.SkipWithError("the drag did not begin");
  LONG nStep = 0;
  for (auto _ : state) {
    // 37 and 400 share no factor, so all 400 offsets come up before one repeats, and the pointer
    // moves on every step. The first is 37, giving x = 1145 - 200 + 37 = 982; the range is 945 to
    // 1344.
    nStep = (nStep + 37) % 400;
    const POINT pt = {xBorder - 200 + nStep, 50};
    pSplitter->OnMouseMove(MK_LBUTTON, &pt, &host, &bHandled);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_SplitterDragStep);

}  // namespace

BENCHMARK_MAIN();
