// CKivUIPanelHelper: coordinates between a panel and the root of its tree.
#include "panel/helper/KivUIPanelHelper.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanelRect.h"

// Converts points and rectangles between a panel's coordinates and those of its tree's root, and
// tells whether a panel and its ancestors are all visible. The other conversions rest on the
// upward walk in the point form of ClientToScreen. Nothing is cached: each call walks the parents
// afresh, so the result follows the tree as it stands.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelHelper");

namespace Kiv::UX::UI::Panel {

namespace {

// The parent of pPanel; empty at the root (a missing parent is no failure).
std::shared_ptr<IKivUIPanel> ParentOf(IKivUIPanel* pPanel) {
  std::shared_ptr<IKivUIPanel> pParent;
  // Any failure reads as the root, so a walk ends here quietly instead of failing.
  if (FAILED(pPanel->GetParent(&pParent))) pParent.reset();
  return pParent;
}

}  // namespace

HRESULT CKivUIPanelHelper::ClientToScreen(const POINT* pptClient, POINT* pptScreen,
                                          std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelHelper, ClientToScreen);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_POINTER(pptClient);
    KIV_ASSERT_POINTER(pptScreen);
    *pptScreen = *pptClient;
    // Every rectangle on the way but the root's own position is added.
    for (auto pTarget = std::move(pTargetPanel); pTarget;) {
      // A panel at (10, 20) in a parent at (5, 5) below the root takes (1, 2) to (11, 22), then to
      // (16, 27).
      auto pParent = ParentOf(pTarget.get());
      if (!pParent) break;
      RECT rc;
      const HRESULT hrRect = pTarget->GetRect(&rc);
      // A failure here leaves a partly converted point in the output.
      KIV_ASSERT(SUCCEEDED(hrRect), E_POINTER, u"pTarget->GetRect() failed.[0x%08X]", hrRect);
      *pptScreen = OffsetPointClamped(*pptScreen, rc.left, rc.top);
      pTarget = std::move(pParent);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::ClientToScreen(const RECT* prcClient, RECT* prcScreen,
                                          std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelHelper, ClientToScreen);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_POINTER(prcClient);
    KIV_ASSERT_POINTER(prcScreen);
    const POINT ptZero = {0, 0};
    POINT ptOrigin = {0, 0};
    // Panels are shifted, not scaled, so the offset of the origin serves the whole rectangle.
    const HRESULT hrOrigin = ClientToScreen(&ptZero, &ptOrigin, std::move(pTargetPanel));
    KIV_ASSERT(SUCCEEDED(hrOrigin), E_POINTER, u"ClientToScreen() failed.[0x%08X]", hrOrigin);
    *prcScreen = OffsetRectClamped(*prcClient, ptOrigin.x, ptOrigin.y);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::ScreenToClient(const POINT* pptScreen, POINT* pptClient,
                                          std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelHelper, ScreenToClient);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_POINTER(pptScreen);
    KIV_ASSERT_POINTER(pptClient);
    const POINT ptZero = {0, 0};
    POINT ptOrigin = {0, 0};
    // The walk gives the offset to take away: with the origin at (15, 25), (16, 27) becomes (1,
    // 2). It is widened before the negation because the lowest LONG has no positive counterpart.
    const HRESULT hrOrigin = ClientToScreen(&ptZero, &ptOrigin, std::move(pTargetPanel));
    KIV_ASSERT(SUCCEEDED(hrOrigin), E_POINTER, u"ClientToScreen() failed.[0x%08X]", hrOrigin);
    *pptClient = OffsetPointClamped(*pptScreen, -int64_t{ptOrigin.x}, -int64_t{ptOrigin.y});
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::ClientToClient(std::shared_ptr<IKivUIPanel> pSourcePanel, const POINT* pptSource,
                                          std::shared_ptr<IKivUIPanel> pDestPanel, POINT* pptDest) {
  KIV_METHOD(CKivUIPanelHelper, ClientToClient);
  try {
    KIV_ASSERT_POINTER(pSourcePanel);
    KIV_ASSERT_POINTER(pDestPanel);
    KIV_ASSERT_POINTER(pptSource);
    KIV_ASSERT_POINTER(pptDest);
    // The result has a meaning only if both panels share a root. The local point keeps pptDest
    // untouched when the first step fails.
    POINT ptScreen = {0, 0};
    HRESULT hrStep = ClientToScreen(pptSource, &ptScreen, std::move(pSourcePanel));
    KIV_ASSERT(SUCCEEDED(hrStep), E_POINTER, u"ClientToScreen() failed.[0x%08X]", hrStep);
    hrStep = ScreenToClient(&ptScreen, pptDest, std::move(pDestPanel));
    KIV_ASSERT(SUCCEEDED(hrStep), E_POINTER, u"ScreenToClient() failed.[0x%08X]", hrStep);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::IsVisibleOnScreen(IKivUIPanel* pTargetPanel, bool* pbVisible) {
  KIV_METHOD(CKivUIPanelHelper, IsVisibleOnScreen);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_POINTER(pbVisible);
    std::shared_ptr<IKivUIPanel> pHold;
    bool bVisible = true;
    for (IKivUIPanel* pTarget = pTargetPanel; pTarget;) {
      if (!pTarget->IsVisible()) {
        bVisible = false;
        break;
      }
      // pHold owns the parent behind the raw pTarget; the old one is let go only after ParentOf()
      // has returned.
      pHold = ParentOf(pTarget);
      pTarget = pHold.get();
    }
    *pbVisible = bVisible;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
