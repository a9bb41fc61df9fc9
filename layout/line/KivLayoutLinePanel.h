#pragma once
// What the splitter and the stack share: children along one axis, each with
// a margin, a type and a weight, laid out one after another with a border of
// fixed width between every two displayed ones (the stack's is 0). A pass
// shares the main-axis length with ShareLayoutLine and places the children
// at their new lengths; the minimum sums the children's along the main axis
// and takes the largest across it. The class built from it gives the axis,
// the weight a child starts with and, while it drags, the lengths a pass
// starts from. Passes, hit tests and minimums walk a snapshot of the
// children: a child's SetRect may add or remove children. Within an update
// batch a change to the children waits for the batch's end, which lays them
// out once.

#include <algorithm>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "diagnostics/KivMethod.h"
#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivLayoutUpdateBatch.h"
#include "layout/KivLayoutTypes.h"
#include "layout/item/KivLayoutChildren.h"
#include "layout/item/KivLayoutClassName.h"
#include "layout/item/KivLayoutInnerForward.h"
#include "layout/item/KivLayoutPanel.h"
#include "layout/item/KivLayoutPassScope.h"
#include "layout/line/KivLayoutLineAxis.h"
#include "layout/line/KivLayoutLineShare.h"

namespace Kiv::UX::UI::Layout::LinePanel {

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutLinePanel");

template <class TInterface, SLayoutClassName kName>
class CKivLayoutLinePanel : public CKivLayoutInnerForward<TInterface, kName>,
                            public IKivLayoutPanelNotifyPropertyChange,
                            public IKivLayoutUpdateBatch {
 public:
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override;
  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;
  HRESULT GetChildItems(IKivLayoutPanel::LayoutPanelList* pChildItems) override;
  HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;

  HRESULT SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) override;
  HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin, UINT ePanelType) override;
  HRESULT Remove(IKivLayoutPanel* pPanel) override;

  // A child's Visible lays the children out again; its Rect does nothing.
  void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) override;

  void BeginUpdate() override { ++m_nBatchDepth; }
  HRESULT EndUpdate() override;
  size_t GetChildCount() const override { return m_PanelInfos.size(); }
  HRESULT GetLargestMinSizeSince(size_t nFirst, SIZE* pMin) override;

 protected:
  struct PanelInfo {
    std::shared_ptr<IKivLayoutPanel> m_pPanel;
    UINT m_ePanelType;
    RECT m_Rect;    // read at Add; the splitter reads it again at the end of every drag
    RECT m_Margin;  // left, top, right, bottom
    int64_t m_nWeight;
    int64_t m_nDragLength;  // the main-axis length when the running drag began
  };
  using PanelInfoPtr = std::shared_ptr<PanelInfo>;
  // One entry per displayed child whose minimum could be read, in list order.
  struct WorkPanelInfos {
    std::vector<PanelInfoPtr> m_PanelInfos;
    std::vector<SLayoutLineLength> m_Lengths;
  };

  CKivLayoutLinePanel(UINT nBorderWidth, ELayoutLineShare eShare) : m_nBorderWidth(nBorderWidth), m_eShare(eShare) {
    this->m_pInner = std::make_shared<CKivLayoutPanel>(this, nullptr);
  }
  ~CKivLayoutLinePanel() = default;

  virtual SLayoutLineAxis Axis() const = 0;
  virtual int64_t WeightAtAdd(const PanelInfo& info) const = 0;
  // The main-axis length, margins left out, that a pass starts from.
  virtual int64_t PassLengthOf(const PanelInfo& info) const { return Axis().MainOf(info.m_Rect); }

  HRESULT UpdateLayoutPanel();
  // The limits remembered in the running pass no longer hold; within a
  // batch the pass waits for its end.
  HRESULT RunLayoutAfterChange();
  std::vector<PanelInfoPtr> GetDisplayedPanelInfos();
  WorkPanelInfos GetDisplayedWorkPanelInfos();
  void PlacePanels(const WorkPanelInfos& work);
  PanelInfoPtr FindPanelInfo(IKivLayoutPanel* pPanel) const;

  UINT m_nBorderWidth;
  std::list<PanelInfoPtr> m_PanelInfos;
  // The same children by item, so that an Add's check for the item stays
  // constant in the children's number.
  std::unordered_map<IKivLayoutPanel*, PanelInfoPtr> m_PanelIndex;

 private:
  void CheckPanelTypes(const WorkPanelInfos& work);
  int64_t BordersOf(size_t nDisplayed) const;
  void ComputeMinMaxSize(SIZE* pMin, SIZE* pMax);
  // The sums the minimum is made of, one displayed child added at a time.
  struct SMinimumSums {
    size_t nDisplayed = 0;
    int64_t nMain = 0;  // the children's minimums and margins, borders left out
    int64_t nCross = 0;
  };
  void AddToMinimum(const PanelInfo& info, SMinimumSums* pSums);
  SIZE MinimumOf(const SMinimumSums& sums, const SIZE& szOwnMin) const;

  const ELayoutLineShare m_eShare;
  CKivLayoutMinMaxCache m_MinMaxCache;
  int m_nBatchDepth = 0;
  bool m_bLayoutPending = false;  // a change in the batch waits for a pass
};

// ---- the item operations and the children -----------------------------------

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::SetRect(const RECT* prc) {
  KIV_LAYOUT_METHOD(kName, SetRect);
  try {
    const CKivLayoutPassScope pass;
    const HRESULT hrInner = this->m_pInner->SetRect(prc);
    KIV_ASSERT_HR(hrInner, u"m_pInner->SetRect() failed.[0x%08X]");
    if (hrInner == S_FALSE) return hr = S_FALSE;
    KIV_JUDGE_HR(UpdateLayoutPanel());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::HitTest(const POINT* pt, BOOL* pbHit,
                                                        std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_LAYOUT_METHOD(kName, HitTest);
  try {
    KIV_ASSERT_HR(this->m_pInner->HitTest(pt, pbHit, ppPanel), u"m_pInner->HitTest() failed.[0x%08X]");
    if (*pbHit) {
      const std::list<PanelInfoPtr> infos = m_PanelInfos;
      for (const auto& pi : infos) HitTestLayoutChild(*pi->m_pPanel, pt, ppPanel, kivFunction_);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::GetChildItems(IKivLayoutPanel::LayoutPanelList* pChildItems) {
  KIV_LAYOUT_METHOD(kName, GetChildItems);
  try {
    KIV_ASSERT_POINTER(pChildItems);
    for (const auto& pi : m_PanelInfos) pChildItems->push_back(pi->m_pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::FindLayoutPanel(void* pTargetObject,
                                                                std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_LAYOUT_METHOD(kName, FindLayoutPanel);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    for (const auto& pi : m_PanelInfos)
      if (FindLayoutPanelIn(pi->m_pPanel, pTargetObject, ppPanel)) return hr = S_OK;
    hr = KIV_E_NOT_FOUND;
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) {
  KIV_LAYOUT_METHOD(kName, SetMargin);
  try {
    KIV_ASSERT_POINTER(prcMargin);
    const PanelInfoPtr pInfo = FindPanelInfo(pPanel);
    KIV_ASSERT(pInfo, KIV_E_NOT_FOUND, u"item not found.");
    pInfo->m_Margin = *prcMargin;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel,
                                                    const RECT* prcMargin, UINT ePanelType) {
  KIV_LAYOUT_METHOD(kName, Add);
  try {
    KIV_ASSERT_POINTER(rpPanel);
    KIV_ASSERT_POINTER(prcMargin);
    KIV_ASSERT(!FindPanelInfo(rpPanel.get()), E_INVALIDARG, u"item was already exist.");
    auto pInfo = std::make_shared<PanelInfo>(PanelInfo{rpPanel, ePanelType, {}, *prcMargin, 0, 0});
    rpPanel->GetRect(&pInfo->m_Rect);
    rpPanel->SetParent(this->weak_from_this().lock());
    pInfo->m_nWeight = WeightAtAdd(*pInfo);
    // A child added while a drag runs starts that drag from its length now.
    pInfo->m_nDragLength = Axis().MainOf(pInfo->m_Rect);
    m_PanelIndex.emplace(rpPanel.get(), pInfo);
    m_PanelInfos.push_back(std::move(pInfo));
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::Remove(IKivLayoutPanel* pPanel) {
  KIV_LAYOUT_METHOD(kName, Remove);
  try {
    const auto it = std::find_if(m_PanelInfos.begin(), m_PanelInfos.end(),
                                 [pPanel](const PanelInfoPtr& pi) { return pPanel && pi->m_pPanel.get() == pPanel; });
    KIV_ASSERT(it != m_PanelInfos.end(), KIV_E_NOT_FOUND, u"not found item.");
    const PanelInfoPtr pInfo = *it;
    pInfo->m_pPanel->SetParent(nullptr);
    m_PanelInfos.erase(it);
    m_PanelIndex.erase(pPanel);
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
void CKivLayoutLinePanel<TInterface, kName>::OnPropertyChange(UINT eProperty, IKivLayoutPanel*) {
  if (eProperty != LAYOUT_PROPERTY_VISIBLE) return;
  if (m_nBatchDepth > 0)
    m_bLayoutPending = true;
  else
    UpdateLayoutPanel();
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::EndUpdate() {
  KIV_LAYOUT_METHOD(kName, EndUpdate);
  try {
    KIV_ASSERT(m_nBatchDepth > 0, KIV_E_INVALID_STATE, u"no update batch runs.");
    hr = S_OK;
    if (--m_nBatchDepth == 0 && m_bLayoutPending) hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
auto CKivLayoutLinePanel<TInterface, kName>::FindPanelInfo(IKivLayoutPanel* pPanel) const -> PanelInfoPtr {
  const auto it = m_PanelIndex.find(pPanel);
  return it == m_PanelIndex.end() ? nullptr : it->second;
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::RunLayoutAfterChange() {
  CKivLayoutPassScope::Invalidate();
  if (m_nBatchDepth > 0) {
    m_bLayoutPending = true;
    return S_OK;
  }
  const CKivLayoutPassScope pass;
  return UpdateLayoutPanel();
}

template <class TInterface, SLayoutClassName kName>
int64_t CKivLayoutLinePanel<TInterface, kName>::BordersOf(size_t nDisplayed) const {
  return nDisplayed == 0 ? 0 : static_cast<int64_t>(nDisplayed - 1) * m_nBorderWidth;
}

// ---- the layout pass and the minimum ------------------------------------------

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::UpdateLayoutPanel() {
  KIV_LAYOUT_METHOD(kName, UpdateLayoutPanel);
  try {
    const CKivLayoutPassScope pass;
    RECT rcOwn = {};
    const HRESULT hrRect = this->GetRect(&rcOwn);
    KIV_ASSERT(SUCCEEDED(hrRect), E_UNEXPECTED, u"GetRect() failed.[0x%08X]", hrRect);
    WorkPanelInfos work = GetDisplayedWorkPanelInfos();
    CheckPanelTypes(work);
    ShareLayoutLine(&work.m_Lengths, Axis().MainOf(rcOwn), BordersOf(work.m_Lengths.size()), m_eShare);
    PlacePanels(work);
    m_bLayoutPending = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

template <class TInterface, SLayoutClassName kName>
auto CKivLayoutLinePanel<TInterface, kName>::GetDisplayedPanelInfos() -> std::vector<PanelInfoPtr> {
  KIV_LAYOUT_FUNCTION(kName, GetDisplayedPanelInfos);
  std::vector<PanelInfoPtr> displayed;
  const std::list<PanelInfoPtr> infos = m_PanelInfos;
  for (const auto& pi : infos) {
    bool bVisible = false;
    const HRESULT hrChild = pi->m_pPanel->IsVisible(&bVisible);
    if (FAILED(hrChild))
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->IsVisible() faild.[0x%08X]", hrChild);
    else if (bVisible)
      displayed.push_back(pi);
  }
  return displayed;
}

template <class TInterface, SLayoutClassName kName>
auto CKivLayoutLinePanel<TInterface, kName>::GetDisplayedWorkPanelInfos() -> WorkPanelInfos {
  KIV_LAYOUT_FUNCTION(kName, GetDisplayedWorkPanelInfos);
  const SLayoutLineAxis axis = Axis();
  WorkPanelInfos work;
  for (const auto& pi : GetDisplayedPanelInfos()) {
    SIZE szMin = {}, szMax = {};
    const HRESULT hrChild = pi->m_pPanel->GetMinMaxSize(&szMin, &szMax);
    if (FAILED(hrChild)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->GetMinMaxSize() faild.[0x%08X]",
                           hrChild);
      continue;
    }
    const int64_t nMargins = axis.MainMargins(pi->m_Margin);
    const int64_t nLength = nMargins + PassLengthOf(*pi);
    work.m_PanelInfos.push_back(pi);
    work.m_Lengths.push_back(
        {nLength, nMargins + axis.MainOf(szMin), pi->m_nWeight, pi->m_ePanelType == PANEL_TYPE_FIXED, nLength});
  }
  return work;
}

template <class TInterface, SLayoutClassName kName>
void CKivLayoutLinePanel<TInterface, kName>::CheckPanelTypes(const WorkPanelInfos& work) {
  KIV_LAYOUT_FUNCTION(kName, UpdateLayoutPanel);
  for (const auto& pi : work.m_PanelInfos)
    if (pi->m_ePanelType != PANEL_TYPE_RELATIVE && pi->m_ePanelType != PANEL_TYPE_FIXED)
      KIV_THROW_EXCEPTION(E_UNEXPECTED, u"(*it).m_pPanelInfo->m_ePanelType is nuknown.(%u)", pi->m_ePanelType);
}

template <class TInterface, SLayoutClassName kName>
void CKivLayoutLinePanel<TInterface, kName>::PlacePanels(const WorkPanelInfos& work) {
  KIV_LAYOUT_FUNCTION(kName, UpdateLayoutPanel);
  RECT rcOwn = {};
  const HRESULT hrRect = this->GetRect(&rcOwn);
  KIV_ASSERT(SUCCEEDED(hrRect), E_UNEXPECTED, u"GetRect() failed.[0x%08X]", hrRect);
  const SLayoutLineAxis axis = Axis();
  int64_t nPosition = 0;
  for (size_t i = 0; i < work.m_PanelInfos.size(); ++i) {
    const PanelInfo& pi = *work.m_PanelInfos[i];
    const int64_t nLength = work.m_Lengths[i].nNewLength;
    const RECT rcSlot = axis.SlotRect(rcOwn, nPosition, nLength, pi.m_Margin);
    const HRESULT hrChild = pi.m_pPanel->SetRect(&rcSlot);
    KIV_ASSERT(SUCCEEDED(hrChild), E_UNEXPECTED, u"(*it).m_pPanelInfo->m_pPanel->SetRect() failed.[0x%08X]", hrChild);
    nPosition += nLength + m_nBorderWidth;
  }
}

template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_LAYOUT_METHOD(kName, GetMinMaxSize);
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

template <class TInterface, SLayoutClassName kName>
void CKivLayoutLinePanel<TInterface, kName>::ComputeMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_LAYOUT_FUNCTION(kName, GetMinMaxSize);
  SMinimumSums sums;
  for (const auto& pi : GetDisplayedPanelInfos()) AddToMinimum(*pi, &sums);
  SIZE szOwnMin = {};
  KIV_ASSERT_HR(this->m_pInner->GetMinMaxSize(&szOwnMin, pMax), u"m_pInner->GetMinMaxSize() failed.[0x%08X]");
  *pMin = MinimumOf(sums, szOwnMin);
}

// A displayed child whose minimum cannot be read takes its border and nothing more.
template <class TInterface, SLayoutClassName kName>
void CKivLayoutLinePanel<TInterface, kName>::AddToMinimum(const PanelInfo& info, SMinimumSums* pSums) {
  KIV_LAYOUT_FUNCTION(kName, GetMinMaxSize);
  ++pSums->nDisplayed;
  SIZE szMin = {}, szMax = {};
  const HRESULT hrChild = info.m_pPanel->GetMinMaxSize(&szMin, &szMax);
  if (FAILED(hrChild)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->GetMinMaxSize() faild.[0x%08X]", hrChild);
    return;
  }
  const SLayoutLineAxis axis = Axis();
  pSums->nMain += axis.MainOf(szMin) + axis.MainMargins(info.m_Margin);
  pSums->nCross = std::max(pSums->nCross, axis.CrossOf(szMin) + axis.CrossMargins(info.m_Margin));
}

template <class TInterface, SLayoutClassName kName>
SIZE CKivLayoutLinePanel<TInterface, kName>::MinimumOf(const SMinimumSums& sums, const SIZE& szOwnMin) const {
  const SIZE szNeeded = Axis().MakeSize(sums.nMain + BordersOf(sums.nDisplayed), sums.nCross);
  return {std::max(szNeeded.cx, szOwnMin.cx), std::max(szNeeded.cy, szOwnMin.cy)};
}

// The minimum after each Add is the one over the children up to it: hidden
// ones take nothing, as in the minimum itself.
template <class TInterface, SLayoutClassName kName>
HRESULT CKivLayoutLinePanel<TInterface, kName>::GetLargestMinSizeSince(size_t nFirst, SIZE* pMin) {
  KIV_LAYOUT_METHOD(kName, GetLargestMinSizeSince);
  try {
    KIV_ASSERT_POINTER(pMin);
    SIZE szOwnMin = {}, szOwnMax = {};
    KIV_ASSERT_HR(this->m_pInner->GetMinMaxSize(&szOwnMin, &szOwnMax), u"m_pInner->GetMinMaxSize() failed.[0x%08X]");
    const std::list<PanelInfoPtr> infos = m_PanelInfos;
    SMinimumSums sums;
    bool bAny = false;
    size_t nIndex = 0;
    for (const auto& pi : infos) {
      bool bVisible = false;
      if (SUCCEEDED(pi->m_pPanel->IsVisible(&bVisible)) && bVisible) AddToMinimum(*pi, &sums);
      if (nIndex++ < nFirst) continue;
      const SIZE szMin = MinimumOf(sums, szOwnMin);
      *pMin = bAny ? SIZE{std::max(pMin->cx, szMin.cx), std::max(pMin->cy, szMin.cy)} : szMin;
      bAny = true;
    }
    // Without a child from nFirst on: the minimum now.
    if (!bAny) *pMin = MinimumOf(sums, szOwnMin);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Layout::LinePanel

namespace Kiv::UX::UI::Layout {
using LinePanel::CKivLayoutLinePanel;
}  // namespace Kiv::UX::UI::Layout
