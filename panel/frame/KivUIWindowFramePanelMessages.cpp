// CKivUIWindowFramePanel: the window messages that are not input: size,
// painting, size limits, timers, focus, destruction, commands, activation
// and the non-client hit test.
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

// Translates window messages into calls on the frame and into panel events. bHandled decides
// whether the window's previous procedure also sees a message: size, command and activation pass
// on, while paint, erase, focus and destroy stop here. Timers and the hit test decide case by
// case. Handlers that can fail catch the error themselves, so none leaves through the window
// procedure.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

LRESULT CKivUIWindowFramePanel::OnSize(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnSize);
  bHandled = FALSE;
  try {
    // WM_SIZE carries the client width in the low word and the height in the high word, so the
    // frame's rectangle starts at 0,0.
    const RECT rc = {0, 0, LOWORD(lParam), HIWORD(lParam)};
    RECT rcOld = {};
    (void)m_pInner->GetRect(&rcOld);
    KIV_ASSERT_HR(m_pInner->SetRect(&rc), u"__super::SetRect() failed.[0x%08X]");
    // A resized image is composed again as a whole.
    if (rc.right != rcOld.right - rcOld.left || rc.bottom != rcOld.bottom - rcOld.top)
      KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;  // the paint covers everything
  // A nonzero result tells Windows the background is erased, so it is not filled before the paint,
  // which would flicker.
  return 1;
}

LRESULT CKivUIWindowFramePanel::OnPaint(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnPaint);
  bHandled = TRUE;
  PAINTSTRUCT ps{};
  // BeginPaint also validates the update region; without it Windows would send WM_PAINT again and
  // again. EndPaint stands after the catch so that it runs when painting fails, too.
  HDC hdc = BeginPaint(&ps);
  try {
    KIV_JUDGE_HR(PaintWindow(hdc, ps.rcPaint));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  EndPaint(&ps);
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnGetMinMaxInfo);
  bHandled = TRUE;
  try {
    auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    KIV_ASSERT_POINTER(pInfo);
    SIZE szMin, szMax;
    KIV_ASSERT_HR(GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
    pInfo->ptMinTrackSize = {szMin.cx, szMin.cy};
    // The maximum stays the panel's client size.
    pInfo->ptMaxTrackSize = {szMax.cx, szMax.cy};
    // The minimum is a client size, but Windows wants the outer size. With a minimum of 200 x 100
    // and a frame of 8 at the left, right and bottom and 31 at the top, rc becomes {-8, -31, 208,
    // 108}, which gives 216 x 139. If the call fails, the client size set above remains.
    RECT rc = {0, 0, szMin.cx, szMin.cy};
    if (::AdjustWindowRectEx(&rc, GetStyle(), ::GetMenu(m_hWnd) != nullptr, GetExStyle()))
      pInfo->ptMinTrackSize = {rc.right - rc.left, rc.bottom - rc.top};
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  KIV_TRACE(CKivUIWindowFramePanel, OnTimer);
  const UINT_PTR nTimerId = wParam;
  bHandled = TRUE;
  if (nTimerId == ANIMATION_TIMER_ID) {
    UpdateAnimation();
    UpdateAnimationTimer();
  } else if (nTimerId == TOOLTIP_TIMER_ID) {
    // Window timers repeat, so this one is stopped to show the tooltip once per start.
    KillTimer(TOOLTIP_TIMER_ID);
    (void)ShowToolTip();
  } else if (nTimerId >= PANEL_TIMER_FIRST_ID && nTimerId <= PANEL_TIMER_LAST_ID) {
    DeliverPanelTimer(nTimerId);
  } else {
    // An unknown id may belong to the window's own code, so it is passed on.
    bHandled = FALSE;
  }
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_TRACE(CKivUIWindowFramePanel, OnDestroy);
  bHandled = TRUE;
  // Default processing runs while the window is still attached; SetWindow(nullptr) detaches it
  // afterwards. The result is saved for the return, and bHandled stays TRUE because the message
  // has already been passed on.
  const LRESULT lResult = DefWindowProc(uMsg, wParam, lParam);
  (void)SetWindow(nullptr, false, false);
  return lResult;
}

LRESULT CKivUIWindowFramePanel::OnCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_TRACE(CKivUIWindowFramePanel, OnCommand);
  bHandled = FALSE;
  // lParam is the control's window for control notifications and 0 for menus and accelerators, so
  // only controls get their command sent back.
  if (lParam) (void)::SendMessageW(reinterpret_cast<HWND>(lParam), g_nCommandReflectionMessage, wParam, lParam);
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnActivateApp(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnActivateApp);
  bHandled = FALSE;
  try {
    CPanelEvent_ActivateApp event(this, wParam != 0);
    hr = NotifyEvent(&event);
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnActive(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnActive);
  bHandled = FALSE;
  try {
    int nActiveState;
    // Compared as a whole: a minimising window sets the high word and raises nothing.
    switch (wParam) {
      case WA_ACTIVE:
        KIV_TRACE_MESSAGE(u"WA_ACTIVE");
        nActiveState = CPanelEvent_Active::ACTIVE_STATE_ACTIVE;
        break;
      case WA_CLICKACTIVE:
        KIV_TRACE_MESSAGE(u"WA_CLICKACTIVE");
        nActiveState = CPanelEvent_Active::ACTIVE_STATE_CLICK_ACTIVE;
        break;
      case WA_INACTIVE:
        KIV_TRACE_MESSAGE(u"WA_INACTIVE");
        nActiveState = CPanelEvent_Active::ACTIVE_STATE_INACTIVE;
        break;
      // WA_INACTIVE with a high word of 1 arrives as 0x10000, matches no case and ends here
      // without an event.
      default: KIV_TRACE_MESSAGE(u"wParam = %d", static_cast<int>(wParam)); return 0;
    }
    CPanelEvent_Active event(this, nActiveState);
    hr = NotifyEvent(&event);
  }
  KIV_CATCH(hr)
  return 0;
}

namespace {

// The non-client hit code of a surface type; 0 leaves the decision to the
// window's previous procedure.
LRESULT HitCodeOfSurfaceType(int nSurfaceType) {
  switch (nSurfaceType) {
    case SURFACETYPE_SURFACE: return HTCLIENT;
    case SURFACETYPE_BORDER_BOTTOM: return HTBOTTOM;
    case SURFACETYPE_BORDER_BOTTOM_LEFT: return HTBOTTOMLEFT;
    case SURFACETYPE_BORDER_BOTTOM_RIGHT: return HTBOTTOMRIGHT;
    case SURFACETYPE_BORDER_TOP: return HTTOP;
    case SURFACETYPE_BORDER_TOP_LEFT: return HTTOPLEFT;
    case SURFACETYPE_BORDER_TOP_RIGHT: return HTTOPRIGHT;
    case SURFACETYPE_BORDER_LEFT: return HTLEFT;
    case SURFACETYPE_BORDER_RIGHT: return HTRIGHT;
    case SURFACETYPE_SIZE_BOX: return HTSIZE;
    // With HTCAPTION Windows itself moves the window on a drag, and the mouse there arrives as
    // non-client messages, not through the client mouse handlers.
    case SURFACETYPE_TITLE_BAR: return HTCAPTION;
    default: return 0;
  }
}

}  // namespace

LRESULT CKivUIWindowFramePanel::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnNcHitTest);
  bHandled = FALSE;
  LRESULT lResult = 0;
  try {
    // The macros keep the sign: on a monitor left of the primary one, the screen x is negative.
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CWindow::ScreenToClient(&pt);
    int nSurfaceType = SURFACETYPE_NONE;
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(HitTest(&pt, &nSurfaceType, &pPanel), u"HitTest() failed.[0x%08X:");
    lResult = HitCodeOfSurfaceType(nSurfaceType);
    // Code 0, also after a failed hit test, leaves bHandled FALSE, so the previous procedure
    // answers.
    bHandled = lResult != 0;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return lResult;
}

}  // namespace Kiv::UX::UI::Panel
