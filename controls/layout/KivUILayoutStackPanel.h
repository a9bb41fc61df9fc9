#pragma once
// The UI stack panel: each child panel is added to the panel tree and, in an
// adapter, to a layout stack that sets its rectangle. The panel draws
// nothing of its own and is transparent to the mouse off its children.

#include <memory>

#include "controls/IKivUILayoutStackPanel.h"
#include "layout/IKivLayoutStackPanel.h"
#include "panel/core/KivUIPanelT.h"

namespace Kiv::UX::UI::Panel {

class CKivUILayoutStackPanel : public CKivUIPanelT<IKivUILayoutStackPanel> {
 public:
  CKivUILayoutStackPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);

  using CKivUIPanelT::Add;
  const char* GetClassName() override { return "CKivUILayoutStackPanel"; }
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) override;
  HRESULT SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) override;
  HRESULT Remove(IKivUIPanel* pPanel) override;
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) override;

  HRESULT SetAdjustType(UINT eAdjustType) override;
  HRESULT SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) override;
  HRESULT SetWeight(IKivUIPanel* pPanel, UINT nWeight) override;
  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) override;

 private:
  std::shared_ptr<Layout::IKivLayoutPanel> FindItem(IKivUIPanel* pPanel, const WCHAR* pszFunction);
  void GrowToLayoutMinimum();

  std::shared_ptr<Layout::IKivLayoutStackPanel> m_pLayoutStackPanel;
};

}  // namespace Kiv::UX::UI::Panel
