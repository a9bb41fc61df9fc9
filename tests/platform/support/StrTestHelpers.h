#pragma once
// Formatting through the string classes, with results gtest can print.

#include <cstdarg>
#include <string>

#include "platform/Str.h"

namespace kiv::test {

inline std::u16string U(const CStringW& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }
inline std::string N(const CStringA& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

inline std::u16string W(const char16_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  CStringW s;
  s.FormatV(pszFormat, args);
  va_end(args);
  return U(s);
}

inline std::string A(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  CStringA s;
  s.FormatV(pszFormat, args);
  va_end(args);
  return N(s);
}

}  // namespace kiv::test
