#pragma once
// The UI container panel: child panels placed by anchors, through an anchor
// container kept at the origin of the panel's client area.

#include <memory>

#include "panel/IKivUIPanel.h"

namespace Kiv::UX::UI::Panel {

class IKivUILayoutContainerPanel : public IKivUIPanel {
 public:
  using IKivUIPanel::Add;
  // Adds the child to the panel tree and to the container; dwAnchorType: AnchorType bits.
  virtual HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, DWORD dwAnchorType) = 0;

 protected:
  ~IKivUILayoutContainerPanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
