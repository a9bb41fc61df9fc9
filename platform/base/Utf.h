#pragma once
// UTF-8 <-> UTF-16 at the layer's seams (file paths, environment, fonts).
// Decoding replaces each maximal invalid sequence with one U+FFFD, as the
// platform does; the strict forms report failure instead.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

namespace kiv::platform {

size_t WideLength(const WCHAR* psz);  // units before the terminator; 0 for null

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// nullopt when the input holds an invalid sequence (or a lone surrogate).
std::optional<std::u16string> Utf8ToUtf16Strict(std::string_view s);
std::optional<std::string> Utf16ToUtf8Strict(std::u16string_view s);

// The same conversions into a caller's buffer, which must hold the bound:
// one UTF-16 unit per UTF-8 byte at most, three UTF-8 bytes per UTF-16 unit.
// They return the units written, or nullopt in strict mode on invalid input.
constexpr size_t Utf16Bound(size_t nUtf8Bytes) { return nUtf8Bytes; }
constexpr size_t Utf8Bound(size_t nUtf16Units) { return 3 * nUtf16Units; }
std::optional<size_t> Utf8ToUtf16(std::string_view s, char16_t* pOut, bool bStrict);
std::optional<size_t> Utf16ToUtf8(std::u16string_view s, char* pOut, bool bStrict);

inline std::string Utf16ToUtf8(const WCHAR* psz) {
  return psz ? Utf16ToUtf8(std::u16string_view(psz, WideLength(psz))) : std::string();
}

}  // namespace kiv::platform
