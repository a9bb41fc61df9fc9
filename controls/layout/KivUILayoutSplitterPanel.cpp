// CKivUILayoutSplitterPanel: the child panels of a layout splitter, the mouse
// it passes on and the capture it lends.
#include "controls/layout/KivUILayoutSplitterPanel.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "panel/IKivUIWindowFramePanel.h"

// Connects a layout splitter to the UI panel that hosts it. Settings go straight to the layout,
// with a child panel first translated to its adapter. Mouse events go to the panel's own receiver
// and then to the layout, together with an adapter object through which the layout can ask for the
// mouse capture. The window frame sees this panel as the capturing one, while m_pMouseCapturePanel
// remembers the layout panel that asked. Each capture has to be released before the next one is
// taken.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

// The adapter stores a raw pointer back to this panel and must not be used after the panel is
// gone.
CKivUILayoutSplitterPanel::CKivUILayoutSplitterPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject,
                                                     int nPanelId)
    : CKivUILayoutPanelT(std::move(pSystemObject), nPanelId, std::make_shared<Layout::CKivLayoutSplitterPanel>()),
      m_pSystemObjectAdapter(std::make_shared<CKivPanelSystemObjectAdapter>(this)) {}

HRESULT CKivUILayoutSplitterPanel::SetType(UINT eSplitterType) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetType);
  try {
    KIV_ASSERT_HR(m_pLayout->SetType(eSplitterType), u"m_pLayout->SetType() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::SetBorderWidth(UINT nBorderWidth) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetBorderWidth);
  try {
    KIV_ASSERT_HR(m_pLayout->SetBorderWidth(nBorderWidth), u"m_pLayout->SetBorderWidth() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) {
  KIV_METHOD(CKivUILayoutSplitterPanel, SetMargin);
  try {
    KIV_ASSERT_POINTER(pPanel);
    // A failed lookup ends the call before the layout is touched, and kivFunction_ makes the
    // report carry this method's name.
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayout->SetMargin(pItem.get(), prcMargin), u"m_pLayout->SetMargin() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutSplitterPanel::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_TRACE(CKivUILayoutSplitterPanel, OnMouseMove);
  // Both receivers are called with the same pbHandled, so the layout gets the event even when the
  // first one has already set the flag. Their results are not passed on.
  if (m_pMouseEventReceivable) m_pMouseEventReceivable->OnMouseMove(nFlags, pPoint, pbHandled);
  if (auto* pReceiver = dynamic_cast<Layout::IKivPanelMouseEventReceivable*>(m_pLayout.get()))
    pReceiver->OnMouseMove(nFlags, pPoint, m_pSystemObjectAdapter.get(), pbHandled);
  return S_OK;
}

HRESULT CKivUILayoutSplitterPanel::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_TRACE(CKivUILayoutSplitterPanel, OnButtonDown);
  if (m_pMouseEventReceivable) m_pMouseEventReceivable->OnButtonDown(nButton, nFlags, pPoint, pbHandled);
  auto* pReceiver = dynamic_cast<Layout::IKivPanelMouseEventReceivable*>(m_pLayout.get());
  // Only button 1 reaches the layout, as its left button; other buttons stop at the panel's own
  // receiver.
  if (nButton == 1 && pReceiver) pReceiver->OnLButtonDown(nFlags, pPoint, m_pSystemObjectAdapter.get(), pbHandled);
  return S_OK;
}

HRESULT CKivUILayoutSplitterPanel::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_TRACE(CKivUILayoutSplitterPanel, OnButtonUp);
  if (m_pMouseEventReceivable) m_pMouseEventReceivable->OnButtonUp(nButton, nFlags, pPoint, pbHandled);
  auto* pReceiver = dynamic_cast<Layout::IKivPanelMouseEventReceivable*>(m_pLayout.get());
  // The same filter as in OnButtonDown, so the layout sees presses and releases of the same
  // button.
  if (nButton == 1 && pReceiver) pReceiver->OnLButtonUp(nFlags, pPoint, m_pSystemObjectAdapter.get(), pbHandled);
  return S_OK;
}

HRESULT CKivUILayoutSplitterPanel::CKivPanelSystemObjectAdapter::SetMouseCapture(
    std::shared_ptr<Layout::IKivLayoutPanel> pPanel) {
  KIV_METHOD(CKivUILayoutSplitterPanel::CKivPanelSystemObjectAdapter, SetMouseCapture);
  try {
    // One capture at a time: a second request fails with KIV_E_INVALID_STATE until
    // ReleaseMouseCapture has run.
    KIV_ASSERT(!m_pOwner->m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pOwner->m_pMouseCapturePanel is not null.");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pOwner->GetWindowFrame(&pWindowFrame), u"m_pOwner->GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    // The frame is given the panel itself, not the layout panel. lock() yields an empty pointer
    // instead of throwing if no shared_ptr owns the panel.
    auto pOwner = m_pOwner->weak_from_this().lock();
    KIV_ASSERT_HR(pWindowFrame->SetMouseCapture(std::move(pOwner)), u"pWindowFrame->SetMouseCapture() failed.[0x%08X]");
    // Recorded only once the frame has accepted, so a failed request leaves no capture noted and
    // can be repeated.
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
    // Cleared before the frame is asked, so that a failure below does not make the next
    // SetMouseCapture fail as a second capture.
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
