// The window messages that the window-bound container takes from its window.

#include <algorithm>
#include <climits>

#include "diagnostics/KivMethod.h"
#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "platform/Menu.h"
#include "platform/Win.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutPanelContainerForWnd");

namespace Kiv::UX::UI::Layout {

// The new client size comes packed in lParam; the inner rectangle keeps its left and top. An
// lParam of 0x00C80140 gives a width of 320 and a height of 200. Failures are recorded, and the
// window still gets 0.
LRESULT CKivLayoutPanelContainerForWnd::OnSize(UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM lParam, BOOL& /*bHandled*/) {
  HRESULT hr = E_FAIL;
  KIV_TRACE_RESULT(CKivLayoutPanelContainerForWnd, OnSize, hr);
  try {
    RECT rc{0, 0, 0, 0};
    KIV_ASSERT_HR(m_pInner->GetRect(&rc), u"m_pInner->GetRect() failed.[0x%08X]");
    rc.right = rc.left + static_cast<LONG>(LOWORD(lParam));
    rc.bottom = rc.top + static_cast<LONG>(HIWORD(lParam));
    KIV_ASSERT_HR(SetInnerRect(&rc), u"m_pInner->SetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

// The window's previous procedure is called first, so its limits are in the structure before the
// container tightens them. bHandled is left alone, which in ATL means handled, so that procedure
// isn't called a second time.
LRESULT CKivLayoutPanelContainerForWnd::OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& /*bHandled*/) {
  HRESULT hr = E_FAIL;
  KIV_TRACE_RESULT(CKivLayoutPanelContainerForWnd, OnGetMinMaxInfo, hr);
  ::CallWindowProcW(m_pfnSuperWindowProc, m_hWnd, uMsg, wParam, lParam);
  auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
  if (!pInfo) return 0;
  try {
    SIZE mn{0, 0}, mx{0, 0};
    KIV_ASSERT_HR(m_pInner->GetMinMaxSize(&mn, &mx), u"m_pInner->GetMinMaxSize() failed.[0x%08X]");
    // The stricter side wins: the larger minimum and the smaller maximum.
    pInfo->ptMinTrackSize.x = std::max<LONG>(pInfo->ptMinTrackSize.x, mn.cx);
    pInfo->ptMinTrackSize.y = std::max<LONG>(pInfo->ptMinTrackSize.y, mn.cy);
    pInfo->ptMaxTrackSize.x = std::min<LONG>(pInfo->ptMaxTrackSize.x, mx.cx);
    pInfo->ptMaxTrackSize.y = std::min<LONG>(pInfo->ptMaxTrackSize.y, mx.cy);
    // The minimum is treated as a client size and grown by frame and menu: 200x100 with a frame of
    // 16 by 39 becomes 216x139. If the adjustment fails, it stays as it is.
    RECT rc{0, 0, pInfo->ptMinTrackSize.x, pInfo->ptMinTrackSize.y};
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    if (::AdjustWindowRect(&rc, dwStyle, ::GetMenu(m_hWnd) != nullptr)) {
      pInfo->ptMinTrackSize.x = rc.right - rc.left;
      pInfo->ptMinTrackSize.y = rc.bottom - rc.top;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return 0;
}

// The capture holder comes first; the hit test runs only when there is none. The point is passed
// on in the window's client coordinates.
bool CKivLayoutPanelContainerForWnd::DeliverMouse(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  KIV_FUNCTION(CKivLayoutPanelContainerForWnd, DeliverMouse);
  // The cast to short keeps the sign, since a captured mouse can be left of or above the client
  // area: 0xFFFB must read as -5, not 65531.
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // The local shared pointer keeps the target alive during the call, even if its handler releases
  // the capture and so resets the member.
  std::shared_ptr<IKivLayoutPanel> pTarget = m_pMouseCapturePanel;
  if (!pTarget) {
    BOOL bHit = FALSE;
    if (FAILED(HitTest(&pt, &bHit, &pTarget))) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Judge", 0, nullptr), static_cast<const WCHAR*>(nullptr));
      return false;
    }
  }
  // The cast of a null pointer is null too, so one check covers an empty spot and a target that
  // takes no mouse events.
  auto* pReceiver = dynamic_cast<IKivPanelMouseEventReceivable*>(pTarget.get());
  if (!pReceiver) return false;
  bool bHandled = false;
  UINT nFlags = static_cast<UINT>(wParam);
  // The container passes itself along, which lets the receiver take or release the capture from
  // inside its handler.
  if (uMsg == WM_MOUSEMOVE) pReceiver->OnMouseMove(nFlags, &pt, this, &bHandled);
  if (uMsg == WM_LBUTTONDOWN) pReceiver->OnLButtonDown(nFlags, &pt, this, &bHandled);
  if (uMsg == WM_LBUTTONUP) pReceiver->OnLButtonUp(nFlags, &pt, this, &bHandled);
  return bHandled;
}

// With bHandled FALSE, ATL hands the message to the window's previous procedure, so moves no panel
// wants still reach it.
LRESULT CKivLayoutPanelContainerForWnd::OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_TRACE(CKivLayoutPanelContainerForWnd, OnMouseMove);
  bHandled = DeliverMouse(uMsg, wParam, lParam) ? TRUE : FALSE;
  return 0;
}

LRESULT CKivLayoutPanelContainerForWnd::OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_TRACE(CKivLayoutPanelContainerForWnd, OnLButtonDown);
  bHandled = DeliverMouse(uMsg, wParam, lParam) ? TRUE : FALSE;
  return 0;
}

// During a capture the release reaches the holder even when the button comes up outside its area,
// so a press it took can be completed.
LRESULT CKivLayoutPanelContainerForWnd::OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  KIV_TRACE(CKivLayoutPanelContainerForWnd, OnLButtonUp);
  bHandled = DeliverMouse(uMsg, wParam, lParam) ? TRUE : FALSE;
  return 0;
}

}  // namespace Kiv::UX::UI::Layout
