#pragma once
// Appending text of either width to string storage of either width; narrow
// text is UTF-8, invalid input becomes U+FFFD.

#include "platform/str/StringAllocator.h"

namespace kiv::platform {

void AppendText(StringStorage<char16_t>& out, const char16_t* p, size_t n);
void AppendText(StringStorage<char>& out, const char* p, size_t n);
void AppendText(StringStorage<char16_t>& out, const char* p, size_t n);
void AppendText(StringStorage<char>& out, const char16_t* p, size_t n);

}  // namespace kiv::platform
