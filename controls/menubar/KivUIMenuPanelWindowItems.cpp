// CKivUIMenuBar::CMenuPanelWindow: the popup's items, its child popup and
// the highlight.
#include <utility>

#include "controls/menubar/KivUIMenuPanelWindow.h"
#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Win.h"

// Creates the item panels, keeps them in m_vecMenuItems, and manages the child popup and the key
// focus that goes with it. The insert methods build a panel, size it and hand it to AddItem, which
// puts it in the stack and in the list; the helpers throw and the insert methods turn that into an
// HRESULT. An index in that list is what events, keys and ShowSubMenuByIndex work with. While a
// child popup is open, the key focus is locked on the item it belongs to, and closing the child or
// selecting another item unlocks it.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

namespace {

// Puts the named resource image into the panel as its background.
void SetResourceImage(IKivUIPanelSystemObject* pSystemObject, IKivUIPanel* pPanel, const char* psImage,
                      const WCHAR* pszFunction) {
  // Failures are recorded under the calling insert method's name, which is passed in for that
  // purpose.
  KIV_REPORTS_AS(pszFunction);
  std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
  KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                u"pSystemObject->GetResourceManager() failed.[0x%08X]");
  KIV_ASSERT(pUIResourceManager, E_POINTER, u"pUIResourceManager is null.");
  std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
  KIV_ASSERT_HR(pUIResourceManager->GetImageInfo(psImage, &pImageInfo),
                u"pUIResourceManager->GetImageInfo() failed.[0x%08X]");
  KIV_ASSERT(pImageInfo, E_POINTER, u"pImageInfo is null.");
  KIV_ASSERT_HR(pPanel->SetBackgroundImage(pImageInfo->m_pImageStream, &pImageInfo->m_rcImage, &pImageInfo->m_rcClient),
                u"pArrowPanel->SetBackgroundImage() failed.[0x%08X]");
}

}  // namespace

// Shared by command and submenu items. It throws on failure, so it has to be called inside a try
// block that ends in KIV_CATCH.
std::shared_ptr<IKivUIButton> CKivUIMenuBar::CMenuPanelWindow::CreateItemButton(const char* psTemplateName,
                                                                                const SIZE* pSize, const WCHAR* pcText,
                                                                                bool bWithCallback) {
  // The flag also tells the two callers apart: the one that wants the callback is
  // InsertSubMenuItem.
  KIV_REPORTS_AS(bWithCallback ? KIV_POPUP_NAME(InsertSubMenuItem) : KIV_POPUP_NAME(InsertNormalMenuItem));
  // The callers read pSize and pcText for their CMenuItemInfo after this method returns, so these
  // two checks cover them as well.
  KIV_ASSERT(pSize, E_POINTER, u"pSize is null.");
  KIV_ASSERT(pcText, E_POINTER, u"pcText is null.");
  const auto pSystemObject = OwnerSystemObject();
  std::shared_ptr<IKivUIPanel> pPanel;
  KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUIMenuItem", psTemplateName, &pPanel),
                u"pSystemObject->CreatePanel() failed.[0x%08X]");
  const auto pMenuItem = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
  KIV_ASSERT(pMenuItem, E_NOINTERFACE, u"pMenuItem is null.");
  if (bWithCallback) (void)pMenuItem->RegisterEventCallback(m_pEventCallback);
  const POINT ptNoOffset = {0, 0};
  KIV_ASSERT_HR(pMenuItem->SetDownOffset(&ptNoOffset), u"pMenuItem->SetDownOffset() failed.[0x%08X]");
  const RECT rc = {0, 0, pSize->cx, pSize->cy};
  KIV_ASSERT_HR(pMenuItem->SetRect(&rc), u"pMenuItem->SetRect() failed.[0x%08X]");
  SIZE szMin = {}, szMax = {};
  KIV_ASSERT_HR(pMenuItem->GetMinMaxSize(&szMin, &szMax), u"pMenuItem->GetMinMaxSize() failed.[0x%08X]");
  // Raises the minimum to the measured size and keeps the maximum the panel came with. OnCreate
  // later sizes the window from these minimums, so an item measured at 136 by 22 is not squeezed
  // below that.
  KIV_ASSERT_HR(pMenuItem->SetMinMaxSize(pSize, &szMax), u"pMenuItem->SetMinMaxSize() failed.[0x%08X]");
  KIV_ASSERT_HR(pMenuItem->SetText(pcText), u"pMenuItem->SetText() failed.[0x%08X]");
  KIV_ASSERT_HR(pMenuItem->SetHasOffscreenImage(false), u"pMenuItem->SetHasOffscreenImage() failed.[0x%08X]");
  return pMenuItem;
}

// The panel joins the stack first and the list second, so a failed Add leaves no entry without a
// place on screen. Indexes follow the order of insertion, not the native menu's positions: if a
// separator could not be built, the items after it move up by one.
void CKivUIMenuBar::CMenuPanelWindow::AddItem(CMenuItemInfo info) {
  KIV_REPORTS_AS(KIV_POPUP_NAME(InsertNormalMenuItem));
  KIV_ASSERT_MEMBER(m_pStackPanel);
  const RECT rcMargin = {0, 0, 0, 0};
  KIV_ASSERT_HR(m_pStackPanel->Add(info.m_pPanel, &rcMargin, Layout::PANEL_TYPE_FIXED),
                u"m_pStackPanel->Add() failed.[0x%08X]");
  m_vecMenuItems.push_back(std::move(info));
}

HRESULT CKivUIMenuBar::CMenuPanelWindow::InsertNormalMenuItem(UINT nID, const WCHAR* pcText, const SIZE* pSize) {
  KIV_POPUP_METHOD(InsertNormalMenuItem);
  try {
    // No callback on the item itself, as its events are seen through the popup's frame.
    const auto pMenuItem = CreateItemButton("menubar-normal-item", pSize, pcText, false);
    AddItem(CMenuItemInfo{nID, pcText, pSize->cx, pSize->cy, nullptr, pMenuItem});
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMenuBar::CMenuPanelWindow::InsertSubMenuItem(HMENU hSubMenu, const WCHAR* pcText, const SIZE* pSize) {
  KIV_POPUP_METHOD(InsertSubMenuItem);
  try {
    const auto pMenuItem = CreateItemButton("menubar-root-item", pSize, pcText, true);
    std::shared_ptr<IKivUIPanel> pArrowPanel;
    // The template must contain a panel of this name. Without it the item is not added, because
    // AddItem comes after the arrow is in place.
    KIV_ASSERT_HR(pMenuItem->FindUIPanel("MenuItem.SubIconArea", &pArrowPanel),
                  u"pMenuItem->FindUIPanel() failed.[0x%08X]");
    KIV_ASSERT(pArrowPanel, E_POINTER, u"pArrowPanel is null.");
    SetResourceImage(OwnerSystemObject().get(), pArrowPanel.get(), "menu.item.arrow", kivFunction_);
    AddItem(CMenuItemInfo{kSubMenuId, pcText, pSize->cx, pSize->cy, hSubMenu, pMenuItem});
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// A plain panel with id 0, which keeps it from getting the initial focus and from posting a
// command. InsertItems ignores a failure here, so a missing image costs the line and not the
// popup.
HRESULT CKivUIMenuBar::CMenuPanelWindow::InsertSeparatorMenuItem() {
  KIV_POPUP_METHOD(InsertSeparatorMenuItem);
  try {
    const auto pSystemObject = OwnerSystemObject();
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUIPanel", "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    KIV_ASSERT(pPanel, E_POINTER, u"pPanel is null.");
    const RECT rc = {0, 0, 1, 1};
    KIV_ASSERT_HR(pPanel->SetRect(&rc), u"pMenuItem->SetRect() failed.[0x%08X]");
    SIZE szMin = {}, szMax = {};
    KIV_ASSERT_HR(pPanel->GetMinMaxSize(&szMin, &szMax), u"pMenuItem->GetMinMaxSize() failed.[0x%08X]");
    // Replaces the minimum just read; the call before it serves to keep the panel's own maximum.
    szMin = {1, 1};
    KIV_ASSERT_HR(pPanel->SetMinMaxSize(&szMin, &szMax), u"pMenuItem->SetMinMaxSize() failed.[0x%08X]");
    SetResourceImage(pSystemObject.get(), pPanel.get(), "menu.item.separator", kivFunction_);
    AddItem(CMenuItemInfo{0, u"", 1, 1, nullptr, pPanel});
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Matches the item's own panel by address, so a panel nested in an item is not found. Null gives
// -1, which lets OnKeydown pass an empty focus.
int CKivUIMenuBar::CMenuPanelWindow::IndexOfPanel(const IKivUIPanel* pPanel) const {
  for (size_t i = 0; i < m_vecMenuItems.size(); ++i)
    if (pPanel && m_vecMenuItems[i].m_pPanel.get() == pPanel) return static_cast<int>(i);
  return -1;
}

// Closes the open child first, whatever nIndex is, then opens the one asked for. The range is
// checked after that, so a bad index still closes the child. With 4 items, 0 to 3 open a popup and
// -1 stops after closing.
HRESULT CKivUIMenuBar::CMenuPanelWindow::ShowSubMenuByIndex(int nIndex) {
  KIV_POPUP_METHOD(ShowSubMenuByIndex);
  try {
    if (m_pSubMenuPanelWindow) {
      // The child's key handler may be the caller, through its m_pParent, so the object has to
      // survive this call. The assignment releases the child closed the time before. Emptying the
      // member ahead of Delete keeps a nested call from closing the same child again.
      m_pClosedSubMenuPanelWindow = std::move(m_pSubMenuPanelWindow);
      m_pSubMenuPanelWindow.reset();
      (void)m_pClosedSubMenuPanelWindow->Delete();
    }
    if (nIndex == -1) {
      // The frame panel is still null when InitializeUI failed at its first step and the window is
      // being torn down through OnDestroy.
      if (m_pUIWindowFramePanel)
        KIV_ASSERT_HR(m_pUIWindowFramePanel->UnlockKeyFocus(), u"pWindowFrame->UnlockKeyFocus() failed.[0x%08X]");
      return hr = S_OK;
    }
    KIV_ASSERT(nIndex >= 0 && nIndex < static_cast<int>(m_vecMenuItems.size()), E_INVALIDARG,
               u"nIndex is out of range.[%d]", nIndex);
    KIV_ASSERT_MEMBER(m_pUIWindowFramePanel);
    const CMenuItemInfo& item = m_vecMenuItems[static_cast<size_t>(nIndex)];
    // Keeps the parent's key focus on the item whose child is open, until the -1 path or
    // SelectMenuByIndex unlocks it.
    KIV_ASSERT_HR(m_pUIWindowFramePanel->LockKeyForcus(item.m_pPanel),
                  u"pWindowFrame->LockKeyForcus() failed.[0x%08X]");
    RECT rcItem = {};
    KIV_ASSERT_HR(item.m_pPanel->GetRect(&rcItem), u"m_vecMenuItems[nIndex].m_pPanel->GetRect() failed.[0x%08X]");
    RECT rcInWindow = {};
    KIV_ASSERT_HR(CKivUIPanelHelper::ClientToScreen(&rcItem, &rcInWindow, m_pUIWindowFramePanel),
                  u"CKivUIPanelHelper::ClientToScreen() failed.[0x%08X]");
    const HWND hWnd = m_pUIWindowFramePanel->GetWindow();
    KIV_ASSERT(hWnd, E_UNEXPECTED, u"m_pUIWindowFramePanel->GetWindow() failed.");
    // The child opens level with its item, at the right edge: an item at {0, 44, 136, 66} gives
    // (136, 44) before the conversion to the screen.
    POINT ptTopRight = {rcInWindow.right, rcInWindow.top};
    ::ClientToScreen(hWnd, &ptTopRight);
    // The bar is handed on unchanged and this popup becomes the parent, so a nested child posts
    // commands through the bar but closes on left through its parent.
    m_pSubMenuPanelWindow = std::make_shared<CMenuPanelWindow>(m_pOwner, this, item.m_hSubMenu);
    // The child's own handlers may close it again at once: hold it while it opens.
    const auto pSubMenuPanelWindow = m_pSubMenuPanelWindow;
    (void)pSubMenuPanelWindow->Create(hWnd, ptTopRight);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Moves the key focus to an item, as hovering a command item does. An index of -1 is accepted and
// changes nothing.
HRESULT CKivUIMenuBar::CMenuPanelWindow::SelectMenuByIndex(int nIndex) {
  KIV_POPUP_METHOD(SelectMenuByIndex);
  try {
    if (nIndex == -1) return hr = S_OK;
    KIV_ASSERT(nIndex >= 0 && nIndex < static_cast<int>(m_vecMenuItems.size()), E_INVALIDARG,
               u"nIndex is out of range.[%d]", nIndex);
    KIV_ASSERT_MEMBER(m_pUIWindowFramePanel);
    // An item whose child was opened may still hold the lock, so it is lifted before the focus
    // moves.
    KIV_ASSERT_HR(m_pUIWindowFramePanel->UnlockKeyFocus(), u"pWindowFrame->UnlockKeyFocus() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pUIWindowFramePanel->SetKeyFocus(m_vecMenuItems[static_cast<size_t>(nIndex)].m_pPanel),
                  u"pWindowFrame->SetKeyFocus() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
