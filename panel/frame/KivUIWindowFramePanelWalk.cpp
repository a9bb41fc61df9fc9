// CKivUIWindowFramePanel: the walks from a panel up to the frame: the nearest
// receiver of an interface, and a frame point in a panel's coordinates.
#include <cstdint>

#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanelRect.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

namespace {

// The walk shared by the three finders; the frame itself is never a result,
// and a panel without a parent ends the walk without one.
template <typename TInterface>
HRESULT FindUpward(IKivUIPanel* pFrame, std::shared_ptr<IKivUIPanel> pPanel, std::shared_ptr<IKivUIPanel>* ppResult) {
  KIV_FUNCTION(CKivUIWindowFramePanel, FindReceivable);
  ppResult->reset();
  std::shared_ptr<IKivUIPanel> pTarget = std::move(pPanel);
  while (pTarget && pTarget.get() != pFrame) {
    if (dynamic_cast<TInterface*>(pTarget.get())) {
      *ppResult = std::move(pTarget);
      return S_OK;
    }
    std::shared_ptr<IKivUIPanel> pParent;
    const HRESULT hrParent = pTarget->GetParent(&pParent);
    if (hrParent == KIV_E_NOT_FOUND) return S_OK;
    if (FAILED(hrParent)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pTarget->GetParent() failed.[0x%08X]", hrParent);
      return hrParent;
    }
    pTarget = std::move(pParent);
  }
  return S_OK;
}

}  // namespace

HRESULT CKivUIWindowFramePanel::FindMouseEventReceivable(std::shared_ptr<IKivUIPanel> pPanel,
                                                         std::shared_ptr<IKivUIPanel>* ppReceivable) {
  return FindUpward<IKivUIPanelMouseEventReceivable>(this, std::move(pPanel), ppReceivable);
}

HRESULT CKivUIWindowFramePanel::FindKeyEventReceivable(std::shared_ptr<IKivUIPanel> pPanel,
                                                       std::shared_ptr<IKivUIPanel>* ppReceivable) {
  return FindUpward<IKivUIPanelKeyEventReceivable>(this, std::move(pPanel), ppReceivable);
}

HRESULT CKivUIWindowFramePanel::FindDragTarget(std::shared_ptr<IKivUIPanel> pPanel,
                                               std::shared_ptr<IKivUIPanel>* ppTarget) {
  return FindUpward<IKivUIPanelDropTarget>(this, std::move(pPanel), ppTarget);
}

// Subtracts the position of the panel and of each parent below the frame; a
// failure leaves the point converted so far.
HRESULT CKivUIWindowFramePanel::ConvertPoint(std::shared_ptr<IKivUIPanel> pPanel, POINT* pPoint) {
  KIV_FUNCTION(CKivUIWindowFramePanel, ConvertPoint);
  std::shared_ptr<IKivUIPanel> pTarget = std::move(pPanel);
  while (pTarget && pTarget.get() != static_cast<IKivUIPanel*>(this)) {
    RECT rc;
    const HRESULT hrRect = pTarget->GetRect(&rc);
    if (FAILED(hrRect)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pTarget->GetRect() failed.[0x%08X]", hrRect);
      return hrRect;
    }
    *pPoint = OffsetPointClamped(*pPoint, -int64_t{rc.left}, -int64_t{rc.top});
    std::shared_ptr<IKivUIPanel> pParent;
    const HRESULT hrParent = pTarget->GetParent(&pParent);
    if (hrParent == KIV_E_NOT_FOUND) return S_OK;
    if (FAILED(hrParent)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pTarget->GetParent() failed.[0x%08X]", hrParent);
      return hrParent;
    }
    pTarget = std::move(pParent);
  }
  return S_OK;
}

}  // namespace Kiv::UX::UI::Panel
