// CKivUIPanelHelper: lists of panels in a tree (key-focus order, overlapped
// panels, panels under the mouse) and the combined alpha of nested panels.
#include <utility>
#include <vector>

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/core/KivUIPanelChildItems.h"
#include "panel/helper/KivUIPanelHelper.h"

// Walks a panel tree and gives back flat lists, a neighbour in key-focus order or a combined
// alpha. The downward walks recurse with a parent ahead of its children and append to the caller's
// list without clearing it, so a failure part way leaves the entries found so far. The two Find
// methods build the focus order anew on each call and step through it with one shared template,
// forwards or backwards. The alpha and mouse-over methods go the other way, from one panel up
// through its parents.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelHelper");

namespace Kiv::UX::UI::Panel {

namespace {

// Tests for the interface itself, a separate condition from the IsInputable() that fills the focus
// list, so a listed panel can still be passed over. A null panel gives false.
bool IsKeyEventReceivable(const std::shared_ptr<IKivUIPanel>& pPanel) {
  return dynamic_cast<IKivUIPanelKeyEventReceivable*>(pPanel.get()) != nullptr;
}

// The first key-event receiver after pCurrent (from the start when it is
// null) in [first, last); else the first entry, wrapping around.
template <typename It>
std::shared_ptr<IKivUIPanel> NextInOrder(It first, It last, IKivUIPanel* pCurrent) {
  It it = first;
  // With the order A, B, C, all receivers, and B current, the scan steps past B and returns C;
  // with C current it reaches the end and returns A. A current panel that is not in the range,
  // such as one disabled meanwhile, also leads to the first entry.
  if (pCurrent) {
    while (it != last && it->get() != pCurrent) ++it;
    if (it != last) ++it;
  }
  for (; it != last; ++it)
    if (IsKeyEventReceivable(*it)) return *it;
  // Dereferences first, so the range must not be empty; both callers check their list beforehand.
  return *first;
}

bool IsAlphaBlended(const Bitmap::BlendInfo& blendInfo) {
  return blendInfo.m_eBlendOperation == Bitmap::BLENDOP_ALPHABLEND_NORMAL ||
         blendInfo.m_eBlendOperation == Bitmap::BLENDOP_ALPHABLEND_LAYER;
}

}  // namespace

HRESULT CKivUIPanelHelper::EnumKeyEventReceivablePanel(IKivUIPanel* pCurrentPanel, PanelList* pPanels) {
  KIV_METHOD(CKivUIPanelHelper, EnumKeyEventReceivablePanel);
  try {
    KIV_ASSERT_POINTER(pCurrentPanel);
    KIV_ASSERT_POINTER(pPanels);
    const CKivUIPanelChildItems children(pCurrentPanel);
    KIV_ASSERT_HR(children.Result(), u"pCurrentPanel->GetChildItems() failed.[0x%08X]");
    for (const auto& pChild : children.View()) {
      if (!pChild->IsEnable() || !pChild->IsVisible()) continue;  // with the whole subtree
      // Only the panel's own entry depends on IsInputable(). Its children are visited either way,
      // so a plain container does not hide the inputs inside it.
      if (pChild->IsInputable()) pPanels->push_back(pChild);
      KIV_ASSERT_HR(EnumKeyEventReceivablePanel(pChild.get(), pPanels),
                    u"EnumKeyEventReceivablePanel() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::FindNextKeyEventReceivablePanel(IKivUIPanel* pRootPanel, IKivUIPanel* pCurrentPanel,
                                                           std::shared_ptr<IKivUIPanel>* ppNextPanel) {
  KIV_METHOD(CKivUIPanelHelper, FindNextKeyEventReceivablePanel);
  try {
    KIV_ASSERT_POINTER(pRootPanel);
    KIV_ASSERT_POINTER(ppNextPanel);
    PanelList order;
    KIV_ASSERT_HR(EnumKeyEventReceivablePanel(pRootPanel, &order), u"EnumKeyEventReceivablePanel() failed.[0x%08X]");
    KIV_ASSERT(!order.empty(), KIV_E_NOT_FOUND, u"not found.");
    *ppNextPanel = NextInOrder(order.begin(), order.end(), pCurrentPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Reverse iterators turn "next" into "previous": from A in A, B, C the scan runs out and wraps to
// C, and a null current panel starts at the last entry.
HRESULT CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(IKivUIPanel* pRootPanel, IKivUIPanel* pCurrentPanel,
                                                           std::shared_ptr<IKivUIPanel>* ppPrevPanel) {
  KIV_METHOD(CKivUIPanelHelper, FindPrevKeyEventReceivablePanel);
  try {
    KIV_ASSERT_POINTER(pRootPanel);
    KIV_ASSERT_POINTER(ppPrevPanel);
    PanelList order;
    KIV_ASSERT_HR(EnumKeyEventReceivablePanel(pRootPanel, &order), u"EnumKeyEventReceivablePanel() failed.[0x%08X]");
    KIV_ASSERT(!order.empty(), KIV_E_NOT_FOUND, u"not found.");
    *ppPrevPanel = NextInOrder(order.rbegin(), order.rend(), pCurrentPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::CalculationEnvironmentAlpha(std::shared_ptr<IKivUIPanel> pTargetPanel, BYTE* pnAlpha) {
  KIV_METHOD(CKivUIPanelHelper, CalculationEnvironmentAlpha);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_POINTER(pnAlpha);
    std::vector<BYTE> alphas;  // the target's first; the root never counts
    for (auto pTarget = std::move(pTargetPanel); pTarget;) {
      std::shared_ptr<IKivUIPanel> pParent;
      if (FAILED(pTarget->GetParent(&pParent)) || !pParent) break;
      Bitmap::BlendInfo blendInfo;
      const HRESULT hrBlend = pTarget->GetBlendInfo(&blendInfo);
      KIV_ASSERT(SUCCEEDED(hrBlend), E_POINTER, u"pTarget->GetBlendInfo() failed.[0x%08X]", hrBlend);
      // A panel that is not alpha-blended ends the walk, so neither its alpha nor those of its
      // ancestors count. A target of that kind gives 255.
      if (!IsAlphaBlended(blendInfo)) break;
      alphas.push_back(blendInfo.m_nAlpha);
      pTarget = std::move(pParent);
    }
    unsigned nAlpha = 255;
    // Goes from the outermost panel inwards. Adding 255 before the shift keeps 255 neutral: a
    // single 128 gives (255 * 128 + 255) >> 8 = 128, a second 128 gives 64, and a 0 anywhere gives
    // 0.
    for (auto it = alphas.rbegin(); it != alphas.rend(); ++it) nAlpha = (nAlpha * *it + 255) >> 8;
    *pnAlpha = static_cast<BYTE>(nAlpha);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::EnumOverlappedPanel(IKivUIPanel* pPanel, PanelList* pPanels) {
  KIV_METHOD(CKivUIPanelHelper, EnumOverlappedPanel);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(pPanels);
    const CKivUIPanelChildItems children(pPanel);
    KIV_ASSERT_HR(children.Result(), u"pPanel->GetChildItems() failed.[0x%08X]");
    const auto& view = children.View();
    for (const auto& pChild : view) {
      view.PrefetchForward(&pChild);
      // The own flags decide: the frame draws an overlapped panel whatever
      // its ancestors' visibility.
      if (pChild->GetVisible() && pChild->IsOverlapped()) pPanels->push_back(pChild);
      KIV_ASSERT_HR(EnumOverlappedPanel(pChild.get(), pPanels), u"EnumOverlappedPanel() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelHelper::EnumMouseOverPanel(IKivUIPanel* pPanel, const POINT* pPoint, PanelList* pPanels) {
  KIV_METHOD(CKivUIPanelHelper, EnumMouseOverPanel);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(pPoint);
    KIV_ASSERT_POINTER(pPanels);
    int nSurfaceType = 0;
    std::shared_ptr<IKivUIPanel> pNextPanel;
    KIV_ASSERT_HR(pPanel->HitTest(pPoint, &nSurfaceType, &pNextPanel), u"pPanel->HitTest() failed.[0x%08X]");
    // Surface type 0 counts as a miss even when HitTest() filled in a panel.
    if (nSurfaceType == 0) pNextPanel.reset();
    // Lists the hit panel first and its ancestors after it, without pPanel, so a hit on pPanel
    // itself adds nothing. An overlapped panel is listed but ends the walk.
    while (pNextPanel && pNextPanel.get() != pPanel) {
      pPanels->push_back(pNextPanel);
      if (pNextPanel->IsOverlapped()) break;
      std::shared_ptr<IKivUIPanel> pParent;
      const HRESULT hrParent = pNextPanel->GetParent(&pParent);
      // KIV_E_NOT_FOUND stands for a panel without a parent: pParent stays null and the loop ends
      // normally.
      if (hrParent != KIV_E_NOT_FOUND) KIV_ASSERT_HR(hrParent, u"pNextPanel->GetParent() failed.[0x%08X]");
      pNextPanel = std::move(pParent);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
