// CKivUISlider: the events of its drag bar and the track's timer ticks; the
// slider does not react to the wheel.
#include "controls/slider/KivUISlider.h"
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUISlider");

namespace Kiv::UX::UI::Panel {

// The drag bar's events end here; everything else goes on to the inner panel.
HRESULT CKivUISlider::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUISlider, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    if (IsPart(m_pDragBar, pEvent)) {
      OnDragEvent(pEvent);
      return hr = S_OK;
    }
    if (pEvent->m_nId == PANEL_EVENT_TIMER)
      if (auto* pTimer = dynamic_cast<CPanelEvent_Timer*>(pEvent);
          pTimer && pTimer->m_nTimerId != 0 && pTimer->m_nTimerId == m_nTrackTimerId)
        PageTowardCursor();
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
