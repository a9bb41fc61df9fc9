/*
 * Makes one native window act as a leaf layout item. Changes go to the window first and then to
 * the inner item, which receives the clamped rectangle and the shown state. GetRect and IsVisible
 * ask the window itself, so changes made outside the layout show up too. The handle is only
 * borrowed: it is stored without subclassing and cleared again before the ATL base is destroyed.
 */
#include "layout/window/KivLayoutPanelForWnd.h"

#include <algorithm>
#include <climits>

#include "diagnostics/KivMethod.h"
#include "layout/window/KivLayoutWindowInner.h"
#include "layout/window/KivLayoutWindowPlacement.h"
#include "platform/Win.h"
#include "platform/base/LastError.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

CKivLayoutPanelForWnd::CKivLayoutPanelForWnd(HWND hWnd) {
  m_pInner = WindowInner::CreateItem(this);
  KIV_TRACE(CKivLayoutPanelForWnd, CKivLayoutPanelForWnd);
  m_hWnd = hWnd;
}

CKivLayoutPanelForWnd::~CKivLayoutPanelForWnd() {
  KIV_TRACE(CKivLayoutPanelForWnd, ~CKivLayoutPanelForWnd);
  // ATL's window base expects no live handle when it is destroyed; the native window itself goes
  // on existing.
  m_hWnd = nullptr;
}

// Returns the rectangle in the parent's client coordinates, the ones MoveWindow takes for a child,
// so the result fits SetRect. With the parent's client origin at (100, 100) on screen, a left top
// corner of (150, 120) becomes (50, 20). *prc is written only on success.
HRESULT CKivLayoutPanelForWnd::GetRect(RECT* prc) {
  KIV_METHOD(CKivLayoutPanelForWnd, GetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    RECT rc;
    if (!::GetWindowRect(m_hWnd, &rc)) {
      // The error code is fetched at once, before another system call can overwrite it.
      const HRESULT hrRect = kiv::platform::HResultOfLastError();
      KIV_THROW_EXCEPTION(hrRect, u"this->GetWindowRect() failed.[0x%08X]", hrRect);
    }
    if (HWND hParent = ::GetParent(m_hWnd)) {
      // A RECT has the memory layout of two POINTs, left top and right bottom, so each corner is
      // converted in turn. Without a parent the screen coordinates stand.
      POINT* pts = reinterpret_cast<POINT*>(&rc);
      for (int i = 0; i < 2; ++i)
        if (!::ScreenToClient(hParent, &pts[i])) {
          const HRESULT hrPoint = kiv::platform::HResultOfLastError();
          KIV_THROW_EXCEPTION(hrPoint, u"Parent.ScreenToClient() failed.[0x%08X]", hrPoint);
        }
    }
    *prc = rc;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForWnd::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutPanelForWnd, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    SIZE mn{0, 0}, mx{0, 0};
    KIV_ASSERT_HR(GetMinMaxSize(&mn, &mx), u"GetMinMaxSize() failed.[0x%08X]");
    const RECT rc = MoveWindowWithinLimits(m_hWnd, *prc, mn, mx, kivFunction_);
    // The inner item gets the rectangle after clamping, not the requested one: a width of 50 under
    // a minimum of 80 is stored as 80.
    KIV_ASSERT_HR(m_pInner->SetRect(&rc), u"this->m_pInner->SetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForWnd::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanelForWnd, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMin);
    KIV_ASSERT_POINTER(pMax);
    MINMAXINFO mmi{};
    // The maximum starts at INT_MAX because a window that ignores the message leaves it untouched,
    // and a 0 would win the min below.
    mmi.ptMaxTrackSize = POINT{INT_MAX, INT_MAX};
    ::SendMessageW(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    SIZE mn{0, 0}, mx{0, 0};
    // The stricter limit wins: minimums of 60 and 80 give 80, maximums of INT_MAX and 300 give
    // 300.
    KIV_ASSERT_HR(m_pInner->GetMinMaxSize(&mn, &mx), u"m_pInner->GetMinMaxSize() failed.[0x%08X]");
    *pMin = SIZE{std::max<LONG>(mmi.ptMinTrackSize.x, mn.cx), std::max<LONG>(mmi.ptMinTrackSize.y, mn.cy)};
    *pMax = SIZE{std::min<LONG>(mmi.ptMaxTrackSize.x, mx.cx), std::min<LONG>(mmi.ptMaxTrackSize.y, mx.cy)};
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Compares with the window's real state first; when it already matches, neither the window nor the
// inner item is called.
HRESULT CKivLayoutPanelForWnd::SetVisible(bool bVisible) {
  KIV_METHOD(CKivLayoutPanelForWnd, SetVisible);
  try {
    bool bNow = false;
    KIV_ASSERT_HR(IsVisible(&bNow), u"IsVisible() failed.[0x%08X]");
    if (bNow != bVisible) {
      ::ShowWindow(m_hWnd, bVisible ? SW_SHOWNA : SW_HIDE);
      KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"m_pInner->SetVisible() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForWnd::IsVisible(bool* pbVisible) {
  KIV_METHOD(CKivLayoutPanelForWnd, IsVisible);
  try {
    KIV_ASSERT_POINTER(pbVisible);
    *pbVisible = IsWindowStyleVisible(m_hWnd);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Layout
