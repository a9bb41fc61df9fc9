#pragma once
// Events of a panel's state, global state, visibility, enable state and of
// the window frame's key focus.

#include <memory>

#include "panel/event/PanelEvent.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CPanelEvent_StateChanged : public CPanelEvent {
 public:
  CPanelEvent_StateChanged(IKivUIPanel* pSource, const char* psState);
  CPanelEvent* Clone() const override;

  CStringA m_sState;  // the new state name
};

class CPanelEvent_GlobalStateChanged : public CPanelEvent {
 public:
  CPanelEvent_GlobalStateChanged(const char* psStateName, const char* psState, IKivUIPanel* pSource);
  CPanelEvent* Clone() const override;

  CStringA m_sStateName;  // the global state
  CStringA m_sState;      // its new value
};

class CPanelEvent_VisibleChanged : public CPanelEvent {
 public:
  CPanelEvent_VisibleChanged(IKivUIPanel* pSource, bool bOldValue, bool bNewValue);
  CPanelEvent* Clone() const override;

  bool m_bOldValue;
  bool m_bNewValue;
};

class CPanelEvent_EnableChanged : public CPanelEvent {
 public:
  CPanelEvent_EnableChanged(IKivUIPanel* pSource, bool bOldValue, bool bNewValue);
  CPanelEvent* Clone() const override;

  bool m_bOldValue;
  bool m_bNewValue;
};

class CPanelEvent_KeyFocusChanged : public CPanelEvent {
 public:
  CPanelEvent_KeyFocusChanged(std::shared_ptr<IKivUIPanel> pOldFocusPanel, std::shared_ptr<IKivUIPanel> pNewFocusPanel,
                              IKivUIPanel* pSource);
  CPanelEvent* Clone() const override;

  std::shared_ptr<IKivUIPanel> m_pOldFocusPanel;  // either may be empty
  std::shared_ptr<IKivUIPanel> m_pNewFocusPanel;
};

}  // namespace Kiv::UX::UI::Panel
