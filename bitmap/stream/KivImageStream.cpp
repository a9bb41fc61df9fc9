/*
 * Keeps an image in one DIB section and serves its pixels, enable rectangles and device context
 * under a critical section held for the length of a call. CreateDIB supplies the pixels; before
 * it, and after Close, locking, pixel access and GetDC fail. Reading or writing a single pixel
 * also needs a LockImage that is still outstanding. Callers give logical coordinates, to which the
 * viewport origin is added to reach the buffer; enable rectangles are converted once, when set.
 * They live in a plain vector or in a reusable merged index, as m_bEnableIndexed tells, and an
 * empty list stands for the whole image.
 */
#include "bitmap/stream/KivImageStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "bitmap/pixels/KivPixelAccess.h"
#include "bitmap/stream/KivDibSize.h"
#include "bitmap/stream/KivDisjointRects.h"
#include "bitmap/stream/KivEnableRects.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "bitmap/stream/KivSectionLock.h"
#include "diagnostics/KivMethod.h"
#include "platform/gdi/DibZeroFill.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap);

namespace Kiv::UX::UI::Bitmap {

namespace {

// 72 / 0.0254 is 2834.6, cut to a whole number.
constexpr LONG PELS_PER_METER = 2834;  // 72 dots per inch

// Blue sits in the lowest byte and alpha in the highest: red 0x11, green 0x22, blue 0x33 and alpha
// 0xFF give 0xFF112233. A GDI COLORREF has red lowest instead, so the two cannot be interchanged.
DWORD ChannelsToColor(const PixelChannels& channels) {
  return static_cast<DWORD>(channels[PIXEL_CHANNEL_BLUE]) | (static_cast<DWORD>(channels[PIXEL_CHANNEL_GREEN]) << 8) |
         (static_cast<DWORD>(channels[PIXEL_CHANNEL_RED]) << 16) |
         (static_cast<DWORD>(channels[PIXEL_CHANNEL_ALPHA]) << 24);
}

// Fills the channels by position, so it undoes ChannelsToColor only while the channel indexes run
// blue, green, red, alpha from 0.
PixelChannels ColorToChannels(DWORD dwColor) {
  return PixelChannels{static_cast<BYTE>(dwColor), static_cast<BYTE>(dwColor >> 8), static_cast<BYTE>(dwColor >> 16),
                       static_cast<BYTE>(dwColor >> 24)};
}

// Narrows the depth and the byte count without testing them; CreateDIB has to check both before it
// calls this.
BITMAPINFO MakeTopDownBitmapInfo(LONG lWidth, LONG lHeight, LONG lBpp, const SDibSize& size) {
  BITMAPINFO bmi{};
  BITMAPINFOHEADER& header = bmi.bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = lWidth;
  header.biHeight = -lHeight;  // rows top-down
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(lBpp);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(size.nBytes);
  header.biXPelsPerMeter = PELS_PER_METER;
  header.biYPelsPerMeter = PELS_PER_METER;
  return bmi;
}

}  // namespace

// Pairs GetWindowDC with ReleaseDC. The error code is taken at construction because the shared
// instance may be asked for it much later, when other calls have replaced the thread's last error.
// Copying is barred, since two copies would release the same context twice.
class CKivImageStream::CDesktopDC {
 public:
  CDesktopDC() : m_hWnd(::GetDesktopWindow()), m_hDC(::GetWindowDC(m_hWnd)), m_dwError(m_hDC ? 0 : GetLastError()) {}
  ~CDesktopDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  }
  CDesktopDC(const CDesktopDC&) = delete;
  CDesktopDC& operator=(const CDesktopDC&) = delete;

  HDC Get() const { return m_hDC; }
  DWORD Error() const { return m_dwError; }

 private:
  // The declaration order matters: the context is made from the window, and the error is read
  // after the context was tried.
  HWND m_hWnd;
  HDC m_hDC;
  DWORD m_dwError;
};

CKivImageStream::CKivImageStream() { InitializeCriticalSection(&m_CriticalSection); }

// Close enters the critical section, so it has to run before the section is deleted.
CKivImageStream::~CKivImageStream() {
  Close();
  DeleteCriticalSection(&m_CriticalSection);
}

// ---- the DIB section --------------------------------------------------------

HRESULT CKivImageStream::CreateDIB(LONG lWidth, LONG lHeight, LONG lBpp) {
  KIV_METHOD(CKivImageStream, CreateDIB);
  try {
    KIV_ASSERT(lBpp >= 8 && lBpp <= 32, E_INVALIDARG, u"lBpp < 8 || lBpp > 32.");
    KIV_ASSERT(lWidth > 0 && lHeight > 0, E_INVALIDARG, u"lWidth <= 0 || lHeight <= 0.");
    CKivSectionLock lock(m_CriticalSection);
    // The pixels in place may be in use: a lock holder writes into them and a
    // device context has them selected.
    KIV_ASSERT(!m_LockHandle, E_UNEXPECTED, u"m_LockHandle is not 0.");
    KIV_ASSERT(!m_hDC, E_UNEXPECTED, u"m_hDC is not null.");
    // The limits are tested before anything is allocated. A stride or byte count beyond its field
    // limit is a bad argument, while an image that passes those but exceeds MAX_DIB_BYTES is
    // reported as out of memory.
    const SDibSize size = ComputeDibSize(lWidth, lHeight, lBpp);
    KIV_ASSERT(size.nStride <= MAX_DIB_STRIDE, E_INVALIDARG, u"stride overflows.(lWidth %d, lBpp %d)", lWidth, lBpp);
    KIV_ASSERT(size.nBytes <= MAX_DIB_SIZE_FIELD, E_INVALIDARG, u"image size overflows.(%d x %d, lBpp %d)", lWidth,
               lHeight, lBpp);
    KIV_ASSERT(size.nBytes <= MAX_DIB_BYTES, E_OUTOFMEMORY, u"image size is too large.(%I64d bytes)", size.nBytes);

    const BITMAPINFO bmi = MakeTopDownBitmapInfo(lWidth, lHeight, lBpp, size);
    // One desktop context serves every image: building one per image was a
    // large share of a first paint. Made on first use, it is released at exit
    // before the window system it came from; if it could not be made, each
    // image tries a context of its own.
    static const CDesktopDC s_DesktopDC;
    // Lives to the end of the try block, so a context made for this image alone is still valid
    // during CreateDIBSection and is released on failure too.
    std::optional<CDesktopDC> ownDC;
    if (!s_DesktopDC.Get()) ownDC.emplace();
    const CDesktopDC& desktopDC = ownDC ? *ownDC : s_DesktopDC;
    KIV_ASSERT(desktopDC.Get(), E_FAIL, u"GetWindowDC() failed.[%u]", desktopDC.Error());
    void* pvBits = nullptr;
    const HBITMAP hBitmap = ::CreateDIBSection(desktopDC.Get(), &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    // Read at once, because the DeleteObject below may change the last error.
    const DWORD dwError = GetLastError();
    KIV_ASSERT(hBitmap, E_FAIL, u"CreateDIBSection() failed.[%u]", dwError);
    // Nothing owns the new handle yet, so it is deleted before the assertion leaves the method.
    if (!pvBits) ::DeleteObject(hBitmap);
    KIV_ASSERT(pvBits, E_FAIL, u"CreateDIBSection() failed.[%u] (pPixel is null)", dwError);

    // The members change only from here on; a failed check or a failed creation above leaves the
    // former image and its enable rectangles in place.
    if (m_hBitmap) ::DeleteObject(m_hBitmap);  // nobody holds the previous pixels
    m_hBitmap = hBitmap;
    m_pPixel = static_cast<BYTE*>(pvBits);
    m_ImageInfo.m_nWidth = lWidth;
    m_ImageInfo.m_nHeight = lHeight;
    m_ImageInfo.m_nStride = static_cast<LONG>(size.nStride);
    m_ImageInfo.m_PixelFormat = GetPredefinedPixelFormat(lBpp);
    m_vecEnableRect.clear();
    // Ends the use of the index but does not discard it: m_bEnableIndexKept stays, and
    // IsKeptEnableIndexFor compares the image size, so a new image of the same size can still
    // reuse the merge.
    m_bEnableIndexed = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// May be called repeatedly and on a stream that never had pixels, as each handle is tested and
// then set to null. The viewport origin is not reset.
HRESULT CKivImageStream::Close() {
  KIV_METHOD(CKivImageStream, Close);
  try {
    CKivSectionLock lock(m_CriticalSection);
    DestroyDC();  // deselects the bitmap, so that it can be deleted
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pPixel = nullptr;
    m_ImageInfo = SImageStreamInfo{};
    m_vecEnableRect.clear();
    m_bEnableIndexed = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::GetImageInfo(SImageStreamInfo* pInfo) {
  KIV_METHOD(CKivImageStream, GetImageInfo);
  try {
    KIV_ASSERT_POINTER(pInfo);
    CKivSectionLock lock(m_CriticalSection);
    // A stream without pixels fails here instead of handing out cleared information.
    KIV_ASSERT(m_pPixel, E_FAIL, u"m_pPixel is null.");
    *pInfo = m_ImageInfo;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- the lock and single pixels ----------------------------------------------

HRESULT CKivImageStream::LockImage(BYTE** ppPixel, HIMAGELOCK* phLock) {
  KIV_METHOD(CKivImageStream, LockImage);
  try {
    KIV_ASSERT_POINTER(ppPixel);
    KIV_ASSERT_POINTER(phLock);
    CKivSectionLock lock(m_CriticalSection);
    // The pixel lock does not nest: a second LockImage fails until UnlockImage, even on the same
    // thread. It is a marker that outlasts this call, whereas the critical section is left on
    // return, so other methods can still be called while the pixels are locked.
    KIV_ASSERT(!m_LockHandle, E_FAIL, u"m_LockHandle is not 0.");
    KIV_ASSERT(m_pPixel, E_FAIL, u"m_pPixel is null.");
    // The stream's own address serves as the handle, so it is never null and null can mean
    // unlocked.
    m_LockHandle = reinterpret_cast<HIMAGELOCK>(this);
    *ppPixel = m_pPixel;
    *phLock = m_LockHandle;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::UnlockImage(HIMAGELOCK hLock) {
  KIV_METHOD(CKivImageStream, UnlockImage);
  try {
    CKivSectionLock lock(m_CriticalSection);
    // A handle from another stream does not match. A null handle on an unlocked stream does, and
    // succeeds without effect.
    KIV_ASSERT(m_LockHandle == hLock, E_INVALIDARG, u"m_LockHandle != hLock.");
    m_LockHandle = nullptr;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Single pixels are the hot path of callers that cannot lock in bulk: no
// trace and no error-log record.
HRESULT CKivImageStream::GetPixel(int x, int y, DWORD* pColor) {
  if (!pColor) return E_POINTER;
  CKivSectionLock lock(m_CriticalSection);
  // Only tests that somebody holds the pixel lock; the caller passes no handle to prove it is the
  // holder.
  if (!m_pPixel || !m_LockHandle) return E_FAIL;
  LONG nX = 0;
  LONG nY = 0;
  // Reading is limited by the image alone; the enable rectangles restrict SetPixel but not this.
  if (!ToBuffer(x, y, &nX, &nY)) return E_INVALIDARG;
  *pColor = ChannelsToColor(UnpackPixelChannels(m_ImageInfo.m_PixelFormat, PixelAddress(nX, nY)));
  return S_OK;
}

HRESULT CKivImageStream::SetPixel(int x, int y, const DWORD* pColor) {
  if (!pColor) return E_POINTER;
  CKivSectionLock lock(m_CriticalSection);
  if (!m_pPixel || !m_LockHandle) return E_FAIL;
  LONG nX = 0;
  LONG nY = 0;
  if (!ToBuffer(x, y, &nX, &nY)) return E_INVALIDARG;
  // A pixel outside the enable rectangles is reported as E_FAIL, not skipped silently, and one
  // outside the image as E_INVALIDARG. The test takes buffer coordinates, so it has to follow
  // ToBuffer.
  if (!IsEnabledAt(nX, nY)) return E_FAIL;
  PackPixelChannels(m_ImageInfo.m_PixelFormat, ColorToChannels(*pColor), PixelAddress(nX, nY));
  return S_OK;
}

bool CKivImageStream::ToBuffer(int x, int y, LONG* pnX, LONG* pnY) const {
  // Added in 64 bits, because a coordinate near the int limit plus the origin would overflow 32.
  // With origin x = -10, logical x = 5 becomes -5 and is refused; the outputs are written only on
  // success.
  const int64_t nX = static_cast<int64_t>(x) + m_ptViewportOrg.x;
  const int64_t nY = static_cast<int64_t>(y) + m_ptViewportOrg.y;
  if (nX < 0 || nX >= m_ImageInfo.m_nWidth || nY < 0 || nY >= m_ImageInfo.m_nHeight) return false;
  *pnX = static_cast<LONG>(nX);
  *pnY = static_cast<LONG>(nY);
  return true;
}

// Does no range check, so the position must have come through ToBuffer. At 24 bits per pixel and a
// stride of 400, (10, 2) lies at 2 * 400 + 10 * 3 = 830 bytes. The products are formed in
// ptrdiff_t so that large images do not overflow LONG.
BYTE* CKivImageStream::PixelAddress(LONG x, LONG y) const {
  return m_pPixel + static_cast<ptrdiff_t>(y) * m_ImageInfo.m_nStride +
         static_cast<ptrdiff_t>(x) * (m_ImageInfo.m_PixelFormat.m_nBpp / 8);
}

bool CKivImageStream::IsEnabledAt(LONG x, LONG y) const {
  // No list means no restriction. That differs from a list holding one empty rectangle, which
  // enables no pixel at all.
  if (EnableRects().empty()) return true;
  const POINT pt{x, y};
  for (const RECT& rc : EnableRects()) {
    // PtInRect counts the left and top edges as inside and the right and bottom edges as outside,
    // so (0, 0, 10, 10) enables x from 0 to 9.
    if (PtInRect(&rc, pt)) return true;
  }
  return false;
}

// ---- enable rectangles and the viewport origin ------------------------------

RECT CKivImageStream::WholeImageRect() const { return RECT{0, 0, m_ImageInfo.m_nWidth, m_ImageInfo.m_nHeight}; }

// Undoes the shift by the origin: with origin (100, 50), buffer point (120, 60) is logical (20,
// 10). The origin is widened before it is negated, since the lowest LONG has no positive
// counterpart in 32 bits.
RECT CKivImageStream::ToLogical(const RECT& rcBuffer) const {
  return OffsetRectSaturated(rcBuffer, -static_cast<int64_t>(m_ptViewportOrg.x),
                             -static_cast<int64_t>(m_ptViewportOrg.y));
}

// A null pRect lifts the restriction. A rectangle wholly outside the image is kept in inverted
// form, so that it enables nothing: in an image 100 wide, 150 to 200 becomes left 150, right 100.
HRESULT CKivImageStream::SetEnableRect(const RECT* pRect) {
  KIV_METHOD(CKivImageStream, SetEnableRect);
  try {
    CKivSectionLock lock(m_CriticalSection);
    // Built aside and swapped in, so a failed allocation leaves the former list in force.
    std::vector<RECT> vecRect;
    if (pRect) {
      vecRect.push_back(MoveAndClampEnableRect(*pRect, m_ptViewportOrg.x, m_ptViewportOrg.y, m_ImageInfo.m_nWidth,
                                               m_ImageInfo.m_nHeight));
    }
    m_vecEnableRect.swap(vecRect);  // the kept index stays for the next list
    m_bEnableIndexed = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Gives one bounding rectangle, which may take in pixels that no entry enables: (0, 0, 10, 10) and
// (90, 90, 100, 100) give (0, 0, 100, 100). The answer is logical, so it shifts when the origin
// moves although the stored entries do not.
HRESULT CKivImageStream::GetEnableRect(RECT* pRect) {
  KIV_METHOD(CKivImageStream, GetEnableRect);
  try {
    KIV_ASSERT_POINTER(pRect);
    CKivSectionLock lock(m_CriticalSection);
    *pRect = ToLogical(EnableRects().empty() ? WholeImageRect() : UnionOfEnableRects(EnableRects()));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::SetEnableRectList(const RECT* pRects, int nCount) {
  return SetEnableRects(pRects, nCount, false);
}

// The caller's promise that no two rectangles overlap is not checked here; it only permits
// SetEnableIndex to leave out the merge.
HRESULT CKivImageStream::SetDisjointEnableRectList(const RECT* pRects, int nCount) {
  return SetEnableRects(pRects, nCount, true);
}

HRESULT CKivImageStream::SetEnableRects(const RECT* pRects, int nCount, bool bDisjoint) {
  KIV_METHOD(CKivImageStream, SetEnableRectList);
  try {
    CKivSectionLock lock(m_CriticalSection);
    // A null pointer or a count of zero or less makes an empty list, which enables the whole
    // image.
    SetEnableIndex(pRects, pRects ? static_cast<size_t>(std::max(nCount, 0)) : 0, bDisjoint);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// A long list of scattered rectangles merges in linear time, and the
// buckets stay for the device to find the ones near what it draws. A frame
// sets the same pending list once per layer it draws, so the merge of the
// last list is kept and reused for the same rectangles at the same origin
// in the same image, found by one comparison of what was given, with
// nothing copied.
void CKivImageStream::SetEnableIndex(const RECT* pRects, size_t nCount, bool bDisjoint) {
  if (!IsKeptEnableIndexFor(pRects, nCount)) {
    // Lowered before the index is touched, so that if an allocation fails midway, a partly built
    // index is not later taken for a finished one.
    m_bEnableIndexKept = false;
    m_EnableIndex.Clear();
    std::vector<RECT>& moved = m_vecEnableIndexInput;  // its buffer, until it takes the input below
    moved.clear();
    bool bUnclamped = true;
    for (size_t i = 0; i < nCount; ++i) {
      const RECT rc = MoveAndClampEnableRect(pRects[i], m_ptViewportOrg.x, m_ptViewportOrg.y, m_ImageInfo.m_nWidth,
                                             m_ImageInfo.m_nHeight);
      // AssignDisjoint needs non-empty rectangles, so a single one that was clamped, empty or
      // inverted sends the whole list through Merge. In an image 100 wide, 90 to 110 is cut to 90
      // to 100, differs from its merely moved form and clears the flag.
      bUnclamped = bUnclamped && rc == OffsetRectSaturated(pRects[i], m_ptViewportOrg.x, m_ptViewportOrg.y) &&
                   rc.left < rc.right && rc.top < rc.bottom;
      moved.push_back(rc);
    }
    // Disjoint rectangles that moving left as they were merge into
    // themselves, in order: no search is needed to find that.
    if (bDisjoint && bUnclamped)
      m_EnableIndex.AssignDisjoint(moved.data(), moved.size());
    else
      for (const RECT& rc : moved) m_EnableIndex.Merge(rc);
    // Overwrites moved, which is the same vector, so it must come after the index is built. From
    // here the vector holds the rectangles as given, before moving, which is what the next call is
    // compared with.
    m_vecEnableIndexInput.assign(pRects, pRects + nCount);
    m_ptEnableIndexOrg = m_ptViewportOrg;
    m_szEnableIndexImage = SIZE{m_ImageInfo.m_nWidth, m_ImageInfo.m_nHeight};
    m_bEnableIndexKept = true;
  }
  m_vecEnableRect.clear();
  // Set even for an empty list: EnableRects then returns the index's empty list, read as the whole
  // image like an empty vector.
  m_bEnableIndexed = true;
}

// The merge depends on the origin and the image size as well as on the rectangles, so all three
// must match. Order counts too: the same rectangles in another order are a miss. bDisjoint is not
// compared, because both ways of building give the same list when the caller's promise holds.
bool CKivImageStream::IsKeptEnableIndexFor(const RECT* pRects, size_t nCount) const {
  if (!m_bEnableIndexKept || nCount != m_vecEnableIndexInput.size()) return false;
  if (m_ptEnableIndexOrg.x != m_ptViewportOrg.x || m_ptEnableIndexOrg.y != m_ptViewportOrg.y) return false;
  if (m_szEnableIndexImage.cx != m_ImageInfo.m_nWidth || m_szEnableIndexImage.cy != m_ImageInfo.m_nHeight) return false;
  // RECT is four LONGs without padding, so equal bytes mean equal rectangles. The zero test comes
  // first because both pointers may be null for an empty list, which memcmp does not allow.
  return nCount == 0 || std::memcmp(pRects, m_vecEnableIndexInput.data(), nCount * sizeof(RECT)) == 0;
}

// Reports 1 for an empty list, and GetEnableRectByIndex answers index 0 with the whole image, so a
// caller's loop over the count needs no special case.
HRESULT CKivImageStream::GetEnableRectCount(int* pnCount) {
  KIV_METHOD(CKivImageStream, GetEnableRectCount);
  try {
    KIV_ASSERT_POINTER(pnCount);
    CKivSectionLock lock(m_CriticalSection);
    *pnCount = EnableRects().empty() ? 1 : static_cast<int>(EnableRects().size());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::GetEnableRectByIndex(int nIndex, RECT* pRect) {
  KIV_METHOD(CKivImageStream, GetEnableRectByIndex);
  try {
    KIV_ASSERT(nIndex >= 0, E_INVALIDARG, u"nIndex is invalid.");
    KIV_ASSERT_POINTER(pRect);
    CKivSectionLock lock(m_CriticalSection);
    if (!EnableRects().empty()) {
      KIV_ASSERT(static_cast<size_t>(nIndex) < EnableRects().size(), E_INVALIDARG, u"nIndex is invalid.(%d)", nIndex);
      *pRect = ToLogical(EnableRects()[static_cast<size_t>(nIndex)]);
    } else {
      KIV_ASSERT(nIndex == 0, E_INVALIDARG, u"nIndex(%u) is invalid.", static_cast<UINT>(nIndex));
      RECT rc;
      // Enters the critical section a second time, which the owning thread may do. The local
      // rectangle keeps *pRect untouched if the call fails.
      KIV_ASSERT_HR(GetEnableRect(&rc), u"GetEnableRect() failed.[0x%08X]");
      *pRect = rc;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::GetEnableRectIndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) {
  KIV_METHOD(CKivImageStream, GetEnableRectIndicesNear);
  try {
    KIV_ASSERT_POINTER(pIndices);
    CKivSectionLock lock(m_CriticalSection);
    IndicesNear(rcLogical, pIndices);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivImageStream::IndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) const {
  pIndices->clear();
  const std::vector<RECT>& rects = EnableRects();
  if (rects.empty()) {
    // Index 0 stands for the whole image, as in GetEnableRectByIndex. It is given even when
    // rcLogical lies outside the image, because the query has not been looked at yet.
    pIndices->push_back(0);
    return;
  }
  // Nothing outside the image is ever drawn, so the query is cut to it.
  const int64_t nLeft = std::max<int64_t>(int64_t{rcLogical.left} + m_ptViewportOrg.x, 0);
  const int64_t nTop = std::max<int64_t>(int64_t{rcLogical.top} + m_ptViewportOrg.y, 0);
  const int64_t nRight = std::min<int64_t>(int64_t{rcLogical.right} + m_ptViewportOrg.x, m_ImageInfo.m_nWidth);
  const int64_t nBottom = std::min<int64_t>(int64_t{rcLogical.bottom} + m_ptViewportOrg.y, m_ImageInfo.m_nHeight);
  // Once this passes, all four edges lie between 0 and the image size, so the casts below lose
  // nothing. With origin x = 10 and width 100, logical 80 to 200 becomes 90 to 100, while 95 to
  // 200 becomes 105 to 100 and finds nothing.
  if (nLeft >= nRight || nTop >= nBottom) return;
  const RECT rcBuffer{static_cast<LONG>(nLeft), static_cast<LONG>(nTop), static_cast<LONG>(nRight),
                      static_cast<LONG>(nBottom)};
  if (m_bEnableIndexed) {
    m_EnableIndex.Overlapping(rcBuffer, pIndices);
    return;
  }
  // The plain vector has no buckets, so it is scanned; the positions come out ascending, as they
  // do from the index.
  for (size_t i = 0; i < rects.size(); ++i)
    if (RectsOverlap(rects[i], rcBuffer)) pIndices->push_back(static_cast<int>(i));
}

// Looks up the indices and fetches their rectangles in one hold of the critical section, so the
// list cannot change between the two steps as it could between separate calls.
HRESULT CKivImageStream::GetEnableRectsNear(const RECT& rcLogical, std::vector<RECT>* pRects) {
  KIV_METHOD(CKivImageStream, GetEnableRectsNear);
  try {
    KIV_ASSERT_POINTER(pRects);
    CKivSectionLock lock(m_CriticalSection);
    // The scratch vector is shared by all calls on this stream, so it may be used only inside the
    // critical section.
    IndicesNear(rcLogical, &m_NearIndices);
    pRects->clear();
    const std::vector<RECT>& rects = EnableRects();
    // Has to return before the loop below: for an empty list IndicesNear gives index 0, which
    // would read past the end of rects.
    if (rects.empty()) {
      pRects->push_back(ToLogical(WholeImageRect()));  // as GetEnableRect gives it
      return hr = S_OK;
    }
    pRects->reserve(m_NearIndices.size());
    for (int i : m_NearIndices) pRects->push_back(ToLogical(rects[static_cast<size_t>(i)]));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The enable rectangles are held in buffer coordinates, so they stay where
// they are in the buffer when the origin moves: the window frame sets its
// dirty rectangles at (0, 0) and then moves the origin to each overlapped
// panel it lets draw inside them.
HRESULT CKivImageStream::SetViewportOrg(const POINT* pptViewportOrg) {
  KIV_METHOD(CKivImageStream, SetViewportOrg);
  try {
    KIV_ASSERT_POINTER(pptViewportOrg);
    CKivSectionLock lock(m_CriticalSection);
    // Any origin is accepted, even one outside the image, because each use adds it in 64 bits and
    // checks or clamps the result. An index in use stays in use; only the next SetEnableRectList
    // finds the origin changed and merges anew.
    m_ptViewportOrg = *pptViewportOrg;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::GetViewportOrg(POINT* pptViewportOrg) {
  KIV_METHOD(CKivImageStream, GetViewportOrg);
  try {
    KIV_ASSERT_POINTER(pptViewportOrg);
    CKivSectionLock lock(m_CriticalSection);
    *pptViewportOrg = m_ptViewportOrg;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- the device context -----------------------------------------------------

HRESULT CKivImageStream::GetDC(HDC* phDC) {
  // Nested calls share one memory context: the first creates it, and each saves its state for the
  // matching ReleaseDC to restore. Two calls return the same handle with a count of 2; the first
  // release undoes the inner caller's changes, the second deletes the context.
  KIV_METHOD(CKivImageStream, GetDC);
  try {
    KIV_ASSERT_POINTER(phDC);
    CKivSectionLock lock(m_CriticalSection);
    KIV_ASSERT(m_pPixel, E_FAIL, u"m_pPixel is null.");
    const bool bOutermost = m_nDCNest == 0;
    if (bOutermost) {
      const HDC hDC = ::CreateCompatibleDC(nullptr);
      KIV_ASSERT(hDC, E_UNEXPECTED, u"CreateCompatibleDC() failed.[%u]", GetLastError());
      m_hDC = hDC;
    }
    // Saved before the bitmap is selected, so the last RestoreDC puts the original bitmap back and
    // deselects the stream's own.
    const bool bSaved = ::SaveDC(m_hDC) != 0;
    DWORD dwError = GetLastError();
    // Only the outermost call may destroy the context on failure; in a nested call the outer
    // caller is still using it. The error was read beforehand, as DeleteDC may change it.
    if (!bSaved && bOutermost) DestroyDC();
    KIV_ASSERT(bSaved, E_UNEXPECTED, u"SaveDC() failed.[%u]", dwError);
    if (bOutermost) {
      const bool bSelected = ::SelectObject(m_hDC, m_hBitmap) != nullptr;
      dwError = GetLastError();
      if (!bSelected) DestroyDC();
      KIV_ASSERT(bSelected, E_UNEXPECTED, u"SelectObject() failed.[%u]", dwError);
    }
    // Counted only when every step has succeeded, so a failed GetDC needs no ReleaseDC.
    ++m_nDCNest;
    *phDC = m_hDC;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::ReleaseDC(HDC hDC) {
  KIV_METHOD(CKivImageStream, ReleaseDC);
  try {
    CKivSectionLock lock(m_CriticalSection);
    // Without an outstanding GetDC nothing can be handed back, not even a null context.
    KIV_ASSERT(m_nDCNest > 0 && hDC == m_hDC, E_POINTER, u"m_hDC != hDC.");
    --m_nDCNest;
    // -1 restores the most recently saved state, so releases unwind the GetDC calls in reverse
    // order.
    const bool bRestored = ::RestoreDC(m_hDC, -1) != 0;
    const DWORD dwError = GetLastError();
    if (m_nDCNest == 0) DestroyDC();
    // Only a warning: the count is already lowered, and after the last release the context is
    // gone, so the caller has nothing to retry.
    if (!bRestored) KIV_WARNING(u"RestoreDC() failed.[%u]", dwError);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Deleting the context drops its hold on the bitmap, whatever state it is in.
void CKivImageStream::DestroyDC() {
  if (m_hDC) ::DeleteDC(m_hDC);
  m_hDC = nullptr;
  // With the count at 0, a ReleaseDC that arrives after Close is refused instead of acting on a
  // deleted context.
  m_nDCNest = 0;
}

// ---- Clone ------------------------------------------------------------------

HRESULT CKivImageStream::Clone(std::shared_ptr<IKivImageStream>* ppImageStream) {
  // Copies size, depth and pixels only; the clone starts with origin (0, 0) and no enable
  // rectangles. The source must have pixels and must not be locked, because the copy takes its
  // pixel lock.
  KIV_METHOD(CKivImageStream, Clone);
  try {
    KIV_ASSERT_POINTER(ppImageStream);
    CKivSectionLock lock(m_CriticalSection);
    SImageStreamInfo info;
    KIV_ASSERT_HR(GetImageInfo(&info), u"GetImageInfo() failed.[0x%08X]");
    auto pImageStream = std::make_shared<CKivImageStream>();
    {
      // The copy below writes every byte, padding included.
      const kiv::platform::CDibWithoutZeroFill noZeroFill;
      // The block ends right after this call, so the suppressed zero fill does not extend to later
      // work.
      KIV_ASSERT_HR(pImageStream->CreateDIB(info.m_nWidth, info.m_nHeight, info.m_PixelFormat.m_nBpp),
                    u"pImageStream->CreateDIB() failed.[0x%08X]");
    }
    SImageStreamInfo newInfo;
    KIV_ASSERT_HR(pImageStream->GetImageInfo(&newInfo), u"pImageStream->GetImageInfo() failed.[0x%08X]");

    // The guards release both locks if a later step fails. They are declared after pImageStream,
    // so they are destroyed before it and the clone still exists when its lock is released.
    CKivImageLockGuard sourceLock;
    CKivImageLockGuard cloneLock;
    BYTE* pSource = nullptr;
    BYTE* pClone = nullptr;
    KIV_ASSERT_HR(sourceLock.Lock(this, &pSource), u"LockImage() failed.[0x%08X]");
    KIV_ASSERT_HR(cloneLock.Lock(pImageStream.get(), &pClone), u"pImageStream->LockImage() failed.[0x%08X]");
    // Equal size and depth give equal strides, so one block copy covers all rows. At 24 bits, a 10
    // by 4 image has 30 bytes per row padded to 32, so 128 bytes are copied.
    std::memcpy(pClone, pSource, static_cast<size_t>(newInfo.m_nStride) * static_cast<size_t>(newInfo.m_nHeight));
    // Unlocked explicitly because the guard's destructor would discard a failure, and before the
    // clone is handed to the caller, who thus receives it unlocked.
    KIV_ASSERT_HR(cloneLock.Unlock(), u"pImageStream->UnlockImage() failed.[0x%08X]");
    KIV_ASSERT_HR(sourceLock.Unlock(), u"UnlockImage() failed.[0x%08X]");
    *ppImageStream = std::move(pImageStream);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
