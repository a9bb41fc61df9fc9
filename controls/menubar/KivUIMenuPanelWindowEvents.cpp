// CKivUIMenuBar::CMenuPanelWindow: what the popup's items ask for, through
// the event callback registered on the popup's frame and on each submenu
// item.
#include "controls/menubar/KivUIMenuPanelWindow.h"
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "platform/Win.h"

// Translates events of the popup's items into opening a child popup, moving the highlight or
// posting a command. The callback object forwards to OnItemEvent, which finds the item by its
// source panel and acts on its id: kSubMenuId opens a child, 0 is a separator, anything else is a
// command. A chosen command is posted first and then the whole chain of popups is closed through
// the bar.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

// A failure recorded with the item's index and the code.
#define KIV_ASSERT_ITEM_HR(hrCall, pszFormat)                         \
  do {                                                                \
    const HRESULT hrItem = (hrCall);                                  \
    KIV_ASSERT(SUCCEEDED(hrItem), hrItem, pszFormat, nIndex, hrItem); \
  } while (0)

HRESULT CKivUIMenuBar::CMenuPanelWindow::CKivUIEventCallback::OnUIEvent(CPanelEvent* pEvent) {
  KIV_METHOD_NAMED(u"CKivUIMenuBar",
                   u"Kiv::UX::UI::Panel::CKivUIMenuBar::CMenuPanelWindow::CKivUIEventCallback::OnUIEvent");
  try {
    KIV_ASSERT_POINTER(pEvent);
    // After Detach the owner is null, and late events from panels that outlive the popup end here
    // with success.
    hr = m_pOwner ? m_pOwner->OnItemEvent(pEvent) : S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMenuBar::CMenuPanelWindow::OnItemEvent(CPanelEvent* pEvent) {
  KIV_METHOD_NAMED(u"CKivUIMenuBar",
                   u"Kiv::UX::UI::Panel::CKivUIMenuBar::CMenuPanelWindow::CKivUIEventCallback::OnUIEvent");
  try {
    const int nIndex = IndexOfPanel(pEvent->m_pSource);
    // Events from panels that are not items themselves, such as one nested inside an item, are
    // none of this method's business.
    if (nIndex < 0) return hr = S_OK;
    const CMenuItemInfo& item = m_vecMenuItems[static_cast<size_t>(nIndex)];
    const bool bSubMenu = item.m_nID == kSubMenuId;
    const UINT nID = item.m_nID;
    switch (pEvent->m_nId) {
      case PANEL_EVENT_KEY_DOWN: {
        const auto* pKey = dynamic_cast<CPanelEvent_KeyEvent*>(pEvent);
        // Other keys, and right on a command item, stay unhandled here.
        if (!bSubMenu || !pKey || pKey->m_nChar != VK_RIGHT) break;
        // Set before the child opens, so the key stays claimed even if opening fails.
        pEvent->m_bHandled = true;
        KIV_ASSERT_ITEM_HR(ShowSubMenuByIndex(nIndex), u"m_pOwner->ShowSubMenuByIndex(%u) failed.[0x%08X]");
        break;
      }
      case PANEL_EVENT_COMMAND:
        if (bSubMenu) {
          KIV_ASSERT_ITEM_HR(ShowSubMenuByIndex(nIndex), u"m_pOwner->ShowSubMenuByIndex(%u) failed.[0x%08X]");
        } else if (nID != 0) {
          // Posting only queues the message, so the command runs after this handler has returned.
          // If posting fails, the step below is skipped and the popups stay open.
          KIV_ASSERT_HR(PostCommand(nID), u"PostCommand() failed.[0x%08X]");
          // Closes this popup too: nothing of it is touched afterwards.
          KIV_ASSERT_HR(m_pOwner->ShowMenuByIndex(-1), u"m_pOwner->m_pOwner->ShowMenuByIndex() failed.[0x%08X]");
        }
        break;
      case PANEL_EVENT_BUTTON_MOUSE_OVER:
        if (bSubMenu)
          KIV_ASSERT_ITEM_HR(ShowSubMenuByIndex(nIndex), u"m_pOwner->ShowSubMenuByIndex(%u) failed.[0x%08X]");
        else
          KIV_ASSERT_ITEM_HR(SelectMenuByIndex(nIndex), u"m_pOwner->SelectMenuByIndex(%u) failed.[0x%08X]");
        break;
      default: break;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The target is the window of the bar's frame, not the popup's own, which is about to be
// destroyed. For item 101 it receives WM_COMMAND with wParam 101 and lParam 0. Nested popups share
// the same m_pOwner, so this holds at each depth.
HRESULT CKivUIMenuBar::CMenuPanelWindow::PostCommand(UINT nID) {
  KIV_METHOD_NAMED(u"CKivUIMenuBar",
                   u"Kiv::UX::UI::Panel::CKivUIMenuBar::CMenuPanelWindow::CKivUIEventCallback::OnUIEvent");
  try {
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(m_pOwner->GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    const HWND hWnd = pWindowFrame ? pWindowFrame->GetWindow() : nullptr;
    KIV_ASSERT(hWnd, E_UNEXPECTED, u"pWindowFrame->GetWindow() failed.");
    if (!::PostMessageW(hWnd, WM_COMMAND, nID, 0)) KIV_SYSTEM_ERROR(u"PostMessageW() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

#undef KIV_ASSERT_ITEM_HR

}  // namespace Kiv::UX::UI::Panel
