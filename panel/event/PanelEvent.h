#pragma once
// The record of one panel event: what happened (id), where it goes (route),
// who raised it (source) and whether a receiver has ended its delivery.

#include "panel/event/PanelEventId.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;

class CPanelEvent {
 public:
  CPanelEvent(int nId, int nRoute, IKivUIPanel* pSource) : m_nId(nId), m_nRoute(nRoute), m_pSource(pSource) {}
  virtual ~CPanelEvent() = default;

  // A heap copy of the same class with the same source and payload, not
  // handled; the caller owns it.
  virtual CPanelEvent* Clone() const;

  int m_nId;
  int m_nRoute;
  IKivUIPanel* m_pSource;  // not owned; the control when a control's inner panel raised it
  bool m_bHandled = false;

 protected:
  CPanelEvent(const CPanelEvent&) = default;
  CPanelEvent& operator=(const CPanelEvent&) = default;
};

}  // namespace Kiv::UX::UI::Panel
