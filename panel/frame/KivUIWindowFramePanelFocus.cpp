// CKivUIWindowFramePanel: the mouse capture, the cursor position and the key
// focus with its lock.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

// Keeps two independent panel references: one that gets all mouse input while captured, and one
// that gets the keys. A focus change tells the old panel first and the new one after it, with the
// member updated before each call. While m_bLockedKeyFocus is set, SetKeyFocus fails, and the key
// handlers neither move the focus nor drop it when the window loses the keyboard.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

// Gives null both for an empty pointer and for a panel without the interface, so callers test only
// the result.
IKivUIPanelKeyEventReceivable* CKivUIWindowFramePanel::KeyReceiverOf(const std::shared_ptr<IKivUIPanel>& pPanel) {
  return dynamic_cast<IKivUIPanelKeyEventReceivable*>(pPanel.get());
}

HRESULT CKivUIWindowFramePanel::SetMouseCapture(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, SetMouseCapture);
  try {
    KIV_ASSERT_POINTER(pPanel);
    // Captures do not nest: the current one must be released first, even by the same panel.
    KIV_ASSERT(!m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pMouseCapturePanel is not null.");
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    m_pMouseCapturePanel = std::move(pPanel);
    SetCapture();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::ReleaseMouseCapture() {
  KIV_METHOD(CKivUIWindowFramePanel, ReleaseMouseCapture);
  try {
    KIV_ASSERT(m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pMouseCapturePanel is null.");
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; code run by that
    // message already finds no capture panel.
    m_pMouseCapturePanel.reset();
    ::ReleaseCapture();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::GetMouseCursorPos(POINT* pPoint) {
  KIV_METHOD(CKivUIWindowFramePanel, GetMouseCursorPos);
  try {
    KIV_ASSERT_POINTER(pPoint);
    ::GetCursorPos(pPoint);
    // Without a window the point stays in screen coordinates.
    if (m_hWnd) CWindow::ScreenToClient(pPoint);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::SetKeyFocus(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, SetKeyFocus);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    KIV_ASSERT(!m_bLockedKeyFocus, KIV_E_INVALID_STATE, u"m_bLockedKeyFocus is true.");
    // The old panel is kept here for the kill call and for the comparison below.
    std::shared_ptr<IKivUIPanel> pOldFocus = std::move(m_pKeyFocusPanel);
    m_pKeyFocusPanel.reset();
    if (auto* pReceiver = KeyReceiverOf(pOldFocus)) pReceiver->OnKillKeyFocus();
    std::shared_ptr<IKivUIPanel> pNewFocus;
    // The focus goes to the receiver found for pPanel, which may be another panel. If none is
    // found, no panel has the focus.
    if (SUCCEEDED(FindKeyEventReceivable(pPanel, &pNewFocus)) && pNewFocus) {
      ::SetFocus(m_hWnd);
      m_pKeyFocusPanel = pNewFocus;
      if (auto* pReceiver = KeyReceiverOf(pNewFocus)) pReceiver->OnKeyFocus();
    } else {
      pNewFocus.reset();
    }
    // Setting the focus to the panel that already has it sends it a kill and a focus call, but
    // raises no event.
    if (pOldFocus != pNewFocus) {
      CPanelEvent_KeyFocusChanged event(pOldFocus, pNewFocus, this);
      (void)NotifyEvent(&event);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::GetKeyFocus(std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, GetKeyFocus);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    *ppPanel = m_pKeyFocusPanel;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Moves the focus without the window's keyboard focus and without an event.
HRESULT CKivUIWindowFramePanel::LockKeyForcus(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, LockKeyForcus);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    // Already the focus panel: only the lock is set, with no kill or focus call. A null panel
    // while nothing has the focus locks nothing.
    if (pPanel == m_pKeyFocusPanel) {
      if (pPanel) m_bLockedKeyFocus = true;
      return hr = S_OK;
    }
    if (std::shared_ptr<IKivUIPanel> pOldFocus = std::move(m_pKeyFocusPanel)) {
      m_pKeyFocusPanel.reset();
      if (auto* pReceiver = KeyReceiverOf(pOldFocus)) pReceiver->OnKillKeyFocus();
    }
    std::shared_ptr<IKivUIPanel> pNewFocus;
    if (SUCCEEDED(FindKeyEventReceivable(pPanel, &pNewFocus))) m_pKeyFocusPanel = pNewFocus;
    if (pNewFocus) {
      if (auto* pReceiver = KeyReceiverOf(pNewFocus)) pReceiver->OnKeyFocus();
      m_bLockedKeyFocus = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::UnlockKeyFocus() {
  KIV_METHOD(CKivUIWindowFramePanel, UnlockKeyFocus);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    // Only the lock ends; the focus panel stays and can be moved again.
    m_bLockedKeyFocus = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
