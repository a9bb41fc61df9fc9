// CKivUIPanel: rectangle, size limits and hit testing.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/KivUIPanelDefines.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelRect.h"
#include "panel/event/PanelEvents.h"
#include "panel/helper/KivUIPanelHelper.h"

// Keeps the panel's rectangle in the parent's coordinates and finds the panel under a point. A new
// rectangle is clamped to limits that combine the panel's own with those of the children adjusted
// to it; then the changed areas are invalidated, events are raised and those children are resized,
// which repeats the process down the tree. Hit testing recurses in the same way, moving the point
// into the coordinates of each child it asks.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

namespace {

// Requested size, first bounded by the maximum, then raised to the minimum;
// never negative.
LONG ClampExtent(LONG nRequested, LONG nMin, LONG nMax) {
  // A request of 70 with minimum 80 and maximum 60 becomes 60, then 80: where the limits
  // contradict each other, the minimum wins.
  return std::max<LONG>(0, std::max(std::min(nRequested, nMax), nMin));
}

}  // namespace

HRESULT CKivUIPanel::GetRect(RECT* prc) {
  KIV_METHOD(CKivUIPanel, GetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    *prc = m_rcRect;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetClientRect(RECT* prc) {
  KIV_METHOD(CKivUIPanel, GetClientRect);
  try {
    KIV_ASSERT_POINTER(prc);
    *prc = ClientRectOf(m_rcRect);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUIPanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    if (*prc == m_rcRect) return hr = S_OK;

    PanelList overlapped;
    KIV_ASSERT_HR(CKivUIPanelHelper::EnumOverlappedPanel(this, &overlapped),
                  u"CKivUIPanelHelper::EnumOverlappedPanel() failed.[0x%08X]");
    // Done once before and once after m_rcRect changes, because an overlapped panel reports to the
    // frame at its origin of that moment, which can depend on this rectangle.
    InvalidateOverlappedPanels(overlapped);

    const RECT rcOld = m_rcRect;
    SIZE szMin = {}, szMax = {};
    if (m_pOuter)
      KIV_ASSERT_HR(m_pOuter->GetMinMaxSize(&szMin, &szMax), u"m_pOuter->GetMinMaxSize() failed.[0x%08X]");
    else
      KIV_ASSERT_HR(GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");

    const LONG nWidth = ClampExtent(RectWidth(*prc), szMin.cx, szMax.cx);
    const LONG nHeight = ClampExtent(RectHeight(*prc), szMin.cy, szMax.cy);
    m_rcRect = MakeRect(prc->left, prc->top, nWidth, nHeight);

    // A mere move leaves the panel's own content valid; the parent's repaint below covers it.
    if (RectWidth(m_rcRect) != RectWidth(rcOld) || RectHeight(m_rcRect) != RectHeight(rcOld)) Invalidate();

    if (const auto pParent = LockParent()) {
      // The union covers both the uncovered and the newly covered area: a 100 by 50 panel moved
      // from (0,0) to (30,0) gives (0,0,130,50). UnionRect returns zero when both rectangles are
      // empty, and nothing is reported then.
      RECT rcUnion;
      if (UnionRect(&rcUnion, &rcOld, &m_rcRect))
        KIV_WARNING_HR(pParent->InvalidateRect(&rcUnion), u"pParent->InvalidateRect() failed.[0x%08X]");
    }
    InvalidateOverlappedPanels(overlapped);

    RaiseEvent(PANEL_EVENT_RESIZE, PANEL_EVENT_ROUTE_BUBBLE);
    RaiseEvent(PANEL_EVENT_POSITION_OF_SCREEN_CHANGED, PANEL_EVENT_ROUTE_BROADCAST);

    const RECT rcClient = ClientRectOf(m_rcRect);
    for (const auto& pChild : ChildSnapshot()) {
      if (pChild->GetAdjustOwnerPanel())
        KIV_WARNING_HR(pChild->SetRect(&rcClient), u"(*it)->SetRect() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanel::InvalidateOverlappedPanels(const PanelList& panels) {
  for (const auto& pPanel : panels) pPanel->Invalidate();
}

// The largest minimum and the smallest maximum count: own limits of 100 to 500 and a child's 150
// to 400 give 150 to 400. A child that fails is left out.
HRESULT CKivUIPanel::GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) {
  KIV_METHOD(CKivUIPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMinSize);
    KIV_ASSERT_POINTER(pMaxSize);
    SIZE szMin = m_szMinSize, szMax = m_szMaxSize;
    for (const auto& pChild : ChildSnapshot()) {
      if (!pChild->GetAdjustOwnerPanel()) continue;
      SIZE szChildMin = {}, szChildMax = {};
      const HRESULT hrChild = pChild->GetMinMaxSize(&szChildMin, &szChildMax);
      if (FAILED(hrChild)) {
        KIV_WARNING_HR(hrChild, u"(*it)->GetMinMaxSize() failed.[0x%08X]");
        continue;
      }
      szMin = {std::max(szMin.cx, szChildMin.cx), std::max(szMin.cy, szChildMin.cy)};
      szMax = {std::min(szMax.cx, szChildMax.cx), std::min(szMax.cy, szChildMax.cy)};
    }
    *pMinSize = szMin;
    *pMaxSize = szMax;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) {
  KIV_METHOD(CKivUIPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMinSize);
    KIV_ASSERT_POINTER(pMaxSize);
    // The limits are only stored; they take effect at the next SetRect that asks for a rectangle
    // other than the current one.
    m_szMinSize = *pMinSize;
    m_szMaxSize = *pMaxSize;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetSurfaceType(int nSurfaceType) {
  KIV_METHOD(CKivUIPanel, SetSurfaceType);
  m_eSurfaceType = nSurfaceType;
  hr = S_OK;
  return hr;
}

// A miss is S_OK with SURFACETYPE_NONE and leaves *ppPanel untouched, so a caller must look at the
// type before the panel.
HRESULT CKivUIPanel::HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanel, HitTest);
  try {
    KIV_ASSERT_POINTER(pPoint);
    KIV_ASSERT_POINTER(pnSurfaceType);
    KIV_ASSERT_POINTER(ppPanel);
    RECT rcClient;
    KIV_ASSERT_HR(GetClientRect(&rcClient), u"GetClientRect() failed.[0x%08X]");
    if (!PtInRect(&rcClient, *pPoint)) {
      *pnSurfaceType = SURFACETYPE_NONE;
      return hr = S_OK;
    }
    Bitmap::BlendInfo blendInfo;
    KIV_ASSERT_HR(GetBlendInfo(&blendInfo), u"GetBlendInfo() failed.[0x%08X]");
    // An alpha of 0 hides the panel only under an operation that uses alpha.
    const bool bAlphaBlend = blendInfo.m_eBlendOperation == Bitmap::BLENDOP_ALPHABLEND_NORMAL ||
                             blendInfo.m_eBlendOperation == Bitmap::BLENDOP_ALPHABLEND_LAYER;
    if (bAlphaBlend && blendInfo.m_nAlpha == 0) {  // the whole subtree is transparent to the mouse
      *pnSurfaceType = SURFACETYPE_NONE;
      return hr = S_OK;
    }
    auto pOuter = SharedOuter();
    KIV_ASSERT(pOuter, E_UNEXPECTED, u"pOuter is null.");
    *pnSurfaceType = m_eSurfaceType;
    *ppPanel = std::move(pOuter);
    // The panel itself is the provisional answer, which a child that is hit replaces. With
    // SURFACETYPE_NONE of its own, the panel hides its children from the test as well.
    if (m_eSurfaceType != SURFACETYPE_NONE) HitTestChildren(*pPoint, pnSurfaceType, ppPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanel::HitTestChildren(const POINT& pt, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_FUNCTION(CKivUIPanel, HitTest);
  const auto children = ChildSnapshot();
  // Drawing goes from first to last, so the last child lies on top and must be asked first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    children.PrefetchBackward(&*it);
    if (!(*it)->IsVisible()) continue;
    RECT rcChild;
    HRESULT hrChild = (*it)->GetRect(&rcChild);
    if (FAILED(hrChild)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"(*it)->GetRect() failed.[0x%08X]", hrChild);
      continue;
    }
    // Point (120,40) over a child at (100,30) becomes (20,10). Widening before the negation
    // matters, as the lowest LONG has no positive counterpart.
    const POINT ptChild = OffsetPointClamped(pt, -int64_t{rcChild.left}, -int64_t{rcChild.top});
    int nChildType = SURFACETYPE_NONE;
    std::shared_ptr<IKivUIPanel> pChildHit;
    hrChild = (*it)->HitTest(&ptChild, &nChildType, &pChildHit);
    if (FAILED(hrChild)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"(*it)->HitTest() failed.[0x%08X]", hrChild);
      continue;
    }
    if (nChildType != SURFACETYPE_NONE) {
      *pnSurfaceType = nChildType;
      *ppPanel = std::move(pChildHit);
      return;
    }
  }
}

}  // namespace Kiv::UX::UI::Panel
