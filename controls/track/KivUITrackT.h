#pragma once
// CKivUITrackT: the input the scroll bar and the slider share: dragging the
// drag bar, and pressing the track, which pages toward the cursor at once
// and on every tick of a repeat timer until the release.

#include <algorithm>
#include <memory>

#include "controls/IKivUIScrollBar.h"
#include "controls/button/PanelEventButton.h"
#include "controls/track/KivUITrackRangeT.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"
#include "panel/helper/KivUIPanelHelper.h"

namespace Kiv::UX::UI::Panel {
namespace Track {

inline constexpr UINT kRepeatMilliseconds = 200;

template <class I>
class CKivUITrackT : public CKivUITrackRangeT<I> {
  using Base = CKivUITrackRangeT<I>;

 public:
  using Base::Base;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    KIV_METHOD(CKivUITrackT, OnMouseMove);
    try {
      Base::OnMouseMove(nFlags, pPoint, pbHandled);
      if (pbHandled) *pbHandled = true;
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    KIV_METHOD(CKivUITrackT, OnButtonDown);
    try {
      KIV_ASSERT_POINTER(pPoint);
      Base::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
      if (!m_bDragging) {
        if (pbHandled) *pbHandled = true;
        std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
        KIV_ASSERT_HR(this->GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
        KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
        const int nPart = ScrollBarHitTest(*pPoint);
        if (nPart == SCROLLBAR_PART_TRACK_BEFORE || nPart == SCROLLBAR_PART_TRACK_AFTER) {
          PageToward(nPart);
          KIV_ASSERT_HR(pWindowFrame->SetMouseCapture(this->weak_from_this().lock()),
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

  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    KIV_METHOD(CKivUITrackT, OnButtonUp);
    try {
      Base::OnButtonUp(nButton, nFlags, pPoint, pbHandled);
      if (m_bTrackPressed) {
        m_bTrackPressed = false;
        if (pbHandled) *pbHandled = true;
        std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
        KIV_ASSERT_HR(this->GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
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

  // The part (ScrollBarPart) under a point of the client area.
  virtual int ScrollBarHitTest(const POINT& pt) = 0;

 protected:
  // The length the drag bar's start can travel along the axis.
  virtual long long TrackLength() = 0;

  // Clamps into the position range and sets it; failures are warnings.
  void MoveTo(long long nPosition) {
    KIV_FUNCTION(CKivUITrackT, NotifyEvent);
    const int nClamped = static_cast<int>(std::clamp<long long>(nPosition, m_nMin, this->MaxPosition()));
    KIV_WARNING_HR(this->SetPosition(nClamped), u"SetPosition() failed.[0x%08X]");
  }

  void PageToward(int nPart) {
    if (nPart == SCROLLBAR_PART_TRACK_BEFORE) MoveTo(static_cast<long long>(m_nPosition) - m_nPage);
    if (nPart == SCROLLBAR_PART_TRACK_AFTER) MoveTo(static_cast<long long>(m_nPosition) + m_nPage);
  }

  // A track tick pages toward wherever the cursor is now.
  void PageTowardCursor() {
    KIV_FUNCTION(CKivUITrackT, NotifyEvent);
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(this->GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    POINT ptCursor, ptClient;
    KIV_ASSERT_HR(pWindowFrame->GetMouseCursorPos(&ptCursor), u"pWindowFrame->GetMouseCursorPos() failed.[0x%08X]");
    KIV_ASSERT_HR(CKivUIPanelHelper::ScreenToClient(&ptCursor, &ptClient, this->weak_from_this().lock()),
                  u"CKivUIPanelHelper::ScreenToClient() failed.[0x%08X]");
    PageToward(ScrollBarHitTest(ptClient));
  }

  void StartTimer(UINT* pnTimerId) {
    KIV_FUNCTION(CKivUITrackT, NotifyEvent);
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(this->GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    KIV_ASSERT_HR(pWindowFrame->StartTimer(kRepeatMilliseconds, this->weak_from_this().lock(), pnTimerId),
                  u"pWindowFrame->StartTimer() failed.[0x%08X]");
  }

  // The position always derives from the drag's start, so truncation does
  // not add up.
  void OnDragEvent(CPanelEvent* pEvent) {
    KIV_FUNCTION(CKivUITrackT, NotifyEvent);
    if (pEvent->m_nId == PANEL_EVENT_BUTTON_UP) {
      m_bDragging = false;
      return;
    }
    if (pEvent->m_nId != PANEL_EVENT_BUTTON_DOWN && !(pEvent->m_nId == PANEL_EVENT_BUTTON_MOUSE_MOVE && m_bDragging))
      return;
    auto* pButtonMouseEvent = dynamic_cast<CPanelEvent_ButtonMouseEvent*>(pEvent);
    KIV_ASSERT(pButtonMouseEvent, E_UNEXPECTED, u"pButtonMouseEvent is null.");
    POINT pt;
    KIV_ASSERT_HR(
        CKivUIPanelHelper::ClientToClient(m_pDragBar, &pButtonMouseEvent->m_pt, this->weak_from_this().lock(), &pt),
        u"CKivUIPanelHelper::ClientToClient() failed.[0x%08X]");
    if (pEvent->m_nId == PANEL_EVENT_BUTTON_DOWN) {
      m_ptDragStart = pt;
      m_nDragStartPosition = m_nPosition;
      m_bDragging = true;
      return;
    }
    const long long nTrack = TrackLength();
    if (nTrack <= 0) return;
    const long long nDelta = static_cast<long long>(this->Along(pt)) - this->Along(m_ptDragStart);
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    const auto d =
        static_cast<long long>(static_cast<double>(nRange) * static_cast<double>(nDelta) / static_cast<double>(nTrack));
    MoveTo(m_nDragStartPosition + d);
  }

  using Base::m_nMax;
  using Base::m_nMin;
  using Base::m_nPage;
  using Base::m_nPosition;
  using Base::m_pDragBar;
  UINT m_nTrackTimerId = 0;

 private:
  POINT m_ptDragStart = {0, 0};
  bool m_bDragging = false;
  int m_nDragStartPosition = 0;
  bool m_bTrackPressed = false;
};

}  // namespace Track
}  // namespace Kiv::UX::UI::Panel
