#pragma once
// System message texts, from a small table of the codes the framework
// reports: HRESULTs of the null facility (E_FAIL ...) and Win32 codes, also
// as HRESULT_FROM_WIN32 values. The texts are the platform's English ones
// and end in CR LF. Only FORMAT_MESSAGE_FROM_SYSTEM is offered; the
// language is ignored.

#include <cstdarg>

#include "platform/base/Macros.h"  // LANG_USER_DEFAULT
#include "platform/base/Types.h"
#include "platform/sys/SysErrors.h"

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu

// The number of characters stored without the terminator. 0 with
// ERROR_MR_MID_NOT_FOUND for a code without a text (the buffer is not
// touched), ERROR_INSUFFICIENT_BUFFER when the text and its terminator do
// not fit in nSize characters (bytes for the narrow form), and
// ERROR_INVALID_PARAMETER for any other source or for
// FORMAT_MESSAGE_ALLOCATE_BUFFER.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);
