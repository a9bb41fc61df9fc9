#pragma once
// The UI stack panel: child panels one after another, placed by a layout
// stack kept at the origin of the panel's client area.

#include <memory>

#include "panel/IKivUIPanel.h"

namespace Kiv::UX::UI::Panel {

class IKivUILayoutStackPanel : public IKivUIPanel {
 public:
  using IKivUIPanel::Add;
  virtual HRESULT SetAdjustType(UINT eAdjustType) = 0;
  virtual HRESULT SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) = 0;
  virtual HRESULT SetWeight(IKivUIPanel* pPanel, UINT nWeight) = 0;
  // Adds the child to the panel tree and to the stack.
  virtual HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) = 0;

 protected:
  ~IKivUILayoutStackPanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
