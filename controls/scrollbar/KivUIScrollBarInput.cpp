// CKivUIScrollBar: the events of its buttons (arrows with their repeat
// timers, the drag bar's drag), track presses that page toward the cursor,
// and the wheel.
#include <algorithm>
#include <memory>

#include "controls/button/PanelEventButton.h"
#include "controls/scrollbar/KivUIScrollBar.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"
#include "panel/helper/KivUIPanelHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIScrollBar");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kRepeatMilliseconds = 200;

}  // namespace

void CKivUIScrollBar::MoveTo(long long nPosition) {
  KIV_FUNCTION(CKivUIScrollBar, NotifyEvent);
  const int nClamped = static_cast<int>(std::clamp<long long>(nPosition, m_nMin, MaxPosition()));
  KIV_WARNING_HR(SetPosition(nClamped), u"SetPosition() failed.[0x%08X]");
}

bool CKivUIScrollBar::IsPart(const std::shared_ptr<IKivUIButton>& pPart, const CPanelEvent* pEvent) const {
  return pPart && pEvent->m_pSource && pEvent->m_pSource->GetPanelId() == pPart->GetPanelId();
}

void CKivUIScrollBar::StartTimer(UINT* pnTimerId) {
  KIV_FUNCTION(CKivUIScrollBar, NotifyEvent);
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
  KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
  KIV_ASSERT_HR(pWindowFrame->StartTimer(kRepeatMilliseconds, weak_from_this().lock(), pnTimerId),
                u"pWindowFrame->StartTimer() failed.[0x%08X]");
}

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

void CKivUIScrollBar::PageToward(int nPart) {
  if (nPart == SCROLLBAR_PART_TRACK_BEFORE) MoveTo(static_cast<long long>(m_nPosition) - m_nPage);
  if (nPart == SCROLLBAR_PART_TRACK_AFTER) MoveTo(static_cast<long long>(m_nPosition) + m_nPage);
}

// A track tick pages toward wherever the cursor is now.
void CKivUIScrollBar::OnTimer(UINT nTimerId) {
  KIV_FUNCTION(CKivUIScrollBar, NotifyEvent);
  if (nTimerId == m_nButton1TimerId) {
    if (m_nMin < m_nPosition) MoveTo(static_cast<long long>(m_nPosition) - m_nMoveScale);
  } else if (nTimerId == m_nButton2TimerId) {
    if (m_nPosition < MaxPosition()) MoveTo(static_cast<long long>(m_nPosition) + m_nMoveScale);
  } else if (nTimerId == m_nTrackTimerId) {
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    POINT ptCursor, ptClient;
    KIV_ASSERT_HR(pWindowFrame->GetMouseCursorPos(&ptCursor), u"pWindowFrame->GetMouseCursorPos() failed.[0x%08X]");
    KIV_ASSERT_HR(CKivUIPanelHelper::ScreenToClient(&ptCursor, &ptClient, weak_from_this().lock()),
                  u"CKivUIPanelHelper::ScreenToClient() failed.[0x%08X]");
    PageToward(ScrollBarHitTest(ptClient));
  }
}

// The position always derives from the drag's start, so truncation does
// not add up.
void CKivUIScrollBar::OnDragEvent(CPanelEvent* pEvent) {
  KIV_FUNCTION(CKivUIScrollBar, NotifyEvent);
  if (pEvent->m_nId == PANEL_EVENT_BUTTON_UP) {
    m_bDragging = false;
    return;
  }
  if (pEvent->m_nId != PANEL_EVENT_BUTTON_DOWN && !(pEvent->m_nId == PANEL_EVENT_BUTTON_MOUSE_MOVE && m_bDragging))
    return;
  auto* pButtonMouseEvent = dynamic_cast<CPanelEvent_ButtonMouseEvent*>(pEvent);
  KIV_ASSERT(pButtonMouseEvent, E_UNEXPECTED, u"pButtonMouseEvent is null.");
  POINT pt;
  KIV_ASSERT_HR(CKivUIPanelHelper::ClientToClient(m_pDragBar, &pButtonMouseEvent->m_pt, weak_from_this().lock(), &pt),
                u"CKivUIPanelHelper::ClientToClient() failed.[0x%08X]");
  if (pEvent->m_nId == PANEL_EVENT_BUTTON_DOWN) {
    m_ptDragStart = pt;
    m_nDragStartPosition = m_nPosition;
    m_bDragging = true;
    return;
  }
  const long long nTrack = static_cast<long long>(AxisLength()) - 2LL * m_nButtonSize;
  if (nTrack <= 0) return;
  const long long nDelta = static_cast<long long>(Along(pt)) - Along(m_ptDragStart);
  const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
  const auto d =
      static_cast<long long>(static_cast<double>(nRange) * static_cast<double>(nDelta) / static_cast<double>(nTrack));
  MoveTo(m_nDragStartPosition + d);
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

HRESULT CKivUIScrollBar::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIScrollBar, OnMouseMove);
  try {
    CKivUIPanelT::OnMouseMove(nFlags, pPoint, pbHandled);
    if (pbHandled) *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIScrollBar, OnButtonDown);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CKivUIPanelT::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
    if (!m_bDragging) {
      if (pbHandled) *pbHandled = true;
      std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
      KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
      KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
      const int nPart = ScrollBarHitTest(*pPoint);
      if (nPart == SCROLLBAR_PART_TRACK_BEFORE || nPart == SCROLLBAR_PART_TRACK_AFTER) {
        PageToward(nPart);
        KIV_ASSERT_HR(pWindowFrame->SetMouseCapture(weak_from_this().lock()),
                      u"pWindowFrame->SetMouseCapture() failed.[0x%08X]");
        if (m_nTrackTimerId == 0) StartTimer(&m_nTrackTimerId);
        m_bTrackPressed = true;
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIScrollBar, OnButtonUp);
  try {
    CKivUIPanelT::OnButtonUp(nButton, nFlags, pPoint, pbHandled);
    if (m_bTrackPressed) {
      m_bTrackPressed = false;
      if (pbHandled) *pbHandled = true;
      std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
      KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
      KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
      KIV_WARNING_HR(pWindowFrame->ReleaseMouseCapture(), u"pWindowFrame->ReleaseMouseCapture() failed.[0x%08X]");
      if (m_nTrackTimerId != 0)
        KIV_WARNING_HR(pWindowFrame->StopTimer(m_nTrackTimerId), u"pWindowFrame->StopTimer() failed.[0x%08X]");
      m_nTrackTimerId = 0;
    }
    hr = S_OK;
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
