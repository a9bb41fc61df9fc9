/*
 * Builds the mouse and keyboard events, all with the self route, so each goes to the receiving
 * panel and no further. Move and wheel events have a fixed id, whereas button and key events take
 * theirs from the caller, because one class serves both down and up.
 */
#include "panel/event/PanelEventInput.h"

namespace Kiv::UX::UI::Panel {

CPanelEvent_MouseMove::CPanelEvent_MouseMove(IKivUIPanel* pSource, UINT nFlags, POINT pt)
    : CPanelEvent(PANEL_EVENT_MOUSE_MOVE, PANEL_EVENT_ROUTE_SELF, pSource), m_nFlags(nFlags), m_pt(pt) {}

CPanelEvent* CPanelEvent_MouseMove::Clone() const { return new CPanelEvent_MouseMove(m_pSource, m_nFlags, m_pt); }

CPanelEvent_MouseButton::CPanelEvent_MouseButton(POINT pt, int nId, UINT nButton, UINT nFlags, IKivUIPanel* pSource)
    : CPanelEvent(nId, PANEL_EVENT_ROUTE_SELF, pSource), m_nButton(nButton), m_nFlags(nFlags), m_pt(pt) {}

CPanelEvent* CPanelEvent_MouseButton::Clone() const {
  // m_nId is passed on as well, since the class alone does not tell a press from a release.
  return new CPanelEvent_MouseButton(m_pt, m_nId, m_nButton, m_nFlags, m_pSource);
}

// The delta stays a signed short, so the direction of the turn survives as its sign.
CPanelEvent_MouseWheel::CPanelEvent_MouseWheel(POINT pt, UINT nFlags, short nDelta, IKivUIPanel* pSource)
    : CPanelEvent(PANEL_EVENT_MOUSE_WHEEL, PANEL_EVENT_ROUTE_SELF, pSource),
      m_nFlags(nFlags),
      m_nDelta(nDelta),
      m_pt(pt) {}

CPanelEvent* CPanelEvent_MouseWheel::Clone() const {
  return new CPanelEvent_MouseWheel(m_pt, m_nFlags, m_nDelta, m_pSource);
}

CPanelEvent_KeyEvent::CPanelEvent_KeyEvent(int nId, UINT nChar, UINT nRepCnt, UINT nFlags, IKivUIPanel* pSource)
    : CPanelEvent(nId, PANEL_EVENT_ROUTE_SELF, pSource), m_nChar(nChar), m_nRepCnt(nRepCnt), m_nFlags(nFlags) {}

CPanelEvent* CPanelEvent_KeyEvent::Clone() const {
  // The character, repeat count and flags are all UINT, so a swapped order here would compile
  // unnoticed.
  return new CPanelEvent_KeyEvent(m_nId, m_nChar, m_nRepCnt, m_nFlags, m_pSource);
}

}  // namespace Kiv::UX::UI::Panel
