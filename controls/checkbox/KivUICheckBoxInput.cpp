// CKivUICheckBox: the check state, the toggling Command and the mouse and
// key receivers that raise it.
#include <memory>

#include "controls/checkbox/KivUICheckBox.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUICheckBox");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kSpace = 0x20;
constexpr UINT kReturn = 0x0D;

const WCHAR* ImageSetOf(UINT nCheckState) {
  switch (nCheckState) {
    case CHECK_STATE_UNCHECKED: return u"checkbox.unchecked";
    case CHECK_STATE_CHECKED: return u"checkbox.checked";
    case CHECK_STATE_INDETERMINATE: return u"checkbox.indeterminate";
    default: return nullptr;
  }
}

}  // namespace

HRESULT CKivUICheckBox::SetCheckState(UINT nCheckState) {
  KIV_METHOD(CKivUICheckBox, SetCheckState);
  try {
    if (nCheckState == m_eCheckState) return hr = S_OK;
    m_eCheckState = nCheckState;
    if (const WCHAR* psSet = ImageSetOf(nCheckState); psSet && m_pButton) m_pButton->SetImageName(psSet);
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    CPanelEvent event(PANEL_EVENT_CHECK_STATE_CHANGED, PANEL_EVENT_ROUTE_BUBBLE, this);
    NotifyEvent(&event);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The check mark's Command toggles here and goes no further up.
HRESULT CKivUICheckBox::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUICheckBox, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    if (pEvent->m_nId == PANEL_EVENT_COMMAND && m_pButton && pEvent->m_pSource &&
        pEvent->m_pSource->GetPanelId() == m_pButton->GetPanelId()) {
      if (m_eCheckState == CHECK_STATE_UNCHECKED || m_eCheckState == CHECK_STATE_INDETERMINATE)
        SetCheckState(CHECK_STATE_CHECKED);
      else if (m_eCheckState == CHECK_STATE_CHECKED)
        SetCheckState(CHECK_STATE_UNCHECKED);
      pEvent->m_bHandled = true;
    }
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUICheckBox::RaiseCommand() {
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, m_pButton.get());
  NotifyEvent(&event);
}

// A disabled check box takes no press: its check mark shows the disable
// image and lets the press through to here.
HRESULT CKivUICheckBox::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUICheckBox, OnButtonDown);
  try {
    CKivUIPanelT::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
    if (IsEnable()) {
      m_bPressed = true;
      if (pbHandled) *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Every release ends the press, so one press gives at most one Command.
HRESULT CKivUICheckBox::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUICheckBox, OnButtonUp);
  try {
    CKivUIPanelT::OnButtonUp(nButton, nFlags, pPoint, pbHandled);
    const bool bPressed = m_bPressed;
    m_bPressed = false;
    if (bPressed && IsEnable()) {
      const auto pKeepAlive = weak_from_this().lock();
      RaiseCommand();
      if (IsInputable()) {
        std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
        KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
        if (pWindowFrame)
          KIV_WARNING_HR(pWindowFrame->SetKeyFocus(pKeepAlive), u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
      }
      if (pbHandled) *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUICheckBox::OnMouseEnter() {
  KIV_METHOD(CKivUICheckBox, OnMouseEnter);
  try {
    CKivUIPanelT::OnMouseEnter();
    if (auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(m_pButton.get())) pReceiver->OnMouseEnter();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUICheckBox::OnMouseLeave() {
  KIV_METHOD(CKivUICheckBox, OnMouseLeave);
  try {
    CKivUIPanelT::OnMouseLeave();
    if (auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(m_pButton.get())) pReceiver->OnMouseLeave();
    m_bPressed = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The caption is the hover panel over most of the control, so leaving is
// also seen here: a press that left never completes a click.
HRESULT CKivUICheckBox::OnMouseOut() {
  KIV_METHOD(CKivUICheckBox, OnMouseOut);
  try {
    CKivUIPanelT::OnMouseOut();
    m_bPressed = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUICheckBox::OnKeyFocus() {
  CKivUIPanelT::OnKeyFocus();
  m_bKeyFocus = true;
  Invalidate();
}

void CKivUICheckBox::OnKillKeyFocus() {
  CKivUIPanelT::OnKillKeyFocus();
  m_bKeyFocus = false;
  Invalidate();
}

// Every key-down message, auto-repeats included, toggles once.
HRESULT CKivUICheckBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  KIV_METHOD(CKivUICheckBox, OnKeyDown);
  try {
    CKivUIPanelT::OnKeyDown(nChar, nRepCnt, nFlags, pbHandled);
    if ((nChar == kSpace || nChar == kReturn) && IsEnable()) RaiseCommand();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
