// CKivUIWindowFramePanel: construction and binding to a window (SetWindow).
#include "panel/frame/KivUIWindowFramePanel.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIMenuBar.h"
#include "panel/core/KivUIPanel.h"
#include "panel/event/PanelEvents.h"
#include "panel/system/KivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

std::shared_ptr<IKivUIPanelSystemObject> CKivUIWindowFramePanel::CreateChildSystemObject(
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject) {
  return std::make_shared<CKivUIPanelSystemObject>(std::move(pSystemObject));
}

CKivUIWindowFramePanel::CKivUIWindowFramePanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject)
    : CKivUIPanelT<IKivUIWindowFramePanel>(CreateChildSystemObject(std::move(pSystemObject)), 0), m_DropTarget(this) {
  (void)m_pInner->SetHasOffscreenImage(true);
  m_pInnerPanel = dynamic_cast<CKivUIPanel*>(m_pInner.get());
}

CKivUIWindowFramePanel::~CKivUIWindowFramePanel() {
  DetachWindow();
  ReleaseToolTipWindow(nullptr);
}

const char* CKivUIWindowFramePanel::GetClassName() { return "CKivUIWindowFramePanel"; }

HWND CKivUIWindowFramePanel::GetWindow() { return m_hWnd; }

LRESULT CKivUIWindowFramePanel::ThunkCall(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const auto pKeepAlive = weak_from_this().lock();
  return CWindowImpl::ThunkCall(hWnd, uMsg, wParam, lParam);
}

HRESULT CKivUIWindowFramePanel::SetWindow(HWND hWnd, bool bResize, bool bCenter) {
  KIV_METHOD(CKivUIWindowFramePanel, SetWindow);
  // Detaching drops the players, which may hold the last reference.
  const auto pKeepAlive = weak_from_this().lock();
  try {
    DetachWindow();
    hr = hWnd ? AttachWindow(hWnd, bResize, bCenter) : S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Capture, focus, hover, tooltip, timers, global states and posted events
// stay as they are: a frame attached again goes on where it was. Only the
// tip shown goes off the screen.
void CKivUIWindowFramePanel::DetachWindow() {
  KIV_FUNCTION(CKivUIWindowFramePanel, SetWindow);
  if (!m_hWnd) return;
  HideToolTipOnDetach();
  KIV_WARNING_HR(m_DropTarget.UnRegister(), u"m_DropTarget.UnRegister() failed.[0x%08X]");
  DropAnimationPlayers();
  CPanelEvent event(PANEL_EVENT_WINDOW_FRAME_UNINITIALIZED, PANEL_EVENT_ROUTE_BROADCAST, this);
  (void)NotifyEvent(&event);
  if (m_hMenu) {
    ::SetMenu(m_hWnd, m_hMenu);
    m_hMenu = nullptr;
  }
  // Also from the middle of a chain of later subclassers.
  if (!UnsubclassWindow(TRUE)) m_hWnd = nullptr;
}

HRESULT CKivUIWindowFramePanel::AttachWindow(HWND hWnd, bool bResize, bool bCenter) {
  KIV_FUNCTION(CKivUIWindowFramePanel, SetWindow);
  ReleaseToolTipWindow(hWnd);
  // A handle that names no window is refused instead of leaving a frame that
  // believes it is attached.
  if (!SubclassWindow(hWnd)) {
    const HRESULT hrSubclass = ::IsWindow(hWnd) ? HRESULT_FROM_WIN32(GetLastError()) : E_INVALIDARG;
    KIV_ASSERT(false, FAILED(hrSubclass) ? hrSubclass : E_FAIL, u"SubclassWindow() failed.[0x%08X]", hrSubclass);
  }
  // The definition's size, before the menu's removal resizes the client area
  // and, through WM_SIZE, the frame.
  RECT rcDefinition;
  KIV_ASSERT_HR(GetRect(&rcDefinition), u"GetRect() failed.[0x%08X]");
  HandMenuToMenuBar(hWnd);
  RECT rcClient;
  if (!CWindow::GetClientRect(&rcClient)) {
    KIV_THROW_EXCEPTION(E_UNEXPECTED, u"ATL::CWindowImpl< CKivUIWindowFramePanel >::GetClientRect() failed.[%u]",
                        GetLastError());
  }
  KIV_ASSERT_HR(m_pInner->SetRect(&rcClient), u"SetRect() failed.[0x%08X]");
  // A new window shows nothing of the tree yet: the first paint composes all of it.
  KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
  KIV_ASSERT_HR(m_DropTarget.Register(hWnd), u"m_DropTarget.Register() failed.[0x%08X]");
  CPanelEvent event(PANEL_EVENT_WINDOW_FRAME_INITIALIZED, PANEL_EVENT_ROUTE_BROADCAST, this);
  (void)NotifyEvent(&event);
  if (bResize) KIV_WARNING_HR(SetRect(&rcDefinition), u"SetRect() failed.[0x%08X]");
  if (bCenter) CenterOnWorkArea(hWnd);
  SendGlobalStates();
  return S_OK;
}

void CKivUIWindowFramePanel::HandMenuToMenuBar(HWND hWnd) {
  std::shared_ptr<IKivUIPanel> pPanel;
  if (FAILED(FindUIPanel("main.manu", &pPanel)) || !pPanel) return;
  auto pMenuBar = std::dynamic_pointer_cast<IKivUIMenuBar>(pPanel);
  if (!pMenuBar) return;
  m_hMenu = ::GetMenu(hWnd);
  ::SetMenu(hWnd, nullptr);
  (void)pMenuBar->SetMenu(m_hMenu);
}

void CKivUIWindowFramePanel::CenterOnWorkArea(HWND hWnd) {
  RECT rcWindow;
  if (!::GetWindowRect(hWnd, &rcWindow)) return;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info)) return;
  const int cx = rcWindow.right - rcWindow.left;
  const int cy = rcWindow.bottom - rcWindow.top;
  const RECT& rcWork = info.rcWork;
  const int x = rcWork.left + ((rcWork.right - rcWork.left) - cx) / 2;
  const int y = rcWork.top + ((rcWork.bottom - rcWork.top) - cy) / 2;
  ::MoveWindow(hWnd, x, y, cx, cy, TRUE);
}

}  // namespace Kiv::UX::UI::Panel
