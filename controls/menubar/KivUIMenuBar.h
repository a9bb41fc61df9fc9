#pragma once
// CKivUIMenuBar: a window's native menu shown as a row of root-item buttons;
// a chosen root item shows its submenu in a popup window of its own, and a
// chosen command is posted to the frame's window as WM_COMMAND.

#include <memory>
#include <vector>

#include "controls/IKivUILayoutStackPanel.h"
#include "panel/IKivUIMenuBar.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIMenuTextMeasure;

class CKivUIMenuBar final : public CKivUIPanelT<IKivUIMenuBar> {
 public:
  // One item of the bar or of a popup.
  struct CMenuItemInfo {
    UINT m_nID = 0;  // popups: the command id, 0xFFFFFFFF for a submenu, 0 for a separator
    CStringW m_sText;
    int m_nWidth = 0;
    int m_nHeight = 0;
    HMENU m_hSubMenu = nullptr;
    std::shared_ptr<IKivUIPanel> m_pPanel;
  };

  // The frame-image names of the root items.
  struct CImageInfo {
    CStringA m_sNormal;
    CStringA m_sHot;
    CStringA m_sDown;
    CStringA m_sDisable;
  };

  class CMenuPanelWindow;

  CKivUIMenuBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUIMenuBar();

  // The second construction step: the stack of root items.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIMenuBar"; }
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;

  // IKivUIMenuBar
  HRESULT SetMenu(HMENU hMenu) override;
  HRESULT SetMenuItemImage(const char* psNormal, const char* psHot, const char* psDown, const char* psDisable) override;
  HRESULT SetTextColorName(const char* psColorName) override;
  const char* GetTextColorName() override { return m_sTextColorName; }

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseOver() override;
  HRESULT OnMouseOut() override;
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;

  // Used by the popups. nIndex -1 closes every popup.
  HRESULT ShowMenuByIndex(int nIndex);
  HRESULT ShowPrevMenu();
  HRESULT ShowNextMenu();
  // The root item under a point of the bar's client area; -1 for none.
  int GetMenuIndexByMousePosition(const POINT* pPoint);

  // What the bar shows now, for inspection.
  const std::vector<CMenuItemInfo>& GetMenuItems() const { return m_vecMenuItems; }
  int GetMenuIndex() const { return m_nMenuIndex; }
  const std::shared_ptr<CMenuPanelWindow>& GetMenuPanelWindow() const { return m_pMenuPanelWindow; }

 private:
  void RemoveMenuItems();
  void AddMenuItem(IKivUIPanelSystemObject* pSystemObject, HMENU hMenu, int nPosition,
                   const CKivUIMenuTextMeasure& measure);
  int IndexOfPanel(const IKivUIPanel* pPanel) const;

  std::shared_ptr<IKivUILayoutStackPanel> m_pStackPanel;
  std::vector<CMenuItemInfo> m_vecMenuItems;
  std::shared_ptr<CImageInfo> m_pImageInfo;
  CStringA m_sTextColorName = "text.color.default";
  bool m_bShowMenu = false;
  int m_nMenuIndex = -1;
  std::shared_ptr<CMenuPanelWindow> m_pMenuPanelWindow;
  std::shared_ptr<CMenuPanelWindow> m_pClosedMenuPanelWindow;
  int m_nLastMouseIndex = -1;
};

}  // namespace Kiv::UX::UI::Panel
