#include "layout/window/KivLayoutWindowInner.h"

#include <algorithm>
#include <climits>
#include <list>

#include "diagnostics/KivErrorCodes.h"

namespace Kiv::UX::UI::Layout::WindowInner {

#if !KIV_LAYOUT_WINDOW_STAND_IN

std::shared_ptr<IKivLayoutPanelContainer> CreateContainer(IKivLayoutPanel* pOuter) {
  return std::make_shared<CKivLayoutPanelContainer>(pOuter);
}

std::shared_ptr<IKivLayoutPanel> CreateItem(IKivLayoutPanel* pOuter) {
  return std::make_shared<CKivLayoutPanel>(pOuter, nullptr);
}

#else

namespace {

void Notify(const std::weak_ptr<IKivLayoutPanel>& wpParent, UINT eProperty, IKivLayoutPanel* pSender) {
  auto parent = wpParent.lock();
  if (auto* n = dynamic_cast<IKivLayoutPanelNotifyPropertyChange*>(parent.get()))
    n->OnPropertyChange(eProperty, pSender);
}

class CItem : public IKivLayoutPanel {
 public:
  explicit CItem(IKivLayoutPanel* pOuter) : m_pOuter(pOuter) {}
  void* GetTargetObject() override { return nullptr; }
  HRESULT GetRect(RECT* prc) override { return prc ? (*prc = m_Rect, S_OK) : E_POINTER; }
  HRESULT SetRect(const RECT* prc) override {
    if (!prc) return E_POINTER;
    if (EqualRect(prc, &m_Rect)) return S_FALSE;
    m_Rect = *prc;
    SIZE mn, mx;
    HRESULT hr = Outer()->GetMinMaxSize(&mn, &mx);
    if (FAILED(hr)) return hr;
    LONG w = std::max(mn.cx, std::min(mx.cx, m_Rect.right - m_Rect.left));
    LONG h = std::max(mn.cy, std::min(mx.cy, m_Rect.bottom - m_Rect.top));
    m_Rect.right = m_Rect.left + w;
    m_Rect.bottom = m_Rect.top + h;
    Notify(m_pParent, LAYOUT_PROPERTY_RECT, Outer());
    return S_OK;
  }
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override {
    if (!pMin || !pMax) return E_POINTER;
    *pMin = m_Min;
    *pMax = m_Max;
    return S_OK;
  }
  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override {
    if (!pMin || !pMax) return E_POINTER;
    m_Min = *pMin;
    m_Max = *pMax;
    Notify(m_pParent, LAYOUT_PROPERTY_RECT, Outer());
    return S_OK;
  }
  HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* pp) override {
    return pp ? (*pp = m_pParent.lock(), S_OK) : E_POINTER;
  }
  HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> p) override {
    m_pParent = p;
    return S_OK;
  }
  HRESULT SetVisible(bool b) override {
    m_bVisible = b;
    Notify(m_pParent, LAYOUT_PROPERTY_VISIBLE, Outer());
    return S_OK;
  }
  HRESULT IsVisible(bool* pb) override { return pb ? (*pb = m_bVisible, S_OK) : E_POINTER; }
  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* pp) override {
    if (!pt || !pbHit || !pp) return E_POINTER;
    *pbHit = PtInRect(&m_Rect, *pt);
    if (*pbHit) *pp = Outer()->shared_from_this();
    return S_OK;
  }
  HRESULT GetChildItems(LayoutPanelList*) override { return KIV_E_NO_CHILDREN; }
  HRESULT FindLayoutPanel(void*, std::shared_ptr<IKivLayoutPanel>*) override { return KIV_E_NO_CHILDREN; }

 private:
  IKivLayoutPanel* Outer() { return m_pOuter ? m_pOuter : this; }
  IKivLayoutPanel* m_pOuter;
  RECT m_Rect{0, 0, 0, 0};
  SIZE m_Min{0, 0};
  SIZE m_Max{INT_MAX, INT_MAX};
  std::weak_ptr<IKivLayoutPanel> m_pParent;
  bool m_bVisible = true;
};

struct PanelInfo {
  std::shared_ptr<IKivLayoutPanel> m_pPanel;
  DWORD m_eAnchorType;
  RECT m_PanelRect;
  RECT m_ContainerRect;
};

RECT Anchored(const PanelInfo& pi, const RECT& k) {
  const RECT& p = pi.m_PanelRect;
  const RECT& c = pi.m_ContainerRect;
  DWORD a = pi.m_eAnchorType;
  LONG dL = k.left - c.left, dT = k.top - c.top, dR = k.right - c.right, dB = k.bottom - c.bottom;
  LONG w = p.right - p.left, h = p.bottom - p.top;
  RECT n = p;
  if (a & ANCHOR_TYPE_HCENTER) {
    n.left = k.left + (k.right - k.left - w) / 2, n.right = n.left + w;
  } else if ((a & ANCHOR_TYPE_LEFT) && (a & ANCHOR_TYPE_RIGHT)) {
    n.left = p.left + dL, n.right = p.right + dR;
  } else if (a & ANCHOR_TYPE_LEFT) {
    n.left = p.left + dL, n.right = p.right + dL;
  } else if (a & ANCHOR_TYPE_RIGHT) {
    n.left = p.left + dR, n.right = p.right + dR;
  }
  if (a & ANCHOR_TYPE_VCENTER) n.top = k.top + (k.bottom - k.top - h) / 2, n.bottom = n.top + h;
  if ((a & ANCHOR_TYPE_TOP) && (a & ANCHOR_TYPE_BOTTOM)) {
    n.top = p.top + dT, n.bottom = p.bottom + dB;
  } else if (a & ANCHOR_TYPE_TOP) {
    n.top = p.top + dT, n.bottom = p.bottom + dT;
  } else if (a & ANCHOR_TYPE_BOTTOM) {
    n.top = p.top + dB, n.bottom = p.bottom + dB;
  }
  return n;
}

class CContainer : public IKivLayoutPanelContainer, public IKivLayoutPanelNotifyPropertyChange {
 public:
  explicit CContainer(IKivLayoutPanel* pOuter) : m_pOuter(pOuter), m_pInner(std::make_shared<CItem>(pOuter)) {}
  void* GetTargetObject() override { return nullptr; }
  HRESULT GetRect(RECT* prc) override { return m_pInner->GetRect(prc); }
  HRESULT SetRect(const RECT* prc) override {
    HRESULT hr = m_pInner->SetRect(prc);
    if (hr != S_OK) return hr;
    return UpdateLayout();
  }
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override {
    HRESULT hr = m_pInner->GetMinMaxSize(pMin, pMax);
    if (FAILED(hr)) return hr;
    for (const auto& pi : m_PanelInfos) {
      SIZE mn{0, 0}, mx{0, 0};
      pi.m_pPanel->GetMinMaxSize(&mn, &mx);
      pMin->cx = std::max(pMin->cx, mn.cx);
      pMin->cy = std::max(pMin->cy, mn.cy);
    }
    return S_OK;
  }
  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override { return m_pInner->SetMinMaxSize(pMin, pMax); }
  HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* pp) override { return m_pInner->GetParent(pp); }
  HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> p) override { return m_pInner->SetParent(std::move(p)); }
  HRESULT SetVisible(bool b) override { return m_pInner->SetVisible(b); }
  HRESULT IsVisible(bool* pb) override { return m_pInner->IsVisible(pb); }
  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* pp) override {
    HRESULT hr = m_pInner->HitTest(pt, pbHit, pp);
    if (FAILED(hr) || !*pbHit) return hr;
    for (const auto& pi : m_PanelInfos) {
      bool bVisible = false;
      BOOL bHit = FALSE;
      std::shared_ptr<IKivLayoutPanel> pHit;
      if (SUCCEEDED(pi.m_pPanel->IsVisible(&bVisible)) && bVisible &&
          SUCCEEDED(pi.m_pPanel->HitTest(pt, &bHit, &pHit)) && bHit)
        *pp = std::move(pHit);
    }
    return S_OK;
  }
  HRESULT GetChildItems(LayoutPanelList* pList) override {
    if (!pList) return E_POINTER;
    for (const auto& pi : m_PanelInfos) pList->push_back(pi.m_pPanel);
    return S_OK;
  }
  HRESULT FindLayoutPanel(void* pTarget, std::shared_ptr<IKivLayoutPanel>* pp) override {
    if (!pp) return E_POINTER;
    for (const auto& pi : m_PanelInfos) {
      if (pi.m_pPanel->GetTargetObject() == pTarget) return *pp = pi.m_pPanel, S_OK;
      if (SUCCEEDED(pi.m_pPanel->FindLayoutPanel(pTarget, pp))) return S_OK;
    }
    return KIV_E_NOT_FOUND;
  }
  HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rp, DWORD dwAnchor) override {
    if (!rp) return E_POINTER;
    PanelInfo pi{rp, dwAnchor, {}, {}};
    rp->GetRect(&pi.m_PanelRect);
    m_pInner->GetRect(&pi.m_ContainerRect);
    rp->SetParent(Outer()->shared_from_this());
    m_PanelInfos.push_back(pi);
    return UpdateLayout();
  }
  HRESULT Remove(IKivLayoutPanel* p) override {
    auto it = std::find_if(m_PanelInfos.begin(), m_PanelInfos.end(),
                           [p](const PanelInfo& pi) { return pi.m_pPanel.get() == p; });
    if (it == m_PanelInfos.end()) return KIV_E_NOT_FOUND;
    it->m_pPanel->SetParent(nullptr);
    m_PanelInfos.erase(it);
    return S_OK;
  }
  void OnPropertyChange(UINT, IKivLayoutPanel*) override {}

 private:
  IKivLayoutPanel* Outer() { return m_pOuter ? m_pOuter : this; }
  HRESULT UpdateLayout() {
    RECT k;
    HRESULT hr = m_pInner->GetRect(&k);
    if (FAILED(hr)) return hr;
    for (const auto& pi : m_PanelInfos) {
      RECT n = Anchored(pi, k);
      SIZE mn{0, 0}, mx{0, 0};
      if (FAILED(pi.m_pPanel->GetMinMaxSize(&mn, &mx))) continue;
      if (n.right - n.left < mn.cx) n.right = n.left + mn.cx;
      if (n.bottom - n.top < mn.cy) n.bottom = n.top + mn.cy;
      pi.m_pPanel->SetRect(&n);
    }
    return S_OK;
  }
  IKivLayoutPanel* m_pOuter;
  std::shared_ptr<IKivLayoutPanel> m_pInner;
  std::list<PanelInfo> m_PanelInfos;
};

}  // namespace

std::shared_ptr<IKivLayoutPanelContainer> CreateContainer(IKivLayoutPanel* pOuter) {
  return std::make_shared<CContainer>(pOuter);
}

std::shared_ptr<IKivLayoutPanel> CreateItem(IKivLayoutPanel* pOuter) { return std::make_shared<CItem>(pOuter); }

#endif

}  // namespace Kiv::UX::UI::Layout::WindowInner
