// CKivLayoutPanelContainer: the anchored children, their layout pass, the
// hit test and the search through them.
#include "layout/anchor/KivLayoutPanelContainer.h"

#include <algorithm>
#include <vector>

#include "diagnostics/KivMethod.h"
#include "layout/anchor/KivLayoutAnchorRule.h"
#include "layout/item/KivLayoutChildren.h"
#include "layout/item/KivLayoutMath.h"

// Keeps anchored children in place by recomputing them from what Add recorded: the child's
// rectangle and the container's at that moment. SetRect, Add outside a batch and the outermost
// EndUpdate each run UpdateLayout, which passes every child through PlaceChild. The container's
// own rectangle and size limits live in m_pInner, so a pass reads them from there. Add and Remove
// invalidate the cached sizes after they change the list.
KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

CKivLayoutPanelContainer::CKivLayoutPanelContainer() : CKivLayoutPanelContainer(nullptr) {}

CKivLayoutPanelContainer::CKivLayoutPanelContainer(IKivLayoutPanel* pOuter) : m_pOuter(pOuter) {
  // Outer() already works here because m_pOuter is set in the initializer list; it yields the
  // wrapper if there is one, else this object.
  m_pInner = std::make_shared<CKivLayoutPanel>(Outer(), nullptr);
}

HRESULT CKivLayoutPanelContainer::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutPanelContainer, SetRect);
  try {
    const CKivLayoutPassScope pass;
    const HRESULT hrInner = m_pInner->SetRect(prc);
    KIV_ASSERT_HR(hrInner, u"m_pInner->SetRect() failed.[0x%08X]");
    // An unchanged rectangle moves no anchored edge, so the pass is skipped and the caller still
    // learns that nothing changed.
    if (hrInner == S_FALSE) return hr = S_FALSE;
    KIV_ASSERT_HR(UpdateLayout(), u"UpdateLayout() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainer::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanelContainer, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMin);
    KIV_ASSERT_POINTER(pMax);
    if (!m_MinMaxCache.Get(pMin, pMax)) {
      ComputeMinMaxSize(pMin, pMax);
      m_MinMaxCache.Put(*pMin, *pMax);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivLayoutPanelContainer::ComputeMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_FUNCTION(CKivLayoutPanelContainer, GetMinMaxSize);
  KIV_ASSERT_HR(m_pInner->GetMinMaxSize(pMin, pMax), u"m_pInner->GetMinMaxSize() failed.[0x%08X]");
  const std::list<PanelInfo> infos = m_PanelInfos;
  for (const auto& pi : infos) {
    SIZE szMin = {}, szMax = {};
    pi.m_pPanel->GetMinMaxSize(&szMin, &szMax);
    // Each axis takes its own maximum: an inner minimum of 50x20 with children of 80x10 and 40x60
    // gives 80x60. The children's positions do not count, and their maximums are ignored.
    pMin->cx = std::max(pMin->cx, szMin.cx);
    pMin->cy = std::max(pMin->cy, szMin.cy);
  }
}

HRESULT CKivLayoutPanelContainer::UpdateLayout() {
  KIV_METHOD(CKivLayoutPanelContainer, UpdateLayout);
  try {
    RECT rcContainer = {};
    KIV_ASSERT_HR(m_pInner->GetRect(&rcContainer), u"m_pInner->GetRect() failed.[0x%08X]");
    const std::list<PanelInfo> infos = m_PanelInfos;
    for (const auto& pi : infos) PlaceChild(pi, rcContainer);
    // Any full pass also serves the Adds that wait in a batch. After a SetRect inside the batch,
    // EndUpdate has nothing left to do unless another Add follows.
    m_bLayoutPending = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivLayoutPanelContainer::PlaceChild(const PanelInfo& pi, const RECT& rcContainer) {
  KIV_FUNCTION(CKivLayoutPanelContainer, UpdateLayout);
  // A child at 10 to 60 in a container at 0 to 100 that widens to 150 moves to 60 to 110 when
  // anchored right, and stretches to 10 to 110 when anchored left and right.
  RECT rcNew = ApplyAnchorRule(pi.m_eAnchorType, pi.m_PanelRect, pi.m_ContainerRect, rcContainer);
  SIZE szMin = {}, szMax = {};
  HRESULT hrChild = pi.m_pPanel->GetMinMaxSize(&szMin, &szMax);
  // A failing child is logged and left where it is, so its siblings are still placed.
  if (FAILED(hrChild)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->GetMinMaxSize() failed.[0x%08X]",
                         hrChild);
    return;
  }
  // Grown to the minimum, keeping left and top; the child's own SetRect cuts it to its maximum.
  if (WidthOf(rcNew) < szMin.cx) rcNew.right = SaturateLong(int64_t{rcNew.left} + szMin.cx);
  // With top 10, bottom 40 and a minimum of 50, bottom becomes 60, which may lie beyond the
  // container's edge. The sum is taken in 64 bits because top plus minimum can exceed a LONG.
  if (HeightOf(rcNew) < szMin.cy) rcNew.bottom = SaturateLong(int64_t{rcNew.top} + szMin.cy);
  hrChild = pi.m_pPanel->SetRect(&rcNew);
  if (FAILED(hrChild))
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->SetRect() failed.[0x%08X]", hrChild);
}

HRESULT CKivLayoutPanelContainer::Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, DWORD dwAnchorType) {
  KIV_METHOD(CKivLayoutPanelContainer, Add);
  try {
    KIV_ASSERT_POINTER(rpPanel);
    RECT rcContainer = {};
    KIV_ASSERT_HR(m_pInner->GetRect(&rcContainer), u"m_pInner->GetRect() failed.[0x%08X]");
    // The child's rectangle must be right before Add: it is read once on the next line, and a
    // later SetRect on the child is undone by the next pass.
    PanelInfo pi = {rpPanel, dwAnchorType, {}, rcContainer};
    rpPanel->GetRect(&pi.m_PanelRect);
    // The lock gives an empty pointer when no shared pointer owns the outer object, and the child
    // then has no parent.
    rpPanel->SetParent(Outer()->weak_from_this().lock());
    m_PanelInfos.push_back(pi);
    // Has to come before the pass, since sizes cached earlier do not include the new child.
    CKivLayoutPassScope::Invalidate();
    if (m_nBatchDepth > 0) {
      m_bLayoutPending = true;
      return hr = S_OK;
    }
    const CKivLayoutPassScope pass;
    KIV_ASSERT_HR(UpdateLayout(), u"UpdateLayout() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainer::Remove(IKivLayoutPanel* pPanel) {
  KIV_METHOD(CKivLayoutPanelContainer, Remove);
  try {
    KIV_ASSERT_POINTER(pPanel);
    const auto it = std::find_if(m_PanelInfos.begin(), m_PanelInfos.end(),
                                 [pPanel](const PanelInfo& pi) { return pi.m_pPanel.get() == pPanel; });
    KIV_ASSERT(it != m_PanelInfos.end(), KIV_E_NOT_FOUND, u"not found item.");
    // Keeps the child alive until the function ends, even if the list held the last reference. No
    // pass follows, because no child's place depends on its siblings.
    const std::shared_ptr<IKivLayoutPanel> pKeep = it->m_pPanel;
    pKeep->SetParent(nullptr);
    m_PanelInfos.erase(it);
    CKivLayoutPassScope::Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainer::HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutPanelContainer, HitTest);
  try {
    KIV_ASSERT_HR(m_pInner->HitTest(pt, pbHit, ppPanel), u"m_pInner->HitTest() failed.[0x%08X]");
    if (*pbHit) {
      const std::list<PanelInfo> infos = m_PanelInfos;
      // The loop does not stop at a hit: each later hit replaces the earlier one, so where
      // children overlap the last one added wins. A part of a child outside the container is never
      // reached.
      for (const auto& pi : infos) HitTestLayoutChild(*pi.m_pPanel, pt, ppPanel, kivFunction_);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainer::GetChildItems(LayoutPanelList* pChildItems) {
  KIV_METHOD(CKivLayoutPanelContainer, GetChildItems);
  try {
    KIV_ASSERT_POINTER(pChildItems);
    for (const auto& pi : m_PanelInfos) pChildItems->push_back(pi.m_pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainer::FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutPanelContainer, FindLayoutPanel);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    // Searches depth first in the order of adding and ends at the first match. The container does
    // not compare itself with the key; its parent's search does that.
    for (const auto& pi : m_PanelInfos)
      if (FindLayoutPanelIn(pi.m_pPanel, pTargetObject, ppPanel)) return hr = S_OK;
    KIV_JUDGE(KIV_E_NOT_FOUND);
  }
  KIV_CATCH(hr)
  return hr;
}

// A child that raises its minimum therefore keeps its size until the next pass.
void CKivLayoutPanelContainer::OnPropertyChange(UINT, IKivLayoutPanel*) {}

HRESULT CKivLayoutPanelContainer::EndUpdate() {
  KIV_METHOD(CKivLayoutPanelContainer, EndUpdate);
  try {
    KIV_ASSERT(m_nBatchDepth > 0, KIV_E_INVALID_STATE, u"no update batch runs.");
    hr = S_OK;
    // The depth drops first, so after two BeginUpdate calls the first EndUpdate returns at depth 1
    // and the second may run the pass.
    if (--m_nBatchDepth > 0 || !m_bLayoutPending) return hr;
    const CKivLayoutPassScope pass;
    KIV_ASSERT_HR(UpdateLayout(), u"UpdateLayout() failed.[0x%08X]");
  }
  KIV_CATCH(hr)
  return hr;
}

// The index is not needed: with children's minimum widths of 30, 80 and 50 the container's goes
// 30, 80, 80, so the present value is already the largest.
HRESULT CKivLayoutPanelContainer::GetLargestMinSizeSince(size_t, SIZE* pMin) {
  KIV_METHOD(CKivLayoutPanelContainer, GetLargestMinSizeSince);
  try {
    SIZE szMax = {};
    KIV_ASSERT_HR(GetMinMaxSize(pMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Layout
