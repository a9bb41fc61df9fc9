// CKivUIScrollBar: the events of its buttons (arrows with their repeat
// timers, the drag bar's drag), the timer ticks and the wheel.
#include <memory>

#include "controls/scrollbar/KivUIScrollBar.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIScrollBar");

namespace Kiv::UX::UI::Panel {

// One step at once, then one per tick of the repeat timer.
void CKivUIScrollBar::OnArrowDown(bool bForward) {
  UINT* pnTimerId = bForward ? &m_nButton2TimerId : &m_nButton1TimerId;
  if (bForward ? m_nPosition >= MaxPosition() : m_nMin >= m_nPosition) return;
  MoveTo(static_cast<long long>(m_nPosition) + (bForward ? m_nMoveScale : -static_cast<long long>(m_nMoveScale)));
  if (*pnTimerId == 0) StartTimer(pnTimerId);
}

void CKivUIScrollBar::OnArrowUp(UINT* pnTimerId) {
  KIV_FUNCTION(CKivUIScrollBar, NotifyEvent);
  if (*pnTimerId == 0) return;
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
  const UINT nTimerId = *pnTimerId;
  *pnTimerId = 0;
  if (pWindowFrame) KIV_ASSERT_HR(pWindowFrame->StopTimer(nTimerId), u"pWindowFrame->StopTimer() failed.[0x%08X]");
}

// An arrow's tick steps on, a track tick pages toward the cursor.
void CKivUIScrollBar::OnTimer(UINT nTimerId) {
  KIV_FUNCTION(CKivUIScrollBar, NotifyEvent);
  if (nTimerId == m_nButton1TimerId) {
    if (m_nMin < m_nPosition) MoveTo(static_cast<long long>(m_nPosition) - m_nMoveScale);
  } else if (nTimerId == m_nButton2TimerId) {
    if (m_nPosition < MaxPosition()) MoveTo(static_cast<long long>(m_nPosition) + m_nMoveScale);
  } else if (nTimerId == m_nTrackTimerId) {
    PageTowardCursor();
  }
}

// The buttons' events end here; everything else goes on to the inner panel.
HRESULT CKivUIScrollBar::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIScrollBar, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    const bool bButton1 = IsPart(m_pButton1, pEvent), bButton2 = IsPart(m_pButton2, pEvent);
    const bool bDragBar = IsPart(m_pDragBar, pEvent);
    if (bButton1 || bButton2) {
      if (pEvent->m_nId == PANEL_EVENT_BUTTON_DOWN) OnArrowDown(bButton2);
      if (pEvent->m_nId == PANEL_EVENT_BUTTON_UP) OnArrowUp(bButton2 ? &m_nButton2TimerId : &m_nButton1TimerId);
    } else if (bDragBar) {
      OnDragEvent(pEvent);
    } else if (pEvent->m_nId == PANEL_EVENT_TIMER) {
      if (auto* pTimer = dynamic_cast<CPanelEvent_Timer*>(pEvent); pTimer && pTimer->m_nTimerId != 0)
        OnTimer(pTimer->m_nTimerId);
    }
    if (bButton1 || bButton2 || bDragBar) return hr = S_OK;
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

// The step is the move scale whatever the size of the delta.
HRESULT CKivUIScrollBar::OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIScrollBar, OnMouseWheel);
  try {
    CKivUIPanelT::OnMouseWheel(nFlags, nDelta, pPoint, pbHandled);
    MoveTo(static_cast<long long>(m_nPosition) + (nDelta <= 0 ? m_nMoveScale : -static_cast<long long>(m_nMoveScale)));
    if (pbHandled) *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
