#pragma once
// The window-control bind panel: a native child window of the frame's
// window stands in the panel tree; it follows the panel's place, visibility
// and enable state, and key focus passes between it and the frame's panels.

#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIWindowControlBindPanel : public IKivUIPanel {
 public:
  // Binds a direct child of the frame's window, or with null detaches the
  // bound one, which keeps its place, visibility and enable state.
  virtual HRESULT SetWindow(HWND hWnd) = 0;

 protected:
  ~IKivUIWindowControlBindPanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
