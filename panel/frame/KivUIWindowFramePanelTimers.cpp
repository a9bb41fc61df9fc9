// CKivUIWindowFramePanel: the pool of panel timers and the delivery of their ticks.
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

namespace {

// Ids in use and freed ids together always cover PANEL_TIMER_FIRST_ID up to
// the first id never handed out, so a new id is the next one after them.
constexpr size_t kPanelTimerCount =
    CKivUIWindowFramePanel::PANEL_TIMER_LAST_ID - CKivUIWindowFramePanel::PANEL_TIMER_FIRST_ID + 1;

}  // namespace

HRESULT CKivUIWindowFramePanel::StartTimer(UINT nElapse, std::shared_ptr<IKivUIPanel> pPanel, UINT* pnTimerId) {
  KIV_METHOD(CKivUIWindowFramePanel, StartTimer);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    KIV_ASSERT(pPanel, E_INVALIDARG, u"pPanel is null.");
    KIV_ASSERT_POINTER(pnTimerId);
    UINT nTimerId = 0;
    if (!m_vecFreeTimerIds.empty()) {
      nTimerId = m_vecFreeTimerIds.front();
      m_vecFreeTimerIds.erase(m_vecFreeTimerIds.begin());
    } else {
      KIV_ASSERT(m_Timers.size() < kPanelTimerCount, E_UNEXPECTED, u"timer resource is empty.");
      nTimerId = static_cast<UINT>(PANEL_TIMER_FIRST_ID + m_Timers.size());
    }
    m_Timers[nTimerId] = pPanel;
    ::SetTimer(m_hWnd, nTimerId, nElapse, nullptr);
    *pnTimerId = nTimerId;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::StopTimer(UINT nTimerId) {
  KIV_METHOD(CKivUIWindowFramePanel, StopTimer);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    if (const auto it = m_Timers.find(nTimerId); it != m_Timers.end()) {
      ::KillTimer(m_hWnd, nTimerId);
      m_Timers.erase(it);
      m_vecFreeTimerIds.push_back(nTimerId);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// A tick of a released panel's timer only stops the system timer: the id
// stays taken until StopTimer gives it back.
void CKivUIWindowFramePanel::DeliverPanelTimer(UINT_PTR nTimerId) {
  KIV_FUNCTION(CKivUIWindowFramePanel, OnTimer);
  const auto it = m_Timers.find(static_cast<UINT>(nTimerId));
  if (it == m_Timers.end()) return;
  const auto pPanel = it->second.lock();
  if (!pPanel) {
    ::KillTimer(m_hWnd, nTimerId);
    return;
  }
  CPanelEvent_Timer event(this, static_cast<UINT>(nTimerId));
  KIV_WARNING_HR(pPanel->NotifyEvent(&event), u"pPanel->NotifyEvent() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
