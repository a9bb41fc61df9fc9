#include "platform/str/CharType.h"

namespace {

bool IsAsciiUpper(unsigned c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(unsigned c) { return c >= 'a' && c <= 'z'; }

// Latin Extended-A pairs its letters as (upper, lower) on even/odd code
// points, except for the runs 0139-0148 and 0179-017E, which start odd.
bool ExtendedAOddUpper(unsigned c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }
bool InExtendedAPairs(unsigned c) {
  return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x139 && c <= 0x148) ||
         (c >= 0x14A && c <= 0x177) || (c >= 0x179 && c <= 0x17E);
}
bool ExtendedAIsUpper(unsigned c) { return ((c & 1) != 0) == ExtendedAOddUpper(c); }

}  // namespace

WCHAR KivToLower(WCHAR ch) {
  const unsigned c = ch;
  if (IsAsciiUpper(c)) return static_cast<WCHAR>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<WCHAR>(c + 0x20);
  if (c == 0x178) return 0xFF;
  if (InExtendedAPairs(c) && ExtendedAIsUpper(c)) return static_cast<WCHAR>(c + 1);
  return ch;
}

WCHAR KivToUpper(WCHAR ch) {
  const unsigned c = ch;
  if (IsAsciiLower(c)) return static_cast<WCHAR>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<WCHAR>(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (InExtendedAPairs(c) && !ExtendedAIsUpper(c)) return static_cast<WCHAR>(c - 1);
  return ch;
}

char KivToLower(char ch) { return IsAsciiUpper(static_cast<unsigned char>(ch)) ? static_cast<char>(ch + 0x20) : ch; }

char KivToUpper(char ch) { return IsAsciiLower(static_cast<unsigned char>(ch)) ? static_cast<char>(ch - 0x20) : ch; }

bool KivIsSpace(WCHAR ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

bool KivIsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
