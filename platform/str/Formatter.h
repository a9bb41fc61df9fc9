#pragma once
// printf-style formatting with the platform's conversions, the same in every
// locale. In a wide format %s and %c take wide arguments and %hs/%hc (or %S/%C)
// narrow ones; in a narrow format %s and %c are narrow and %ls/%lc (or %S/%C)
// wide. %ld is 32 bits; %I64d, %lld, %I64u, %I64x are 64 bits; %Id and %zd
// pointer-sized. A null string prints "(null)". Narrow arguments are UTF-8.
// String precision counts units of the argument, width units of the output.
// A malformed conversion is copied to the output as it stands.

#include <cstdarg>

#include "platform/str/StringAllocator.h"

namespace kiv::platform {

void AppendFormatV(StringStorage<char16_t>& out, const char16_t* pszFormat, va_list args);
void AppendFormatV(StringStorage<char>& out, const char* pszFormat, va_list args);

}  // namespace kiv::platform
