#pragma once
// The framework's offscreen picture: a top-down, zero-filled DIB section of
// 16 (5-6-5), 24 or 32 bits per pixel (8 to 32 bits are accepted; other
// depths keep an all-zero pixel format), owned by the stream.
//
// The enable rectangles are held in buffer coordinates; the device context
// of GetDC applies neither the viewport origin nor the enable rectangles.

#include <memory>
#include <vector>

#include "bitmap/IKivEnableRectIndex.h"
#include "bitmap/IKivImageStream.h"
#include "bitmap/stream/KivDisjointRects.h"
#include "platform/Gdi.h"
#include "platform/Sys.h"

namespace Kiv::UX::UI::Bitmap {

class CKivImageStream final : public IKivImageStream,
                              public IKivEnableRectIndex,
                              public std::enable_shared_from_this<IKivImageStream> {
 public:
  // An empty stream: no pixels, origin (0, 0).
  CKivImageStream();
  ~CKivImageStream();
  CKivImageStream(const CKivImageStream&) = delete;
  CKivImageStream& operator=(const CKivImageStream&) = delete;

  HRESULT GetImageInfo(SImageStreamInfo* pInfo) override;
  HRESULT LockImage(BYTE** ppPixel, HIMAGELOCK* phLock) override;
  HRESULT UnlockImage(HIMAGELOCK hLock) override;
  HRESULT GetPixel(int x, int y, DWORD* pColor) override;
  HRESULT SetPixel(int x, int y, const DWORD* pColor) override;
  HRESULT SetEnableRect(const RECT* pRect) override;
  HRESULT GetEnableRect(RECT* pRect) override;
  HRESULT SetEnableRectList(const RECT* pRects, int nCount) override;
  HRESULT GetEnableRectCount(int* pnCount) override;
  HRESULT GetEnableRectByIndex(int nIndex, RECT* pRect) override;
  HRESULT SetViewportOrg(const POINT* pptViewportOrg) override;
  HRESULT GetViewportOrg(POINT* pptViewportOrg) override;
  HRESULT GetDC(HDC* phDC) override;
  HRESULT ReleaseDC(HDC hDC) override;
  HRESULT Clone(std::shared_ptr<IKivImageStream>* ppImageStream) override;
  // Those the origin moves inside the image need no merging.
  HRESULT SetDisjointEnableRectList(const RECT* pRects, int nCount) override;
  HRESULT GetEnableRectIndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) override;
  HRESULT GetEnableRectsNear(const RECT& rcLogical, std::vector<RECT>* pRects) override;

  // Creates the DIB section. On a stream that already holds pixels the new
  // section replaces them (and the enable rectangles) once it exists; a
  // stream that is locked or has a device context out refuses.
  HRESULT CreateDIB(LONG lWidth, LONG lHeight, LONG lBpp);
  // Releases the device context and the DIB section and clears the image
  // information and the enable rectangles; always succeeds.
  HRESULT Close();

  // Decoding an image into the stream (KivImageStreamLoad.cpp): a BMP or PNG
  // file, or BMP (with or without file header) or PNG bytes.
  HRESULT LoadImage(LPCWSTR pszFilePath);
  HRESULT LoadImageOnMemory(const BYTE* pData, int nLength);

 private:
  // The decoders (KivImageStreamLoad.cpp, KivImageStreamBmp.cpp,
  // KivImageStreamPng.cpp). The BMP decoder is given the bytes available from
  // the information header on, and where the rows start after it.
  HRESULT OpenBMP(LPCWSTR pszFilePath);
  HRESULT OpenPNG(LPCWSTR pszFilePath);
  HRESULT CreateDIBFromBMPFile(const BYTE* pData, int nLength);
  HRESULT CreateDIBFromBMPINFO(const BYTE* pInfo, int nLength, size_t nPixelOffset);
  HRESULT CreateDIBFromPNGData(const BYTE* pData, int nLength);

  // The desktop window's DC, released on every way out of CreateDIB.
  class CDesktopDC;

  // Deletes the device context whatever its nesting; the count becomes 0.
  void DestroyDC();
  // The buffer position of a logical point; false outside the image.
  bool ToBuffer(int x, int y, LONG* pnX, LONG* pnY) const;
  BYTE* PixelAddress(LONG x, LONG y) const;
  bool IsEnabledAt(LONG x, LONG y) const;
  RECT WholeImageRect() const;
  RECT ToLogical(const RECT& rcBuffer) const;
  // The live enable rectangles: the kept index's while it is in use.
  const std::vector<RECT>& EnableRects() const { return m_bEnableIndexed ? m_EnableIndex.Rects() : m_vecEnableRect; }
  // Both ways of setting the list, traced as SetEnableRectList.
  HRESULT SetEnableRects(const RECT* pRects, int nCount, bool bDisjoint);
  // SetEnableRectList under the lock; bDisjoint as SetDisjointEnableRectList.
  void SetEnableIndex(const RECT* pRects, size_t nCount, bool bDisjoint);
  // Whether the kept index was made of these rectangles at this origin in an image of this size.
  bool IsKeptEnableIndexFor(const RECT* pRects, size_t nCount) const;
  // GetEnableRectIndicesNear under the lock.
  void IndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) const;

  CRITICAL_SECTION m_CriticalSection;
  SImageStreamInfo m_ImageInfo{};
  HIMAGELOCK m_LockHandle = nullptr;
  BYTE* m_pPixel = nullptr;
  std::vector<RECT> m_vecEnableRect;  // unused while m_bEnableIndexed
  // The rectangles SetEnableRectList made, with buckets; while they are the
  // enable rectangles, m_bEnableIndexed.
  CKivDisjointRects m_EnableIndex;
  bool m_bEnableIndexed = false;
  // What m_EnableIndex was made of, as given, at which origin in an image
  // of which size; kept while the index is whole.
  std::vector<RECT> m_vecEnableIndexInput;
  POINT m_ptEnableIndexOrg{0, 0};
  SIZE m_szEnableIndexImage{0, 0};
  bool m_bEnableIndexKept = false;
  std::vector<int> m_NearIndices;  // GetEnableRectsNear's, kept for its buffer
  HBITMAP m_hBitmap = nullptr;
  HDC m_hDC = nullptr;
  int m_nDCNest = 0;
  POINT m_ptViewportOrg{0, 0};
};

}  // namespace Kiv::UX::UI::Bitmap
