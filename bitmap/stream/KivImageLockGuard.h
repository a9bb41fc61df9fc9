#pragma once
// Holds one stream's pixel lock until Unlock or the end of the scope, so that
// a failure between locking and unlocking never leaves a stream locked.

#include "bitmap/IKivImageStream.h"

namespace Kiv::UX::UI::Bitmap {

class CKivImageLockGuard {
 public:
  CKivImageLockGuard() = default;
  ~CKivImageLockGuard() { Unlock(); }
  CKivImageLockGuard(const CKivImageLockGuard&) = delete;
  CKivImageLockGuard& operator=(const CKivImageLockGuard&) = delete;

  // The stream's LockImage; the guard holds the lock when it succeeds.
  HRESULT Lock(IKivImageStream* pImageStream, BYTE** ppPixel) {
    const HRESULT hr = pImageStream->LockImage(ppPixel, &m_hLock);
    if (SUCCEEDED(hr)) m_pImageStream = pImageStream;
    return hr;
  }

  // The stream's UnlockImage, once; S_OK when nothing is held.
  HRESULT Unlock() {
    IKivImageStream* pImageStream = m_pImageStream;
    m_pImageStream = nullptr;
    return pImageStream ? pImageStream->UnlockImage(m_hLock) : S_OK;
  }

 private:
  IKivImageStream* m_pImageStream = nullptr;
  HIMAGELOCK m_hLock = nullptr;
};

}  // namespace Kiv::UX::UI::Bitmap
