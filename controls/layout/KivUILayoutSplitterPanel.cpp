// CKivUILayoutSplitterPanel: the child panels of a layout splitter, the mouse
// it passes on and the capture it lends.
#include "controls/layout/KivUILayoutSplitterPanel.h"

#include <utility>

#include "controls/layout/KivUILayoutGeometry.h"
#include "diagnostics/KivMethod.h"
#include "layout/panel/KivLayoutPanelForUIPanel.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "panel/IKivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

using Layout::CKivLayoutPanelForUIPanel;

CKivUILayoutSplitterPanel::CKivUILayoutSplitterPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject,
                                                     int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId),
      m_pLayoutSplitterPanel(std::make_shared<Layout::CKivLayoutSplitterPanel>()),
      m_pSystemObjectAdapter(std::make_shared<CKivPanelSystemObjectAdapter>(this)) {
  m_pInner->SetHasOffscreenImage(false);
  m_pInner->SetDrawable(false);
}

HRESULT CKivUILayoutSplitterPanel::SetType(UINT eSplitterType) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetType);
  try {
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->SetType(eSplitterType),
                  u"m_pLayoutSplitterPanel->SetType() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::SetBorderWidth(UINT nBorderWidth) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetBorderWidth);
  try {
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->SetBorderWidth(nBorderWidth),
                  u"m_pLayoutSplitterPanel->SetBorderWidth() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) {
  KIV_METHOD(CKivUILayoutSplitterPanel, Add);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(prcMargin);
    KIV_ASSERT_HR(m_pInner->Add(pPanel), u"__super::Add() failed.[0x%08X].");
    IKivUIPanel* pKey = pPanel.get();
    const auto pItem = std::make_shared<CKivLayoutPanelForUIPanel>(std::move(pPanel), pKey);
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->Add(pItem, prcMargin, ePanelType),
                  u"m_pLayoutSplitterPanel->Add() failed.[0x%08X].");
    GrowToLayoutMinimum();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Only a panel that falls short of its layout's minimum is set again.
void CKivUILayoutSplitterPanel::GrowToLayoutMinimum() {
  KIV_FUNCTION(CKivUILayoutSplitterPanel, Add);
  SIZE szMin = {}, szMax = {};
  KIV_ASSERT_HR(GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
  RECT rc = {};
  KIV_ASSERT_HR(GetRect(&rc), u"GetRect() failed.[0x%08X]");
  if (GrowToMinimum(&rc, szMin)) KIV_ASSERT_HR(SetRect(&rc), u"SetRect() failed.[0x%08X]");
}

HRESULT CKivUILayoutSplitterPanel::Remove(IKivUIPanel* pPanel) {
  KIV_METHOD(CKivUILayoutSplitterPanel, Remove);
  try {
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->Remove(pItem.get()), u"m_pLayoutSplitterPanel->Remove() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pInner->Remove(pPanel), u"__super::Remove() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetMargin);
  try {
    KIV_ASSERT_POINTER(pPanel);
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->SetMargin(pItem.get(), prcMargin),
                  u"m_pLayoutSplitterPanel->SetMargin() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Reports in the name of the operation that asks.
std::shared_ptr<Layout::IKivLayoutPanel> CKivUILayoutSplitterPanel::FindItem(IKivUIPanel* pPanel,
                                                                             const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  std::shared_ptr<Layout::IKivLayoutPanel> pItem;
  KIV_ASSERT_HR(m_pLayoutSplitterPanel->FindLayoutPanel(pPanel, &pItem),
                u"m_pLayoutSplitterPanel->FindLayoutPanel() failed.[0x%08X].");
  return pItem;
}

HRESULT CKivUILayoutSplitterPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X].");
    const RECT rcLayout = LayoutRectAtOrigin(*prc);
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->SetRect(&rcLayout), u"m_pLayoutSplitterPanel->SetRect() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutSplitterPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->GetMinMaxSize(pMinSize, pMaxSize),
                  u"m_pLayoutSplitterPanel->GetMinMaxSize() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_HR(m_pLayoutSplitterPanel->SetMinMaxSize(pMinSize, pMaxSize),
                  u"m_pLayoutSplitterPanel->SetMinMaxSize() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_TRACE(CKivUILayoutSplitterPanel, OnMouseMove);
  if (m_pMouseEventReceivable) m_pMouseEventReceivable->OnMouseMove(nFlags, pPoint, pbHandled);
  if (auto* pReceiver = dynamic_cast<Layout::IKivPanelMouseEventReceivable*>(m_pLayoutSplitterPanel.get()))
    pReceiver->OnMouseMove(nFlags, pPoint, m_pSystemObjectAdapter.get(), pbHandled);
  return S_OK;
}

HRESULT CKivUILayoutSplitterPanel::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_TRACE(CKivUILayoutSplitterPanel, OnButtonDown);
  if (m_pMouseEventReceivable) m_pMouseEventReceivable->OnButtonDown(nButton, nFlags, pPoint, pbHandled);
  auto* pReceiver = dynamic_cast<Layout::IKivPanelMouseEventReceivable*>(m_pLayoutSplitterPanel.get());
  if (nButton == 1 && pReceiver) pReceiver->OnLButtonDown(nFlags, pPoint, m_pSystemObjectAdapter.get(), pbHandled);
  return S_OK;
}

HRESULT CKivUILayoutSplitterPanel::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_TRACE(CKivUILayoutSplitterPanel, OnButtonUp);
  if (m_pMouseEventReceivable) m_pMouseEventReceivable->OnButtonUp(nButton, nFlags, pPoint, pbHandled);
  auto* pReceiver = dynamic_cast<Layout::IKivPanelMouseEventReceivable*>(m_pLayoutSplitterPanel.get());
  if (nButton == 1 && pReceiver) pReceiver->OnLButtonUp(nFlags, pPoint, m_pSystemObjectAdapter.get(), pbHandled);
  return S_OK;
}

HRESULT CKivUILayoutSplitterPanel::CKivPanelSystemObjectAdapter::SetMouseCapture(
    std::shared_ptr<Layout::IKivLayoutPanel> pPanel) {
  KIV_METHOD(CKivUILayoutSplitterPanel::CKivPanelSystemObjectAdapter, SetMouseCapture);
  try {
    KIV_ASSERT(!m_pOwner->m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pOwner->m_pMouseCapturePanel is not null.");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pOwner->GetWindowFrame(&pWindowFrame), u"m_pOwner->GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    auto pOwner = m_pOwner->weak_from_this().lock();
    KIV_ASSERT_HR(pWindowFrame->SetMouseCapture(std::move(pOwner)), u"pWindowFrame->SetMouseCapture() failed.[0x%08X]");
    m_pOwner->m_pMouseCapturePanel = std::move(pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::CKivPanelSystemObjectAdapter::ReleaseMouseCapture() {
  KIV_METHOD(CKivUILayoutSplitterPanel::CKivPanelSystemObjectAdapter, ReleaseMouseCapture);
  try {
    KIV_ASSERT(m_pOwner->m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pOwner->m_pMouseCapturePanel is null.");
    m_pOwner->m_pMouseCapturePanel.reset();
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pOwner->GetWindowFrame(&pWindowFrame), u"m_pOwner->GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    KIV_ASSERT_HR(pWindowFrame->ReleaseMouseCapture(), u"pWindowFrame->ReleaseMouseCapture() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
