#pragma once
// The exception that carries an HRESULT out of ATL-style code (string
// allocation failures, bad indexes) to the nearest handler that returns it.

#include "platform/base/Errors.h"

class CAtlException {
 public:
  CAtlException() noexcept : m_hr(E_FAIL) {}
  CAtlException(HRESULT hr) noexcept : m_hr(hr) {}  // NOLINT: converts like the original
  operator HRESULT() const noexcept { return m_hr; }

  HRESULT m_hr;
};

[[noreturn]] void AtlThrow(HRESULT hr);
