#pragma once
// Static operations over panel trees. "Screen" coordinates here are those of
// the tree's root panel (the window frame's client area), not the display's.

#include <memory>

#include "panel/IKivUIPanel.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelHelper {
 public:
  using PanelList = IKivUIPanel::PanelList;

  CKivUIPanelHelper() = delete;

  // The coordinate operations report every inner failure as E_POINTER.
  static HRESULT ClientToScreen(const POINT* pptClient, POINT* pptScreen, std::shared_ptr<IKivUIPanel> pTargetPanel);
  static HRESULT ClientToScreen(const RECT* prcClient, RECT* prcScreen, std::shared_ptr<IKivUIPanel> pTargetPanel);
  static HRESULT ScreenToClient(const POINT* pptScreen, POINT* pptClient, std::shared_ptr<IKivUIPanel> pTargetPanel);
  static HRESULT ClientToClient(std::shared_ptr<IKivUIPanel> pSourcePanel, const POINT* pptSource,
                                std::shared_ptr<IKivUIPanel> pDestPanel, POINT* pptDest);

  // Key-focus order: depth first, a panel before its descendants, skipping
  // disabled and hidden subtrees; the next and previous wrap around.
  static HRESULT FindNextKeyEventReceivablePanel(IKivUIPanel* pRootPanel, IKivUIPanel* pCurrentPanel,
                                                 std::shared_ptr<IKivUIPanel>* ppNextPanel);
  static HRESULT FindPrevKeyEventReceivablePanel(IKivUIPanel* pRootPanel, IKivUIPanel* pCurrentPanel,
                                                 std::shared_ptr<IKivUIPanel>* ppPrevPanel);
  static HRESULT EnumKeyEventReceivablePanel(IKivUIPanel* pCurrentPanel, PanelList* pPanels);

  // The alpha of the panel combined with that of its alpha-blended ancestors.
  static HRESULT CalculationEnvironmentAlpha(std::shared_ptr<IKivUIPanel> pTargetPanel, BYTE* pnAlpha);
  // Appends every panel below pPanel whose own visible and overlapped flags
  // are set, whatever its ancestors' flags, depth first.
  static HRESULT EnumOverlappedPanel(IKivUIPanel* pPanel, PanelList* pPanels);
  // Appends the panels under the point from the innermost outward, up to the
  // first overlapped one; never pPanel itself.
  static HRESULT EnumMouseOverPanel(IKivUIPanel* pPanel, const POINT* pPoint, PanelList* pPanels);

  static UINT TextFormatToDrawTextFlgas(UINT nTextFormat);
  // The client rectangle inside the background image's frame.
  static HRESULT GetClientRect(IKivUIPanel* pTargetPanel, RECT* prc);
  static HRESULT IsVisibleOnScreen(IKivUIPanel* pTargetPanel, bool* pbVisible);
};

}  // namespace Kiv::UX::UI::Panel
