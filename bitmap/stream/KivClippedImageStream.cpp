/*
 * Presents a rectangle of another image stream as a stream of its own, mostly by translating
 * coordinates and passing the call on to the parent. ParentOffset supplies the shift for pixels
 * and enable rectangles, while LockImage and PrepareDC start from the clip in the parent's buffer.
 * The enable rectangles live in the parent, so setting them here changes them there too. The clip,
 * the viewport origin and the state of a lent device context are held here, under one critical
 * section. GetDC and ReleaseDC must pair up: nested calls share one context, and the last release
 * returns it to the parent.
 */
#include "bitmap/stream/KivClippedImageStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "bitmap/stream/KivEnableRects.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "bitmap/stream/KivImageStream.h"
#include "bitmap/stream/KivSectionLock.h"
#include "diagnostics/KivMethod.h"
#include "platform/gdi/DibZeroFill.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap);

namespace Kiv::UX::UI::Bitmap {

namespace {

// The part of the clip [nLow, nHigh) that lies before the parent's far edge;
// 0 when the clip starts beyond it or is inverted.
LONG ClippedExtent(LONG nParentExtent, LONG nLow, LONG nHigh) {
  // The differences are taken in 64 bits because a far negative nLow would overflow a LONG. With a
  // parent 100 wide, a clip of [30, 150) gives min(70, 120) = 70 and [120, 150) gives -20, hence
  // 0. A clip of [-10, 50) gives min(110, 60) = 60: the ten columns before the parent's near edge
  // still count.
  const int64_t nExtent =
      std::min<int64_t>(static_cast<int64_t>(nParentExtent) - nLow, static_cast<int64_t>(nHigh) - nLow);
  return SaturateToLong(std::max<int64_t>(nExtent, 0));
}

// A clipped stream's pixels may start outside its parent's buffer; the
// address is formed as an integer so that no pointer arithmetic leaves the buffer.
template <typename T>
T* OffsetAddress(T* p, int64_t nOffset) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(nOffset));
}

// The byte distance from pixel (0, 0) to pixel (x, y), negative for a pixel that lies before it.
// At 24 bits per pixel and a stride of 32, (5, 2) gives 64 + 15 = 79.
int64_t PixelOffset(int64_t x, int64_t y, LONG nStride, LONG nBpp) { return y * nStride + (x * nBpp) / 8; }

// The bytes after each row's last pixel, up to the stride.
void ZeroRowPadding(BYTE* pPixels, const SImageStreamInfo& info) {
  // A row of 5 pixels at 24 bits takes 15 bytes of a 16-byte stride, so the one byte at offset 15
  // of each row is cleared.
  const int64_t nRowBytes = static_cast<int64_t>(info.m_nWidth) * info.m_PixelFormat.m_nBpp / 8;
  // Past this point the difference is positive; a negative one would become a huge size_t count
  // for memset.
  if (nRowBytes >= info.m_nStride) return;
  for (int64_t y = 0; y < info.m_nHeight; ++y)
    std::memset(pPixels + y * info.m_nStride + nRowBytes, 0, static_cast<size_t>(info.m_nStride - nRowBytes));
}

}  // namespace

CKivClippedImageStream::CKivClippedImageStream(std::shared_ptr<IKivImageStream> pImageStream, const RECT* prcClip)
    : m_pImageStream(std::move(pImageStream)) {
  // Methods call one another while they hold this section (LockImage and Clone call GetImageInfo,
  // PrepareDC calls GetEnableRect). That works because the thread that owns a critical section may
  // enter it again.
  InitializeCriticalSection(&m_CriticalSection);
  if (prcClip) m_rcClip = *prcClip;
  // Turns the clip into buffer coordinates: with a parent origin of (10, 20), a clip of (0, 0, 50,
  // 50) is held as (10, 20, 60, 70). When the parent's origin moves later, the clip stays on the
  // same pixels, since ParentOffset subtracts the origin current at that time.
  POINT ptParentOrg{0, 0};
  if (m_pImageStream) m_pImageStream->GetViewportOrg(&ptParentOrg);
  m_rcClip = OffsetRectSaturated(m_rcClip, ptParentOrg.x, ptParentOrg.y);
}

CKivClippedImageStream::~CKivClippedImageStream() {
  // A context still out goes back to the parent, which would otherwise keep
  // counting it.
  if (m_hDC) {
    // Each nesting level has one SaveDC behind it, the first made by PrepareDC and the others by
    // GetDC. Restoring as many times gives the parent its context back in the state in which it
    // was lent.
    for (; m_nDCNest > 0; --m_nDCNest) ::RestoreDC(m_hDC, -1);
    m_pImageStream->ReleaseDC(m_hDC);
  }
  if (m_hClipRgn) ::DeleteObject(m_hClipRgn);
  DeleteCriticalSection(&m_CriticalSection);
}

// ---- coordinates --------------------------------------------------------------

CKivClippedImageStream::SOffset CKivClippedImageStream::ParentOffset() {
  // The parent is used without a test, so callers check m_pImageStream first. With an own origin
  // of 5, a clip at 30 and a parent origin of 10, dx is 5 + 30 - 10 = 25: logical x = 0 here is
  // the parent's logical 25, which is its buffer column 35.
  POINT ptParentOrg{0, 0};
  m_pImageStream->GetViewportOrg(&ptParentOrg);
  return SOffset{static_cast<int64_t>(m_ptViewportOrg.x) + m_rcClip.left - ptParentOrg.x,
                 static_cast<int64_t>(m_ptViewportOrg.y) + m_rcClip.top - ptParentOrg.y};
}

RECT CKivClippedImageStream::ToParent(const RECT& rc, const SOffset& offset) const {
  return OffsetRectSaturated(rc, offset.dx, offset.dy);
}

// Undoes ToParent as long as neither move saturates; a coordinate cut off at a LONG limit does not
// return to its former value.
RECT CKivClippedImageStream::FromParent(const RECT& rc, const SOffset& offset) const {
  return OffsetRectSaturated(rc, -offset.dx, -offset.dy);
}

// ---- image information and the lock -----------------------------------------

HRESULT CKivClippedImageStream::GetImageInfo(SImageStreamInfo* pInfo) {
  KIV_METHOD(CKivClippedImageStream, GetImageInfo);
  try {
    KIV_ASSERT_POINTER(pInfo);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    // Filled locally, so *pInfo keeps its old contents when the parent fails.
    SImageStreamInfo info;
    KIV_ASSERT_HR(m_pImageStream->GetImageInfo(&info), u"m_pImageStream->GetImageInfo() failed.[0x%08X]");
    // The size is replaced but the stride stays the parent's, because two neighbouring rows of the
    // clip are still a whole parent row apart in the shared buffer.
    info.m_nWidth = ClippedExtent(info.m_nWidth, m_rcClip.left, m_rcClip.right);
    info.m_nHeight = ClippedExtent(info.m_nHeight, m_rcClip.top, m_rcClip.bottom);
    *pInfo = info;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Locks the parent and moves its pointer by the clip's corner: at 32 bits and a stride of 400, a
// clip at (30, 10) starts 10 * 400 + 120 = 4120 bytes in. The own viewport origin plays no part,
// as the pointer stands for buffer point (0, 0), not logical (0, 0).
HRESULT CKivClippedImageStream::LockImage(BYTE** ppPixel, HIMAGELOCK* phLock) {
  KIV_METHOD(CKivClippedImageStream, LockImage);
  try {
    KIV_ASSERT_POINTER(ppPixel);
    KIV_ASSERT_POINTER(phLock);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    KIV_ASSERT_HR(m_pImageStream->LockImage(&pPixel, &hLock), u"m_pImageStream->LockImage() failed.[0x%08X]");
    SImageStreamInfo info;
    // Needed for the stride and the pixel depth, which GetImageInfo passes on from the parent
    // unchanged.
    const HRESULT hrInfo = GetImageInfo(&info);
    // The caller gets no handle then, so the parent must not stay locked.
    if (FAILED(hrInfo)) m_pImageStream->UnlockImage(hLock);
    KIV_ASSERT_HR(hrInfo, u"GetImageInfo() failed.[0x%08X]");
    *ppPixel =
        OffsetAddress(pPixel, PixelOffset(m_rcClip.left, m_rcClip.top, info.m_nStride, info.m_PixelFormat.m_nBpp));
    *phLock = hLock;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The handle is the one the parent gave out in LockImage, so it goes back without translation.
HRESULT CKivClippedImageStream::UnlockImage(HIMAGELOCK hLock) {
  KIV_METHOD(CKivClippedImageStream, UnlockImage);
  try {
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    KIV_ASSERT_HR(m_pImageStream->UnlockImage(hLock), u"m_pImageStream->UnlockImage() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::GetPixel(int x, int y, DWORD* pColor) {
  KIV_METHOD(CKivClippedImageStream, GetPixel);
  try {
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    // x and y are logical. The offset is 64 bits wide, so the sums below cannot wrap, and they are
    // saturated before being handed on as 32-bit coordinates.
    const SOffset offset = ParentOffset();
    KIV_ASSERT_HR(m_pImageStream->GetPixel(SaturateToLong(x + offset.dx), SaturateToLong(y + offset.dy), pColor),
                  u"m_pImageStream->GetPixel() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::SetPixel(int x, int y, const DWORD* pColor) {
  KIV_METHOD(CKivClippedImageStream, SetPixel);
  try {
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    const SOffset offset = ParentOffset();
    KIV_ASSERT_HR(m_pImageStream->SetPixel(SaturateToLong(x + offset.dx), SaturateToLong(y + offset.dy), pColor),
                  u"m_pImageStream->SetPixel() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- enable rectangles and the origin -----------------------------------------

HRESULT CKivClippedImageStream::SetEnableRect(const RECT* pRect) {
  KIV_METHOD(CKivClippedImageStream, SetEnableRect);
  try {
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    RECT rcParent{};
    // A null rectangle has nothing to translate and reaches the parent as null, keeping whatever
    // meaning the parent gives it.
    if (pRect) rcParent = ToParent(*pRect, ParentOffset());
    KIV_ASSERT_HR(m_pImageStream->SetEnableRect(pRect ? &rcParent : nullptr),
                  u"m_pImageStream->SetEnableRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::GetEnableRect(RECT* pRect) {
  KIV_METHOD(CKivClippedImageStream, GetEnableRect);
  try {
    KIV_ASSERT_POINTER(pRect);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    RECT rcParent;
    KIV_ASSERT_HR(m_pImageStream->GetEnableRect(&rcParent), u"m_pImageStream->GetEnableRect() failed.[0x%08X]");
    *pRect = FromParent(rcParent, ParentOffset());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::SetEnableRectList(const RECT* pRects, int nCount) {
  return SetEnableRects(pRects, nCount, false);
}

HRESULT CKivClippedImageStream::SetDisjointEnableRectList(const RECT* pRects, int nCount) {
  return SetEnableRects(pRects, nCount, true);
}

// A move saturates monotonically, so rectangles that were apart stay apart.
HRESULT CKivClippedImageStream::SetEnableRects(const RECT* pRects, int nCount, bool bDisjoint) {
  KIV_METHOD(CKivClippedImageStream, SetEnableRectList);
  try {
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    // A missing or empty list is sent as a null SetEnableRect, the same request that a null
    // rectangle makes through SetEnableRect above.
    if (!pRects || nCount <= 0) {
      KIV_ASSERT_HR(m_pImageStream->SetEnableRect(nullptr), u"SetEnableRect() failed.[0x%08X]");
    } else {
      const SOffset offset = ParentOffset();
      // The translation works on a copy because the caller's array is const. Order and count are
      // kept, so index i here remains index i in the list handed to the parent.
      std::vector<RECT> vecRect(pRects, pRects + nCount);
      for (RECT& rc : vecRect) rc = ToParent(rc, offset);
      const HRESULT hrSet = bDisjoint ? m_pImageStream->SetDisjointEnableRectList(vecRect.data(), nCount)
                                      : m_pImageStream->SetEnableRectList(vecRect.data(), nCount);
      KIV_ASSERT_HR(hrSet, u"SetEnableRectList() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The parent's count is passed on unfiltered: rectangles outside the clip are counted as well,
// which keeps the indices valid for GetEnableRectByIndex.
HRESULT CKivClippedImageStream::GetEnableRectCount(int* pnCount) {
  KIV_METHOD(CKivClippedImageStream, GetEnableRectCount);
  try {
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    KIV_ASSERT_HR(m_pImageStream->GetEnableRectCount(pnCount), u"m_pImageStream->GetEnableRectCount() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::GetEnableRectByIndex(int nIndex, RECT* pRect) {
  KIV_METHOD(CKivClippedImageStream, GetEnableRectByIndex);
  try {
    KIV_ASSERT_POINTER(pRect);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    RECT rcParent;
    KIV_ASSERT_HR(m_pImageStream->GetEnableRectByIndex(nIndex, &rcParent),
                  u"m_pImageStream->GetEnableRectByIndex() failed.[0x%08X]");
    *pRect = FromParent(rcParent, ParentOffset());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Cut to the clipped size (what the device draws into), then moved to the
// parent; where a move could saturate, or the parent keeps no index, every
// index is visited.
CKivClippedImageStream::EParentQuery CKivClippedImageStream::ParentQuery(const RECT& rcLogical,
                                                                         IKivEnableRectIndex** ppParentIndex,
                                                                         RECT* prcParent) {
  KIV_FUNCTION(CKivClippedImageStream, GetEnableRectIndicesNear);
  SImageStreamInfo info;
  KIV_ASSERT_HR(m_pImageStream->GetImageInfo(&info), u"m_pImageStream->GetImageInfo() failed.[0x%08X]");
  const int64_t nWidth = ClippedExtent(info.m_nWidth, m_rcClip.left, m_rcClip.right);
  const int64_t nHeight = ClippedExtent(info.m_nHeight, m_rcClip.top, m_rcClip.bottom);
  const SOffset offset = ParentOffset();
  // Buffer column 0 is logical -m_ptViewportOrg.x, so the clipped area spans [-origin, width -
  // origin). With a width of 100, an own origin of 10, a clip at 30 and a parent origin of 0, a
  // query of [-50, 200) is cut to [-10, 90) and moved by 40 to [30, 130), the clip's own columns
  // in the parent.
  const int64_t nLeft = std::max<int64_t>(rcLogical.left, -int64_t{m_ptViewportOrg.x}) + offset.dx;
  const int64_t nTop = std::max<int64_t>(rcLogical.top, -int64_t{m_ptViewportOrg.y}) + offset.dy;
  const int64_t nRight = std::min<int64_t>(rcLogical.right, nWidth - m_ptViewportOrg.x) + offset.dx;
  const int64_t nBottom = std::min<int64_t>(rcLogical.bottom, nHeight - m_ptViewportOrg.y) + offset.dy;
  // Nothing of the query is left inside the clipped size. *ppParentIndex is not written on this
  // path, so callers initialize it.
  if (nLeft >= nRight || nTop >= nBottom) return EParentQuery::kNone;
  // Two values below 2^30 in magnitude add up to less than 2^31, so a move within this limit fits
  // a LONG without saturating.
  constexpr int64_t kSafe = int64_t{1} << 30;
  *ppParentIndex = dynamic_cast<IKivEnableRectIndex*>(m_pImageStream.get());
  const bool bSafe = std::abs(offset.dx) < kSafe && std::abs(offset.dy) < kSafe && nLeft > -kSafe && nTop > -kSafe &&
                     nRight < kSafe && nBottom < kSafe;
  // kAll costs time but loses no rectangle: the caller gets a superset of the near ones.
  if (!*ppParentIndex || !bSafe) return EParentQuery::kAll;
  *prcParent =
      RECT{static_cast<LONG>(nLeft), static_cast<LONG>(nTop), static_cast<LONG>(nRight), static_cast<LONG>(nBottom)};
  return EParentQuery::kNear;
}

HRESULT CKivClippedImageStream::GetEnableRectIndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) {
  KIV_METHOD(CKivClippedImageStream, GetEnableRectIndicesNear);
  try {
    KIV_ASSERT_POINTER(pIndices);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    // Cleared before the query, so that kNone, which has no branch below, ends as success with an
    // empty list.
    pIndices->clear();
    IKivEnableRectIndex* pParentIndex = nullptr;
    RECT rcParent{};
    const EParentQuery eQuery = ParentQuery(rcLogical, &pParentIndex, &rcParent);
    if (eQuery == EParentQuery::kNear) {
      // The indices need no translation, because both streams number the rectangles alike.
      KIV_ASSERT_HR(pParentIndex->GetEnableRectIndicesNear(rcParent, pIndices),
                    u"m_pImageStream->GetEnableRectIndicesNear() failed.[0x%08X]");
    } else if (eQuery == EParentQuery::kAll) {
      int nCount = 0;
      KIV_ASSERT_HR(m_pImageStream->GetEnableRectCount(&nCount),
                    u"m_pImageStream->GetEnableRectCount() failed.[0x%08X]");
      for (int i = 0; i < nCount; ++i) pIndices->push_back(i);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::GetEnableRectsNear(const RECT& rcLogical, std::vector<RECT>* pRects) {
  KIV_METHOD(CKivClippedImageStream, GetEnableRectsNear);
  try {
    KIV_ASSERT_POINTER(pRects);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    pRects->clear();
    IKivEnableRectIndex* pParentIndex = nullptr;
    RECT rcParent{};
    const EParentQuery eQuery = ParentQuery(rcLogical, &pParentIndex, &rcParent);
    if (eQuery == EParentQuery::kNear) {
      KIV_ASSERT_HR(pParentIndex->GetEnableRectsNear(rcParent, pRects),
                    u"m_pImageStream->GetEnableRectsNear() failed.[0x%08X]");
    } else if (eQuery == EParentQuery::kAll) {
      int nCount = 0;
      KIV_ASSERT_HR(m_pImageStream->GetEnableRectCount(&nCount),
                    u"m_pImageStream->GetEnableRectCount() failed.[0x%08X]");
      for (int i = 0; i < nCount; ++i) {
        RECT rc;
        KIV_ASSERT_HR(m_pImageStream->GetEnableRectByIndex(i, &rc),
                      u"m_pImageStream->GetEnableRectByIndex() failed.[0x%08X]");
        pRects->push_back(rc);
      }
    }
    // Both branches above collect in the parent's logical coordinates, so one pass in place brings
    // them into this stream's.
    const SOffset offset = ParentOffset();
    for (RECT& rc : *pRects) rc = FromParent(rc, offset);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::SetViewportOrg(const POINT* pptViewportOrg) {
  KIV_METHOD(CKivClippedImageStream, SetViewportOrg);
  try {
    KIV_ASSERT_POINTER(pptViewportOrg);
    CKivSectionLock lock(m_CriticalSection);
    // Changes how logical points map from now on. A context already lent keeps the origin that
    // PrepareDC gave it; the new one takes effect at the next outermost GetDC.
    m_ptViewportOrg = *pptViewportOrg;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivClippedImageStream::GetViewportOrg(POINT* pptViewportOrg) {
  KIV_METHOD(CKivClippedImageStream, GetViewportOrg);
  try {
    KIV_ASSERT_POINTER(pptViewportOrg);
    CKivSectionLock lock(m_CriticalSection);
    *pptViewportOrg = m_ptViewportOrg;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- the device context -------------------------------------------------------
// GetDC and ReleaseDC are called around every piece of text drawn into a
// panel: they report with their result alone, without trace or record.

HRESULT CKivClippedImageStream::GetDC(HDC* phDC) {
  if (!phDC) return E_POINTER;
  CKivSectionLock lock(m_CriticalSection);
  if (m_nDCNest > 0) {
    // A nested call gets the same context with its state saved, so the matching ReleaseDC can undo
    // what the inner user selected or moved. The level is counted after the save succeeds, which
    // keeps saves and levels equal.
    if (!::SaveDC(m_hDC)) return E_UNEXPECTED;
    ++m_nDCNest;
    *phDC = m_hDC;
    return S_OK;
  }
  if (!m_pImageStream) return E_UNEXPECTED;
  HDC hDC = nullptr;
  HRESULT hr = m_pImageStream->GetDC(&hDC);
  if (FAILED(hr)) return hr;
  hr = PrepareDC(hDC);
  if (FAILED(hr)) {
    // PrepareDC has already undone its own changes, so the parent gets its context back as it lent
    // it.
    m_pImageStream->ReleaseDC(hDC);
    return hr;
  }
  // Recorded after both steps succeeded, so a set m_hDC means a prepared context with one save
  // behind it, as ReleaseDC and the destructor expect.
  m_hDC = hDC;
  m_nDCNest = 1;
  *phDC = hDC;
  return S_OK;
}

// Saves the parent's context, then moves its origin and selects the clip; a
// failure restores what was saved.
HRESULT CKivClippedImageStream::PrepareDC(HDC hDC) {
  if (!::SaveDC(hDC)) return E_UNEXPECTED;
  POINT ptParentDC;
  RECT rcAllowed;
  HRESULT hr = E_UNEXPECTED;
  // GetClipBox reports in the context's logical coordinates, hence the shift by ptParentDC below.
  // An empty clip box is no error; it leads to an empty region, in which nothing is drawn.
  if (::GetViewportOrgEx(hDC, &ptParentDC) && ::GetClipBox(hDC, &rcAllowed) != ERROR) {
    const POINT ptBuffer = ParentBufferInDC(ptParentDC);
    // Where logical (0, 0) of this stream falls on the device. With the parent's buffer at 0, a
    // clip at 30 and an own origin of 5 this is 35, and an enable rectangle starting at logical -5
    // lands on device column 30, the clip's left edge.
    const int64_t nOriginX = static_cast<int64_t>(ptBuffer.x) + m_rcClip.left + m_ptViewportOrg.x;
    const int64_t nOriginY = static_cast<int64_t>(ptBuffer.y) + m_rcClip.top + m_ptViewportOrg.y;
    RECT rcEnable;
    hr = GetEnableRect(&rcEnable);
    if (SUCCEEDED(hr)) {
      // Everything in the context's device coordinates.
      const RECT rcEnableDC = OffsetRectSaturated(rcEnable, nOriginX, nOriginY);
      const RECT rcClipDC = OffsetRectSaturated(m_rcClip, ptBuffer.x, ptBuffer.y);
      const RECT rcAllowedDC = OffsetRectSaturated(rcAllowed, ptParentDC.x, ptParentDC.y);
      RECT rcVisible;
      RECT rcRegion;
      IntersectRect(&rcVisible, &rcEnableDC, &rcClipDC);
      // SelectClipRgn replaces the clip region instead of narrowing it, so the area allowed so far
      // has to be part of the new region. Without it, drawing could leave the limits that a
      // clipped parent had set.
      IntersectRect(&rcRegion, &rcVisible, &rcAllowedDC);
      // hr holds the success of GetEnableRect here; it is set back so that a failing GDI call
      // below is reported as a failure.
      hr = E_UNEXPECTED;
      const HRGN hClipRgn = ::CreateRectRgnIndirect(&rcRegion);
      if (hClipRgn && ::SetViewportOrgEx(hDC, SaturateToLong(nOriginX), SaturateToLong(nOriginY), nullptr) &&
          ::SelectClipRgn(hDC, hClipRgn) != ERROR) {
        // The stream owns the region from here on, until the last ReleaseDC or the destructor
        // deletes it.
        m_hClipRgn = hClipRgn;
        return S_OK;
      }
      if (hClipRgn) ::DeleteObject(hClipRgn);
    }
  }
  ::RestoreDC(hDC, -1);
  return hr;
}

// A plain stream's context draws in its buffer coordinates, a clipped
// stream's in its logical ones (its own origin applied).
POINT CKivClippedImageStream::ParentBufferInDC(const POINT& ptParentDC) {
  POINT ptParentOrg{0, 0};
  // For a clipped parent the context's origin is its logical (0, 0), so its own origin is taken
  // off: 35 with an origin of 5 gives 30. For other parents ptParentOrg stays (0, 0) and the
  // context's origin is the buffer's.
  if (dynamic_cast<CKivClippedImageStream*>(m_pImageStream.get())) m_pImageStream->GetViewportOrg(&ptParentOrg);
  return POINT{SaturateToLong(static_cast<int64_t>(ptParentDC.x) - ptParentOrg.x),
               SaturateToLong(static_cast<int64_t>(ptParentDC.y) - ptParentOrg.y)};
}

HRESULT CKivClippedImageStream::ReleaseDC(HDC hDC) {
  CKivSectionLock lock(m_CriticalSection);
  // Without an outstanding GetDC nothing can be handed back, not even a null context.
  if (m_nDCNest == 0 || hDC != m_hDC) return E_INVALIDARG;
  // Each release undoes the latest save. After two GetDC calls the first release goes from 2 to 1
  // and keeps the context; the second reaches 0 and hands it back.
  --m_nDCNest;
  ::RestoreDC(m_hDC, -1);
  if (m_nDCNest > 0) return S_OK;
  ::DeleteObject(m_hClipRgn);
  m_hClipRgn = nullptr;
  m_hDC = nullptr;
  // The members are reset before this call, so even if the parent reports a failure, the next
  // GetDC starts afresh and the destructor does not release the context twice.
  return m_pImageStream->ReleaseDC(hDC);
}

// ---- Clone --------------------------------------------------------------------

HRESULT CKivClippedImageStream::Clone(std::shared_ptr<IKivImageStream>* ppImageStream) {
  KIV_METHOD(CKivClippedImageStream, Clone);
  try {
    KIV_ASSERT_POINTER(ppImageStream);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT_MEMBER(m_pImageStream);
    SImageStreamInfo info;
    KIV_ASSERT_HR(GetImageInfo(&info), u"GetImageInfo() failed.[0x%08X]");
    // The parent's full size is needed besides the clipped one, to tell which pixels of the clip
    // really exist.
    SImageStreamInfo parentInfo;
    KIV_ASSERT_HR(m_pImageStream->GetImageInfo(&parentInfo), u"m_pImageStream->GetImageInfo() failed.[0x%08X]");
    // A clip inside the parent's left and top edges is copied whole (its size
    // already stops at the right and bottom ones): no zeros are needed but
    // those of the row padding.
    const bool bCopiedWhole = m_rcClip.left >= 0 && m_rcClip.top >= 0;
    auto pImageStream = std::make_shared<CKivImageStream>();
    {
      // The inner scope ends the setting right after CreateDIB, so that DIB sections made later
      // are not affected by it.
      std::optional<kiv::platform::CDibWithoutZeroFill> noZeroFill;
      if (bCopiedWhole) noZeroFill.emplace();
      KIV_ASSERT_HR(pImageStream->CreateDIB(info.m_nWidth, info.m_nHeight, info.m_PixelFormat.m_nBpp),
                    u"pImageStream->CreateDIB() failed.[0x%08X]");
    }
    // The new bitmap has its own stride, usually shorter than the parent's, so source and clone
    // rows are addressed separately.
    SImageStreamInfo newInfo;
    KIV_ASSERT_HR(pImageStream->GetImageInfo(&newInfo), u"pImageStream->GetImageInfo() failed.[0x%08X]");

    CKivImageLockGuard sourceLock;
    CKivImageLockGuard cloneLock;
    BYTE* pSource = nullptr;
    BYTE* pClone = nullptr;
    // Locking this stream rather than the parent yields a pointer at the clip's corner, which is
    // what CopyInsideParent counts from.
    KIV_ASSERT_HR(sourceLock.Lock(this, &pSource), u"LockImage() failed.[0x%08X]");
    KIV_ASSERT_HR(cloneLock.Lock(pImageStream.get(), &pClone), u"pImageStream->LockImage() failed.[0x%08X]");
    CopyInsideParent(pSource, info, parentInfo, pClone, newInfo.m_nStride);
    if (bCopiedWhole) ZeroRowPadding(pClone, newInfo);
    // Unlocked explicitly so that a failure here fails the Clone; *ppImageStream is not set before
    // both locks are released.
    KIV_ASSERT_HR(cloneLock.Unlock(), u"pImageStream->UnlockImage() failed.[0x%08X]");
    KIV_ASSERT_HR(sourceLock.Unlock(), u"UnlockImage() failed.[0x%08X]");
    *ppImageStream = std::move(pImageStream);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Only the rows and columns inside the parent are read; the clone's other
// pixels keep the zeros of a new DIB section (made with zeros then).
void CKivClippedImageStream::CopyInsideParent(const BYTE* pSource, const SImageStreamInfo& info,
                                              const SImageStreamInfo& parentInfo, BYTE* pClone, LONG nCloneStride) {
  // The range is in clip columns. For a clip of [-10, 50) on a parent 100 wide, nX0 = 10 and nX1 =
  // min(60, 110) = 60: 50 columns are copied, and clone columns 0 to 9 stay zero.
  const int64_t nX0 = std::max<int64_t>(0, -static_cast<int64_t>(m_rcClip.left));
  const int64_t nX1 = std::min<int64_t>(info.m_nWidth, static_cast<int64_t>(parentInfo.m_nWidth) - m_rcClip.left);
  const int64_t nY0 = std::max<int64_t>(0, -static_cast<int64_t>(m_rcClip.top));
  const int64_t nY1 = std::min<int64_t>(info.m_nHeight, static_cast<int64_t>(parentInfo.m_nHeight) - m_rcClip.top);
  // Happens when the clip misses the parent: [-50, -10) has a width of 40, but its first column
  // inside the parent would be 50.
  if (nX0 >= nX1 || nY0 >= nY1) return;
  const LONG nBpp = info.m_PixelFormat.m_nBpp;
  const size_t nRowBytes = static_cast<size_t>((nX1 - nX0) * nBpp / 8);
  // pSource may point outside the buffer, but with y from nY0 and the column nX0 added, each
  // address read lies inside it.
  for (int64_t y = nY0; y < nY1; ++y) {
    std::memcpy(pClone + PixelOffset(nX0, y, nCloneStride, nBpp),
                OffsetAddress(pSource, PixelOffset(nX0, y, info.m_nStride, nBpp)), nRowBytes);
  }
}

}  // namespace Kiv::UX::UI::Bitmap
