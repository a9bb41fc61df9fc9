// CKivLayoutStackPanel: the layout pass, the minimum the displayed
// children need and the hit test through them.
#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "layout/stack/KivLayoutStackPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutStackPanel");

namespace Kiv::UX::UI::Layout {

// Runs one pass in a fixed order: measure the displayed children, check their types, share the
// length, place them. The helpers report trouble by throwing, and the catch here turns that into
// the returned HRESULT. CheckPanelTypes comes before PlacePanels, so an unknown type ends the pass
// before a child has been moved.
HRESULT CKivLayoutStackPanel::UpdateLayoutPanel() {
  KIV_METHOD(CKivLayoutStackPanel, UpdateLayoutPanel);
  try {
    const CKivLayoutPassScope pass;
    RECT rcOwn = {};
    const HRESULT hrRect = GetRect(&rcOwn);
    KIV_ASSERT(SUCCEEDED(hrRect), E_UNEXPECTED, u"GetRect() failed.[0x%08X]", hrRect);
    WorkPanelInfos work = GetDisplayedWorkPanelInfos();
    CheckPanelTypes(work);
    // The lengths are rewritten in place; PlacePanels then reads nNewLength at the same index.
    ShareLayoutLine(&work.m_Lengths, Axis().MainOf(rcOwn), 0, ELayoutLineShare::Unit);
    PlacePanels(work);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Keeps the order of m_PanelInfos, which is the order along the line. A child whose visibility
// can't be read is logged and left out like a hidden one, so a single failing child doesn't stop
// the layout or the minimum computation.
std::vector<CKivLayoutStackPanel::PanelInfoPtr> CKivLayoutStackPanel::GetDisplayedPanelInfos() {
  KIV_FUNCTION(CKivLayoutStackPanel, GetDisplayedPanelInfos);
  std::vector<PanelInfoPtr> displayed;
  // The loop walks a copy because IsVisible runs the child's own code; a change to m_PanelInfos
  // made from there would otherwise invalidate the iteration.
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

// Fills two parallel vectors: m_PanelInfos[i] and m_Lengths[i] describe the same child.
CKivLayoutStackPanel::WorkPanelInfos CKivLayoutStackPanel::GetDisplayedWorkPanelInfos() {
  KIV_FUNCTION(CKivLayoutStackPanel, GetDisplayedWorkPanelInfos);
  const SLayoutLineAxis axis = Axis();
  WorkPanelInfos work;
  for (const auto& pi : GetDisplayedPanelInfos()) {
    SIZE szMin = {}, szMax = {};
    const HRESULT hrChild = pi->m_pPanel->GetMinMaxSize(&szMin, &szMax);
    if (FAILED(hrChild)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->GetMinMaxSize() faild.[0x%08X]",
                           hrChild);
      // Skipping before either push_back keeps the two vectors aligned; the child gets no slot in
      // this pass.
      continue;
    }
    // Lengths on the line include the margins. With margins of 10 in total along the axis, a
    // stored length of 50 and a minimum of 20, the entry starts at 60 and may not go below 30.
    const int64_t nMargins = axis.MainMargins(pi->m_Margin);
    const int64_t nLength = nMargins + axis.MainOf(pi->m_Rect);
    work.m_PanelInfos.push_back(pi);
    work.m_Lengths.push_back(
        {nLength, nMargins + axis.MainOf(szMin), pi->m_nWeight, pi->m_ePanelType == PANEL_TYPE_FIXED, nLength});
  }
  return work;
}

// The length entry only records whether a child is fixed, so without this check an unknown type
// would silently be shared out as a relative one.
void CKivLayoutStackPanel::CheckPanelTypes(const WorkPanelInfos& work) {
  KIV_FUNCTION(CKivLayoutStackPanel, UpdateLayoutPanel);
  for (const auto& pi : work.m_PanelInfos)
    if (pi->m_ePanelType != PANEL_TYPE_RELATIVE && pi->m_ePanelType != PANEL_TYPE_FIXED)
      KIV_THROW_EXCEPTION(E_UNEXPECTED, u"(*it).m_pPanelInfo->m_ePanelType is nuknown.(%u)", pi->m_ePanelType);
}

// Hands out slots back to back, counted from the edge the stack starts at. New lengths of 30, 50
// and 20 give the positions 0, 30 and 80.
void CKivLayoutStackPanel::PlacePanels(const WorkPanelInfos& work) {
  KIV_FUNCTION(CKivLayoutStackPanel, UpdateLayoutPanel);
  RECT rcOwn = {};
  const HRESULT hrRect = GetRect(&rcOwn);
  KIV_ASSERT(SUCCEEDED(hrRect), E_UNEXPECTED, u"GetRect() failed.[0x%08X]", hrRect);
  const SLayoutLineAxis axis = Axis();
  int64_t nPosition = 0;
  for (size_t i = 0; i < work.m_PanelInfos.size(); ++i) {
    const PanelInfo& pi = *work.m_PanelInfos[i];
    const int64_t nLength = work.m_Lengths[i].nNewLength;
    // nLength still contains the margins, so the child's margin goes along with it to SlotRect.
    const RECT rcSlot = axis.SlotRect(rcOwn, nPosition, nLength, pi.m_Margin);
    const HRESULT hrChild = pi.m_pPanel->SetRect(&rcSlot);
    // A refused rectangle ends the pass: children placed earlier keep their new rectangles and
    // later ones are not reached.
    KIV_ASSERT(SUCCEEDED(hrChild), E_UNEXPECTED, u"(*it).m_pPanelInfo->m_pPanel->SetRect() failed.[0x%08X]", hrChild);
    nPosition += nLength;
  }
}

HRESULT CKivLayoutStackPanel::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_METHOD(CKivLayoutStackPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMin);
    KIV_ASSERT_POINTER(pMax);
    // On a hit the cache has already filled both outputs. If ComputeMinMaxSize throws, Put is
    // skipped and nothing is stored.
    if (!m_MinMaxCache.Get(pMin, pMax)) {
      ComputeMinMaxSize(pMin, pMax);
      m_MinMaxCache.Put(*pMin, *pMax);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Along the axis the children's minimums add up, across it the largest one counts. Two children
// without margins in a vertical stack, with minimums of 40x20 and 60x30, need 60 in width and 20 +
// 30 = 50 in height.
void CKivLayoutStackPanel::ComputeMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_FUNCTION(CKivLayoutStackPanel, GetMinMaxSize);
  const SLayoutLineAxis axis = Axis();
  const std::vector<PanelInfoPtr> displayed = GetDisplayedPanelInfos();
  int64_t nMain = 0;
  int64_t nCross = 0;
  for (const auto& pi : displayed) {
    SIZE szMin = {}, szMax = {};
    const HRESULT hrChild = pi->m_pPanel->GetMinMaxSize(&szMin, &szMax);
    if (FAILED(hrChild)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->GetMinMaxSize() faild.[0x%08X]",
                           hrChild);
      continue;
    }
    nMain += axis.MainOf(szMin) + axis.MainMargins(pi->m_Margin);
    nCross = std::max(nCross, axis.CrossOf(szMin) + axis.CrossMargins(pi->m_Margin));
  }
  // The stack's own minimum is a floor under what the children need. The maximum is the stack's
  // own alone; the children's maximums are read but play no part.
  SIZE szOwnMin = {}, szOwnMax = {};
  KIV_ASSERT_HR(m_pInner->GetMinMaxSize(&szOwnMin, &szOwnMax), u"m_pInner->GetMinMaxSize() failed.[0x%08X]");
  const SIZE szNeeded = axis.MakeSize(nMain, nCross);
  *pMin = {std::max(szNeeded.cx, szOwnMin.cx), std::max(szNeeded.cy, szOwnMin.cy)};
  *pMax = szOwnMax;
}

// The stack's own item is tested first, and a miss there leaves the children unasked. After a hit,
// a child that is hit as well replaces the panel the inner item reported, while *pbHit keeps the
// inner answer.
HRESULT CKivLayoutStackPanel::HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutStackPanel, HitTest);
  try {
    KIV_ASSERT_HR(m_pInner->HitTest(pt, pbHit, ppPanel), u"m_pInner->HitTest() failed.[0x%08X]");
    if (*pbHit) {
      const std::list<PanelInfoPtr> infos = m_PanelInfos;
      // There is no early exit, so the last child that is hit wins: if the first and the third
      // both report a hit, the third is returned.
      for (const auto& pi : infos) HitTestChild(*pi, pt, ppPanel);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Hidden children and children that fail count as not hit, so *ppPanel keeps its earlier value.
void CKivLayoutStackPanel::HitTestChild(const PanelInfo& pi, const POINT* pt,
                                        std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_FUNCTION(CKivLayoutStackPanel, HitTest);
  bool bVisible = false;
  HRESULT hrChild = pi.m_pPanel->IsVisible(&bVisible);
  if (FAILED(hrChild)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->IsVisible() faild.[0x%08X]", hrChild);
    return;
  }
  if (!bVisible) return;
  BOOL bHit = FALSE;
  // The child answers into a local pointer, so whatever it writes on a miss or a failure can't
  // disturb the result found so far.
  std::shared_ptr<IKivLayoutPanel> pHit;
  hrChild = pi.m_pPanel->HitTest(pt, &bHit, &pHit);
  if (FAILED(hrChild)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->HitTest() faild.[0x%08X]", hrChild);
    return;
  }
  if (bHit) *ppPanel = std::move(pHit);
}

}  // namespace Kiv::UX::UI::Layout
