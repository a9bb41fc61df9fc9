// CKivUIWindowFramePanel: the panel told when a modal dialog or menu of the window is idle.
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIWindowFramePanel::SetIdleEventReceiver(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, SetIdleEventReceiver);
  m_pIdleEventReceiver = std::move(pPanel);
  hr = S_OK;
  return hr;
}

HRESULT CKivUIWindowFramePanel::ReleaseIdleEventReceiver() {
  KIV_METHOD(CKivUIWindowFramePanel, ReleaseIdleEventReceiver);
  m_pIdleEventReceiver.reset();
  hr = S_OK;
  return hr;
}

LRESULT CKivUIWindowFramePanel::OnEnterIdle(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  KIV_FUNCTION(CKivUIWindowFramePanel, OnEnterIdle);
  bHandled = FALSE;
  // Held here: the receiver may release itself while it handles the event.
  if (const auto pReceiver = m_pIdleEventReceiver) {
    CPanelEvent event(PANEL_EVENT_ENTER_IDLE, PANEL_EVENT_ROUTE_SELF, this);
    KIV_WARNING_HR(pReceiver->NotifyEvent(&event), u"m_pIdleEventReceiver->NotifyEvent() failed.[0x%08X]");
  }
  return 0;
}

}  // namespace Kiv::UX::UI::Panel
