#pragma once
// Locale-independent character classes for the string classes and the
// CRT-style helpers. Case mapping covers ASCII, Latin-1 and Latin
// Extended-A; every other unit maps to itself.

#include "platform/base/Types.h"

WCHAR KivToLower(WCHAR ch);
WCHAR KivToUpper(WCHAR ch);
// Narrow text is UTF-8: only ASCII letters have a case here.
char KivToLower(char ch);
char KivToUpper(char ch);
// Space, tab, LF, VT, FF and CR.
bool KivIsSpace(WCHAR ch);
bool KivIsSpace(char ch);
