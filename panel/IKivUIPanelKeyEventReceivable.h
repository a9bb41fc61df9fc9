#pragma once
// The keyboard input that the window frame hands to the key-focus panel. A
// panel can take the key focus only when it offers this interface.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelKeyEventReceivable {
 public:
  virtual void OnKeyFocus() = 0;
  virtual void OnKillKeyFocus() = 0;
  // nRepCnt: low word of the message's lParam; nFlags: its high word.
  virtual HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) = 0;
  virtual HRESULT OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) = 0;

 protected:
  ~IKivUIPanelKeyEventReceivable() = default;
};

}  // namespace Kiv::UX::UI::Panel
