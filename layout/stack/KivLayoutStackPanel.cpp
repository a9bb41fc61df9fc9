// CKivLayoutStackPanel: the item operations it forwards to its inner item
// and the settings and children that lay it out again.
#include "layout/stack/KivLayoutStackPanel.h"

#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "layout/item/KivLayoutPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutStackPanel");

namespace Kiv::UX::UI::Layout {

CKivLayoutStackPanel::CKivLayoutStackPanel() : m_pInner(std::make_shared<CKivLayoutPanel>(this, nullptr)) {}

void* CKivLayoutStackPanel::GetTargetObject() { return m_pInner->GetTargetObject(); }

HRESULT CKivLayoutStackPanel::GetRect(RECT* prc) {
  KIV_METHOD(CKivLayoutStackPanel, GetRect);
  try {
    KIV_ASSERT_HR(m_pInner->GetRect(prc), u"m_pInner->GetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutStackPanel, SetRect);
  try {
    const CKivLayoutPassScope pass;
    const HRESULT hrInner = m_pInner->SetRect(prc);
    KIV_ASSERT_HR(hrInner, u"m_pInner->SetRect() failed.[0x%08X]");
    if (hrInner == S_FALSE) return hr = S_FALSE;
    KIV_JUDGE_HR(UpdateLayoutPanel());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) {
  KIV_METHOD(CKivLayoutStackPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pInner->SetMinMaxSize(pMin, pMax), u"m_pInner->SetMinMaxSize() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) {
  KIV_METHOD(CKivLayoutStackPanel, GetParent);
  try {
    KIV_ASSERT_HR(m_pInner->GetParent(ppParent), u"m_pInner->GetParent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetParent(std::shared_ptr<IKivLayoutPanel> pParent) {
  KIV_METHOD(CKivLayoutStackPanel, SetParent);
  try {
    KIV_ASSERT_HR(m_pInner->SetParent(std::move(pParent)), u"m_pInner->SetParent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetVisible(bool bVisible) {
  KIV_METHOD(CKivLayoutStackPanel, SetVisible);
  try {
    KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"m_pInner->SetVisible() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::IsVisible(bool* pbVisible) {
  KIV_METHOD(CKivLayoutStackPanel, IsVisible);
  try {
    KIV_ASSERT_HR(m_pInner->IsVisible(pbVisible), u"m_pInner->IsVisible() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::GetChildItems(LayoutPanelList* pChildItems) {
  KIV_METHOD(CKivLayoutStackPanel, GetChildItems);
  try {
    KIV_ASSERT_POINTER(pChildItems);
    for (const auto& pi : m_PanelInfos) pChildItems->push_back(pi->m_pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutStackPanel, FindLayoutPanel);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    for (const auto& pi : m_PanelInfos) {
      if (pi->m_pPanel->GetTargetObject() == pTargetObject) {
        *ppPanel = pi->m_pPanel;
        return hr = S_OK;
      }
      std::shared_ptr<IKivLayoutPanel> pFound;
      if (SUCCEEDED(pi->m_pPanel->FindLayoutPanel(pTargetObject, &pFound)) && pFound) {
        *ppPanel = std::move(pFound);
        return hr = S_OK;
      }
    }
    hr = KIV_E_NOT_FOUND;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetAdjustType(UINT eAdjustType) {
  KIV_METHOD(CKivLayoutStackPanel, SetAdjustType);
  try {
    if (eAdjustType == m_eAdjustType) return hr = S_OK;
    KIV_ASSERT(eAdjustType <= ADJUST_TYPE_BOTTOM, E_INVALIDARG, u"eAdjustType is invalid.(%u)", eAdjustType);
    m_eAdjustType = eAdjustType;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetWeight(IKivLayoutPanel* pPanel, UINT nWeight) {
  KIV_METHOD(CKivLayoutStackPanel, SetWeight);
  try {
    KIV_ASSERT(nWeight != 0, E_INVALIDARG, u"nWeight is 0.");
    const PanelInfoPtr pInfo = FindPanelInfo(pPanel);
    KIV_ASSERT(pInfo, KIV_E_NOT_FOUND, u"item not found.");
    pInfo->m_nWeight = nWeight;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) {
  KIV_METHOD(CKivLayoutStackPanel, SetMargin);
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

HRESULT CKivLayoutStackPanel::Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin,
                                  UINT ePanelType) {
  KIV_METHOD(CKivLayoutStackPanel, Add);
  try {
    KIV_ASSERT_POINTER(rpPanel);
    KIV_ASSERT_POINTER(prcMargin);
    KIV_ASSERT(!FindPanelInfo(rpPanel.get()), E_INVALIDARG, u"item was already exist.");
    auto pInfo = std::make_shared<PanelInfo>(PanelInfo{rpPanel, ePanelType, {}, *prcMargin, 1});
    rpPanel->GetRect(&pInfo->m_Rect);
    rpPanel->SetParent(weak_from_this().lock());
    m_PanelInfos.push_back(std::move(pInfo));
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::Remove(IKivLayoutPanel* pPanel) {
  KIV_METHOD(CKivLayoutStackPanel, Remove);
  try {
    const auto it = std::find_if(m_PanelInfos.begin(), m_PanelInfos.end(),
                                 [pPanel](const PanelInfoPtr& pi) { return pPanel && pi->m_pPanel.get() == pPanel; });
    KIV_ASSERT(it != m_PanelInfos.end(), KIV_E_NOT_FOUND, u"not found item.");
    const PanelInfoPtr pInfo = *it;
    pInfo->m_pPanel->SetParent(nullptr);
    m_PanelInfos.erase(it);
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivLayoutStackPanel::OnPropertyChange(UINT eProperty, IKivLayoutPanel*) {
  if (eProperty == LAYOUT_PROPERTY_VISIBLE) UpdateLayoutPanel();
}

CKivLayoutStackPanel::PanelInfoPtr CKivLayoutStackPanel::FindPanelInfo(IKivLayoutPanel* pPanel) const {
  if (!pPanel) return nullptr;
  for (const auto& pi : m_PanelInfos)
    if (pi->m_pPanel.get() == pPanel) return pi;
  return nullptr;
}

// The limits remembered in the running pass no longer hold.
HRESULT CKivLayoutStackPanel::RunLayoutAfterChange() {
  CKivLayoutPassScope::Invalidate();
  const CKivLayoutPassScope pass;
  return UpdateLayoutPanel();
}

SLayoutLineAxis CKivLayoutStackPanel::Axis() const {
  return {m_eAdjustType <= ADJUST_TYPE_BOTTOM, m_eAdjustType == ADJUST_TYPE_LEFT || m_eAdjustType == ADJUST_TYPE_RIGHT,
          m_eAdjustType == ADJUST_TYPE_RIGHT || m_eAdjustType == ADJUST_TYPE_BOTTOM};
}

}  // namespace Kiv::UX::UI::Layout
