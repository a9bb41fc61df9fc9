// libFuzzer target: any bytes through LoadImageOnMemory must end in a result,
// never a fault, a read past the data, a leak or a stream left locked.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bitmap/stream/KivImageStream.h"

using Kiv::UX::UI::Bitmap::CKivImageStream;
using Kiv::UX::UI::Bitmap::HIMAGELOCK;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > INT_MAX) return 0;
  auto pStream = std::make_shared<CKivImageStream>();
  const HRESULT hr = pStream->LoadImageOnMemory(pData, static_cast<int>(nSize));
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  const HRESULT hrLock = pStream->LockImage(&pPixel, &hLock);
  if (SUCCEEDED(hr) && FAILED(hrLock)) std::abort();  // a decoded image must be lockable again
  if (SUCCEEDED(hrLock)) {
    SImageStreamInfo info{};
    if (FAILED(pStream->GetImageInfo(&info))) std::abort();
    // Every byte of the image must be addressable.
    volatile BYTE sum = 0;
    const size_t nBytes = static_cast<size_t>(info.m_nStride) * static_cast<size_t>(info.m_nHeight);
    for (size_t i = 0; i < nBytes; i += 61) sum = static_cast<BYTE>(sum + pPixel[i]);
    if (nBytes) sum = static_cast<BYTE>(sum + pPixel[nBytes - 1]);
    if (FAILED(pStream->UnlockImage(hLock))) std::abort();
  }
  return 0;
}
