#pragma once
// Events that the window frame raises: animation ends, timers and the
// activation of the application and of the window.

#include "panel/event/PanelEvent.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CPanelEvent_AnimationCompleted : public CPanelEvent {
 public:
  CPanelEvent_AnimationCompleted(IKivUIPanel* pSource, UINT nAnimationId);
  CPanelEvent* Clone() const override;

  UINT m_nAnimationId;  // as StartAnimation handed it out
};

class CPanelEvent_Timer : public CPanelEvent {
 public:
  CPanelEvent_Timer(IKivUIPanel* pSource, UINT nTimerId);
  CPanelEvent* Clone() const override;

  UINT m_nTimerId;  // as StartTimer handed it out
};

class CPanelEvent_ActivateApp : public CPanelEvent {
 public:
  CPanelEvent_ActivateApp(IKivUIPanel* pSource, bool bActivate);
  CPanelEvent* Clone() const override;

  bool m_bActivate;
};

class CPanelEvent_Active : public CPanelEvent {
 public:
  enum ActiveState : int { ACTIVE_STATE_ACTIVE = 0, ACTIVE_STATE_CLICK_ACTIVE = 1, ACTIVE_STATE_INACTIVE = 2 };

  CPanelEvent_Active(IKivUIPanel* pSource, int nActiveState);
  CPanelEvent* Clone() const override;

  int m_nActiveState;
};

}  // namespace Kiv::UX::UI::Panel
