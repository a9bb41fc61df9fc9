/*
 * Ties an anchor container to an existing window by subclassing it and translating item calls into
 * window calls. SetRect moves only the window; the inner container gets its new rectangle from the
 * WM_SIZE that follows, through OnSize and SetInnerRect. Limits exist in two units: callers
 * normally get outer window sizes, but while SetInnerRect has m_bInnerClamping set they are client
 * sizes. The container also lends the mouse capture to one panel at a time, and that panel then
 * receives the mouse messages without a hit test.
 */
#include "layout/window/KivLayoutPanelContainerForWnd.h"

#include <algorithm>
#include <climits>

#include "diagnostics/KivMethod.h"
#include "layout/window/KivLayoutWindowInner.h"
#include "layout/window/KivLayoutWindowPlacement.h"
#include "platform/Menu.h"
#include "platform/Win.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

namespace {
// A maximum nobody filled in is still 0 and has to mean no limit, or clamping would shrink the
// window to nothing: 0 becomes INT_MAX, 800 stays 800.
LONG OrMax(LONG v) { return v == 0 ? INT_MAX : v; }
}  // namespace

// The inner container must exist before SubclassWindow, because from then on messages reach
// handlers that use m_pInner. Subclassing itself brings no WM_SIZE, so the first client rectangle
// is set by hand.
CKivLayoutPanelContainerForWnd::CKivLayoutPanelContainerForWnd(HWND hWnd) {
  m_pInner = WindowInner::CreateContainer(this);
  KIV_TRACE(CKivLayoutPanelContainerForWnd, CKivLayoutPanelContainerForWnd);
  SubclassWindow(hWnd);
  RECT rc{0, 0, 0, 0};
  ::GetClientRect(hWnd, &rc);
  SetInnerRect(&rc);
}

// Only the container's own link leaves the window's chain: a procedure that
// subclassed the window later keeps its place and now calls the container's
// predecessor directly.
CKivLayoutPanelContainerForWnd::~CKivLayoutPanelContainerForWnd() {
  KIV_TRACE(CKivLayoutPanelContainerForWnd, ~CKivLayoutPanelContainerForWnd);
  // The subclass goes before m_pInner is released, so no message can reach a handler without an
  // inner container. IsWindow covers a window that was destroyed earlier.
  if (m_hWnd && ::IsWindow(m_hWnd)) UnsubclassWindow(TRUE);
  m_pMouseCapturePanel.reset();
  m_pInner.reset();
}

// prc is an outer window rectangle in the coordinates MoveWindow takes, so it is clamped with
// window sizes, not client sizes.
HRESULT CKivLayoutPanelContainerForWnd::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    SIZE mn{0, 0}, mx{0, 0};
    KIV_ASSERT_HR(GetMinMaxSize(&mn, &mx), u"GetMinMaxSize() failed.[0x%08X]");
    MoveWindowWithinLimits(m_hWnd, *prc, mn, mx, kivFunction_);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The same query serves two askers, and m_bInnerClamping tells which unit is wanted.
HRESULT CKivLayoutPanelContainerForWnd::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMin);
    KIV_ASSERT_POINTER(pMax);
    hr = m_bInnerClamping ? GetClientLimits(pMin, pMax) : GetTrackSizes(pMin, pMax);
  }
  KIV_CATCH(hr)
  return hr;
}

// The message goes through the subclassed window, so OnGetMinMaxInfo adds the inner container's
// limits to the answer.
HRESULT CKivLayoutPanelContainerForWnd::GetTrackSizes(SIZE* pMin, SIZE* pMax) {
  MINMAXINFO mmi{};
  ::SendMessageW(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  *pMin = SIZE{mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y};
  *pMax = SIZE{OrMax(mmi.ptMaxTrackSize.x), OrMax(mmi.ptMaxTrackSize.y)};
  return S_OK;
}

// The inner container clamps the client rectangle: limits in window sizes
// would raise it by the frame's thickness near the minimum size and cut off
// the anchored children.
HRESULT CKivLayoutPanelContainerForWnd::GetClientLimits(SIZE* pMin, SIZE* pMax) {
  GetTrackSizes(pMin, pMax);
  // Adjusting an empty rectangle yields the bare frame. A result of (-8, -31, 8, 8) means 16 by
  // 39, which turns a window minimum of 200x100 into a client minimum of 184x61.
  RECT frame{0, 0, 0, 0};
  DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
  DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
  // If the frame can't be computed, the limits stay in window sizes and the call still succeeds.
  if (!::AdjustWindowRectEx(&frame, dwStyle, ::GetMenu(m_hWnd) != nullptr, dwExStyle)) return S_OK;
  LONG cx = frame.right - frame.left, cy = frame.bottom - frame.top;
  pMin->cx = std::max<LONG>(0, pMin->cx - cx);
  pMin->cy = std::max<LONG>(0, pMin->cy - cy);
  // INT_MAX is kept exactly, as it marks a missing limit. Other maximums lose the frame but never
  // drop below the minimum.
  if (pMax->cx != INT_MAX) pMax->cx = std::max<LONG>(pMin->cx, pMax->cx - cx);
  if (pMax->cy != INT_MAX) pMax->cy = std::max<LONG>(pMin->cy, pMax->cy - cy);
  return S_OK;
}

// The flag covers just this one call, in which the inner container asks back for its limits. A
// failed HRESULT also passes the line that clears it.
HRESULT CKivLayoutPanelContainerForWnd::SetInnerRect(const RECT* prc) {
  m_bInnerClamping = true;
  HRESULT hrInner = m_pInner->SetRect(prc);
  m_bInnerClamping = false;
  return hrInner;
}

// SW_SHOWNA shows the window without activating it. ShowWindow returns the previous state rather
// than an error, so only the inner call can fail here.
HRESULT CKivLayoutPanelContainerForWnd::SetVisible(bool bVisible) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, SetVisible);
  try {
    ::ShowWindow(m_hWnd, bVisible ? SW_SHOWNA : SW_HIDE);
    KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"m_pInner->SetVisible() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainerForWnd::IsVisible(bool* pbVisible) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, IsVisible);
  try {
    KIV_ASSERT_POINTER(pbVisible);
    *pbVisible = IsWindowStyleVisible(m_hWnd);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainerForWnd::Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, DWORD dwAnchorType) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, Add);
  try {
    KIV_ASSERT_HR(m_pInner->Add(rpPanel, dwAnchorType), u"m_pInner->Add() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainerForWnd::Remove(IKivLayoutPanel* pPanel) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, Remove);
  try {
    KIV_ASSERT_HR(m_pInner->Remove(pPanel), u"m_pInner->Remove() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivLayoutPanelContainerForWnd::OnPropertyChange(UINT /*eProperty*/, IKivLayoutPanel* /*pSender*/) {}

// Only one panel can hold the capture: a second request is refused until ReleaseMouseCapture, even
// from the same panel.
HRESULT CKivLayoutPanelContainerForWnd::SetMouseCapture(std::shared_ptr<IKivLayoutPanel> pPanel) {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, SetMouseCapture);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT(!m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pMouseCapturePanel is not null.");
    m_pMouseCapturePanel = std::move(pPanel);
    ::SetCapture(m_hWnd);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelContainerForWnd::ReleaseMouseCapture() {
  KIV_METHOD(CKivLayoutPanelContainerForWnd, ReleaseMouseCapture);
  try {
    KIV_ASSERT(m_pMouseCapturePanel, KIV_E_INVALID_STATE, u"m_pMouseCapturePanel is null.");
    // The holder is dropped before the system capture ends, so messages caused by ReleaseCapture
    // already find the container without one.
    m_pMouseCapturePanel.reset();
    ::ReleaseCapture();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Layout
