#pragma once
// CKivUIMenuBar::CMenuPanelWindow: one popup menu, a popup window owned by
// the window that opened it, whose content is a column of item buttons under
// a window frame panel of its own. A closed popup is kept by its opener until
// the next close, because closing is asked for from inside the popup's own
// handlers, which go on running afterwards.

#include <memory>
#include <vector>

#include "controls/IKivUIButton.h"
#include "controls/IKivUILayoutStackPanel.h"
#include "controls/menubar/KivUIMenuBar.h"
#include "controls/menubar/KivUIMenuText.h"
#include "panel/IKivUIEventCallback.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Atl.h"

// The popup window's records name the menu bar's file and the popup's method.
#define KIV_POPUP_NAME(method) u"Kiv::UX::UI::Panel::CKivUIMenuBar::CMenuPanelWindow::" #method
#define KIV_POPUP_METHOD(method) KIV_METHOD_NAMED(u"CKivUIMenuBar", KIV_POPUP_NAME(method))

namespace Kiv::UX::UI::Panel {

// The command identifier of an item that opens a sub-menu.
inline constexpr UINT kSubMenuId = 0xFFFFFFFFu;

class CKivUIMenuBar::CMenuPanelWindow : public CWindowImpl<CKivUIMenuBar::CMenuPanelWindow, CWindow, CNullTraits> {
 public:
  // Sees the events of the popup's items.
  class CKivUIEventCallback final : public IKivUIEventCallback {
   public:
    explicit CKivUIEventCallback(CMenuPanelWindow* pOwner) : m_pOwner(pOwner) {}
    HRESULT OnUIEvent(CPanelEvent* pEvent) override;
    void Detach() { m_pOwner = nullptr; }

   private:
    CMenuPanelWindow* m_pOwner;
  };

  CMenuPanelWindow(CKivUIMenuBar* pOwner, CMenuPanelWindow* pParent, HMENU hMenu);
  ~CMenuPanelWindow() override;

  // Opens the window at ptTopLeft (screen coordinates) and gives it the keyboard.
  HRESULT Create(HWND hWndOwner, POINT ptTopLeft);
  // Closes the chain of child popups, then the window.
  HRESULT Delete();
  HRESULT InitializeUI();
  HRESULT InsertSubMenuItem(HMENU hSubMenu, const WCHAR* pcText, const SIZE* pSize);
  HRESULT InsertNormalMenuItem(UINT nID, const WCHAR* pcText, const SIZE* pSize);
  HRESULT InsertSeparatorMenuItem();
  // nIndex -1 closes the open child popup.
  HRESULT ShowSubMenuByIndex(int nIndex);
  HRESULT SelectMenuByIndex(int nIndex);

  // What the popup shows now, for inspection.
  const std::vector<CMenuItemInfo>& GetMenuItems() const { return m_vecMenuItems; }
  const std::shared_ptr<CMenuPanelWindow>& GetSubMenuPanelWindow() const { return m_pSubMenuPanelWindow; }
  const std::shared_ptr<IKivUIWindowFramePanel>& GetWindowFramePanel() const { return m_pUIWindowFramePanel; }

  BEGIN_MSG_MAP(CMenuPanelWindow)
  MESSAGE_HANDLER(WM_CREATE, OnCreate)
  MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
  MESSAGE_HANDLER(WM_KEYDOWN, OnKeydown)
  END_MSG_MAP()

  LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnKeydown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

 private:
  void InsertItems(const CKivUIMenuTextMeasure& measure);
  // A popup item button with the settings of a command item.
  std::shared_ptr<IKivUIButton> CreateItemButton(const char* psTemplateName, const SIZE* pSize, const WCHAR* pcText,
                                                 bool bWithCallback);
  void AddItem(CMenuItemInfo info);
  int IndexOfPanel(const IKivUIPanel* pPanel) const;
  std::shared_ptr<IKivUIPanelSystemObject> OwnerSystemObject();
  HRESULT OnItemEvent(CPanelEvent* pEvent);
  HRESULT PostCommand(UINT nID);

  CKivUIMenuBar* m_pOwner;
  CMenuPanelWindow* m_pParent;
  HMENU m_hMenu;
  std::shared_ptr<IKivUIWindowFramePanel> m_pUIWindowFramePanel;
  std::shared_ptr<IKivUILayoutStackPanel> m_pStackPanel;
  std::vector<CMenuItemInfo> m_vecMenuItems;
  std::shared_ptr<CKivUIEventCallback> m_pEventCallback;
  std::shared_ptr<CMenuPanelWindow> m_pSubMenuPanelWindow;
  std::shared_ptr<CMenuPanelWindow> m_pClosedSubMenuPanelWindow;
};

}  // namespace Kiv::UX::UI::Panel
