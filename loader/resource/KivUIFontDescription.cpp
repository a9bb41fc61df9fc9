/*
 * Builds a LOGFONTW from the attributes of one Font element. Read first copies the attribute texts
 * into an SFontTexts, then passes them one by one through the load helper's converters into the
 * matching fields. Nothing is kept between calls and no GDI font is created here; the caller does
 * that with the result.
 */
#include "loader/resource/KivUIFontDescription.h"

#include <algorithm>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"

namespace Kiv::UX::UI::Panel {

namespace {

using Helper = CKivUIPanelLoadHelper;

constexpr double kDefaultFontPoint = 10.5;

// Every attribute text is read before the first conversion.
struct SFontTexts {
  explicit SFontTexts(TiXmlElement* pElement)
      : sSize(Text(pElement, "size")),
        sWeight(Text(pElement, "weight")),
        sEscapement(Text(pElement, "escapement")),
        sOrientation(Text(pElement, "orientation")),
        sItalic(Text(pElement, "italic")),
        sUnderline(Text(pElement, "under-line")),
        sStrikeOut(Text(pElement, "strike-out")),
        sCharSet(Text(pElement, "char-set")),
        sOutPrecision(Text(pElement, "out-precision")),
        sClipPrecision(Text(pElement, "clip-precision")),
        sQuality(Text(pElement, "quality")),
        sPitch(Text(pElement, "pitch")),
        sFamily(Text(pElement, "family")),
        sFaceName(Text(pElement, "face-name")) {}

  // TinyXML returns null for an attribute the element lacks, and that null goes straight to the
  // helper, so the helper decides which text stands for a missing attribute.
  static CStringW Text(TiXmlElement* pElement, const char* psName) {
    return Helper::ConvertUtf8TextToString(pElement->Attribute(psName));
  }

  CStringW sSize, sWeight, sEscapement, sOrientation, sItalic, sUnderline, sStrikeOut, sCharSet, sOutPrecision,
      sClipPrecision, sQuality, sPitch, sFamily, sFaceName;
};

// Decimal degrees as tenths of a degree, truncated and kept in range.
LONG Tenths(const CStringW& sDegrees) {
  // A text of "12.34" gives 12.34 * 10.0 = 123.4 and so 123.
  return LoadHelper::TruncateSaturated(Helper::ConvertDoubleTextToValue(sDegrees, 0.0) * 10.0);
}

}  // namespace

LOGFONTW CKivUIFontDescription::Read(TiXmlElement* pFontElement) {
  const SFontTexts texts(pFontElement);
  // lfWidth is not assigned below and stays 0, which lets the font mapper pick the width that
  // suits the height.
  LOGFONTW lf{};
  lf.lfHeight = Helper::ConvertFontSizeTextToValue(texts.sSize, kDefaultFontPoint);
  lf.lfWeight = Helper::ConvertFontWeightTextToValue(texts.sWeight);
  lf.lfEscapement = Tenths(texts.sEscapement);
  lf.lfOrientation = Tenths(texts.sOrientation);
  lf.lfItalic = Helper::ConvertBooleanTextToValue(texts.sItalic, false) ? 1 : 0;
  lf.lfUnderline = Helper::ConvertBooleanTextToValue(texts.sUnderline, false) ? 1 : 0;
  lf.lfStrikeOut = Helper::ConvertBooleanTextToValue(texts.sStrikeOut, false) ? 1 : 0;
  lf.lfCharSet = Helper::ConvertFontCharSetTextToValue(texts.sCharSet);
  lf.lfOutPrecision = Helper::ConvertFontOutPrecisionTextToValue(texts.sOutPrecision);
  lf.lfClipPrecision = Helper::ConvertFontClipPrecisionTextToValue(texts.sClipPrecision);
  lf.lfQuality = Helper::ConvertFontQualityTextToValue(texts.sQuality);
  // The pitch sits in the low two bits and the family in the high four, so OR joins them without
  // overlap: FIXED_PITCH 0x01 and FF_MODERN 0x30 give 0x31.
  lf.lfPitchAndFamily = static_cast<BYTE>(Helper::ConvertFontPitchTextToValue(texts.sPitch) |
                                          Helper::ConvertFontFamilyTextToValue(texts.sFamily));
  // LF_FACESIZE is 32 and counts the terminator. A name of 40 characters is cut to 31, and the 0
  // then goes to index 31, the last of the array.
  const int nFace = std::min(texts.sFaceName.GetLength(), LF_FACESIZE - 1);
  std::copy_n(texts.sFaceName.GetString(), nFace, lf.lfFaceName);
  lf.lfFaceName[nFace] = 0;
  return lf;
}

}  // namespace Kiv::UX::UI::Panel
