// CKivUIPanelLoader: the creator of the image animation, whose next image
// is an image entry of the frame's resource manager.
#include <tinyxml.h>

#include "bitmap/IKivImageStreamFactory.h"
#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/animation/KivUIPanelImageAnimation.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

// Everything the animation needs is reached through the frame: the frame gives the system object,
// which gives the image stream factory and the resource manager. Each step depends on the one
// before, and the first that fails ends the creation with *ppAnimation unchanged.
HRESULT CKivUIPanelLoader::CreateImageAnimation(TiXmlElement* pAnimationElement,
                                                IKivUIWindowFramePanel* pWindowFramePanel,
                                                std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                                IKivUIPanelLoader* pDefaultLoader) {
  KIV_METHOD(CKivUIPanelLoader, CreateImageAnimation);
  try {
    KIV_ASSERT_POINTER(pAnimationElement);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    KIV_ASSERT_POINTER(ppAnimation);
    KIV_ASSERT_POINTER(pDefaultLoader);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    // A successful HRESULT alone does not prove that a pointer was delivered, so the pointer is
    // checked as well before it is used.
    KIV_ASSERT_POINTER(pSystemObject);
    std::shared_ptr<Bitmap::IKivImageStreamFactory> pImageStreamFactory;
    KIV_ASSERT_HR(pSystemObject->GetImageStreamFactory(&pImageStreamFactory),
                  u"pSystemObject->GetImageStreamFactory() failed.[0x%08X]");
    // The factory is needed at construction, unlike the target image and the blend operation,
    // which are set afterwards. The local pointer is empty after the move and must not be used
    // below.
    auto pAnimation = std::make_shared<CKivUIPanelImageAnimation>(std::move(pImageStreamFactory));
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pResourceManager);
    std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
    // The attribute is a key into the resource manager, not a path that is opened here. A name
    // that is not found fails the creation.
    KIV_ASSERT_HR(pResourceManager->GetImageInfo(pAnimationElement->Attribute("target-image"), &pImageInfo),
                  u"pResourceManager->GetImageInfo() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pImageInfo);
    // Only the entry's stream is passed on; nothing else the entry holds reaches the animation.
    KIV_ASSERT_HR(pAnimation->SetTargetImage(pImageInfo->m_pImageStream),
                  u"pAnimation->SetTargetImage() failed.[0x%08X]");
    // The attribute's text is made wide first and then converted to the operation's number, which
    // the animation may still refuse in the setter below.
    const int nMergeBlendOperation = CKivUIPanelLoadHelper::ConvertMergeBlendOperationToValue(
        CKivUIPanelLoadHelper::ConvertUtf8TextToString(pAnimationElement->Attribute("merge-blend-operation")));
    KIV_ASSERT_HR(pAnimation->SetMergeBlendOperation(nMergeBlendOperation),
                  u"pAnimation->SetMergeBlendOperation() failed.[0x%08X]");
    *ppAnimation = std::move(pAnimation);
    // Set last, so S_OK means that *ppAnimation holds a fully configured animation.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
