#pragma once
// Number parsing of the platform's CRT and shell, the same in every locale.
// Leading white space is skipped and reading stops at the first character
// that does not fit; no digits give 0. Integers out of range saturate.

#include "platform/base/Types.h"

int _wtoi(const WCHAR* psz);
LONG _wtol(const WCHAR* psz);
// Decimal and hexadecimal ("0x1p3") forms, "inf" and "nan", with '.' as the
// decimal point whatever LC_NUMERIC says.
double _wtof(const WCHAR* psz);
// atoi with the platform's saturation (glibc's atoi leaves overflow undefined).
int KivAtoi(const char* psz);

using STIF_FLAGS = int;
#define STIF_DEFAULT 0x00000000
#define STIF_SUPPORT_HEX 0x00000001

// (space)(sign)(decimal digits), or with STIF_SUPPORT_HEX also
// (space)(sign)0x(hex digits), where the sign is ignored. The value keeps its
// low 32 bits. FALSE, with *piRet 0, when no digits are found.
BOOL StrToIntExW(const WCHAR* pszString, STIF_FLAGS dwFlags, int* piRet);
