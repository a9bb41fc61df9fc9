// CKivUIRadioButton: the check state, the exclusion inside a group, the
// Command and the mouse and key receivers that raise it.
#include <memory>

#include "controls/radio/KivUIRadioButton.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIRadioButton");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kSpace = 0x20;
constexpr UINT kReturn = 0x0D;

// Group names compare in ASCII without case, whatever the locale.
bool EqualNoCaseAscii(const char* psA, const char* psB) {
  const auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
  for (; *psA && *psB; ++psA, ++psB)
    if (lower(static_cast<unsigned char>(*psA)) != lower(static_cast<unsigned char>(*psB))) return false;
  return *psA == *psB;
}

}  // namespace

HRESULT CKivUIRadioButton::SetCheckState(UINT nCheckState) {
  KIV_METHOD(CKivUIRadioButton, SetCheckState);
  try {
    if (nCheckState == m_eCheckState) return hr = S_OK;
    m_eCheckState = nCheckState;
    if (m_pButton && nCheckState == CHECK_STATE_UNCHECKED) m_pButton->SetImageName(u"radio-button.unchecked");
    if (m_pButton && nCheckState == CHECK_STATE_CHECKED) m_pButton->SetImageName(u"radio-button.checked");
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    // Outside a frame's tree there is nobody to exclude.
    if (nCheckState == CHECK_STATE_CHECKED && SUCCEEDED(GetWindowFrame(&pWindowFrame)) && pWindowFrame) {
      CPanelEvent event(PANEL_EVENT_RADIO_BUTTON_CHECKED, PANEL_EVENT_ROUTE_BROADCAST, this);
      pWindowFrame->NotifyEvent(&event);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Identity is the panel id, so a radio button never unchecks itself nor one
// of the same name.
void CKivUIRadioButton::OnRadioButtonChecked(CPanelEvent* pEvent) {
  IKivUIPanel* pSource = pEvent->m_pSource;
  if (!pSource || pSource->GetPanelId() == GetPanelId() || m_eCheckState != CHECK_STATE_CHECKED) return;
  auto* pRadio = dynamic_cast<IKivUIRadioButton*>(pSource);
  const char* psGroup = pRadio ? pRadio->GetGroupName() : nullptr;
  if (psGroup && EqualNoCaseAscii(psGroup, m_sGroupName)) SetCheckState(CHECK_STATE_UNCHECKED);
}

// The check mark's Command only ever checks, and goes no further up.
HRESULT CKivUIRadioButton::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIRadioButton, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    if (pEvent->m_nId == PANEL_EVENT_COMMAND && m_pButton && pEvent->m_pSource &&
        pEvent->m_pSource->GetPanelId() == m_pButton->GetPanelId()) {
      if (m_eCheckState == CHECK_STATE_UNCHECKED) SetCheckState(CHECK_STATE_CHECKED);
      pEvent->m_bHandled = true;
    } else if (pEvent->m_nId == PANEL_EVENT_RADIO_BUTTON_CHECKED) {
      OnRadioButtonChecked(pEvent);
    }
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIRadioButton::RaiseCommand() {
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, m_pButton.get());
  NotifyEvent(&event);
}

// A disabled radio button takes no press: its check mark shows the disable
// image and lets the press through to here.
HRESULT CKivUIRadioButton::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIRadioButton, OnButtonDown);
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
HRESULT CKivUIRadioButton::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIRadioButton, OnButtonUp);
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

HRESULT CKivUIRadioButton::OnMouseEnter() {
  KIV_METHOD(CKivUIRadioButton, OnMouseEnter);
  try {
    CKivUIPanelT::OnMouseEnter();
    if (auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(m_pButton.get())) pReceiver->OnMouseEnter();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIRadioButton::OnMouseLeave() {
  KIV_METHOD(CKivUIRadioButton, OnMouseLeave);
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
HRESULT CKivUIRadioButton::OnMouseOut() {
  KIV_METHOD(CKivUIRadioButton, OnMouseOut);
  try {
    CKivUIPanelT::OnMouseOut();
    m_bPressed = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIRadioButton::OnKeyFocus() {
  CKivUIPanelT::OnKeyFocus();
  m_bKeyFocus = true;
  Invalidate();
}

void CKivUIRadioButton::OnKillKeyFocus() {
  CKivUIPanelT::OnKillKeyFocus();
  m_bKeyFocus = false;
  Invalidate();
}

// Every key-down message, auto-repeats included, checks once.
HRESULT CKivUIRadioButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  KIV_METHOD(CKivUIRadioButton, OnKeyDown);
  try {
    CKivUIPanelT::OnKeyDown(nChar, nRepCnt, nFlags, pbHandled);
    if ((nChar == kSpace || nChar == kReturn) && IsEnable()) RaiseCommand();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
