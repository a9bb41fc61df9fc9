#pragma once
// A window onto a rectangle of another stream, its parent, without copying
// pixels: pixel (0, 0) is the parent's pixel at the clip rectangle's top-left
// corner, and the buffer, the lock, the enable rectangles and the device
// context are the parent's, translated.
//
// The clip rectangle is given in the parent's logical coordinates and held in
// its buffer coordinates (the parent's origin at construction added once).
// A logical point of the clipped stream lies at its buffer point plus the
// own origin, and its buffer point (0, 0) at the clip's top-left in the
// parent's buffer, which is where LockImage points; every translation to and
// from the parent's logical coordinates goes through the parent's current
// origin, so that pixels, enable rectangles, the lock pointer and the device
// context all agree.

#include <memory>
#include <vector>

#include "bitmap/IKivEnableRectIndex.h"
#include "bitmap/IKivImageStream.h"
#include "platform/Gdi.h"
#include "platform/Sys.h"

namespace Kiv::UX::UI::Bitmap {

class CKivClippedImageStream : public IKivImageStream,
                               public IKivEnableRectIndex,
                               public std::enable_shared_from_this<IKivImageStream> {
 public:
  // An empty parent is accepted; the operations that need it then fail with
  // E_UNEXPECTED. A null clip rectangle is an empty one.
  CKivClippedImageStream(std::shared_ptr<IKivImageStream> pImageStream, const RECT* prcClip);
  ~CKivClippedImageStream();
  CKivClippedImageStream(const CKivClippedImageStream&) = delete;
  CKivClippedImageStream& operator=(const CKivClippedImageStream&) = delete;

  // The parent's information, its width and height cut to the part of the
  // clip rectangle left of its right edge and above its bottom edge (never
  // negative). The size is not cut at the parent's left and top edges.
  HRESULT GetImageInfo(SImageStreamInfo* pInfo) override;
  // The parent's lock; the pointer is moved to the clip's top-left corner,
  // which may lie outside the parent's buffer.
  HRESULT LockImage(BYTE** ppPixel, HIMAGELOCK* phLock) override;
  HRESULT UnlockImage(HIMAGELOCK hLock) override;
  HRESULT GetPixel(int x, int y, DWORD* pColor) override;
  HRESULT SetPixel(int x, int y, const DWORD* pColor) override;
  HRESULT SetEnableRect(const RECT* pRect) override;
  HRESULT GetEnableRect(RECT* pRect) override;
  HRESULT SetEnableRectList(const RECT* pRects, int nCount) override;
  HRESULT GetEnableRectCount(int* pnCount) override;
  HRESULT GetEnableRectByIndex(int nIndex, RECT* pRect) override;
  // The own origin only.
  HRESULT SetViewportOrg(const POINT* pptViewportOrg) override;
  HRESULT GetViewportOrg(POINT* pptViewportOrg) override;
  // The parent's context with its origin at the clipped stream's logical
  // (0, 0) and clipped to the clip rectangle, the enable area and whatever
  // the parent's context already allowed.
  HRESULT GetDC(HDC* phDC) override;
  HRESULT ReleaseDC(HDC hDC) override;
  // A plain stream of the clipped size; what lies outside the parent stays 0.
  HRESULT Clone(std::shared_ptr<IKivImageStream>* ppImageStream) override;
  // Moved to the parent, rectangles stay apart: the parent's own.
  HRESULT SetDisjointEnableRectList(const RECT* pRects, int nCount) override;
  // The parent's answer for the part of the rectangle inside the clipped
  // size; every index when the parent cannot answer.
  HRESULT GetEnableRectIndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) override;
  // The same rectangles, moved from the parent.
  HRESULT GetEnableRectsNear(const RECT& rcLogical, std::vector<RECT>* pRects) override;

 private:
  struct SOffset {
    int64_t dx;
    int64_t dy;
  };
  // What a logical point adds to become the parent's logical point.
  SOffset ParentOffset();
  enum class EParentQuery { kNone, kAll, kNear };
  // Where to look for the enable rectangles near rcLogical: none, every
  // one, or the parent's near *prcParent (then *ppParentIndex is set).
  EParentQuery ParentQuery(const RECT& rcLogical, IKivEnableRectIndex** ppParentIndex, RECT* prcParent);
  RECT ToParent(const RECT& rc, const SOffset& offset) const;
  // Both ways of setting the list, traced as SetEnableRectList.
  HRESULT SetEnableRects(const RECT* pRects, int nCount, bool bDisjoint);
  RECT FromParent(const RECT& rc, const SOffset& offset) const;
  // The device position of the parent's buffer point (0, 0) in the parent's
  // context, whose viewport origin is ptParentDC.
  POINT ParentBufferInDC(const POINT& ptParentDC);
  HRESULT PrepareDC(HDC hDC);
  void CopyInsideParent(const BYTE* pSource, const SImageStreamInfo& info, const SImageStreamInfo& parentInfo,
                        BYTE* pClone, LONG nCloneStride);

  CRITICAL_SECTION m_CriticalSection;
  std::shared_ptr<IKivImageStream> m_pImageStream;
  RECT m_rcClip{0, 0, 0, 0};
  HDC m_hDC = nullptr;
  HRGN m_hClipRgn = nullptr;
  POINT m_ptViewportOrg{0, 0};
  int m_nDCNest = 0;
};

}  // namespace Kiv::UX::UI::Bitmap
