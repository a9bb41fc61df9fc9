// CKivUIMenuBar: opening and closing the first-level popup, the only place
// where one opens or closes.
#include <utility>

#include "controls/menubar/KivUIMenuBar.h"
#include "controls/menubar/KivUIMenuPanelWindow.h"
#include "diagnostics/KivMethod.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Win.h"

// Switches the bar between its closed state and one open first-level popup. ShowMenuByIndex closes
// the current popup before it opens another, so at most one is open, and it keeps
// m_pMenuPanelWindow, m_nMenuIndex and m_bShowMenu in step. The previous and next steps compute a
// wrapped index from m_nMenuIndex and go through the same method.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIMenuBar::ShowMenuByIndex(int nIndex) {
  KIV_METHOD(CKivUIMenuBar, ShowMenuByIndex);
  try {
    // Checked before anything closes: with 3 items -1 to 2 pass, and a bad index leaves the open
    // popup as it is.
    KIV_ASSERT(nIndex >= -1 && nIndex < static_cast<int>(m_vecMenuItems.size()), E_INVALIDARG,
               u"nIndex is out of range.[%d]", nIndex);
    // The member is emptied before Delete runs, so a call that comes in while the window is being
    // destroyed finds no open popup and does not close it twice.
    if (m_pMenuPanelWindow) {
      // Kept until the next close: the popup's own handlers may still be running.
      m_pClosedMenuPanelWindow = std::move(m_pMenuPanelWindow);
      m_pMenuPanelWindow.reset();
      (void)m_pClosedMenuPanelWindow->Delete();
    }
    if (nIndex == -1) {
      m_nMenuIndex = -1;
      m_bShowMenu = false;
      return hr = S_OK;
    }
    const CMenuItemInfo& item = m_vecMenuItems[static_cast<size_t>(nIndex)];
    RECT rcItem = {};
    KIV_ASSERT_HR(item.m_pPanel->GetRect(&rcItem), u"m_vecMenuItems[nIndex].m_pPanel->GetRect() failed.[0x%08X]");
    RECT rcInWindow = {};
    KIV_ASSERT_HR(CKivUIPanelHelper::ClientToScreen(&rcItem, &rcInWindow,
                                                    std::dynamic_pointer_cast<IKivUIPanel>(shared_from_this())),
                  u"CKivUIPanelHelper::ClientToScreen() failed.[0x%08X]");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    const HWND hWnd = pWindowFrame ? pWindowFrame->GetWindow() : nullptr;
    KIV_ASSERT(hWnd, E_UNEXPECTED, u"pWindowFrame->GetWindow() failed.");
    // Second of two conversions, from the frame's client area to the screen. An item at {40, 0,
    // 90, 24} gives (40, 24); with the client area's origin at (200, 100) the popup opens at (240,
    // 124).
    POINT ptBottomLeft = {rcInWindow.left, rcInWindow.bottom};
    ::ClientToScreen(hWnd, &ptBottomLeft);
    m_pMenuPanelWindow = std::make_shared<CMenuPanelWindow>(this, nullptr, item.m_hSubMenu);
    // Set before Create, so that a close arriving while the popup opens is not overwritten
    // afterwards.
    m_nMenuIndex = nIndex;
    m_bShowMenu = true;
    // The popup may be closed again while it opens: hold it until Create returns.
    const auto pMenuPanelWindow = m_pMenuPanelWindow;
    (void)pMenuPanelWindow->Create(hWnd, ptBottomLeft);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMenuBar::ShowPrevMenu() {
  KIV_METHOD(CKivUIMenuBar, ShowPrevMenu);
  // With 3 items, 0 steps to -1 and wraps to 2. An empty bar yields -1, which just closes.
  int nIndex = m_nMenuIndex - 1;
  if (nIndex < 0) nIndex = static_cast<int>(m_vecMenuItems.size()) - 1;
  (void)ShowMenuByIndex(nIndex);
  return hr = S_OK;
}

HRESULT CKivUIMenuBar::ShowNextMenu() {
  KIV_METHOD(CKivUIMenuBar, ShowNextMenu);
  // With 3 items, 2 wraps to 0; with nothing open, -1 steps to 0.
  int nIndex = m_nMenuIndex + 1;
  if (nIndex >= static_cast<int>(m_vecMenuItems.size())) nIndex = 0;
  (void)ShowMenuByIndex(nIndex);
  return hr = S_OK;
}

int CKivUIMenuBar::GetMenuIndexByMousePosition(const POINT* pPoint) {
  KIV_TRACE(CKivUIMenuBar, GetMenuIndexByMousePosition);
  if (!pPoint || !m_pStackPanel) return -1;
  int nSurfaceType = 0;
  std::shared_ptr<IKivUIPanel> pHit;
  if (FAILED(m_pStackPanel->HitTest(pPoint, &nSurfaceType, &pHit)) || !pHit) return -1;
  return IndexOfPanel(pHit.get());
}

}  // namespace Kiv::UX::UI::Panel
