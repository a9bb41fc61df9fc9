#pragma once
// The UI stack panel: each child panel is added to the panel tree and, in an
// adapter, to a layout stack that sets its rectangle. The panel draws
// nothing of its own and is transparent to the mouse off its children.

#include <memory>
#include <utility>

#include "controls/IKivUILayoutStackPanel.h"
#include "controls/layout/KivUILayoutPanelT.h"
#include "layout/IKivLayoutStackPanel.h"

namespace Kiv::UX::UI::Panel {

class CKivUILayoutStackPanel final
    : public UILayout::CKivUILayoutPanelT<IKivUILayoutStackPanel, Layout::IKivLayoutStackPanel> {
 public:
  CKivUILayoutStackPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);

  using CKivUIPanelT::Add;

  const char* GetClassName() override { return "CKivUILayoutStackPanel"; }
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) override {
    return HitTestChildren(pPoint, pnSurfaceType, ppPanel);
  }

  HRESULT SetAdjustType(UINT eAdjustType) override;
  HRESULT SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) override;
  HRESULT SetWeight(IKivUIPanel* pPanel, UINT nWeight) override;
  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) override {
    return AddItem(std::move(pPanel), prcMargin, ePanelType);
  }
};

}  // namespace Kiv::UX::UI::Panel
