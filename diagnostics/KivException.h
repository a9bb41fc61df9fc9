#pragma once
// The exception that carries a failure code from the failing step of an
// operation to its boundary, where it becomes the operation's result.

#include <exception>

#include "diagnostics/KivErrorCodes.h"
#include "platform/base/Types.h"

namespace Kiv {

class CKivException : public std::exception {
 public:
  explicit CKivException(HRESULT hr) : m_hr(hr) {}

  // The system's message text for the code (empty when it has none).
  const char* what() const noexcept override;

  HRESULT m_hr;

 private:
  mutable char m_szMessage[128] = {};
};

// A CKivException gives its code, an allocation failure E_POINTER, any other
// exception KIV_E_UNEXPECTED_EXCEPTION.
HRESULT ExceptionToHResult(const std::exception& e) noexcept;

}  // namespace Kiv
