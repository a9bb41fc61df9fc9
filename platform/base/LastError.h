#pragma once
// The HRESULT of a platform call that just failed, spelt one way everywhere.

#include "platform/base/Errors.h"

namespace kiv::platform {

// HRESULT_FROM_WIN32 of the thread's last error, or E_FAIL when the call set
// none, so that a failure never reads as success.
inline HRESULT HResultOfLastError() {
  const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
  return FAILED(hr) ? hr : E_FAIL;
}

}  // namespace kiv::platform
