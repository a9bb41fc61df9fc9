#pragma once
// Code-page conversion. The "ANSI" code page is UTF-8 here, so CP_ACP,
// CP_THREAD_ACP and CP_UTF8 are the ones supported; any other fails with
// ERROR_INVALID_PARAMETER.
//
// The buffer protocol: a source length of -1 means NUL-terminated and the
// count includes the terminator; a destination size of 0 asks for the count;
// a destination too small gives 0 with ERROR_INSUFFICIENT_BUFFER. Decoding
// replaces each maximal invalid sequence with one U+FFFD, encoding a lone
// surrogate with U+FFFD (with CP_ACP, the caller's default character when it
// gives one, reported through lpUsedDefaultChar); MB_ERR_INVALID_CHARS and
// WC_ERR_INVALID_CHARS make such input fail with ERROR_NO_UNICODE_TRANSLATION.

#include "platform/base/Types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

using LPCH = CHAR*;
using LPCCH = const CHAR*;
using LPWCH = WCHAR*;
using LPCWCH = const WCHAR*;
using LPBOOL = BOOL*;

// For CP_UTF8 only MB_ERR_INVALID_CHARS is a valid flag; CP_ACP also takes
// the composition flags, which change nothing for UTF-8.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);
// For CP_UTF8 only WC_ERR_INVALID_CHARS is a valid flag and both default-character
// arguments must be null; CP_ACP takes the other WC_ flags, which change nothing.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar);
