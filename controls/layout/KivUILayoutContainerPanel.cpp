// CKivUILayoutContainerPanel: the child panels of an anchor container.
#include "controls/layout/KivUILayoutContainerPanel.h"

#include <algorithm>
#include <utility>

#include "controls/layout/KivUILayoutGeometry.h"
#include "diagnostics/KivMethod.h"
#include "layout/anchor/KivLayoutPanelContainer.h"
#include "layout/panel/KivLayoutPanelForUIPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

using Layout::CKivLayoutPanelForUIPanel;

CKivUILayoutContainerPanel::CKivUILayoutContainerPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject,
                                                       int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId),
      m_pLayoutContainer(std::make_shared<Layout::CKivLayoutPanelContainer>()) {
  m_pInner->SetHasOffscreenImage(false);
  m_pInner->SetDrawable(false);
}

HRESULT CKivUILayoutContainerPanel::Add(std::shared_ptr<IKivUIPanel> pPanel, DWORD dwAnchorType) {
  KIV_METHOD(CKivUILayoutContainerPanel, Add);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_HR(m_pInner->Add(pPanel), u"__super::Add() failed.[0x%08X].");
    IKivUIPanel* pKey = pPanel.get();
    const auto pItem = std::make_shared<CKivLayoutPanelForUIPanel>(std::move(pPanel), pKey);
    KIV_ASSERT_HR(m_pLayoutContainer->Add(pItem, dwAnchorType), u"m_pLayoutContainer->Add() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::Remove(IKivUIPanel* pPanel) {
  KIV_METHOD(CKivUILayoutContainerPanel, Remove);
  try {
    std::shared_ptr<Layout::IKivLayoutPanel> pItem;
    KIV_ASSERT_HR(m_pLayoutContainer->FindLayoutPanel(pPanel, &pItem),
                  u"m_pLayoutContainer->FindLayoutPanel() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pLayoutContainer->Remove(pItem.get()), u"m_pLayoutContainer->Remove() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pInner->Remove(pPanel), u"__super::Remove() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUILayoutContainerPanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X].");
    const RECT rcLayout = LayoutRectAtOrigin(*prc);
    KIV_ASSERT_HR(m_pLayoutContainer->SetRect(&rcLayout), u"m_pLayoutContainer->SetRect() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutContainerPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMinSize);
    KIV_ASSERT_POINTER(pMaxSize);
    SIZE szOwnMin = {}, szOwnMax = {}, szLayoutMin = {}, szLayoutMax = {};
    KIV_ASSERT_HR(m_pInner->GetMinMaxSize(&szOwnMin, &szOwnMax), u"__super::GetMinMaxSize() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pLayoutContainer->GetMinMaxSize(&szLayoutMin, &szLayoutMax),
                  u"m_pLayoutContainer->GetMinMaxSize() failed.[0x%08X].");
    *pMinSize = {std::max(szOwnMin.cx, szLayoutMin.cx), std::max(szOwnMin.cy, szLayoutMin.cy)};
    *pMaxSize = {std::min(szOwnMax.cx, szLayoutMax.cx), std::min(szOwnMax.cy, szLayoutMax.cy)};
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutContainerPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pInner->SetMinMaxSize(pMinSize, pMaxSize), u"__super::SetMinMaxSize() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pLayoutContainer->SetMinMaxSize(pMinSize, pMaxSize),
                  u"m_pLayoutContainer->SetMinMaxSize() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::HitTest(const POINT* pPoint, int* pnSurfaceType,
                                            std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUILayoutContainerPanel, HitTest);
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
