// CKivUISlider: the drag of its drag bar and track presses that page toward
// the cursor; the slider does not react to the wheel.
#include <algorithm>
#include <memory>

#include "controls/button/PanelEventButton.h"
#include "controls/slider/KivUISlider.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"
#include "panel/helper/KivUIPanelHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUISlider");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kRepeatMilliseconds = 200;
constexpr int kTrackBefore = 2;
constexpr int kTrackAfter = 4;

}  // namespace

void CKivUISlider::MoveTo(long long nPosition) {
  KIV_FUNCTION(CKivUISlider, NotifyEvent);
  const int nClamped = static_cast<int>(std::clamp<long long>(nPosition, m_nMin, MaxPosition()));
  KIV_WARNING_HR(SetPosition(nClamped), u"SetPosition() failed.[0x%08X]");
}

void CKivUISlider::PageToward(int nPart) {
  if (nPart == kTrackBefore) MoveTo(static_cast<long long>(m_nPosition) - m_nPage);
  if (nPart == kTrackAfter) MoveTo(static_cast<long long>(m_nPosition) + m_nPage);
}

void CKivUISlider::OnTimer(UINT nTimerId) {
  KIV_FUNCTION(CKivUISlider, NotifyEvent);
  if (nTimerId == 0 || nTimerId != m_nTrackTimerId) return;
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
  KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
  POINT ptCursor, ptClient;
  KIV_ASSERT_HR(pWindowFrame->GetMouseCursorPos(&ptCursor), u"pWindowFrame->GetMouseCursorPos() failed.[0x%08X]");
  KIV_ASSERT_HR(CKivUIPanelHelper::ScreenToClient(&ptCursor, &ptClient, weak_from_this().lock()),
                u"CKivUIPanelHelper::ScreenToClient() failed.[0x%08X]");
  PageToward(ScrollBarHitTest(ptClient));
}

void CKivUISlider::OnDragEvent(CPanelEvent* pEvent) {
  KIV_FUNCTION(CKivUISlider, NotifyEvent);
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
  const long long nTrack = static_cast<long long>(AxisLength()) - m_nDragBarLength;
  if (nTrack <= 0) return;
  const long long nDelta = static_cast<long long>(Along(pt)) - Along(m_ptDragStart);
  const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
  const auto d =
      static_cast<long long>(static_cast<double>(nRange) * static_cast<double>(nDelta) / static_cast<double>(nTrack));
  MoveTo(m_nDragStartPosition + d);
}

// The drag bar's events end here; everything else goes on to the inner panel.
HRESULT CKivUISlider::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUISlider, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    const bool bDragBar =
        m_pDragBar && pEvent->m_pSource && pEvent->m_pSource->GetPanelId() == m_pDragBar->GetPanelId();
    if (bDragBar) {
      OnDragEvent(pEvent);
      return hr = S_OK;
    }
    if (pEvent->m_nId == PANEL_EVENT_TIMER)
      if (auto* pTimer = dynamic_cast<CPanelEvent_Timer*>(pEvent)) OnTimer(pTimer->m_nTimerId);
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUISlider::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUISlider, OnMouseMove);
  try {
    CKivUIPanelT::OnMouseMove(nFlags, pPoint, pbHandled);
    if (pbHandled) *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUISlider::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUISlider, OnButtonDown);
  try {
    KIV_ASSERT_POINTER(pPoint);
    CKivUIPanelT::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
    if (!m_bDragging) {
      if (pbHandled) *pbHandled = true;
      std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
      KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
      KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
      const int nPart = ScrollBarHitTest(*pPoint);
      if (nPart == kTrackBefore || nPart == kTrackAfter) {
        PageToward(nPart);
        KIV_ASSERT_HR(pWindowFrame->SetMouseCapture(weak_from_this().lock()),
                      u"pWindowFrame->SetMouseCapture() failed.[0x%08X]");
        if (m_nTrackTimerId == 0)
          KIV_ASSERT_HR(pWindowFrame->StartTimer(kRepeatMilliseconds, weak_from_this().lock(), &m_nTrackTimerId),
                        u"pWindowFrame->StartTimer() failed.[0x%08X]");
        m_bTrackPressed = true;
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUISlider::OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUISlider, OnButtonUp);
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

}  // namespace Kiv::UX::UI::Panel
