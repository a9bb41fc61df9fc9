// CKivUIMaskedText: the mask's preparation and the coloured composition.
#include "controls/label/KivUIMaskedText.h"

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

namespace {

constexpr Bitmap::BlendInfo kCopy = {Bitmap::BLENDOP_COPY, 255, 0};

}  // namespace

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
    KIV_ASSERT_HR(pDevice->ImageStreamRegionFill(pText, prc, &nColor, &kCopy),
                  u"pDevice->ImageStreamRegionFill() failed.[0x%08X]");
    // The coverage alone becomes the alpha; the colour's own alpha never shows.
    const Bitmap::BlendInfo alphaFromMask = {Bitmap::BLENDOP_ALPHA_FROM_BRIGHTNESS, 0, 0};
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
