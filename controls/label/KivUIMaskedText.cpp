// CKivUIMaskedText: the scratch images, the mask's preparation and the
// coloured composition.
#include "controls/label/KivUIMaskedText.h"

#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"

// Makes coloured text out of a glyph mask in three stages. CreateImages supplies a text image and
// a mask of equal size, ClearMask blackens the mask, and the caller then draws white glyphs into
// it. Compose fills the text image with the colour, takes its alpha from the mask and lays the
// result over the target. The class keeps no images here; the caller owns them and must keep this
// order.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

namespace {

// Used for plain fills, which replace the old pixels instead of mixing with them.
constexpr Bitmap::BlendInfo kCopy = {Bitmap::BLENDOP_COPY, 255, 0};

}  // namespace

HRESULT CKivUIMaskedText::CreateImages(Bitmap::IKivImageStreamFactory* pFactory, int nWidth, int nHeight,
                                       std::shared_ptr<Bitmap::IKivImageStream>* ppText,
                                       std::shared_ptr<Bitmap::IKivImageStream>* ppMask) {
  KIV_METHOD(CKivUIMaskedText, CreateImages);
  try {
    KIV_ASSERT_POINTER(pFactory);
    KIV_ASSERT_POINTER(ppText);
    KIV_ASSERT_POINTER(ppMask);
    // Both images are built in locals and handed out only when every step has succeeded, so a
    // failure leaves the caller's pointers untouched.
    std::shared_ptr<Bitmap::IKivImageStream> pText, pMask;
    // The text image needs 32 bits per pixel for its alpha channel; the mask carries only
    // brightness and does with 24.
    KIV_ASSERT_HR(pFactory->CreateImage(nWidth, nHeight, 32, &pText), u"pFactory->CreateImage() failed.[0x%08X]");
    KIV_ASSERT_HR(pFactory->CreateImage(nWidth, nHeight, 24, &pMask), u"pFactory->CreateImage() failed.[0x%08X]");
    const RECT rc = {0, 0, nWidth, nHeight};
    KIV_ASSERT_HR(pText->SetEnableRect(&rc), u"pText->SetEnableRect() failed.[0x%08X]");
    KIV_ASSERT_HR(pMask->SetEnableRect(&rc), u"pMask->SetEnableRect() failed.[0x%08X]");
    *ppText = std::move(pText);
    *ppMask = std::move(pMask);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMaskedText::ClearMask(Bitmap::IKivImageStreamDevice* pDevice, Bitmap::IKivImageStream* pMask,
                                    const RECT* prc) {
  KIV_METHOD(CKivUIMaskedText, ClearMask);
  try {
    KIV_ASSERT_POINTER(pDevice);
    const DWORD nBlack = 0;
    KIV_ASSERT_HR(pDevice->ImageStreamRegionFill(pMask, prc, &nBlack, &kCopy),
                  u"pDevice->ImageStreamRegionFill() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMaskedText::Compose(Bitmap::IKivImageStreamDevice* pDevice, Bitmap::IKivImageStream* pTarget,
                                  Bitmap::IKivImageStream* pText, Bitmap::IKivImageStream* pMask, const RECT* prc,
                                  DWORD nColor) {
  KIV_METHOD(CKivUIMaskedText, Compose);
  try {
    KIV_ASSERT_POINTER(pDevice);
    // Refilled on each call, since the previous composition left its own colour and alpha in the
    // image.
    KIV_ASSERT_HR(pDevice->ImageStreamRegionFill(pText, prc, &nColor, &kCopy),
                  u"pDevice->ImageStreamRegionFill() failed.[0x%08X]");
    // The coverage alone becomes the alpha; the colour's own alpha never shows.
    const Bitmap::BlendInfo alphaFromMask = {Bitmap::BLENDOP_ALPHA_FROM_BRIGHTNESS, 0, 0};
    // Must come after the fill, which would overwrite the alpha. Black mask pixels leave the
    // target as it is, and white ones show the full colour.
    KIV_ASSERT_HR(pDevice->ImageStreamBlend(pText, prc, pMask, prc, &alphaFromMask),
                  u"pDevice->ImageStreamBlend( mask ) failed.[0x%08X]");
    const Bitmap::BlendInfo layer = {Bitmap::BLENDOP_ALPHABLEND_LAYER, 255, 0};
    KIV_ASSERT_HR(pDevice->ImageStreamBlend(pTarget, prc, pText, prc, &layer),
                  u"pDevice->ImageStreamBlend() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
