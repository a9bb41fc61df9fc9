// The load operations of CKivImageStream: from a file (BMP, else PNG) and
// from bytes in memory (BMP file, headerless DIB, else PNG).

#include <vector>

#include "bitmap/decode/KivBmpDecoder.h"
#include "bitmap/decode/KivImageFile.h"
#include "bitmap/stream/KivImageStream.h"
#include "bitmap/stream/KivSectionLock.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap);

namespace Kiv::UX::UI::Bitmap {

namespace {

// Opens the file and takes its size, refusing files the decoders cannot take.
void OpenImageFile(CKivImageFile& file, LPCWSTR pszFilePath, uint64_t* pnSize) {
  KIV_FUNCTION(CKivImageStream, OpenImageFile);
  KIV_ASSERT(file.Open(pszFilePath), E_FAIL, u"CreateFile( \"%s\" ) failed.[%u]", pszFilePath, GetLastError());
  KIV_ASSERT(file.QuerySize(pnSize), E_FAIL, u"GetFileSize() failed.[%u]", GetLastError());
  // The limit is also the largest int, so the casts of the data size to int in OpenBMP and OpenPNG
  // cannot turn negative.
  KIV_ASSERT(*pnSize <= kMaxImageFileSize, E_FAIL, u"the file is larger than 2 GiB.(%I64u bytes)", *pnSize);
}

void ReadImageFile(const CKivImageFile& file, uint64_t nSize, std::vector<BYTE>* pData) {
  KIV_FUNCTION(CKivImageStream, ReadImageFile);
  KIV_ASSERT(file.ReadWhole(nSize, pData), E_FAIL, u"ReadFile() failed.[%u]", GetLastError());
}

}  // namespace

// Tries the file as BMP, then as PNG, each attempt opening it anew. A damaged BMP is offered to
// the PNG decoder as well, whose signature check refuses it, so it ends in the same error as an
// unknown format.
HRESULT CKivImageStream::LoadImage(LPCWSTR pszFilePath) {
  KIV_METHOD(CKivImageStream, LoadImage);
  try {
    CKivSectionLock lock(m_CriticalSection);
    // The old image goes before anything is tried, so a failed load does not leave the previous
    // picture in the stream.
    Close();
    if (FAILED(OpenBMP(pszFilePath)) && FAILED(OpenPNG(pszFilePath)))
      KIV_THROW_EXCEPTION(E_FAIL, u"Unknown data type.");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::OpenBMP(LPCWSTR pszFilePath) {
  KIV_METHOD(CKivImageStream, OpenBMP);
  try {
    KIV_ASSERT_POINTER(pszFilePath);
    // LoadImage already holds this section when it calls here, so the lock has to allow re-entry
    // by the same thread.
    CKivSectionLock lock(m_CriticalSection);
    CKivImageFile file;
    uint64_t nSize = 0;
    OpenImageFile(file, pszFilePath, &nSize);
    // Two bytes are enough to decide, which spares reading a whole PNG here only for OpenPNG to
    // read it again. A file under two bytes gives a short nRead rather than an error.
    BYTE signature[2] = {};
    DWORD nRead = 0;
    KIV_ASSERT(file.ReadHead(signature, sizeof signature, &nRead), E_FAIL, u"ReadFile() failed.[%u]", GetLastError());
    if (!HasBmpSignature(signature, nRead)) KIV_JUDGE(E_FAIL);  // not a BMP: no report
    std::vector<BYTE> data;
    // Starts at offset 0 again, so data includes the signature and file header that
    // CreateDIBFromBMPFile expects.
    ReadImageFile(file, nSize, &data);
    KIV_JUDGE_HR(CreateDIBFromBMPFile(data.data(), static_cast<int>(data.size())));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::OpenPNG(LPCWSTR pszFilePath) {
  KIV_METHOD(CKivImageStream, OpenPNG);
  try {
    KIV_ASSERT_POINTER(pszFilePath);
    CKivSectionLock lock(m_CriticalSection);
    CKivImageFile file;
    uint64_t nSize = 0;
    OpenImageFile(file, pszFilePath, &nSize);
    std::vector<BYTE> data;
    ReadImageFile(file, nSize, &data);
    static const BYTE kNoData[1] = {};  // an empty file is too short, not a null pointer
    const HRESULT hrDecode = CreateDIBFromPNGData(data.empty() ? kNoData : data.data(), static_cast<int>(data.size()));
    KIV_ASSERT_HR(hrDecode, u"CreateDIBFromPNGData() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStream::LoadImageOnMemory(const BYTE* pData, int nLength) {
  KIV_METHOD(CKivImageStream, LoadImageOnMemory);
  try {
    KIV_ASSERT(pData, E_INVALIDARG, u"pData is null.");
    KIV_ASSERT(nLength > 0, E_INVALIDARG, u"nLength is 0.");
    CKivSectionLock lock(m_CriticalSection);
    const size_t nSize = static_cast<size_t>(nLength);
    // Without the BMP signature, leading bytes 40, 0, 0, 0 (the header size as a little-endian
    // DWORD) mark a DIB without file header. A PNG begins with byte 0x89, so neither test claims
    // it.
    if (HasBmpSignature(pData, nSize)) {
      KIV_JUDGE_HR(CreateDIBFromBMPFile(pData, nLength));
    } else if (nSize >= sizeof(DWORD) && pData[0] == kBmpInfoHeaderSize && !pData[1] && !pData[2] && !pData[3]) {
      // PackedDibPixelOffset reads the 40-byte header, so it is called only when that many bytes
      // exist. The 0 merely fills the argument for data that is too short to be accepted.
      const size_t nPixelOffset = nSize >= kBmpInfoHeaderSize ? PackedDibPixelOffset(pData) : 0;
      const HRESULT hrDecode = CreateDIBFromBMPINFO(pData, nLength, nPixelOffset);
      KIV_ASSERT_HR(hrDecode, u"CreateDIBFromBMPINFO() failed.[0x%08X]");
    } else if (FAILED(CreateDIBFromPNGData(pData, nLength))) {
      KIV_THROW_EXCEPTION(E_FAIL, u"Unknown data type.");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Bitmap
