// CKivUIWindowFramePanel: mouse routing. Moves, buttons and the wheel go to
// the capture panel alone, or to the panel under the cursor and then up its
// parents until a receiver handles them; moves also keep the hover panel,
// the panels under the cursor and the tooltip choice up to date.
#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/helper/KivUIPanelHelper.h"

// Packs each mouse message into an SMouseInput with a client point, then routes it to the capture
// panel or through the panel tree; DeliverMouseInput makes the actual call. Two records follow the
// cursor: a single hover panel, told by enter and leave, and a list of panels under the cursor,
// told by over and out. A move updates both and then the tooltip, and leaving the window clears
// them. Receivers run inside these calls and may change the capture, so the routes hold their own
// references.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

namespace {

IKivUIPanelMouseEventReceivable* MouseReceiverOf(IKivUIPanel* pPanel) {
  return dynamic_cast<IKivUIPanelMouseEventReceivable*>(pPanel);
}

// Left is 1, middle 2 and right 3; any other message counts as left.
UINT ButtonOfMessage(UINT uMsg) {
  switch (uMsg) {
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return 2;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 3;
    default: return 1;
  }
}

POINT PointOfLParam(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

LRESULT CKivUIWindowFramePanel::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnMouseMove);
  bHandled = FALSE;
  try {
    const SMouseInput input = {MouseRoute::Move, 0, static_cast<UINT>(wParam), 0, PointOfLParam(lParam)};
    // The capture limits only the routing and the hover panel; the list updated below still
    // follows the cursor over all panels.
    bHandled = (m_pMouseCapturePanel ? RouteToCapturePanel(input) : RouteThroughTree(input)) ? TRUE : FALSE;
    // Windows drops the leave request once it has sent WM_MOUSELEAVE, so the flag is cleared there
    // and the next move asks again. If the request fails, the flag stays false and the next move
    // retries.
    if (!m_bTrackingMouse) {
      TRACKMOUSEEVENT tme{};
      tme.cbSize = sizeof(tme);
      tme.dwFlags = TME_LEAVE;
      tme.hwndTrack = m_hWnd;
      tme.dwHoverTime = HOVER_DEFAULT;
      if (::TrackMouseEvent(&tme)) m_bTrackingMouse = true;
    }
    KIV_JUDGE_HR(UpdateMouseOverPanels(&input.pt));
    KIV_JUDGE_HR(UpdateToolTip(&input.pt));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnButtonDown);
  bHandled = FALSE;
  try {
    ::SetFocus(m_hWnd);
    // The window takes the keyboard focus before the routing, so a receiver that moves it
    // elsewhere during the press keeps its choice.
    const SMouseInput input = {MouseRoute::ButtonDown, ButtonOfMessage(uMsg), static_cast<UINT>(wParam), 0,
                               PointOfLParam(lParam)};
    bHandled = (m_pMouseCapturePanel ? RouteToCapturePanel(input) : RouteThroughTree(input)) ? TRUE : FALSE;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnButtonUp);
  bHandled = FALSE;
  try {
    const SMouseInput input = {MouseRoute::ButtonUp, ButtonOfMessage(uMsg), static_cast<UINT>(wParam), 0,
                               PointOfLParam(lParam)};
    bHandled = (m_pMouseCapturePanel ? RouteToCapturePanel(input) : RouteThroughTree(input)) ? TRUE : FALSE;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnMouseWheel(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnMouseWheel);
  bHandled = FALSE;
  try {
    // Unlike moves and buttons, WM_MOUSEWHEEL comes in screen coordinates and must be converted
    // before the hit test.
    POINT pt = PointOfLParam(lParam);  // screen coordinates
    CWindow::ScreenToClient(&pt);
    // The low word holds the key flags and the high word the signed distance: 120 for one notch
    // forward, -120 for one back.
    const SMouseInput input = {MouseRoute::Wheel, 0, LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), pt};
    bHandled = (m_pMouseCapturePanel ? RouteToCapturePanel(input) : RouteThroughTree(input)) ? TRUE : FALSE;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

LRESULT CKivUIWindowFramePanel::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  KIV_METHOD(CKivUIWindowFramePanel, OnMouseLeave);
  bHandled = m_bTrackingMouse ? TRUE : FALSE;
  try {
    // A leave without a request from OnMouseMove changes no hover state and is passed on.
    if (m_bTrackingMouse) {
      m_bTrackingMouse = false;
      KIV_WARNING_HR(SetMouseHoverPanel(nullptr), u"SetMouseHoverPanel() failed.[0x%08X]");
      const POINT ptOutside = {-1, -1};  // outside the client area: every panel goes out
      (void)UpdateMouseOverPanels(&ptOutside);
    }
    if (m_bToolTipActive) KIV_WARNING_HR(HideToolTip(), u"HideToolTip() failed.[0x%08X]");
    // A tooltip still waiting for its timer is cancelled too, or it would appear after the cursor
    // has left.
    if (m_pToolTipPanel) {
      KillTimer(TOOLTIP_TIMER_ID);
      m_pToolTipPanel.reset();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

// ptClient must already be in the receiver's own coordinates; input.pt stays in the window's. The
// result is the receiver's bReceived, and its HRESULT is not used.
bool CKivUIWindowFramePanel::DeliverMouseInput(IKivUIPanel* pReceiverPanel, const SMouseInput& input,
                                               const POINT& ptClient) {
  IKivUIPanelMouseEventReceivable* pReceiver = MouseReceiverOf(pReceiverPanel);
  if (!pReceiver) return false;
  bool bReceived = false;
  switch (input.route) {
    case MouseRoute::Move: (void)pReceiver->OnMouseMove(input.nFlags, &ptClient, &bReceived); break;
    case MouseRoute::ButtonDown:
      (void)pReceiver->OnButtonDown(input.nButton, input.nFlags, &ptClient, &bReceived);
      break;
    case MouseRoute::ButtonUp: (void)pReceiver->OnButtonUp(input.nButton, input.nFlags, &ptClient, &bReceived); break;
    case MouseRoute::Wheel: (void)pReceiver->OnMouseWheel(input.nFlags, input.nDelta, &ptClient, &bReceived); break;
  }
  return bReceived;
}

// While a capture is held: the capture panel's own hit test decides the
// hover, and only the capture panel hears the input.
bool CKivUIWindowFramePanel::RouteToCapturePanel(const SMouseInput& input) {
  KIV_FUNCTION(CKivUIWindowFramePanel, RouteToCapturePanel);
  const std::shared_ptr<IKivUIPanel> pCapture = m_pMouseCapturePanel;  // a receiver may release it
  // A capture panel that takes no mouse input still blocks the others: nobody hears the input, and
  // it counts as not handled.
  if (!MouseReceiverOf(pCapture.get())) return false;
  POINT ptClient = input.pt;
  (void)ConvertPoint(pCapture, &ptClient);
  if (input.route == MouseRoute::Move) {
    int nSurfaceType = SURFACETYPE_NONE;
    std::shared_ptr<IKivUIPanel> pHit;
    if (SUCCEEDED(pCapture->HitTest(&ptClient, &nSurfaceType, &pHit))) {
      // Dragged outside the capture panel, the cursor leaves no hover panel at all, even over
      // another panel; back inside, the capture panel is entered again.
      KIV_WARNING_HR(SetMouseHoverPanel(nSurfaceType != SURFACETYPE_NONE ? pCapture : nullptr),
                     u"SetMouseHoverPanel() failed.[0x%08X]");
    }
  }
  return DeliverMouseInput(pCapture.get(), input, ptClient);
}

// From the panel under the point up through its parents, until a receiver
// handles the input; a press also stops at the first overlapped receiver.
bool CKivUIWindowFramePanel::RouteThroughTree(const SMouseInput& input) {
  int nSurfaceType = SURFACETYPE_NONE;
  std::shared_ptr<IKivUIPanel> pPanel;
  if (FAILED(HitTest(&input.pt, &nSurfaceType, &pPanel))) return false;
  // On no surface, the search starts without a panel.
  if (nSurfaceType == SURFACETYPE_NONE) pPanel.reset();
  bool bHoverSet = false;
  bool bReceived = false;
  while (!bReceived) {
    std::shared_ptr<IKivUIPanel> pReceiver;
    if (FAILED(FindMouseEventReceivable(pPanel, &pReceiver)) || !pReceiver) break;
    // The hover goes to the first receiver found, even if it leaves the move unhandled; parents
    // reached later do not take it over.
    if (input.route == MouseRoute::Move && !bHoverSet) {
      (void)SetMouseHoverPanel(pReceiver);
      bHoverSet = true;
    }
    // Converted afresh from the window's point for each receiver, because each has its own origin.
    POINT ptClient = input.pt;
    (void)ConvertPoint(pReceiver, &ptClient);
    bReceived = DeliverMouseInput(pReceiver.get(), input, ptClient);
    // An overlapped receiver keeps a press from reaching its parents even if it did not handle it;
    // the result is then false. Moves, releases and the wheel go on up.
    if (bReceived || (input.route == MouseRoute::ButtonDown && pReceiver->IsOverlapped())) break;
    pPanel.reset();
    if (FAILED(pReceiver->GetParent(&pPanel))) break;
  }
  // No receiver was found, so the old hover panel gets its leave.
  if (input.route == MouseRoute::Move && !bHoverSet) (void)SetMouseHoverPanel(nullptr);
  return bReceived;
}

HRESULT CKivUIWindowFramePanel::SetMouseHoverPanel(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, SetMouseHoverPanel);
  try {
    // No change, no calls: a move within the same panel sends neither leave nor enter.
    if (pPanel == m_pMouseHoverPanel) return hr = S_OK;
    if (const std::shared_ptr<IKivUIPanel> pOldHover = std::move(m_pMouseHoverPanel)) {
      // Emptied before the call, so the old panel is no longer the hover panel while it handles
      // the leave.
      m_pMouseHoverPanel.reset();
      if (auto* pReceiver = MouseReceiverOf(pOldHover.get())) (void)pReceiver->OnMouseLeave();
    }
    if (pPanel) {
      m_pMouseHoverPanel = pPanel;
      if (auto* pReceiver = MouseReceiverOf(pPanel.get())) (void)pReceiver->OnMouseEnter();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The panels that stay under the cursor stay in the list; the others go out
// first, then the new ones come over, in the helper's order.
HRESULT CKivUIWindowFramePanel::UpdateMouseOverPanels(const POINT* pPoint) {
  KIV_METHOD(CKivUIWindowFramePanel, UpdateMouseOverPanels);
  try {
    PanelList current;
    KIV_ASSERT_HR(CKivUIPanelHelper::EnumMouseOverPanel(this, pPoint, &current),
                  u"CKivUIPanelHelper::EnumMouseOverPanel() failed.[0x%08X]");
    PanelList kept, gone;
    // With A and B in the list and B and C under the cursor, B is kept and removed from current, A
    // goes to gone and only C remains in current. A then gets OnMouseOut, C gets OnMouseOver, and
    // the list ends as B, C.
    for (auto& pPanel : m_MouseOverPanels) {
      auto it = std::find(current.begin(), current.end(), pPanel);
      if (it != current.end()) {
        current.erase(it);
        kept.push_back(std::move(pPanel));
      } else {
        gone.push_back(std::move(pPanel));
      }
    }
    // The loop above has moved the pointers out of the list, so it must be replaced before any
    // receiver is called.
    m_MouseOverPanels = std::move(kept);
    for (const auto& pPanel : gone) {
      if (auto* pReceiver = MouseReceiverOf(pPanel.get())) (void)pReceiver->OnMouseOut();
    }
    for (const auto& pPanel : current) {
      auto* pReceiver = MouseReceiverOf(pPanel.get());
      if (!pReceiver) continue;
      // Only receivers enter the list, and before their OnMouseOver, so a panel told of the cursor
      // is also found here when it goes out.
      m_MouseOverPanels.push_back(pPanel);
      (void)pReceiver->OnMouseOver();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
