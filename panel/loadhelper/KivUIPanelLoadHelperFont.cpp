// CKivUIPanelLoadHelper: font sizes and the LOGFONT keywords.
#include <cmath>

#include "diagnostics/KivMethod.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"
#include "platform/Gdi.h"

// Turns font attribute text into the numbers a LOGFONT takes. Each keyword converter looks the
// text up in its own table, then tries it as a decimal number and last takes a fixed fallback; all
// but the weight then keep only the low 8 bits. Sizes take a separate path that scales points by
// the screen's vertical resolution.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoadHelper");

namespace Kiv::UX::UI::Panel {

using LoadHelper::KeywordOrNumber;
using LoadHelper::LowByte;
using LoadHelper::SKeyword;

namespace {

constexpr int kDefaultDpi = 96;

// Without a desktop window or device context the result is 96, so a size can still be computed.
// The context must go back with the same window it was taken from.
int ScreenDpiY() {
  const HWND hDesktop = GetDesktopWindow();
  if (!hDesktop) return kDefaultDpi;
  const HDC hDC = GetDC(hDesktop);
  if (!hDC) return kDefaultDpi;
  const int nDpi = GetDeviceCaps(hDC, LOGPIXELSY);
  ReleaseDC(hDesktop, hDC);
  return nDpi;
}

const SKeyword kWeights[] = {
    {u"dontcare", 0}, {u"thin", 100},     {u"extralight", 200}, {u"light", 300},     {u"normal", 400},
    {u"medium", 500}, {u"semibold", 600}, {u"bold", 700},       {u"extrabold", 800}, {u"heavy", 900},
};
// Both spellings, "hangeul" and "hangul", give 129.
const SKeyword kCharSets[] = {
    {u"ansi", 0},     {u"default", 1},      {u"symbol", 2},        {u"shiftjis", 128}, {u"hangeul", 129},
    {u"hangul", 129}, {u"gb2312", 134},     {u"chinesebig5", 136}, {u"oem", 255},      {u"johab", 130},
    {u"hebrew", 177}, {u"arabic", 178},     {u"greek", 161},       {u"turkish", 162},  {u"vietnamese", 163},
    {u"thai", 222},   {u"easteurope", 238}, {u"russian", 204},     {u"mac", 77},
};
const SKeyword kOutPrecisions[] = {
    {u"default", 0}, {u"string", 1},  {u"character", 2}, {u"stroke", 3},         {u"tt", 4},       {u"device", 5},
    {u"raster", 6},  {u"tt_only", 7}, {u"outline", 8},   {u"screen_outline", 9}, {u"ps_only", 10},
};
const SKeyword kClipPrecisions[] = {{u"default", 0}, {u"character", 1}, {u"stroke", 2}};
const SKeyword kQualities[] = {
    {u"default", 0},           {u"draft", 1},       {u"proof", 2},
    {u"nonantialiased", 3},    {u"antialiased", 4}, {u"cleartype", 5},
    {u"cleartype_natural", 6},
};
const SKeyword kPitches[] = {{u"default", 0}, {u"fixed", 1}, {u"variable", 2}};
// The values are multiples of 16 and leave the low four bits clear, so one can share a byte with a
// kPitches value: swiss 32 with variable 2 gives 34.
const SKeyword kFamilies[] = {
    {u"decorative", 80}, {u"dontcare", 0}, {u"modern", 48}, {u"roman", 16}, {u"script", 64}, {u"swiss", 32},
};

}  // namespace

int CKivUIPanelLoadHelper::ConvertFontSizeTextToValue(const CStringW& sText, double dDefaultPoint) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontSizeTextToValue);
  // Only an empty text takes the default here. Text that does not start with a number reads as 0
  // and gives height 0.
  double dPoint = sText.IsEmpty() ? dDefaultPoint : _wtof(sText);
  if (!std::isfinite(dPoint)) dPoint = dDefaultPoint;
  // At 96 dpi, 9 points give 9 * 96 / -72 = -12, and 10 points give -13.33, cut to -13. A default
  // that is itself NaN ends as 0.
  return LoadHelper::TruncateSaturated(dPoint * ScreenDpiY() / -72.0);
}

int CKivUIPanelLoadHelper::ConvertFontWeightTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontWeightTextToValue);
  // Stays an int because weights go beyond 255: "bold" gives 700, "550" gives 550, and an empty or
  // unknown text gives 400.
  return KeywordOrNumber(sText, kWeights, 400);
}

BYTE CKivUIPanelLoadHelper::ConvertFontCharSetTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontCharSetTextToValue);
  // The cut applies to typed numbers too: "300" is no keyword, reads as 300 and is kept as 300 -
  // 256 = 44.
  return LowByte(KeywordOrNumber(sText, kCharSets, 1));
}

BYTE CKivUIPanelLoadHelper::ConvertFontOutPrecisionTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontOutPrecisionTextToValue);
  return LowByte(KeywordOrNumber(sText, kOutPrecisions, 0));
}

BYTE CKivUIPanelLoadHelper::ConvertFontClipPrecisionTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontClipPrecisionTextToValue);
  return LowByte(KeywordOrNumber(sText, kClipPrecisions, 0));
}

BYTE CKivUIPanelLoadHelper::ConvertFontQualityTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontQualityTextToValue);
  return LowByte(KeywordOrNumber(sText, kQualities, 0));
}

BYTE CKivUIPanelLoadHelper::ConvertFontPitchTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontPitchTextToValue);
  // Unknown text gives 1, the value of "fixed", whereas the keyword "default" gives 0.
  return LowByte(KeywordOrNumber(sText, kPitches, 1));
}

BYTE CKivUIPanelLoadHelper::ConvertFontFamilyTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFontFamilyTextToValue);
  return LowByte(KeywordOrNumber(sText, kFamilies, 48));
}

}  // namespace Kiv::UX::UI::Panel
