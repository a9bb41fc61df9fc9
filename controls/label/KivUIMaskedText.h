#pragma once
// CKivUIMaskedText: text drawn white on a black mask through the platform's
// text drawing, then laid over the target in the text colour with the
// mask's coverage as its alpha. The label and the input draw their text so.

#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIMaskedText {
 public:
  CKivUIMaskedText() = delete;

  // The scratch pair for a text area of the size: a 32-bit text image and a
  // 24-bit mask, each enabled over the whole of itself.
  static HRESULT CreateImages(Bitmap::IKivImageStreamFactory* pFactory, int nWidth, int nHeight,
                              std::shared_ptr<Bitmap::IKivImageStream>* ppText,
                              std::shared_ptr<Bitmap::IKivImageStream>* ppMask);
  // Blackens prc of the mask before the text is drawn into it.
  static HRESULT ClearMask(Bitmap::IKivImageStreamDevice* pDevice, Bitmap::IKivImageStream* pMask, const RECT* prc);
  // Fills prc of pText with nColor, takes its alpha from the brightness of
  // pMask and lays it over the same rectangle of pTarget.
  static HRESULT Compose(Bitmap::IKivImageStreamDevice* pDevice, Bitmap::IKivImageStream* pTarget,
                         Bitmap::IKivImageStream* pText, Bitmap::IKivImageStream* pMask, const RECT* prc, DWORD nColor);
};

}  // namespace Kiv::UX::UI::Panel
