#pragma once
// An offscreen picture: pixels reached through a lock, enable rectangles
// that bound where the image stream device writes, a viewport origin that
// moves the coordinates callers pass, and a device context for GDI drawing.
//
// Colours are 32-bit values whose bytes in memory are blue, green, red and
// straight alpha. Coordinates are logical: the viewport origin is added to
// reach the buffer.

#include <memory>

#include "bitmap/KivImageStreamInfo.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

// What LockImage hands out and UnlockImage takes back; never 0 while locked.
DECLARE_HANDLE(HIMAGELOCK);

class IKivImageStream {
 public:
  // Size, stride and format; fails while the stream has no pixels.
  virtual HRESULT GetImageInfo(SImageStreamInfo* pInfo) = 0;
  // The top row's address and a new lock handle. A stream is locked at most
  // once at a time; a clipped stream shares its parent's lock.
  virtual HRESULT LockImage(BYTE** ppPixel, HIMAGELOCK* phLock) = 0;
  virtual HRESULT UnlockImage(HIMAGELOCK hLock) = 0;
  // Single pixels, only while the stream is locked (by any holder).
  virtual HRESULT GetPixel(int x, int y, DWORD* pColor) = 0;
  virtual HRESULT SetPixel(int x, int y, const DWORD* pColor) = 0;
  // Null: no enable rectangle, the whole image is enabled.
  virtual HRESULT SetEnableRect(const RECT* pRect) = 0;
  // The union of the enable rectangles (the whole image when there are none).
  virtual HRESULT GetEnableRect(RECT* pRect) = 0;
  // Overlapping rectangles are merged; a null array or a count of 0 or less clears the list.
  virtual HRESULT SetEnableRectList(const RECT* pRects, int nCount) = 0;
  // 1 when the list is empty.
  virtual HRESULT GetEnableRectCount(int* pnCount) = 0;
  virtual HRESULT GetEnableRectByIndex(int nIndex, RECT* pRect) = 0;
  virtual HRESULT SetViewportOrg(const POINT* pptViewportOrg) = 0;
  virtual HRESULT GetViewportOrg(POINT* pptViewportOrg) = 0;
  // A device context with the stream's pixels selected; calls nest, and each
  // must be handed back with ReleaseDC.
  virtual HRESULT GetDC(HDC* phDC) = 0;
  virtual HRESULT ReleaseDC(HDC hDC) = 0;
  // A new plain stream with a copy of the pixels, origin (0, 0), no enable rectangles.
  virtual HRESULT Clone(std::shared_ptr<IKivImageStream>* ppImageStream) = 0;
  // SetEnableRectList for a list of which no two rectangles overlap, as a
  // merged pending list keeps them (the caller vouches for it): the same
  // result, without merging what needs no merging.
  virtual HRESULT SetDisjointEnableRectList(const RECT* pRects, int nCount) = 0;

 protected:
  // Streams are released through the shared pointer that created them.
  ~IKivImageStream() = default;
};

}  // namespace Kiv::UX::UI::Bitmap
