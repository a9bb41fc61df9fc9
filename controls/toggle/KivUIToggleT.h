#pragma once
// CKivUIToggleT: the check state and the input the check box and the radio
// button share. A click on the control, Space or Return raise the check
// mark's Command, which ends here; what the Command and a change of the
// check state do is the control's own.

#include <memory>

#include "controls/IKivUICheckBox.h"
#include "controls/toggle/KivUICheckMarkT.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

namespace Kiv::UX::UI::Panel {
namespace Toggle {

inline constexpr UINT kSpace = 0x20;
inline constexpr UINT kReturn = 0x0D;

template <class I>
class CKivUIToggleT : public CKivUICheckMarkT<I> {
  using Base = CKivUICheckMarkT<I>;

 public:
  using Base::Base;

  // The check-box and radio-button interfaces
  HRESULT SetCheckState(UINT nCheckState) override {
    KIV_METHOD(CKivUIToggleT, SetCheckState);
    try {
      if (nCheckState == m_eCheckState) return hr = S_OK;
      m_eCheckState = nCheckState;
      if (const WCHAR* psSet = this->ImageSetOf(nCheckState); psSet && m_pButton) m_pButton->SetImageName(psSet);
      KIV_WARNING_HR(this->Invalidate(), u"Invalidate() failed.[0x%08X]");
      OnCheckStateChanged();
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT GetCheckState(UINT* pnCheckState) override {
    KIV_METHOD(CKivUIToggleT, GetCheckState);
    try {
      KIV_ASSERT_POINTER(pnCheckState);
      *pnCheckState = m_eCheckState;
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // IKivUIPanel: the check mark's Command goes no further up.
  HRESULT NotifyEvent(CPanelEvent* pEvent) override {
    KIV_METHOD(CKivUIToggleT, NotifyEvent);
    try {
      KIV_ASSERT_POINTER(pEvent);
      if (pEvent->m_nId == PANEL_EVENT_COMMAND && m_pButton && pEvent->m_pSource &&
          pEvent->m_pSource->GetPanelId() == m_pButton->GetPanelId()) {
        OnCheckMarkCommand();
        pEvent->m_bHandled = true;
      }
      hr = this->m_pInner->NotifyEvent(pEvent);
    }
    KIV_CATCH(hr)
    return hr;
  }

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseEnter() override {
    KIV_METHOD(CKivUIToggleT, OnMouseEnter);
    try {
      Base::OnMouseEnter();
      if (auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(m_pButton.get())) pReceiver->OnMouseEnter();
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT OnMouseLeave() override {
    KIV_METHOD(CKivUIToggleT, OnMouseLeave);
    try {
      Base::OnMouseLeave();
      if (auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(m_pButton.get())) pReceiver->OnMouseLeave();
      m_bPressed = false;
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // The caption is the hover panel over most of the control, so leaving is
  // also seen here: a press that left never completes a click.
  HRESULT OnMouseOut() override {
    KIV_METHOD(CKivUIToggleT, OnMouseOut);
    try {
      Base::OnMouseOut();
      m_bPressed = false;
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // A disabled control takes no press: its check mark shows the disable
  // image and lets the press through to here.
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    KIV_METHOD(CKivUIToggleT, OnButtonDown);
    try {
      Base::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
      if (this->IsEnable()) {
        m_bPressed = true;
        if (pbHandled) *pbHandled = true;
      }
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // Every release ends the press, so one press gives at most one Command.
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    KIV_METHOD(CKivUIToggleT, OnButtonUp);
    try {
      Base::OnButtonUp(nButton, nFlags, pPoint, pbHandled);
      const bool bPressed = m_bPressed;
      m_bPressed = false;
      if (bPressed && this->IsEnable()) {
        const auto pKeepAlive = this->weak_from_this().lock();
        RaiseCommand();
        if (this->IsInputable()) TakeKeyFocus(pKeepAlive);
        if (pbHandled) *pbHandled = true;
      }
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // IKivUIPanelKeyEventReceivable: every key-down message, auto-repeats
  // included, raises one Command.
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override {
    KIV_METHOD(CKivUIToggleT, OnKeyDown);
    try {
      Base::OnKeyDown(nChar, nRepCnt, nFlags, pbHandled);
      if ((nChar == kSpace || nChar == kReturn) && this->IsEnable()) RaiseCommand();
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

 protected:
  // What the check mark's Command does to the check state.
  virtual void OnCheckMarkCommand() = 0;
  // What follows a change of the check state, once the check mark shows it.
  virtual void OnCheckStateChanged() = 0;

  using Base::m_pButton;
  UINT m_eCheckState = CHECK_STATE_UNCHECKED;

 private:
  // A Command from the check mark, as its own click would raise.
  void RaiseCommand() {
    CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_BUBBLE, m_pButton.get());
    NotifyEvent(&event);
  }

  void TakeKeyFocus(const std::shared_ptr<IKivUIPanel>& pSelf) {
    KIV_FUNCTION(CKivUIToggleT, OnButtonUp);
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(this->m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
    if (pWindowFrame) KIV_WARNING_HR(pWindowFrame->SetKeyFocus(pSelf), u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
  }

  bool m_bPressed = false;
};

}  // namespace Toggle
}  // namespace Kiv::UX::UI::Panel
