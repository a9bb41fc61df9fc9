// CKivUIWindowFramePanel: composition and painting, invalidation, the
// window-sized rectangle, hit testing, font and window frame.
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanel.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Gdi.h"
#include "platform/base/LastError.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

namespace {

// Gives the image back its viewport origin and enable rectangles when a
// draw into it leaves early.
class CImageClipRestore {
 public:
  explicit CImageClipRestore(Bitmap::IKivImageStream* pImage) : m_pImage(pImage) {}
  CImageClipRestore(const CImageClipRestore&) = delete;
  CImageClipRestore& operator=(const CImageClipRestore&) = delete;
  ~CImageClipRestore() {
    if (!m_pImage) return;
    const POINT ptOrigin = {0, 0};
    (void)m_pImage->SetViewportOrg(&ptOrigin);
    (void)m_pImage->SetEnableRect(nullptr);
  }
  void Release() { m_pImage = nullptr; }

 private:
  Bitmap::IKivImageStream* m_pImage;
};

using kiv::platform::HResultOfLastError;

}  // namespace

HRESULT CKivUIWindowFramePanel::UpdateOffscreenImage() {
  KIV_METHOD(CKivUIWindowFramePanel, UpdateOffscreenImage);
  try {
    KIV_ASSERT_MEMBER(m_pInnerPanel);
    if (m_pInnerPanel->GetPendingRects().IsEmpty()) return hr = S_OK;
    // The inner panel recomposes what is pending now; what the tree
    // invalidates meanwhile (a panel's drawing that changes another, an
    // overlapped panel's new image) stays pending in it for the next pass,
    // and the overlapped panels go over what was recomposed, nowhere else.
    CUpdateRectList recomposed;
    std::swap(recomposed, m_Recomposed);  // the storage of the last pass
    KIV_ASSERT_HR(m_pInnerPanel->UpdateOffscreenImage(&recomposed), u"__super::UpdateOffscreenImage() failed.[0x%08X]");
    try {
      if (!recomposed.IsEmpty()) {
        std::shared_ptr<Bitmap::IKivImageStream> pImageStream;
        KIV_ASSERT_HR(GetOffscreenImage(&pImageStream), u"GetOffscreenImage() failed.[0x%08X]");
        KIV_ASSERT_POINTER(pImageStream);
        KIV_JUDGE_HR(DrawOverlappedPanels(pImageStream.get(), recomposed));
      }
    } catch (...) {
      // Some overlapped panels may be drawn there already: the next paint
      // recomposes the tree under them too.
      m_pInnerPanel->KeepPending(&recomposed);
      throw;
    }
    recomposed.Clear();
    std::swap(recomposed, m_Recomposed);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Every visible overlapped panel over the composed tree, later ones on top,
// each clipped to the rectangles the tree was recomposed in.
HRESULT CKivUIWindowFramePanel::DrawOverlappedPanels(Bitmap::IKivImageStream* pImageStream,
                                                     const CUpdateRectList& recomposed) {
  KIV_FUNCTION(CKivUIWindowFramePanel, UpdateOffscreenImage);
  PanelList overlapped;
  KIV_ASSERT_HR(CKivUIPanelHelper::EnumOverlappedPanel(this, &overlapped),
                u"CKivUIPanelHelper::EnumOverlappedPanel() failed.[0x%08X]");
  for (auto it = overlapped.begin(); it != overlapped.end(); ++it) {
    const POINT ptClient = {0, 0};
    POINT ptOrigin = {0, 0};
    (void)CKivUIPanelHelper::ClientToScreen(&ptClient, &ptOrigin, *it);
    CImageClipRestore restore(pImageStream);
    KIV_ASSERT_HR(pImageStream->SetDisjointEnableRectList(recomposed.GetData(), recomposed.GetCount()),
                  u"pImageStream->SetEnableRectList() failed.[0x%08X]");
    KIV_ASSERT_HR(pImageStream->SetViewportOrg(&ptOrigin), u"pImageStream->SetViewportOrg() failed.[0x%08X]");
    KIV_WARNING_HR((*it)->Draw(pImageStream), u"(*it)->Draw() failed.[0x%08X]");
    const POINT ptZero = {0, 0};
    KIV_ASSERT_HR(pImageStream->SetViewportOrg(&ptZero), u"pImageStream->SetViewportOrg() failed.[0x%08X]");
    KIV_ASSERT_HR(pImageStream->SetEnableRect(nullptr), u"pImageStream->SetEnableRect() failed.[0x%08X]");
    restore.Release();
  }
  return S_OK;
}

// Composes what is pending and copies the paint rectangle to the window in
// one block transfer.
HRESULT CKivUIWindowFramePanel::PaintWindow(HDC hdc, const RECT& rcPaint) {
  KIV_FUNCTION(CKivUIWindowFramePanel, OnPaint);
  KIV_ASSERT_HR(UpdateOffscreenImage(), u"UpdateOffscreenImage() failed.[0x%08X]");
  std::shared_ptr<Bitmap::IKivImageStream> pImageStream;
  KIV_ASSERT_HR(GetOffscreenImage(&pImageStream), u"GetOffscreenImage() failed.[0x%08X]");
  KIV_ASSERT_POINTER(pImageStream);
  HDC hdcImage = nullptr;
  KIV_ASSERT_HR(pImageStream->GetDC(&hdcImage), u"pImageStream->GetDC() failed.[0x%08X]");
  ::BitBlt(hdc, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top, hdcImage,
           rcPaint.left, rcPaint.top, SRCCOPY);
  KIV_WARNING_HR(pImageStream->ReleaseDC(hdcImage), u"pImageStream->ReleaseDC() failed.[0x%08X]");
  return S_OK;
}

HRESULT CKivUIWindowFramePanel::InvalidateRect(const RECT* prc) {
  KIV_METHOD(CKivUIWindowFramePanel, InvalidateRect);
  try {
    KIV_ASSERT_POINTER(prc);
    KIV_ASSERT_HR(m_pInner->InvalidateRect(prc), u"__super::InvalidateRect() failed.[0x%08X]");
    // Also without a window the inner panel keeps it pending: the first
    // paint after attaching recomposes it.
    if (m_hWnd) ::InvalidateRect(m_hWnd, prc, FALSE);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::Invalidate() {
  KIV_METHOD(CKivUIWindowFramePanel, Invalidate);
  try {
    RECT rcClient;
    KIV_ASSERT_HR(m_pInner->GetClientRect(&rcClient), u"__super::GetClientRect() failed.[0x%08X]");
    KIV_ASSERT_HR(InvalidateRect(&rcClient), u"InvalidateRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// With a window the rectangle is the wanted client area: the window keeps
// its position and WM_SIZE then resizes the inner panel.
HRESULT CKivUIWindowFramePanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUIWindowFramePanel, SetRect);
  try {
    KIV_ASSERT_POINTER(prc);
    if (!m_hWnd) {
      KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
      return hr = S_OK;
    }
    RECT rc = *prc;
    if (!::AdjustWindowRectEx(&rc, GetStyle(), ::GetMenu(m_hWnd) != nullptr, GetExStyle())) {
      const HRESULT hrError = HResultOfLastError();
      KIV_THROW_EXCEPTION(hrError, u"AdjustWindowRectEx() failed.[0x%08X]", hrError);
    }
    RECT rcWindow;
    if (!CWindow::GetWindowRect(&rcWindow)) {
      const HRESULT hrError = HResultOfLastError();
      KIV_THROW_EXCEPTION(hrError, u"GetWindowRect() failed.[0x%08X]", hrError);
    }
    if (!MoveWindow(rcWindow.left, rcWindow.top, rc.right - rc.left, rc.bottom - rc.top, TRUE)) {
      const HRESULT hrError = HResultOfLastError();
      KIV_THROW_EXCEPTION(hrError, u"MoveWindow() failed.[0x%08X]", hrError);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) {
  KIV_FUNCTION(CKivUIWindowFramePanel, GetWindowFrame);
  HRESULT hr = E_FAIL;
  try {
    KIV_ASSERT_POINTER(ppWindowFrame);
    auto pThis = weak_from_this().lock();
    KIV_ASSERT(pThis, E_UNEXPECTED, u"pThis is null.");
    *ppWindowFrame = std::static_pointer_cast<IKivUIWindowFramePanel>(std::move(pThis));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The topmost overlapped panel under the point wins, then the tree.
HRESULT CKivUIWindowFramePanel::HitTest(const POINT* pPoint, int* pnSurfaceType,
                                        std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIWindowFramePanel, HitTest);
  try {
    KIV_ASSERT_POINTER(pPoint);
    KIV_ASSERT_POINTER(pnSurfaceType);
    KIV_ASSERT_POINTER(ppPanel);
    PanelList overlapped;
    KIV_ASSERT_HR(CKivUIPanelHelper::EnumOverlappedPanel(this, &overlapped),
                  u"CKivUIPanelHelper::EnumOverlappedPanel() failed.[0x%08X]");
    for (auto it = overlapped.rbegin(); it != overlapped.rend(); ++it) {
      POINT ptPanel = *pPoint;
      (void)CKivUIPanelHelper::ScreenToClient(pPoint, &ptPanel, *it);
      int nSurfaceType = SURFACETYPE_NONE;
      std::shared_ptr<IKivUIPanel> pHit;
      if (SUCCEEDED((*it)->HitTest(&ptPanel, &nSurfaceType, &pHit)) && nSurfaceType != SURFACETYPE_NONE) {
        *pnSurfaceType = nSurfaceType;
        *ppPanel = std::move(pHit);
        return hr = S_OK;
      }
    }
    hr = m_pInner->HitTest(pPoint, pnSurfaceType, ppPanel);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::GetFont(HFONT* phFont) {
  if (!phFont) return E_POINTER;
  if (SUCCEEDED(m_pInner->GetFont(phFont))) return S_OK;
  *phFont = m_hWnd ? CWindow::GetFont() : nullptr;
  return S_OK;
}

}  // namespace Kiv::UX::UI::Panel
