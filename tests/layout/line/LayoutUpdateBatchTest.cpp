// The update batch of the stack, the splitter and the anchor container: the
// changes inside it place nothing until the outermost end places every child
// once; the container's own SetRect still lays out inside it; an end without
// a batch is refused; and a Remove, SetMargin or visibility change inside a
// batch waits for the end like an Add.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "diagnostics/KivErrorCodes.h"
#include "layout/KivLayoutTypes.h"
#include "layout/anchor/KivLayoutPanelContainer.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "layout/stack/KivLayoutStackPanel.h"
#include "tests/layout/support/LayoutFakes.h"

namespace kiv::test {
namespace {

struct SBatchContainer {
  const char* psName;
  std::shared_ptr<IKivLayoutPanel> pContainer;
  IKivLayoutUpdateBatch* pBatch;
  std::function<HRESULT(const std::shared_ptr<IKivLayoutPanel>&)> add;
};

std::vector<SBatchContainer> Containers() {
  const RECT rcMargin = {1, 1, 1, 1};
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  auto pAnchors = std::make_shared<CKivLayoutPanelContainer>();
  std::vector<SBatchContainer> containers = {
      {"stack", pStack, pStack.get(), [pStack, rcMargin](auto p) { return pStack->Add(p, &rcMargin, 1); }},
      {"splitter", pSplitter, pSplitter.get(),
       [pSplitter, rcMargin](auto p) { return pSplitter->Add(p, &rcMargin, 0); }},
      {"anchors", pAnchors, pAnchors.get(),
       [pAnchors](auto p) { return pAnchors->Add(p, ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT); }},
  };
  const RECT rc = {0, 0, 100, 80};
  for (auto& c : containers) c.pContainer->SetRect(&rc);
  return containers;
}

TEST(LayoutUpdateBatch, TheOutermostEndPlacesEachChildOnce) {
  for (auto& c : Containers()) {
    SCOPED_TRACE(c.psName);
    auto pFirst = MakeHookedItem({0, 0, 20, 10}), pSecond = MakeHookedItem({0, 0, 30, 10});
    c.pBatch->BeginUpdate();
    c.pBatch->BeginUpdate();
    ASSERT_EQ(c.add(pFirst), S_OK);
    ASSERT_EQ(c.add(pSecond), S_OK);
    EXPECT_EQ(c.pBatch->GetChildCount(), 2u);
    EXPECT_EQ(c.pBatch->EndUpdate(), S_OK);
    EXPECT_EQ(pFirst->m_nSetRect + pSecond->m_nSetRect, 0);
    EXPECT_EQ(c.pBatch->EndUpdate(), S_OK);
    EXPECT_EQ(pFirst->m_nSetRect, 1);
    EXPECT_EQ(pSecond->m_nSetRect, 1);
    EXPECT_EQ(c.pBatch->EndUpdate(), KIV_E_INVALID_STATE);
    // Outside a batch, every Add lays out again.
    ASSERT_EQ(c.add(MakeHookedItem({0, 0, 5, 5})), S_OK);
    EXPECT_EQ(pFirst->m_nSetRect, 2);
  }
}

TEST(LayoutUpdateBatch, TheContainersOwnSetRectStillLaysOut) {
  for (auto& c : Containers()) {
    SCOPED_TRACE(c.psName);
    auto pChild = MakeHookedItem({0, 0, 20, 10});
    c.pBatch->BeginUpdate();
    ASSERT_EQ(c.add(pChild), S_OK);
    const RECT rcWider = {0, 0, 150, 80};
    ASSERT_EQ(c.pContainer->SetRect(&rcWider), S_OK);
    EXPECT_EQ(pChild->m_nSetRect, 1);
    const RECT rcPlaced = RectOf(pChild);
    // Nothing waits after that pass: the end places nothing again.
    EXPECT_EQ(c.pBatch->EndUpdate(), S_OK);
    EXPECT_EQ(pChild->m_nSetRect, 1);
    EXPECT_EQ(RectOf(pChild), rcPlaced);
  }
}

TEST(LayoutUpdateBatch, ALineWaitsForTheEndOnEveryKindOfChange) {
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  const RECT rc = {0, 0, 50, 100}, rcNone = {0, 0, 0, 0}, rcMargin = {0, 5, 0, 5};
  pStack->SetRect(&rc);
  auto pFirst = MakeItem({0, 0, 50, 10}), pSecond = MakeItem({0, 0, 50, 10}), pGone = MakeItem({0, 0, 50, 10});
  for (const auto& p : {pFirst, pGone, pSecond}) pStack->Add(p, &rcNone, PANEL_TYPE_FIXED);
  pStack->BeginUpdate();
  ASSERT_EQ(pStack->Remove(pGone.get()), S_OK);
  ASSERT_EQ(pStack->SetMargin(pFirst.get(), &rcMargin), S_OK);
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 20, 50, 30}));
  ASSERT_EQ(pStack->EndUpdate(), S_OK);
  EXPECT_EQ(RectOf(pFirst), (RECT{0, 5, 50, 15}));
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 20, 50, 30}));
  pStack->BeginUpdate();
  pFirst->SetVisible(false);
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 20, 50, 30}));
  ASSERT_EQ(pStack->EndUpdate(), S_OK);
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 0, 50, 10}));
}

}  // namespace
}  // namespace kiv::test
