// CKivUIWindowFramePanel: events queued for later delivery from the window's message queue.
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIWindowFramePanel::PostEvent(std::shared_ptr<IKivUIPanel> pTarget, CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIWindowFramePanel, PostEvent);
  try {
    KIV_ASSERT_POINTER(pTarget);
    KIV_ASSERT_POINTER(pEvent);
    auto pInfo = std::make_shared<CPostEventInfo>();
    // The copy names its source by a raw pointer: the record keeps that panel
    // alive until delivery. The frame itself is not held, or its own queue
    // would keep it alive.
    IKivUIPanel* pSource = pEvent->m_pSource;
    if (pSource && pSource != static_cast<IKivUIPanel*>(this)) pInfo->m_pSource = pSource->weak_from_this().lock();
    pInfo->m_pTarget = std::move(pTarget);
    pInfo->m_pEvent.reset(pEvent->Clone());
    KIV_ASSERT(pInfo->m_pEvent, E_OUTOFMEMORY, u"pEvent->Clone() failed.");
    m_PostEvents.push_back(std::move(pInfo));
    // Without a window the event waits for a notification that reaches one.
    ::PostMessageW(m_hWnd, g_nExecutePostedEventMessage, 0, 0);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// First in, first out; events posted meanwhile are delivered in the same
// loop, so a later notification may find the queue empty.
LRESULT CKivUIWindowFramePanel::OnExecutePostEvent(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  KIV_FUNCTION(CKivUIWindowFramePanel, OnExecutePostEvent);
  bHandled = FALSE;
  [[maybe_unused]] HRESULT hr = S_OK;  // the failure is logged where it happened
  try {
    while (!m_PostEvents.empty()) {
      const auto pInfo = m_PostEvents.front();
      m_PostEvents.pop_front();
      KIV_WARNING_HR(pInfo->m_pTarget->NotifyEvent(pInfo->m_pEvent.get()),
                     u"pPostEventInfo->m_pTarget->NotifyEvent() failed.[0x%08X]");
    }
  }
  KIV_CATCH(hr)
  return 0;
}

}  // namespace Kiv::UX::UI::Panel
