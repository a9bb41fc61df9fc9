// The BMP decoder of CKivImageStream: uncompressed 16, 24 and 32-bit rows,
// copied unchanged, never read past the data given; colour masks only when
// they are the stream's own.

#include "bitmap/decode/KivBmpDecoder.h"
#include "bitmap/decode/KivDecodeGuard.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "bitmap/stream/KivImageStream.h"
#include "bitmap/stream/KivSectionLock.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap);

namespace Kiv::UX::UI::Bitmap {

namespace {

// Reports why a header was refused (the decoder's codes: E_INVALIDARG for
// data that is not a usable BMP, E_OUTOFMEMORY for one too large to hold).
void CheckBmpInfo(BmpResult result, const SBmpImage& image, int nLength) {
  KIV_FUNCTION(CKivImageStream, CreateDIBFromBMPINFO);
  // Each check lets every result pass but its own. A code without a check of its own reaches the
  // last one and is reported as E_UNEXPECTED.
  KIV_ASSERT(result != BmpResult::HeaderTooShort, E_INVALIDARG, u"nLength < 40.(%d)", nLength);
  KIV_ASSERT(result != BmpResult::HeaderSizeUnsupported, E_INVALIDARG, u"pInfo->bmiHeader.biSize is not supported.");
  if (result == BmpResult::BitCountUnsupported)
    KIV_THROW_EXCEPTION(E_INVALIDARG, u"pInfo->bmiHeader.biBitCount is not supported.(%u)", UINT{image.nBitCount});
  if (result == BmpResult::CompressionUnsupported)
    KIV_THROW_EXCEPTION(E_INVALIDARG, u"pInfo->bmiHeader.biCompression is not supported.(%u)", image.dwCompression);
  KIV_ASSERT(result != BmpResult::MasksTruncated, E_INVALIDARG, u"the colour masks are outside the data.(nLength %d)",
             nLength);
  // The message quotes the refused masks from image, so what ReadBmpInfo stored there is used even
  // though it failed.
  if (result == BmpResult::MasksUnsupported) {
    KIV_THROW_EXCEPTION(E_INVALIDARG, u"the colour masks are not supported.(R 0x%08X, G 0x%08X, B 0x%08X)",
                        image.dwMasks[0], image.dwMasks[1], image.dwMasks[2]);
  }
  KIV_ASSERT(result != BmpResult::HeightInvalid, E_INVALIDARG, u"pInfo->bmiHeader.biHeight is invalid.(%d)",
             image.nHeight);
  KIV_ASSERT(result != BmpResult::ImageTooLarge, E_OUTOFMEMORY, u"the image is too large.(%d x %d, %u bits)",
             image.nWidth, image.nHeight, UINT{image.nBitCount});
  KIV_ASSERT(result != BmpResult::PixelOffsetInvalid, E_INVALIDARG,
             u"the pixel offset is outside the data.(nLength %d)", nLength);
  KIV_ASSERT(result != BmpResult::RowsTruncated, E_INVALIDARG, u"nLength is too short for the rows.(%d)", nLength);
  KIV_ASSERT(result == BmpResult::Ok, E_UNEXPECTED, u"unknown BMP result.");
}

}  // namespace

// Strips the file header and leaves the rest to CreateDIBFromBMPINFO. With nLength 1000 and a
// stored pixel offset of 54, that call gets pData + 14, length 986 and offset 40, since its offset
// counts from the information header.
HRESULT CKivImageStream::CreateDIBFromBMPFile(const BYTE* pData, int nLength) {
  KIV_METHOD(CKivImageStream, CreateDIBFromBMPFile);
  try {
    KIV_ASSERT_POINTER(pData);
    size_t nPixelOffset = 0;
    // A negative length becomes 0 and is refused as too short; cast directly, it would turn into a
    // huge size_t.
    const size_t nSize = static_cast<size_t>(nLength > 0 ? nLength : 0);
    const BmpResult result = ReadBmpFilePixelOffset(pData, nSize, &nPixelOffset);
    KIV_ASSERT(result != BmpResult::HeaderTooShort, E_INVALIDARG, u"nLength < 54.(%d)", nLength);
    KIV_ASSERT(result == BmpResult::Ok, E_INVALIDARG, u"bfOffBits is inside the headers.");
    const HRESULT hrDecode =
        CreateDIBFromBMPINFO(pData + kBmpFileHeaderSize, nLength - static_cast<int>(kBmpFileHeaderSize), nPixelOffset);
    KIV_ASSERT_HR(hrDecode, u"CreateDIBFromBMPINFO() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Checks the header and the extent of the rows before touching the stream, then creates the DIB
// section and fills it under the stream's lock.
HRESULT CKivImageStream::CreateDIBFromBMPINFO(const BYTE* pInfo, int nLength, size_t nPixelOffset) {
  KIV_METHOD(CKivImageStream, CreateDIBFromBMPINFO);
  try {
    KIV_ASSERT_POINTER(pInfo);
    SBmpImage image{};
    const BmpResult result = ReadBmpInfo(pInfo, static_cast<size_t>(nLength > 0 ? nLength : 0), nPixelOffset, &image);
    CheckBmpInfo(result, image, nLength);
    CKivSectionLock lock(m_CriticalSection);
    // nRows is the height without its sign: a stored height of -20 asks for 20 rows, and
    // CopyBmpRows settles the direction by writing the top row first. A width below 1 or a height
    // of 0 gets past ReadBmpInfo and has to be refused here.
    KIV_ASSERT_HR(CreateDIB(image.nWidth, image.nRows, image.nBitCount), u"CreateDIB() failed.[0x%08X]");
    // Declared before pixels and so destroyed after it: on a failure the pixel lock guard goes
    // first, then the stream is closed, still within the section lock. Arming waits until
    // CreateDIB has succeeded.
    CKivDecodeGuard decode(*this);
    decode.Arm();
    CKivImageLockGuard pixels;
    BYTE* pPixel = nullptr;
    KIV_ASSERT_HR(pixels.Lock(this, &pPixel), u"LockImage() failed.[0x%08X]");
    CopyBmpRows(image, pPixel, static_cast<size_t>(m_ImageInfo.m_nStride));
    // Unlocked explicitly so that a failure here is reported; the decode guard is still armed and
    // then closes the stream.
    KIV_ASSERT_HR(pixels.Unlock(), u"UnlockImage() failed.[0x%08X]");
    decode.Dismiss();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
