#pragma once
// The character codes of log files and the bytes a line becomes in each.

#include <string>
#include <string_view>

#include "platform/Str.h"

namespace Kiv::Log {

using LogCharCode = int;
constexpr LogCharCode LOG_CHARCODE_ANSI = 0;  // the ANSI code page (UTF-8 here)
constexpr LogCharCode LOG_CHARCODE_UTF8 = 1;
constexpr LogCharCode LOG_CHARCODE_UTF16LE = 2;

// The bytes of pszText (without its terminator) in the character code. False,
// and nothing to write, for a text the code cannot represent and for an
// unknown code.
bool EncodeLogText(LogCharCode nCharCode, const WCHAR* pszText, std::string& bytes);

// The byte-order mark written into an empty file; empty for the ANSI code page.
std::string_view LogByteOrderMark(LogCharCode nCharCode);

// Every CR becomes the two characters \r and every LF \n, so a record stays on one line.
void EscapeLineBreaks(CStringW& sLine);

}  // namespace Kiv::Log
