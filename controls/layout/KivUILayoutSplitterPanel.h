#pragma once
// The UI splitter panel: each child panel is added to the panel tree and, in
// an adapter, to a layout splitter that sets its rectangle. The mouse goes on
// to the splitter, which borrows the window frame's mouse capture through
// the panel while a border is dragged.

#include <memory>
#include <utility>

#include "controls/IKivUILayoutSplitterPanel.h"
#include "controls/layout/KivUILayoutPanelT.h"
#include "layout/IKivLayoutSplitterPanel.h"
#include "layout/IKivPanelSystemObject.h"

namespace Kiv::UX::UI::Panel {

class CKivUILayoutSplitterPanel final
    : public UILayout::CKivUILayoutPanelT<IKivUILayoutSplitterPanel, Layout::IKivLayoutSplitterPanel> {
 public:
  CKivUILayoutSplitterPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);

  using CKivUIPanelT::Add;

  const char* GetClassName() override { return "CKivUILayoutSplitterPanel"; }

  HRESULT SetType(UINT eSplitterType) override;
  HRESULT SetBorderWidth(UINT nBorderWidth) override;
  HRESULT SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) override;
  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) override {
    return AddItem(std::move(pPanel), prcMargin, ePanelType);
  }

  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;

 private:
  // The frame's mouse capture, lent to the layout splitter.
  class CKivPanelSystemObjectAdapter final : public Layout::IKivPanelSystemObject {
   public:
    explicit CKivPanelSystemObjectAdapter(CKivUILayoutSplitterPanel* pOwner) : m_pOwner(pOwner) {}
    HRESULT SetMouseCapture(std::shared_ptr<Layout::IKivLayoutPanel> pPanel) override;
    HRESULT ReleaseMouseCapture() override;

   private:
    CKivUILayoutSplitterPanel* m_pOwner;
  };

  std::shared_ptr<Layout::IKivLayoutPanel> m_pMouseCapturePanel;
  std::shared_ptr<CKivPanelSystemObjectAdapter> m_pSystemObjectAdapter;
};

}  // namespace Kiv::UX::UI::Panel
