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

inline std::string Utf16ToUtf8(const WCHAR* psz) {
  return psz ? Utf16ToUtf8(std::u16string_view(psz, WideLength(psz))) : std::string();
}

}  // namespace kiv::platform
