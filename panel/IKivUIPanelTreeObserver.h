#pragma once
// The root of a panel tree that holds on to panels of its tree (the window
// frame: its key focus, mouse capture and hover panels). A panel that
// removes a child tells the root of its tree, which lets go of whatever is no
// longer in it.

namespace Kiv::UX::UI::Panel {

class IKivUIPanelTreeObserver {
 public:
  virtual void OnPanelRemoved() = 0;

 protected:
  ~IKivUIPanelTreeObserver() = default;
};

}  // namespace Kiv::UX::UI::Panel
