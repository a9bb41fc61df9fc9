#pragma once
// The anchor container: children that follow the container's edges by their
// anchor bits.

#include "layout/IKivLayoutPanel.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutPanelContainer : public IKivLayoutPanel {
 public:
  // dwAnchorType: AnchorType bits.
  virtual HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, DWORD dwAnchorType) = 0;
  virtual HRESULT Remove(IKivLayoutPanel* pPanel) = 0;

 protected:
  ~IKivLayoutPanelContainer() = default;
};

}  // namespace Kiv::UX::UI::Layout
