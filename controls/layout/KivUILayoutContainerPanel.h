#pragma once
// The UI container panel: each child panel is added to the panel tree and,
// in an adapter, to an anchor container that moves it with the panel's
// edges. The panel draws nothing of its own and is transparent to the mouse
// off its children.

#include <memory>

#include "controls/IKivUILayoutContainerPanel.h"
#include "controls/layout/KivUILayoutPanelT.h"
#include "layout/IKivLayoutPanelContainer.h"

namespace Kiv::UX::UI::Panel {

class CKivUILayoutContainerPanel final
    : public UILayout::CKivUILayoutPanelT<IKivUILayoutContainerPanel, Layout::IKivLayoutPanelContainer> {
 public:
  CKivUILayoutContainerPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);

  using CKivUIPanelT::Add;

  const char* GetClassName() override { return "CKivUILayoutContainerPanel"; }
  // The larger minimum and the smaller maximum of the panel's own and its layout's.
  HRESULT GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) override;
  HRESULT SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) override;
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) override {
    return HitTestChildren(pPoint, pnSurfaceType, ppPanel);
  }

  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, DWORD dwAnchorType) override;
};

}  // namespace Kiv::UX::UI::Panel
