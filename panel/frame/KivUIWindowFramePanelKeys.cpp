// CKivUIWindowFramePanel: keys to the key-focus panel, and the focus moved by
// Tab, Shift+Tab and the arrow keys when that panel leaves a key alone.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/helper/KivUIPanelHelper.h"

// Offers each key to the focus panel first and uses it for navigation only if the panel does not
// report it as received and the focus is not locked. MoveKeyFocus asks the helper for the
// neighbour, then swaps the panels. When the window loses the keyboard, the focus panel is dropped
// unless it is locked.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

// The window procedure sees every key as well.
LRESULT CKivUIWindowFramePanel::OnKeyDown(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnKeyDown);
  bHandled = FALSE;
  try {
    const UINT nChar = static_cast<UINT>(wParam);
    // The copy keeps the panel alive if its handler moves the focus.
    if (const std::shared_ptr<IKivUIPanel> pFocus = m_pKeyFocusPanel) {
      bool bReceived = false;
      // The low word of lParam is the repeat count; the high word carries the scan code and the
      // key flags.
      if (auto* pReceiver = KeyReceiverOf(pFocus))
        (void)pReceiver->OnKeyDown(nChar, LOWORD(lParam), HIWORD(lParam), &bReceived);
      if (bReceived) return 0;
    }
    if (m_bLockedKeyFocus) return 0;
    const bool bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Shift matters only for Tab: Shift+Tab fails this test and moves back through the next one,
    // while Shift+Right still moves forward.
    if ((nChar == VK_TAB && !bShift) || nChar == VK_RIGHT || nChar == VK_DOWN) {
      MoveKeyFocus(true);
    } else if (nChar == VK_TAB || nChar == VK_LEFT || nChar == VK_UP) {
      MoveKeyFocus(false);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnKeyUp(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnKeyUp);
  bHandled = FALSE;
  try {
    // The key-up goes to the panel focused now. After a Tab press has moved the focus from one
    // panel to another, the second one gets the release.
    if (const std::shared_ptr<IKivUIPanel> pFocus = m_pKeyFocusPanel) {
      bool bReceived = false;
      if (auto* pReceiver = KeyReceiverOf(pFocus))
        (void)pReceiver->OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam), &bReceived);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  KIV_TRACE(CKivUIWindowFramePanel, OnKillFocus);
  bHandled = TRUE;
  if (m_bLockedKeyFocus) return 0;
  if (const std::shared_ptr<IKivUIPanel> pFocus = std::move(m_pKeyFocusPanel)) {
    m_pKeyFocusPanel.reset();
    if (auto* pReceiver = KeyReceiverOf(pFocus)) pReceiver->OnKillKeyFocus();
  }
  return 0;
}

// Without an event and without touching the window's keyboard focus.
void CKivUIWindowFramePanel::MoveKeyFocus(bool bForward) {
  KIV_FUNCTION(CKivUIWindowFramePanel, OnKeyDown);
  std::shared_ptr<IKivUIPanel> pNext;
  // The search comes before the old focus is given up, because it starts from that panel.
  if (bForward) {
    KIV_ASSERT_HR(CKivUIPanelHelper::FindNextKeyEventReceivablePanel(this, m_pKeyFocusPanel.get(), &pNext),
                  u"CKivUIPanelHelper::FindNextKeyEventReceivablePanel() failed.[0x%08X]");
  } else {
    KIV_ASSERT_HR(CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(this, m_pKeyFocusPanel.get(), &pNext),
                  u"CKivUIPanelHelper::FindPrevKeyEventReceivablePanel() failed.[0x%08X]");
  }
  if (const std::shared_ptr<IKivUIPanel> pOld = std::move(m_pKeyFocusPanel)) {
    m_pKeyFocusPanel.reset();
    if (auto* pReceiver = KeyReceiverOf(pOld)) pReceiver->OnKillKeyFocus();
  }
  // With no neighbour the old panel has still lost the focus, and the next search starts from
  // null.
  if (!pNext) return;
  m_pKeyFocusPanel = pNext;
  if (auto* pReceiver = KeyReceiverOf(pNext)) pReceiver->OnKeyFocus();
}

}  // namespace Kiv::UX::UI::Panel
