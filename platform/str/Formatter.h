#pragma once
// printf-style formatting with the platform's conversions, the same in every
// locale. In a wide format %s and %c take wide arguments and %hs/%hc (or %S/%C)
// narrow ones; in a narrow format %s and %c are narrow and %ls/%lc (or %S/%C)
// wide. %ld is 32 bits; %I64d, %lld, %I64u, %I64x are 64 bits; %Id and %zd
// pointer-sized. A null string prints "(null)". Narrow arguments are UTF-8.
// String precision counts units of the argument, width units of the output.
// A malformed conversion is copied to the output as it stands. A width or
// precision beyond INT_MAX fails the whole format.

#include <climits>
#include <cstdarg>
#include <cstddef>
#include <type_traits>

#include "platform/str/StringAllocator.h"

namespace kiv::platform {

// Only scalars and pointers travel through "...": a string object passed by
// value would be read as garbage, so the variadic entry points refuse it at
// compile time (pass GetString()).
template <typename T>
inline constexpr bool kFormatArgument =
    !std::is_class_v<std::remove_cvref_t<T>> && !std::is_union_v<std::remove_cvref_t<T>>;

#define KIV_CHECK_FORMAT_ARGUMENTS(Args)                         \
  static_assert((::kiv::platform::kFormatArgument<Args> && ...), \
                "formatting arguments must be scalars or pointers; pass a string object as GetString()")

enum class FormatResult {
  Complete,
  Cut,      // the output reached nLimit units and stopped there
  Invalid,  // a width or precision beyond INT_MAX: what was appended is incomplete
};

inline constexpr size_t kFormatNoLimit = static_cast<size_t>(INT_MAX);

// Appends at most nLimit units: formatting stops there, so a huge width or
// precision costs no more than the room it is given.
FormatResult AppendFormatV(StringStorage<char16_t>& out, const char16_t* pszFormat, va_list args,
                           size_t nLimit = kFormatNoLimit);
FormatResult AppendFormatV(StringStorage<char>& out, const char* pszFormat, va_list args,
                           size_t nLimit = kFormatNoLimit);

}  // namespace kiv::platform
