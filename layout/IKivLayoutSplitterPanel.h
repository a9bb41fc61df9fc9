#pragma once
// The splitter: children along one axis with a draggable border between
// every two displayed ones.

#include "layout/IKivLayoutPanel.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutSplitterPanel : public IKivLayoutPanel {
 public:
  virtual HRESULT SetType(UINT eSplitterType) = 0;
  virtual HRESULT SetBorderWidth(UINT nBorderWidth) = 0;
  virtual HRESULT SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) = 0;
  virtual HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin, UINT ePanelType) = 0;
  virtual HRESULT Remove(IKivLayoutPanel* pPanel) = 0;

 protected:
  ~IKivLayoutSplitterPanel() = default;
};

}  // namespace Kiv::UX::UI::Layout
