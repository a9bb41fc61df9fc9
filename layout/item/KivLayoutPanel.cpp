// CKivLayoutPanel: the state every layout item keeps, the clamp of a new
// rectangle to the outer object's limits and the notice to the parent.
#include "layout/item/KivLayoutPanel.h"

#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/KivLayoutTypes.h"
#include "layout/item/KivLayoutMath.h"
#include "layout/item/KivLayoutPassScope.h"

// Keeps an item's rectangle, limits, parent and visible flag, and stands in for the outer object
// towards the rest of the layout. SetRect clamps with the outer's limits, which for a container
// include its children's minimums, and then notifies the parent. New limits or visibility first
// void the limits remembered in a running pass, then notify.
KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

namespace {

// The minimum is applied last, so it wins over a smaller maximum.
RECT ClampToLimits(const RECT& rc, const SIZE& szMin, const SIZE& szMax) {
  // With left 10, width 50, maximum 60 and minimum 80, the width stays 50 here, becomes 80 below,
  // and right ends at 90.
  int64_t nWidth = std::min<int64_t>(szMax.cx, WidthOf(rc));
  int64_t nHeight = std::min<int64_t>(szMax.cy, HeightOf(rc));
  nWidth = std::max<int64_t>(szMin.cx, nWidth);
  nHeight = std::max<int64_t>(szMin.cy, nHeight);
  return RectAt(rc.left, rc.top, nWidth, nHeight);
}

}  // namespace

// The outer is a borrowed pointer and may still be under construction, as in CKivLayoutLinePanel's
// constructor, so it is stored but not called.
CKivLayoutPanel::CKivLayoutPanel(IKivLayoutPanel* pOuter, void* pTargetObject)
    : m_pOuter(pOuter), m_pTargetObject(pTargetObject) {}

void* CKivLayoutPanel::GetTargetObject() { return m_pTargetObject; }

HRESULT CKivLayoutPanel::GetRect(RECT* prc) {
  KIV_METHOD(CKivLayoutPanel, GetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    *prc = m_Rect;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutPanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    // Compares with the rectangle as clamped earlier. On S_FALSE, CKivLayoutLinePanel skips laying
    // out its children.
    if (EqualRect(prc, &m_Rect)) return hr = S_FALSE;
    m_Rect = *prc;
    SIZE szMin = {}, szMax = {};
    if (m_pOuter)
      KIV_ASSERT_HR(m_pOuter->GetMinMaxSize(&szMin, &szMax), u"m_pOuter->GetMinMaxSize() failed.[0x%08X]");
    else
      KIV_ASSERT_HR(GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
    m_Rect = ClampToLimits(m_Rect, szMin, szMax);
    // CKivLayoutLinePanel ignores this property, so placing its children does not start another
    // pass from within the pass.
    NotifyPropertyChange(LAYOUT_PROPERTY_RECT);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanel::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMin);
    KIV_ASSERT_POINTER(pMax);
    *pMin = m_MinSize;
    *pMax = m_MaxSize;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanel::SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMin);
    KIV_ASSERT_POINTER(pMax);
    m_MinSize = *pMin;
    m_MaxSize = *pMax;
    CKivLayoutPassScope::Invalidate();
    NotifyPropertyChange(LAYOUT_PROPERTY_RECT);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanel::GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) {
  KIV_METHOD(CKivLayoutPanel, GetParent);
  try {
    KIV_ASSERT_POINTER(ppParent);
    *ppParent = m_pParent.lock();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Held weakly: the parent owns its children, and a strong pointer back would keep both alive. Null
// detaches the item.
HRESULT CKivLayoutPanel::SetParent(std::shared_ptr<IKivLayoutPanel> pParent) {
  KIV_METHOD(CKivLayoutPanel, SetParent);
  m_pParent = pParent;
  hr = S_OK;
  return hr;
}

HRESULT CKivLayoutPanel::SetVisible(bool bVisible) {
  KIV_METHOD(CKivLayoutPanel, SetVisible);
  m_bVisible = bVisible;
  // Must precede the notice: CKivLayoutLinePanel lays out inside it and could otherwise reuse
  // limits that count the old visibility.
  CKivLayoutPassScope::Invalidate();
  NotifyPropertyChange(LAYOUT_PROPERTY_VISIBLE);
  hr = S_OK;
  return hr;
}

HRESULT CKivLayoutPanel::IsVisible(bool* pbVisible) {
  KIV_METHOD(CKivLayoutPanel, IsVisible);
  try {
    KIV_ASSERT_POINTER(pbVisible);
    *pbVisible = m_bVisible;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanel::HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutPanel, HitTest);
  try {
    KIV_ASSERT_POINTER(pt);
    KIV_ASSERT_POINTER(pbHit);
    KIV_ASSERT_POINTER(ppPanel);
    if (PtInRect(&m_Rect, *pt)) {
      // The outer must be owned by a shared_ptr, or the lock yields null and the test fails with
      // E_UNEXPECTED. A miss leaves *ppPanel as it was.
      auto pOuter = Outer()->weak_from_this().lock();
      KIV_ASSERT(pOuter, E_UNEXPECTED, u"pOuter is null.");
      *pbHit = TRUE;
      *ppPanel = std::move(pOuter);
    } else {
      *pbHit = FALSE;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanel::GetChildItems(LayoutPanelList*) {
  KIV_METHOD(CKivLayoutPanel, GetChildItems);
  hr = KIV_E_NO_CHILDREN;
  return hr;
}

HRESULT CKivLayoutPanel::FindLayoutPanel(void*, std::shared_ptr<IKivLayoutPanel>*) {
  KIV_METHOD(CKivLayoutPanel, FindLayoutPanel);
  hr = KIV_E_NO_CHILDREN;
  return hr;
}

void CKivLayoutPanel::NotifyPropertyChange(UINT eProperty) {
  const auto pParent = m_pParent.lock();
  // Without a parent, or with one lacking this interface, the cast gives null and nothing is sent.
  if (auto* pNotify = dynamic_cast<IKivLayoutPanelNotifyPropertyChange*>(pParent.get()))
    pNotify->OnPropertyChange(eProperty, Outer());
}

}  // namespace Kiv::UX::UI::Layout
