// The PNG decoder of CKivImageStream: 8-bit RGB and RGBA, plain or
// interlaced, decoded by libpng straight into the stream's rows.

#include "bitmap/decode/KivDecodeGuard.h"
#include "bitmap/decode/KivPngDecoder.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "bitmap/stream/KivImageStream.h"
#include "bitmap/stream/KivSectionLock.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap);

namespace Kiv::UX::UI::Bitmap {

namespace {

// The libpng structures of one decode, freed on every way out. libpng's
// error jumps end inside the reader's own steps, never across this frame.
class CPngReaderScope {
 public:
  // Zeroed so that the destructor finds null pointers, and frees nothing, if no libpng structure
  // was ever created.
  CPngReaderScope() : m_reader{} {}
  ~CPngReaderScope() { ClosePngReader(&m_reader); }
  // A copy would hold the same libpng pointers and free them a second time.
  CPngReaderScope(const CPngReaderScope&) = delete;
  CPngReaderScope& operator=(const CPngReaderScope&) = delete;
  SPngReader& Get() { return m_reader; }

 private:
  SPngReader m_reader;
};

// TooShort has no message of its own: CreateDIBFromPNGData refuses null data and lengths under 8
// before it opens the reader.
void CheckOpened(PngResult result, const SPngReader& reader) {
  KIV_FUNCTION(CKivImageStream, CreateDIBFromPNGData);
  if (result == PngResult::BadSignature) KIV_THROW_EXCEPTION(E_FAIL, u"png_sig_cmp() failed.");
  KIV_ASSERT(result != PngResult::NoReadStruct, E_FAIL, u"png_create_read_struct() failed.");
  KIV_ASSERT(result != PngResult::NoInfoStruct, E_FAIL, u"png_create_info_struct() failed.");
  KIV_ASSERT(result != PngResult::LibpngError, E_FAIL, u"png_read_info() failed.(%hs)", reader.szError);
  KIV_ASSERT(result == PngResult::Ok, E_UNEXPECTED, u"unknown PNG result.");
}

void CheckDepth(PngResult result, const SPngReader& reader) {
  KIV_FUNCTION(CKivImageStream, CreateDIBFromPNGData);
  if (result == PngResult::UnsupportedDepth) KIV_THROW_EXCEPTION(E_FAIL, u"invalid pixel depth.");
  KIV_ASSERT(result != PngResult::ImageTooLarge, E_OUTOFMEMORY, u"the image is too large.(%u x %u)", reader.nWidth,
             reader.nHeight);
  KIV_ASSERT(result == PngResult::Ok, E_UNEXPECTED, u"unknown PNG result.");
}

// BufferTooSmall and NoReadStruct both end in the last check; only libpng's own errors have a text
// to quote.
void CheckRows(PngResult result, const SPngReader& reader) {
  KIV_FUNCTION(CKivImageStream, CreateDIBFromPNGData);
  KIV_ASSERT(result != PngResult::LibpngError, E_FAIL, u"png_read_row() failed.(%hs)", reader.szError);
  KIV_ASSERT(result == PngResult::Ok, E_UNEXPECTED, u"the image rows do not fit the stream.");
}

}  // namespace

HRESULT CKivImageStream::CreateDIBFromPNGData(const BYTE* pData, int nLength) {
  KIV_METHOD(CKivImageStream, CreateDIBFromPNGData);
  try {
    KIV_ASSERT_POINTER(pData);
    // The signature size is cast to int to keep the comparison signed, so a negative nLength fails
    // here instead of being converted to a large unsigned value.
    KIV_ASSERT(nLength >= static_cast<int>(kPngSignatureSize), E_INVALIDARG, u"nLength < 8.");
    CKivSectionLock lock(m_CriticalSection);
    CPngReaderScope reader;
    CheckOpened(OpenPngReader(&reader.Get(), pData, static_cast<size_t>(nLength)), reader.Get());
    int nBpp = 0;
    CheckDepth(GetPngStreamDepth(reader.Get(), &nBpp), reader.Get());
    // The casts to LONG lose nothing: GetPngStreamDepth has just refused sides above 1 << 20
    // (1048576) pixels.
    const LONG nWidth = static_cast<LONG>(reader.Get().nWidth);
    const LONG nHeight = static_cast<LONG>(reader.Get().nHeight);
    KIV_ASSERT_HR(CreateDIB(nWidth, nHeight, nBpp), u"CreateDIB() failed.[0x%08X]");
    // From here on a corrupt row, a failed lock or a failed unlock closes the stream. The pixel
    // lock guard comes later and is therefore destroyed before this one closes anything.
    CKivDecodeGuard decode(*this);
    decode.Arm();
    CKivImageLockGuard pixels;
    BYTE* pPixel = nullptr;
    KIV_ASSERT_HR(pixels.Lock(this, &pPixel), u"LockImage() failed.[0x%08X]");
    // Asked for after CreateDIB, because the stride belongs to the DIB section just made;
    // ReadPngRows needs it to place each row and to check that a row fits.
    SImageStreamInfo info{};
    KIV_ASSERT_HR(GetImageInfo(&info), u"GetImageInfo() failed.[0x%08X]");
    CheckRows(ReadPngRows(&reader.Get(), pPixel, static_cast<size_t>(info.m_nStride)), reader.Get());
    KIV_ASSERT_HR(pixels.Unlock(), u"UnlockImage() failed.[0x%08X]");
    decode.Dismiss();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
