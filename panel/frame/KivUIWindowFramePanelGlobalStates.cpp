// CKivUIWindowFramePanel: the window's global states and their GlobalStateChanged events.
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

const char* CKivUIWindowFramePanel::GetGlobalState(const char* pcStateName) {
  if (!pcStateName) return nullptr;
  const auto it = m_GlobalStates.find(pcStateName);
  return it == m_GlobalStates.end() ? nullptr : it->second.GetString();
}

HRESULT CKivUIWindowFramePanel::SetGlobalState(const char* pcStateName, const char* pcState) {
  KIV_METHOD(CKivUIWindowFramePanel, SetGlobalState);
  try {
    KIV_ASSERT_POINTER(pcStateName);
    KIV_ASSERT_POINTER(pcState);
    // Copies first: the caller may pass a value this map handed out.
    const CStringA sStateName(pcStateName);
    const CStringA sState(pcState);
    CStringA& sStored = m_GlobalStates[sStateName];
    if (sStored != sState) {
      sStored = sState;
      // Without a window the value waits for the next attach.
      if (m_hWnd) {
        CPanelEvent_GlobalStateChanged event(sStateName, sState, this);
        NotifyEvent(&event);
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Over a copy: the receivers may set global states while they are sent.
void CKivUIWindowFramePanel::SendGlobalStates() {
  const auto states = m_GlobalStates;
  for (const auto& [sStateName, sState] : states) {
    CPanelEvent_GlobalStateChanged event(sStateName, sState, this);
    NotifyEvent(&event);
  }
}

}  // namespace Kiv::UX::UI::Panel
