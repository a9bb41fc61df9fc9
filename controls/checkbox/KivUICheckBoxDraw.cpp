// CKivUICheckBox: the focus image behind the caption.
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivBlendInfo.h"
#include "controls/checkbox/KivUICheckBox.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"

// Draws the check box through the inner panel and then, while it has the key focus, blends the
// focus image over the label's rectangle. DrawPanel decides whether the image is due and turns
// failures into its result; DrawFocusImage does the lookup and the blend.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUICheckBox");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUICheckBox::DrawPanel(Bitmap::IKivImageStream* pTarget) {
  KIV_METHOD(CKivUICheckBox, DrawPanel);
  try {
    KIV_ASSERT_HR(m_pInner->DrawPanel(pTarget), u"__super::DrawPanel() failed.[0x%08X]");
    // The label test guards the GetRect call in DrawFocusImage, and an empty image name means that
    // no focus image was set.
    if (m_bKeyFocus && !m_sFocusImageName.IsEmpty() && m_pLabel) DrawFocusImage(pTarget);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Has no try block of its own: a failed check here ends up in DrawPanel's catch, so DrawPanel
// reports the failure although the panel itself is already drawn.
void CKivUICheckBox::DrawFocusImage(Bitmap::IKivImageStream* pTarget) {
  KIV_FUNCTION(CKivUICheckBox, DrawPanel);
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
  KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
  std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
  KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
  std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
  KIV_ASSERT_HR(pUIResourceManager->GetImageInfo(m_sFocusImageName, &pImageInfo),
                u"pUIResourceManager->GetImageInfo() failed.[0x%08X]");
  std::shared_ptr<Bitmap::IKivImageStreamDevice> pImageStreamDevice;
  KIV_ASSERT_HR(pSystemObject->GetImageStreamDevice(&pImageStreamDevice),
                u"pSystemObject->GetImageStreamDevice() failed.[0x%08X]");
  // The label's rectangle is used unchanged as the destination in pTarget, so the image covers the
  // caption and not the check mark.
  RECT rc;
  KIV_ASSERT_HR(m_pLabel->GetRect(&rc), u"m_pLabel->GetRect() failed.[0x%08X]");
  const Bitmap::BlendInfo layer = {Bitmap::BLENDOP_ALPHABLEND_LAYER, 255, 0};
  KIV_ASSERT_HR(pImageStreamDevice->ImageStreamBlend(pTarget, &rc, pImageInfo->m_pImageStream.get(),
                                                     &pImageInfo->m_rcImage, &pImageInfo->m_rcClient, &layer),
                u"pImageStreamDevice->ImageStreamBlend() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
