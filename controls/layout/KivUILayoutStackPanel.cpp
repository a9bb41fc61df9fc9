// CKivUILayoutStackPanel: the child panels of a layout stack.
#include "controls/layout/KivUILayoutStackPanel.h"

#include <utility>

#include "controls/layout/KivUILayoutGeometry.h"
#include "diagnostics/KivMethod.h"
#include "layout/panel/KivLayoutPanelForUIPanel.h"
#include "layout/stack/KivLayoutStackPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

using Layout::CKivLayoutPanelForUIPanel;

CKivUILayoutStackPanel::CKivUILayoutStackPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId),
      m_pLayoutStackPanel(std::make_shared<Layout::CKivLayoutStackPanel>()) {
  m_pInner->SetHasOffscreenImage(false);
  m_pInner->SetDrawable(false);
}

HRESULT CKivUILayoutStackPanel::SetAdjustType(UINT eAdjustType) {
  KIV_METHOD(CKivUILayoutStackPanel, SetAdjustType);
  try {
    KIV_ASSERT_HR(m_pLayoutStackPanel->SetAdjustType(eAdjustType),
                  u"m_pLayoutStackPanel->SetAdjustType() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) {
  KIV_METHOD(CKivUILayoutStackPanel, Add);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(prcMargin);
    KIV_ASSERT_HR(m_pInner->Add(pPanel), u"__super::Add() failed.[0x%08X].");
    IKivUIPanel* pKey = pPanel.get();
    const auto pItem = std::make_shared<CKivLayoutPanelForUIPanel>(std::move(pPanel), pKey);
    KIV_ASSERT_HR(m_pLayoutStackPanel->Add(pItem, prcMargin, ePanelType),
                  u"m_pLayoutStackPanel->Add() failed.[0x%08X].");
    GrowToLayoutMinimum();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Only a panel that falls short of its layout's minimum is set again.
void CKivUILayoutStackPanel::GrowToLayoutMinimum() {
  KIV_FUNCTION(CKivUILayoutStackPanel, Add);
  SIZE szMin = {}, szMax = {};
  KIV_ASSERT_HR(GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
  RECT rc = {};
  KIV_ASSERT_HR(GetRect(&rc), u"GetRect() failed.[0x%08X]");
  if (GrowToMinimum(&rc, szMin)) KIV_ASSERT_HR(SetRect(&rc), u"SetRect() failed.[0x%08X]");
}

HRESULT CKivUILayoutStackPanel::Remove(IKivUIPanel* pPanel) {
  KIV_METHOD(CKivUILayoutStackPanel, Remove);
  try {
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayoutStackPanel->Remove(pItem.get()), u"m_pLayoutStackPanel->Remove() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pInner->Remove(pPanel), u"__super::Remove() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) {
  KIV_METHOD(CKivUILayoutStackPanel, SetMargin);
  try {
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayoutStackPanel->SetMargin(pItem.get(), prcMargin),
                  u"m_pLayoutStackPanel->SetMargin() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::SetWeight(IKivUIPanel* pPanel, UINT nWeight) {
  KIV_METHOD(CKivUILayoutStackPanel, SetWeight);
  try {
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayoutStackPanel->SetWeight(pItem.get(), nWeight),
                  u"m_pLayoutStackPanel->SetWeight() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Reports in the name of the operation that asks.
std::shared_ptr<Layout::IKivLayoutPanel> CKivUILayoutStackPanel::FindItem(IKivUIPanel* pPanel,
                                                                          const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  std::shared_ptr<Layout::IKivLayoutPanel> pItem;
  KIV_ASSERT_HR(m_pLayoutStackPanel->FindLayoutPanel(pPanel, &pItem),
                u"m_pLayoutStackPanel->FindLayoutPanel() failed.[0x%08X].");
  return pItem;
}

HRESULT CKivUILayoutStackPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUILayoutStackPanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X].");
    const RECT rcLayout = LayoutRectAtOrigin(*prc);
    KIV_ASSERT_HR(m_pLayoutStackPanel->SetRect(&rcLayout), u"m_pLayoutStackPanel->SetRect() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutStackPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pLayoutStackPanel->GetMinMaxSize(pMinSize, pMaxSize),
                  u"m_pLayoutStackPanel->GetMinMaxSize() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutStackPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pLayoutStackPanel->SetMinMaxSize(pMinSize, pMaxSize),
                  u"m_pLayoutStackPanel->SetMinMaxSize() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::HitTest(const POINT* pPoint, int* pnSurfaceType,
                                        std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUILayoutStackPanel, HitTest);
  try {
    KIV_ASSERT_HR(m_pInner->HitTest(pPoint, pnSurfaceType, ppPanel), u"__super::HitTest() failed.[0x%08X].");
    if (ppPanel->get() == static_cast<IKivUIPanel*>(this)) {
      ppPanel->reset();
      *pnSurfaceType = 0;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
