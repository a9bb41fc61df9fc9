/*
 * Translates a type keyword into its standard resource number by a linear search of a small table.
 */
#include "bitmap/factory/KivResourceTypeKeyword.h"

#include "platform/Res.h"
#include "platform/Str.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

struct SResourceTypeKeyword {
  LPCWSTR pszKeyword;
  WORD nType;
};

constexpr SResourceTypeKeyword kKeywords[] = {
    {u"ACCELERATOR", 9}, {u"ANICURSOR", 21}, {u"ANIICON", 22}, {u"BITMAP", 2},        {u"CURSOR", 1},
    {u"DIALOG", 5},      {u"FONT", 8},       {u"FONTDIR", 7},  {u"GROUP_CURSOR", 12}, {u"GROUP_ICON", 14},
    {u"HTML", 23},       {u"ICON", 3},       {u"MENU", 4},     {u"MESSAGETABLE", 11}, {u"RCDATA", 10},
    {u"STRING", 6},      {u"VERSION", 16},
};

}  // namespace

LPCWSTR ResourceTypeFromKeyword(LPCWSTR pszType) {
  // This test has to come first: a number in pointer form is no address, and comparing it as text
  // would read invalid memory.
  if (IS_INTRESOURCE(pszType)) return pszType;  // already a number
  for (const SResourceTypeKeyword& keyword : kKeywords) {
    if (_wcsicmp(pszType, keyword.pszKeyword) == 0) return MAKEINTRESOURCEW(keyword.nType);
  }
  // This is the caller's own pointer, so its text must outlive the use of the result.
  return pszType;
}

}  // namespace Kiv::UX::UI::Bitmap
