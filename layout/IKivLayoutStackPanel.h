#pragma once
// The stack: children one after another from one edge, sharing the free
// length in whole pixels per unit of weight.

#include "layout/IKivLayoutPanel.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutStackPanel : public IKivLayoutPanel {
 public:
  virtual HRESULT SetAdjustType(UINT eAdjustType) = 0;
  virtual HRESULT SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) = 0;
  virtual HRESULT SetWeight(IKivLayoutPanel* pPanel, UINT nWeight) = 0;
  virtual HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin, UINT ePanelType) = 0;
  virtual HRESULT Remove(IKivLayoutPanel* pPanel) = 0;

 protected:
  ~IKivLayoutStackPanel() = default;
};

}  // namespace Kiv::UX::UI::Layout
