// CKivUIPanelLoadHelper: booleans, plain numbers and the keyword-only
// converters (text formats, blends, animation modes, hit codes).
#include <cmath>

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"
#include "platform/Str.h"

// Maps attribute words to flags and enumeration values through constant tables. Two converters
// split their text into words and OR the bits of those they know; the others compare the whole
// text with one table and return a fallback when nothing matches. Unlike the font converters, the
// keyword converters do not accept a number in place of a keyword. Booleans and doubles use no
// table and take their fallback from the caller.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoadHelper");

namespace Kiv::UX::UI::Panel {

using LoadHelper::KeywordOr;
using LoadHelper::SKeyword;

namespace {

// Counterpart of SKeyword with narrow text, since the word lists arrive as CStringA. The values
// are combined with OR, so several entries can apply to one text.
struct SBitKeyword {
  const char* psKeyword;
  UINT nBit;
};

const SBitKeyword kTextFormats[] = {
    {"bottom", TEXTFORMAT_BOTTOM},
    {"center", TEXTFORMAT_CENTER},
    {"editcontrol", TEXTFORMAT_EDITCONTROL},
    {"end_ellipsis", TEXTFORMAT_END_ELLIPSIS},
    {"expandtabs", TEXTFORMAT_EXPANDTABS},
    {"hideprefix", TEXTFORMAT_HIDEPREFIX},
    {"left", TEXTFORMAT_LEFT},
    {"noclip", TEXTFORMAT_NOCLIP},
    {"noprefix", TEXTFORMAT_NOPREFIX},
    {"path_ellipsis", TEXTFORMAT_PATH_ELLIPSIS},
    {"prefixonly", TEXTFORMAT_PREFIXONLY},
    {"right", TEXTFORMAT_RIGHT},
    {"singleline", TEXTFORMAT_SINGLELINE},
    {"top", TEXTFORMAT_TOP},
    {"vcenter", TEXTFORMAT_VCENTER},
    {"wordbreak", TEXTFORMAT_WORDBREAK},
    {"word_ellipsis", TEXTFORMAT_WORD_ELLIPSIS},
};
const SBitKeyword kTextStartingPoints[] = {
    {"left", TEXTSTARTINGPOINT_LEFT},
    {"top", TEXTSTARTINGPOINT_TOP},
    {"right", TEXTSTARTINGPOINT_RIGHT},
    {"bottom", TEXTSTARTINGPOINT_BOTTOM},
};

// "Center  VCENTER foo" gives TEXTFORMAT_CENTER | TEXTFORMAT_VCENTER: repeated spaces are skipped,
// case is ignored and "foo" adds nothing. Only a space separates words, so "left|top" is one
// unknown word.
template <size_t N>
UINT BitsOfWords(const CStringA& sText, const SBitKeyword (&keywords)[N]) {
  UINT nBits = 0;
  for (int nPos = 0;;) {
    const CStringA sWord = sText.Tokenize(" ", nPos);
    // Tokenize() sets the position negative once no word is left, so this test must come before
    // the returned word is used. An empty text stops here at once and gives 0.
    if (nPos < 0) break;
    for (const auto& keyword : keywords) {
      if (_stricmp(sWord, keyword.psKeyword) == 0) {
        nBits |= keyword.nBit;
        break;
      }
    }
  }
  return nBits;
}

const SKeyword kBlendOperations[] = {
    {u"copy", Bitmap::BLENDOP_COPY},
    {u"mask", Bitmap::BLENDOP_MASK},
    {u"add", Bitmap::BLENDOP_ADD},
    {u"sub", Bitmap::BLENDOP_SUB},
    {u"alphablend-normal", Bitmap::BLENDOP_ALPHABLEND_NORMAL},
    {u"alphablend-layer", Bitmap::BLENDOP_ALPHABLEND_LAYER},
};
const SKeyword kMergeOperations[] = {{u"normal", Bitmap::MERGEOP_NORMAL},
                                     {u"layer-blend", Bitmap::MERGEOP_LAYER_BLEND}};
const SKeyword kFadeModes[] = {{u"in", 0}, {u"out", 1}};
const SKeyword kShowHideModes[] = {{u"show", 0}, {u"hide", 1}};
// The words are matched exactly as spelt here, apart from case. An unlisted word falls back to 0
// and so acts like "liner".
const SKeyword kTransitionTypes[] = {{u"liner", 0}, {u"sin-curve", 1}, {u"slow-to-fast", 2}, {u"fast-to-slow", 3}};
const SKeyword kPriorities[] = {{u"normal", 0}, {u"high", 1}, {u"highest", 2}};
// Whole names are compared, so "border-top" does not catch "border-top-left" and the order of the
// entries does not matter.
const SKeyword kSurfaceTypes[] = {
    {u"none", SURFACETYPE_NONE},
    {u"surface", SURFACETYPE_SURFACE},
    {u"border-bottom", SURFACETYPE_BORDER_BOTTOM},
    {u"border-bottom-left", SURFACETYPE_BORDER_BOTTOM_LEFT},
    {u"border-bottom-right", SURFACETYPE_BORDER_BOTTOM_RIGHT},
    {u"border-top", SURFACETYPE_BORDER_TOP},
    {u"border-top-left", SURFACETYPE_BORDER_TOP_LEFT},
    {u"border-top-right", SURFACETYPE_BORDER_TOP_RIGHT},
    {u"border-left", SURFACETYPE_BORDER_LEFT},
    {u"border-right", SURFACETYPE_BORDER_RIGHT},
    {u"size-box", SURFACETYPE_SIZE_BOX},
    {u"title-bar", SURFACETYPE_TITLE_BAR},
};

}  // namespace

// Compares case-sensitively and without trimming, unlike the keyword tables: "True" or " true"
// gives bDefault.
bool CKivUIPanelLoadHelper::ConvertBooleanTextToValue(const CStringW& sText, bool bDefault) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertBooleanTextToValue);
  if (sText == u"true" || sText == u"1") return true;
  if (sText == u"false" || sText == u"0") return false;
  return bDefault;
}

double CKivUIPanelLoadHelper::ConvertDoubleTextToValue(const CStringW& sText, double dDefault) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertDoubleTextToValue);
  // Tested on its own because _wtof() reads an empty text as 0. A non-empty text without a number,
  // such as "abc", does give 0 and not dDefault, while "12px" gives 12.
  if (sText.IsEmpty()) return dDefault;
  const double dValue = _wtof(sText);
  return std::isfinite(dValue) ? dValue : dDefault;
}

UINT CKivUIPanelLoadHelper::ConvertTextFormatTextToValue(const CStringA& sText) {
  return BitsOfWords(sText, kTextFormats);
}

UINT CKivUIPanelLoadHelper::ConvertTextStartingPositionTextToValue(const CStringA& sText) {
  return BitsOfWords(sText, kTextStartingPoints);
}

int CKivUIPanelLoadHelper::ConvertBlendOperationToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertBlendOperationToValue);
  // The fallback is one of the two operations that CalculationEnvironmentAlpha() treats as
  // alpha-blended, so a panel given it still contributes its alpha.
  return KeywordOr(sText, kBlendOperations, Bitmap::BLENDOP_ALPHABLEND_LAYER);
}

int CKivUIPanelLoadHelper::ConvertMergeBlendOperationToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertMergeBlendOperationToValue);
  return KeywordOr(sText, kMergeOperations, Bitmap::MERGEOP_NORMAL);
}

int CKivUIPanelLoadHelper::ConvertFadeInOutModeTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertFadeInOutModeTextToValue);
  return KeywordOr(sText, kFadeModes, 0);
}

int CKivUIPanelLoadHelper::ConvertShowHideModeTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertShowHideModeTextToValue);
  return KeywordOr(sText, kShowHideModes, 0);
}

int CKivUIPanelLoadHelper::ConvertAnimationTransitionTypeTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertAnimationTransitionTypeTextToValue);
  return KeywordOr(sText, kTransitionTypes, 0);
}

int CKivUIPanelLoadHelper::ConvertAnimationPriorityTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertAnimationPriorityTextToValue);
  return KeywordOr(sText, kPriorities, 0);
}

int CKivUIPanelLoadHelper::ConvertHitTestTextToValue(const CStringW& sText) {
  KIV_TRACE(CKivUIPanelLoadHelper, ConvertHitTestTextToValue);
  // An empty or misspelt text gives the ordinary surface; SURFACETYPE_NONE has to be asked for
  // with "none".
  return KeywordOr(sText, kSurfaceTypes, SURFACETYPE_SURFACE);
}

}  // namespace Kiv::UX::UI::Panel
