/*
 * Blends a panel's background from a private copy of its image at Setup towards the image given to
 * SetTargetImage. SetTargetImage has to come before Setup when the panel may have no background,
 * as Setup then falls back on GiveNextImage. Each Update merges the two kept images into the
 * panel's current background through a device from the factory, then invalidates the panel. Since
 * both sources stay untouched by the merge, a step does not build on the result of the one before.
 */
#include "panel/animation/KivUIPanelImageAnimation.h"

#include <utility>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivImageStreamInfo.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

CKivUIPanelImageAnimation::CKivUIPanelImageAnimation(
    std::shared_ptr<Bitmap::IKivImageStreamFactory> pImageStreamFactory)
    : m_pImageStreamFactory(std::move(pImageStreamFactory)) {}

HRESULT CKivUIPanelImageAnimation::Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelImageAnimation, Setup);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    // Passed as a copy, not moved, because the pointer is still needed for the background image
    // below.
    KIV_ASSERT_HR(CKivUIPanelAnimationT::Setup(pTargetPanel), u"__super::Setup() failed.[0x%08X]");
    std::shared_ptr<Bitmap::IKivImageStream> pOldImageStream;
    RECT rcImage, rcClient;
    // Any failure means the target has no background image.
    if (FAILED(pTargetPanel->GetBackgroundImage(&pOldImageStream, &rcImage, &rcClient)) || !pOldImageStream) {
      pOldImageStream = GiveNextImage(pTargetPanel.get());
    }
    std::shared_ptr<Bitmap::IKivImageStream> pStartImage;
    // The start image must be a stream of its own: Update writes into the panel's background, and
    // without this clone the first step would overwrite the picture the later steps start from.
    KIV_ASSERT_HR(pOldImageStream->Clone(&pStartImage), u"pOldImageStream->Clone() failed.[0x%08X]");
    m_pStartImage = std::move(pStartImage);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Has no catch of its own: a failed check here ends up in Setup's KIV_CATCH, so Setup never
// receives an empty stream to clone.
std::shared_ptr<Bitmap::IKivImageStream> CKivUIPanelImageAnimation::GiveNextImage(IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelImageAnimation, Setup);
  // Without a next image there is nothing to show from the start.
  KIV_ASSERT_MEMBER(m_pNextImage);
  std::shared_ptr<Bitmap::IKivImageStream> pCopy;
  KIV_ASSERT_HR(m_pNextImage->Clone(&pCopy), u"m_pNextImage->Clone() failed.[0x%08X]");
  Bitmap::SImageStreamInfo info;
  KIV_ASSERT_HR(m_pNextImage->GetImageInfo(&info), u"m_pNextImage->GetImageInfo() failed.[0x%08X]");
  // The same rectangle serves as image and client area, so the image is placed unscaled: one of 64
  // by 32 gives {0, 0, 64, 32} for both.
  const RECT rcWhole = {0, 0, info.m_nWidth, info.m_nHeight};
  KIV_ASSERT_HR(pTargetPanel->SetBackgroundImage(pCopy, &rcWhole, &rcWhole),
                u"pTargetPanel->SetBackgroundImage() failed.[0x%08X]");
  return pCopy;
}

HRESULT CKivUIPanelImageAnimation::Update(double dPercent) {
  KIV_METHOD(CKivUIPanelImageAnimation, Update);
  try {
    KIV_ASSERT(IsValidAnimationPercent(dPercent), E_INVALIDARG, u"percent is invalid.(%f)", dPercent);
    KIV_ASSERT_MEMBER(m_pTargetPanel);
    KIV_ASSERT_MEMBER(m_pImageStreamFactory);
    std::shared_ptr<Bitmap::IKivImageStream> pImageStream;
    RECT rcImage, rcClient;
    // Asked for at every step, so the merge goes into the image the panel has now, even if it was
    // replaced since Setup. The two rectangles are only there because the call returns them.
    KIV_ASSERT_HR(m_pTargetPanel->GetBackgroundImage(&pImageStream, &rcImage, &rcClient),
                  u"pUIPanel->GetBackgroundImage() failed.[0x%08X]");
    std::shared_ptr<Bitmap::IKivImageStreamDevice> pImageStreamDevice;
    KIV_ASSERT_HR(m_pImageStreamFactory->CreateDevice(&pImageStreamDevice),
                  u"m_pImageStreamFactory->CreateDevice() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(pImageStreamDevice);
    KIV_ASSERT_HR(pImageStreamDevice->MergeImageStream(pImageStream.get(), m_pStartImage.get(), m_pNextImage.get(),
                                                       m_nMergeBlendOperation, dPercent),
                  u"pImageStreamDevice->MergeImageStream() failed.[0x%08X]");
    // The merged pixels are already in the image, so a failed repaint request is only logged and
    // the step still succeeds.
    KIV_WARNING_HR(m_pTargetPanel->Invalidate(), u"m_pTargetPanel->Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Sharing the images does not tie the copies together: Setup and SetTargetImage replace an
// object's own pointers and leave the streams themselves alone, so a clone keeps its next image
// when the original is given another.
HRESULT CKivUIPanelImageAnimation::Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelImageAnimation, Clone);
  try {
    KIV_ASSERT_POINTER(ppAnimation);
    *ppAnimation = std::make_shared<CKivUIPanelImageAnimation>(*this);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelImageAnimation::SetTargetImage(std::shared_ptr<Bitmap::IKivImageStream> pImage) {
  KIV_METHOD(CKivUIPanelImageAnimation, SetTargetImage);
  try {
    KIV_ASSERT_POINTER(pImage);
    std::shared_ptr<Bitmap::IKivImageStream> pCopy;
    // Cloned so that later drawing into the caller's image does not show in the fade. The member
    // is replaced only after the clone succeeds, so a failure leaves the earlier image in place.
    KIV_ASSERT_HR(pImage->Clone(&pCopy), u"pImage->Clone() failed.[0x%08X]");
    m_pNextImage = std::move(pCopy);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelImageAnimation::SetMergeBlendOperation(int nMergeBlendOperation) {
  KIV_METHOD(CKivUIPanelImageAnimation, SetMergeBlendOperation);
  m_nMergeBlendOperation = nMergeBlendOperation;
  hr = S_OK;
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
