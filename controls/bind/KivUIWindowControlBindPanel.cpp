// CKivUIWindowControlBindPanel: binding a window and the window following
// the panel's place, visibility and enable state.
#include "controls/bind/KivUIWindowControlBindPanel.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Win.h"

// Keeps a native child window in line with the panel that stands for it. SetWindow subclasses the
// window and places it; after that SetRect and the screen-position event move it, SetVisible and
// the screen-visibility event show or hide it, and SetEnable passes the enable state on. The
// handle in m_hBindWindow decides whether there is a window to act on, and the inner panel keeps
// the panel's own state.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowControlBindPanel");

namespace Kiv::UX::UI::Panel {

// The window covers the panel's area: the panel draws into its parent.
CKivUIWindowControlBindPanel::CKivUIWindowControlBindPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject,
                                                           int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {
  (void)m_pInner->SetHasOffscreenImage(false);
}

// The window's procedure leads into m_BindWindow, a member of this panel, so the link has to be
// removed before the members are destroyed.
CKivUIWindowControlBindPanel::~CKivUIWindowControlBindPanel() { (void)SetWindow(nullptr); }

// The forced restore takes only this panel's link out of the window's chain:
// a procedure installed over it later keeps working.
HRESULT CKivUIWindowControlBindPanel::SetWindow(HWND hWnd) {
  KIV_METHOD(CKivUIWindowControlBindPanel, SetWindow);
  try {
    if (m_BindWindow.m_hWnd) m_BindWindow.UnsubclassWindow(TRUE);
    // Stored before the placement below, because UpdateWindowPosition returns at once while this
    // handle is null.
    m_hBindWindow = hWnd;
    if (!hWnd) return hr = S_OK;
    (void)m_BindWindow.SubclassWindow(hWnd);
    KIV_WARNING_HR(UpdateWindowPosition(), u"UpdateWindowPosition() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowControlBindPanel::UpdateWindowPosition() {
  KIV_METHOD(CKivUIWindowControlBindPanel, UpdateWindowPosition);
  try {
    if (!m_hBindWindow) return hr = S_OK;
    RECT rc;
    KIV_ASSERT_HR(m_pInner->GetRect(&rc), u"__super::GetRect() failed.[0x%08X]");
    const POINT ptOrigin = {0, 0};
    POINT pt = {0, 0};
    // MoveWindow places a child relative to its parent's client area, so pt has to be in those
    // coordinates. The lock yields an empty pointer unless a shared_ptr owns this panel.
    KIV_ASSERT_HR(CKivUIPanelHelper::ClientToScreen(&ptOrigin, &pt, weak_from_this().lock()),
                  u"CKivUIPanelHelper::ClientToScreen() failed.[0x%08X]");
    // Only the size is taken from the rectangle: left 10, top 20, right 110, bottom 50 gives a
    // window 100 wide and 30 high.
    if (!::MoveWindow(m_hBindWindow, pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top, TRUE))
      KIV_SYSTEM_ERROR(u"MoveWindow() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowControlBindPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUIWindowControlBindPanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    if (m_hBindWindow) {
      const POINT ptOrigin = {0, 0};
      POINT pt = {0, 0};
      KIV_ASSERT_HR(CKivUIPanelHelper::ClientToScreen(&ptOrigin, &pt, weak_from_this().lock()),
                    u"CKivUIPanelHelper::ClientToScreen() failed.[0x%08X]");
      // The size comes from prc because the inner panel still holds the previous rectangle at this
      // point.
      if (!::MoveWindow(m_hBindWindow, pt.x, pt.y, prc->right - prc->left, prc->bottom - prc->top, TRUE))
        KIV_SYSTEM_ERROR(u"MoveWindow() failed.[0x%08X]");
    }
    hr = m_pInner->SetRect(prc);
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIWindowControlBindPanel::ShowBoundWindow() {
  KIV_FUNCTION(CKivUIWindowControlBindPanel, ShowBoundWindow);
  bool bVisible = false;
  KIV_ASSERT_HR(CKivUIPanelHelper::IsVisibleOnScreen(this, &bVisible),
                u"CKivUIPanelHelper::IsVisibleOnScreen() failed.[0x%08X]");
  // SW_SHOWNA shows the window without activating it, so a panel that becomes visible does not
  // take the activation from another window.
  if (m_hBindWindow) ::ShowWindow(m_hBindWindow, bVisible ? SW_SHOWNA : SW_HIDE);
}

HRESULT CKivUIWindowControlBindPanel::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIWindowControlBindPanel, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    if (pEvent->m_nId == PANEL_EVENT_POSITION_OF_SCREEN_CHANGED)
      KIV_WARNING_HR(UpdateWindowPosition(), u"UpdateWindowPosition() failed.[0x%08X]");
    else if (pEvent->m_nId == PANEL_EVENT_VISIBLE_OF_SCREEN_CHANGED)
      ShowBoundWindow();
    // The inner panel gets every event, also the two handled above, and its result is the one
    // returned.
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

// Brought in line on every call, also when the flag does not change.
HRESULT CKivUIWindowControlBindPanel::SetVisible(bool bVisible) {
  KIV_METHOD(CKivUIWindowControlBindPanel, SetVisible);
  try {
    // The inner flag changes first, since ShowBoundWindow asks for the resulting on-screen
    // visibility instead of using bVisible; SetVisible(true) can therefore still leave the window
    // hidden.
    KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"__super::SetVisible() failed.[0x%08X]");
    if (m_hBindWindow) ShowBoundWindow();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Only the panel's own flag counts; an ancestor's does not reach the window.
HRESULT CKivUIWindowControlBindPanel::SetEnable(bool bEnable) {
  KIV_METHOD(CKivUIWindowControlBindPanel, SetEnable);
  try {
    // EnableWindow returns whether the window was disabled before, not success or failure, so its
    // result is dropped.
    if (m_hBindWindow) (void)::EnableWindow(m_hBindWindow, bEnable ? TRUE : FALSE);
    hr = m_pInner->SetEnable(bEnable);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
