// CKivUIFocusImage: blending the focus image over the focused part.
#include "controls/button/KivUIFocusImage.h"

#include <memory>

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"

// Blends one named frame image over a rectangle of a target stream. Draw walks from the panel to
// its system object, takes the resource manager and the image stream device from there, and
// finishes with a single blend. The target is not touched before that last call, so a failure on
// the way leaves the picture as it was.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIFocusImage::Draw(IKivUIPanel* pPanel, const char* psImageName, const RECT* prc,
                               Bitmap::IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIFocusImage, Draw);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(psImageName);
    KIV_ASSERT_POINTER(prc);
    KIV_ASSERT_POINTER(pTarget);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pPanel->GetSystemObject(&pSystemObject), u"pPanel->GetSystemObject() failed.[0x%08X]");
    // A success code alone is not enough here: the pointer is dereferenced next, so a null object
    // ends the call with E_POINTER.
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                  u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
    // Held until the function returns, because the blend gets only raw pointers to the stream and
    // the two rectangles inside it.
    std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
    KIV_ASSERT_HR(pUIResourceManager->GetImageInfo(psImageName, &pImageInfo),
                  u"pUIResourceManager->GetImageInfo() failed.[0x%08X]");
    std::shared_ptr<Bitmap::IKivImageStreamDevice> pImageStreamDevice;
    KIV_ASSERT_HR(pSystemObject->GetImageStreamDevice(&pImageStreamDevice),
                  u"pSystemObject->GetImageStreamDevice() failed.[0x%08X]");
    const Bitmap::BlendInfo layer = {Bitmap::BLENDOP_ALPHABLEND_LAYER, 255, 0};
    KIV_ASSERT_HR(pImageStreamDevice->ImageStreamBlend(pTarget, prc, pImageInfo->m_pImageStream.get(),
                                                       &pImageInfo->m_rcImage, &pImageInfo->m_rcClient, &layer),
                  u"pImageStreamDevice->ImageStreamBlend() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
