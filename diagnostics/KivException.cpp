#include "diagnostics/KivException.h"

#include <cstring>
#include <new>

#include "platform/Sys.h"

namespace Kiv {

const char* CKivException::what() const noexcept {
  std::memset(m_szMessage, 0, sizeof(m_szMessage));
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(m_hr),
                 LANG_USER_DEFAULT, m_szMessage, static_cast<DWORD>(sizeof(m_szMessage)), nullptr);
  m_szMessage[sizeof(m_szMessage) - 1] = '\0';
  return m_szMessage;
}

HRESULT ExceptionToHResult(const std::exception& e) noexcept {
  if (const auto* pKiv = dynamic_cast<const CKivException*>(&e)) return pKiv->m_hr;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return E_POINTER;
  return KIV_E_UNEXPECTED_EXCEPTION;
}

}  // namespace Kiv
