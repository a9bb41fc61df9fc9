#pragma once
// The UI splitter panel: child panels side by side with borders the user
// drags, placed by a layout splitter kept at the origin of the panel's
// client area.

#include <memory>

#include "panel/IKivUIPanel.h"

namespace Kiv::UX::UI::Panel {

class IKivUILayoutSplitterPanel : public IKivUIPanel {
 public:
  using IKivUIPanel::Add;
  virtual HRESULT SetType(UINT eSplitterType) = 0;
  virtual HRESULT SetBorderWidth(UINT nBorderWidth) = 0;
  virtual HRESULT SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) = 0;
  // Adds the child to the panel tree and to the splitter.
  virtual HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) = 0;

 protected:
  ~IKivUILayoutSplitterPanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
