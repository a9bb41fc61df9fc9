// The hit test through one child and the search in it.
#include "layout/item/KivLayoutChildren.h"

#include "diagnostics/KivMethod.h"

// Takes a hit test or a search into one child, whose own HitTest or FindLayoutPanel carries it
// further down. Both helpers write the caller's pointer only on success, so a container can loop
// over its children with a single output.
KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

void HitTestLayoutChild(IKivLayoutPanel& child, const POINT* pt, std::shared_ptr<IKivLayoutPanel>* ppPanel,
                        const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  bool bVisible = false;
  HRESULT hrChild = child.IsVisible(&bVisible);
  if (FAILED(hrChild)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->IsVisible() faild.[0x%08X]", hrChild);
    return;
  }
  // An invisible child hides its whole subtree from the hit test.
  if (!bVisible) return;
  BOOL bHit = FALSE;
  std::shared_ptr<IKivLayoutPanel> pHit;
  hrChild = child.HitTest(pt, &bHit, &pHit);
  if (FAILED(hrChild)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"pi.m_pPanel->HitTest() faild.[0x%08X]", hrChild);
    return;
  }
  if (bHit) *ppPanel = std::move(pHit);
}

bool FindLayoutPanelIn(const std::shared_ptr<IKivLayoutPanel>& pChild, void* pTargetObject,
                       std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  // The child is compared before its descendants, so the outermost match on a branch wins.
  if (pChild->GetTargetObject() == pTargetObject) {
    *ppPanel = pChild;
    return true;
  }
  std::shared_ptr<IKivLayoutPanel> pFound;
  // Success with an empty pointer counts as not found.
  if (SUCCEEDED(pChild->FindLayoutPanel(pTargetObject, &pFound)) && pFound) {
    *ppPanel = std::move(pFound);
    return true;
  }
  return false;
}

}  // namespace Kiv::UX::UI::Layout
