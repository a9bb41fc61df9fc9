#pragma once
// Events of the mouse and keyboard receivers; points are in the receiving
// panel's client coordinates.

#include "panel/event/PanelEvent.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CPanelEvent_MouseMove : public CPanelEvent {
 public:
  CPanelEvent_MouseMove(IKivUIPanel* pSource, UINT nFlags, POINT pt);
  CPanelEvent* Clone() const override;

  UINT m_nFlags;  // MK_ key and button flags
  POINT m_pt;
};

class CPanelEvent_MouseButton : public CPanelEvent {
 public:
  // nId: Mouse.Button.Down or Mouse.Button.Up; nButton 1 left, 2 middle, 3 right.
  CPanelEvent_MouseButton(POINT pt, int nId, UINT nButton, UINT nFlags, IKivUIPanel* pSource);
  CPanelEvent* Clone() const override;

  UINT m_nButton;
  UINT m_nFlags;
  POINT m_pt;
};

class CPanelEvent_MouseWheel : public CPanelEvent {
 public:
  CPanelEvent_MouseWheel(POINT pt, UINT nFlags, short nDelta, IKivUIPanel* pSource);
  CPanelEvent* Clone() const override;

  UINT m_nFlags;   // low word of the message's wParam
  short m_nDelta;  // signed wheel delta, high word of wParam
  POINT m_pt;
};

class CPanelEvent_KeyEvent : public CPanelEvent {
 public:
  // nId: Key.Down or Key.Up.
  CPanelEvent_KeyEvent(int nId, UINT nChar, UINT nRepCnt, UINT nFlags, IKivUIPanel* pSource);
  CPanelEvent* Clone() const override;

  UINT m_nChar;    // virtual-key code
  UINT m_nRepCnt;  // low word of lParam
  UINT m_nFlags;   // high word of lParam
};

}  // namespace Kiv::UX::UI::Panel
