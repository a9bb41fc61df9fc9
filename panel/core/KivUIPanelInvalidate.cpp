// CKivUIPanel: invalidation. A changed area travels up the parent chain to
// the window frame; a panel with an offscreen image keeps it merged on the
// way, and an overlapped one reports straight to the frame.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelRect.h"
#include "panel/helper/KivUIPanelHelper.h"

// Turns a changed rectangle in the panel's own coordinates into requests further up. Without an
// offscreen image it is shifted and handed on; with one it is first merged into m_UpdateRect,
// which drawing consumes later, and then the whole pending list is reported. Each receiver gets
// the rectangle in its own coordinates.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanel::InvalidateRect(const RECT* prc) {
  KIV_METHOD(CKivUIPanel, InvalidateRect);
  try {
    KIV_ASSERT_POINTER(prc);
    if (!m_bHasOffscreenImage) {
      if (const auto pParent = LockParent()) {
        // In a panel at (100,20), the rectangle (5,5,15,15) becomes (105,25,115,35) for the
        // parent.
        const RECT rcParent = OffsetRectClamped(*prc, m_rcRect.left, m_rcRect.top);
        KIV_WARNING_HR(pParent->InvalidateRect(&rcParent), u"pParent->InvalidateRect() failed.[0x%08X]");
      }
      return hr = S_OK;
    }
    if (m_bOverlapped)
      KIV_ASSERT_HR(m_UpdateRect.Add(*prc), u"m_UpdateRect.Add() failed.[0x%08X]");
    else if (!m_UpdateRect.AddUncovered(*prc))
      return hr = S_OK;  // already pending here, and so above
    hr = m_bOverlapped ? ReportPendingToFrame() : ReportPendingToParent();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::ReportPendingToFrame() {
  KIV_FUNCTION(CKivUIPanel, InvalidateRect);
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFramePanel;
  // A panel without a frame is no failure: the rectangles stay pending in m_UpdateRect.
  if (FAILED(GetWindowFrame(&pWindowFramePanel)) || !pWindowFramePanel) return S_OK;
  const auto pOuter = SharedOuter();
  KIV_ASSERT(pOuter, E_UNEXPECTED, u"pOuter is null.");
  const POINT ptClient = {0, 0};
  POINT ptOrigin = {0, 0};
  // The mapped client origin serves as the offset for all pending rectangles.
  KIV_ASSERT_HR(CKivUIPanelHelper::ClientToScreen(&ptClient, &ptOrigin, pOuter),
                u"CKivUIPanelHelper::ClientToScreen() failed.[0x%08X]");
  const int nCount = m_UpdateRect.GetCount();
  for (int i = 0; i < nCount; ++i) {
    RECT rc;
    const HRESULT hrGet = m_UpdateRect.Get(i, &rc);
    KIV_ASSERT(SUCCEEDED(hrGet), hrGet, u"m_UpdateRect.Get( %d ) failed.[0x%08X]", i, hrGet);
    const RECT rcFrame = OffsetRectClamped(rc, ptOrigin.x, ptOrigin.y);
    KIV_ASSERT_HR(pWindowFramePanel->InvalidateRect(&rcFrame), u"pWindowFramePanel->InvalidateRect() failed.[0x%08X]");
  }
  return S_OK;
}

HRESULT CKivUIPanel::ReportPendingToParent() {
  KIV_FUNCTION(CKivUIPanel, InvalidateRect);
  const auto pParent = LockParent();
  if (!pParent) return S_OK;
  const RECT rcClient = ClientRectOf(m_rcRect);
  const int nCount = m_UpdateRect.GetCount();
  for (int i = 0; i < nCount; ++i) {
    RECT rc;
    const HRESULT hrGet = m_UpdateRect.Get(i, &rc);
    KIV_ASSERT(SUCCEEDED(hrGet), hrGet, u"m_UpdateRect.Get( %d ) failed.[0x%08X]", i, hrGet);
    RECT rcVisible;
    // Pending rectangles may reach beyond the client area, and the parent must not repaint for
    // that part: with a client width of 100, a span from 80 to 120 is reported as 80 to 100.
    if (!IntersectRect(&rcVisible, &rc, &rcClient)) continue;
    const RECT rcParent = OffsetRectClamped(rcVisible, m_rcRect.left, m_rcRect.top);
    KIV_WARNING_HR(pParent->InvalidateRect(&rcParent), u"pParent->InvalidateRect() failed.[0x%08X]");
  }
  return S_OK;
}

HRESULT CKivUIPanel::Invalidate() {
  KIV_METHOD(CKivUIPanel, Invalidate);
  try {
    const RECT rcClient = ClientRectOf(m_rcRect);
    KIV_ASSERT_HR(InvalidateRect(&rcClient), u"InvalidateRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
