// CKivLayoutSplitterPanel: the item operations it forwards to its inner item
// and the settings and children that lay it out again.
#include "layout/splitter/KivLayoutSplitterPanel.h"

#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "layout/item/KivLayoutPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutSplitterPanel");

namespace Kiv::UX::UI::Layout {

CKivLayoutSplitterPanel::CKivLayoutSplitterPanel() : m_pInner(std::make_shared<CKivLayoutPanel>(this, nullptr)) {}

void* CKivLayoutSplitterPanel::GetTargetObject() { return m_pInner->GetTargetObject(); }

HRESULT CKivLayoutSplitterPanel::GetRect(RECT* prc) {
  KIV_METHOD(CKivLayoutSplitterPanel, GetRect);
  try {
    KIV_ASSERT_HR(m_pInner->GetRect(prc), u"m_pInner->GetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetRect);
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

HRESULT CKivLayoutSplitterPanel::SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pInner->SetMinMaxSize(pMin, pMax), u"m_pInner->SetMinMaxSize() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) {
  KIV_METHOD(CKivLayoutSplitterPanel, GetParent);
  try {
    KIV_ASSERT_HR(m_pInner->GetParent(ppParent), u"m_pInner->GetParent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::SetParent(std::shared_ptr<IKivLayoutPanel> pParent) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetParent);
  try {
    KIV_ASSERT_HR(m_pInner->SetParent(std::move(pParent)), u"m_pInner->SetParent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::SetVisible(bool bVisible) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetVisible);
  try {
    KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"m_pInner->SetVisible() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::IsVisible(bool* pbVisible) {
  KIV_METHOD(CKivLayoutSplitterPanel, IsVisible);
  try {
    KIV_ASSERT_HR(m_pInner->IsVisible(pbVisible), u"m_pInner->IsVisible() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::GetChildItems(LayoutPanelList* pChildItems) {
  KIV_METHOD(CKivLayoutSplitterPanel, GetChildItems);
  try {
    KIV_ASSERT_POINTER(pChildItems);
    for (const auto& pi : m_PanelInfos) pChildItems->push_back(pi->m_pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutSplitterPanel, FindLayoutPanel);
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

HRESULT CKivLayoutSplitterPanel::SetType(UINT eSplitterType) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetType);
  try {
    if (eSplitterType == m_eSplitterType) return hr = S_OK;
    KIV_ASSERT(eSplitterType <= SPLITTER_TYPE_VERTICAL, E_INVALIDARG, u"eSplitterType is invalid.(%u)", eSplitterType);
    m_eSplitterType = eSplitterType;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::SetBorderWidth(UINT nBorderWidth) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetBorderWidth);
  try {
    if (nBorderWidth == m_nBorderWidth) return hr = S_OK;
    m_nBorderWidth = nBorderWidth;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetMargin);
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

HRESULT CKivLayoutSplitterPanel::Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin,
                                     UINT ePanelType) {
  KIV_METHOD(CKivLayoutSplitterPanel, Add);
  try {
    KIV_ASSERT_POINTER(rpPanel);
    KIV_ASSERT_POINTER(prcMargin);
    KIV_ASSERT(!FindPanelInfo(rpPanel.get()), E_INVALIDARG, u"item was already exist.");
    auto pInfo = std::make_shared<PanelInfo>(PanelInfo{rpPanel, ePanelType, {}, *prcMargin, 0, 0});
    rpPanel->GetRect(&pInfo->m_Rect);
    rpPanel->SetParent(weak_from_this().lock());
    pInfo->m_nWeight = Axis().MainOf(pInfo->m_Rect);
    // A child added while a drag runs starts that drag from its length now.
    pInfo->m_nDragLength = pInfo->m_nWeight;
    m_PanelInfos.push_back(std::move(pInfo));
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::Remove(IKivLayoutPanel* pPanel) {
  KIV_METHOD(CKivLayoutSplitterPanel, Remove);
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

void CKivLayoutSplitterPanel::OnPropertyChange(UINT eProperty, IKivLayoutPanel*) {
  if (eProperty == LAYOUT_PROPERTY_VISIBLE) UpdateLayoutPanel();
}

CKivLayoutSplitterPanel::PanelInfoPtr CKivLayoutSplitterPanel::FindPanelInfo(IKivLayoutPanel* pPanel) const {
  if (!pPanel) return nullptr;
  for (const auto& pi : m_PanelInfos)
    if (pi->m_pPanel.get() == pPanel) return pi;
  return nullptr;
}

// The limits remembered in the running pass no longer hold.
HRESULT CKivLayoutSplitterPanel::RunLayoutAfterChange() {
  CKivLayoutPassScope::Invalidate();
  const CKivLayoutPassScope pass;
  return UpdateLayoutPanel();
}

SLayoutLineAxis CKivLayoutSplitterPanel::Axis() const {
  return {m_eSplitterType <= SPLITTER_TYPE_VERTICAL, m_eSplitterType == SPLITTER_TYPE_VERTICAL, false};
}

int64_t CKivLayoutSplitterPanel::BordersOf(size_t nDisplayed) const {
  return nDisplayed == 0 ? 0 : static_cast<int64_t>(nDisplayed - 1) * m_nBorderWidth;
}

}  // namespace Kiv::UX::UI::Layout
