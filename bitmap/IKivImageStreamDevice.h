#pragma once
// The one object through which the framework changes pixels in bulk: blends
// of one stream onto another (equal size, stretched, nine-part, frame),
// fills, alpha inversion, lines, the premultiplied form of layered windows
// and cross-fades. Rectangles and points are in the streams' logical
// coordinates; colours are bytes blue, green, red, alpha in memory.

#include "bitmap/KivBlendInfo.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

class IKivImageStream;

class IKivImageStreamDevice {
 public:
  // Nine-part blend: the image rectangle is cut by the client rectangle into
  // corners (kept at their size), edges and a centre (stretched) laid into
  // the destination rectangle. Equal image and client rectangles: the plain blend.
  virtual HRESULT ImageStreamBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                   IKivImageStream* pSrcImageStream, const RECT* pImageRect, const RECT* pClientRect,
                                   const BlendInfo* pBlendInfo) = 0;
  // Plain blend; stretches when the rectangles differ in size.
  virtual HRESULT ImageStreamBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                   IKivImageStream* pSrcImageStream, const RECT* pSrcRect,
                                   const BlendInfo* pBlendInfo) = 0;
  // The nine-part cut without the centre.
  virtual HRESULT ImageStreamFrameBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                        IKivImageStream* pSrcImageStream, const RECT* pImageRect,
                                        const RECT* pClientRect, const BlendInfo* pBlendInfo) = 0;
  // The blend operation with the colour as the source of every pixel.
  virtual HRESULT ImageStreamRegionFill(IKivImageStream* pDesImageStream, const RECT* pRect, const DWORD* pColor,
                                        const BlendInfo* pBlendInfo) = 0;
  // Alpha a becomes 255 - a; 32-bit streams only, others are left as they are.
  virtual HRESULT ImageStreamRegionInvertAlpha(IKivImageStream* pDesImageStream, const RECT* pRect) = 0;
  // A one-pixel line, both ends included, blended by the colour's alpha.
  virtual HRESULT ImageStreamDrawLine(IKivImageStream* pDesImageStream, const POINT* pStart, const POINT* pEnd,
                                      const DWORD* pColor) = 0;
  // Blue, green and red multiplied by alpha / 255 over the whole 32-bit image.
  virtual HRESULT ConvertToLayeredWindowImage(IKivImageStream* pImageStream) = 0;
  // Cross-fade of the whole first and second images into the whole
  // destination; percent from 0 to 100.
  virtual HRESULT MergeImageStream(IKivImageStream* pDesImageStream, IKivImageStream* pImageStream1,
                                   IKivImageStream* pImageStream2, int nMergeOperation, double dPercent) = 0;

 protected:
  // Devices are released through the shared pointer that created them.
  ~IKivImageStreamDevice() = default;
};

}  // namespace Kiv::UX::UI::Bitmap
