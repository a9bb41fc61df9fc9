/*
 * Checks the converters that turn attribute text into booleans, doubles, flag sets and enumeration
 * values. They differ in what they do with text they do not know: some return the caller's
 * default, others a fixed value of their own. The enumeration converters have one signature, so
 * their tests fill a shared case type and pass it to one checking loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"

namespace {
using namespace Kiv::UX::UI::Panel;
using H = CKivUIPanelLoadHelper;

TEST(BooleanText, OnlyTheFourExactWordsCount) {
  struct Case {
    const char16_t* pcsText;
    bool bDefault;
    bool bValue;
  };
  // The four accepted words are paired with the opposite default, so a converter that merely
  // returned the default would fail. Other spellings, including different case, a leading space or
  // "01", give the default back; "TRUE" is tried with both defaults to show this.
  const Case cases[] = {
      {u"true", false, true},  {u"1", false, true},      {u"false", true, false}, {u"0", true, false},
      {u"TRUE", false, false}, {u"TRUE", true, true},    {u"False", true, true},  {u"", true, true},
      {u"", false, false},     {u" true", false, false}, {u"01", true, true},     {u"yes", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(H::ConvertBooleanTextToValue(c.pcsText, c.bDefault), c.bValue)
        << CStringA(c.pcsText).GetString() << " default " << c.bDefault;
}

TEST(DoubleText, ReadsWhatFitsAndFallsBackOnNothingOrNonFinite) {
  struct Case {
    const char16_t* pcsText;
    double dValue;
  };
  const double kDefault = 42.5;
  // Reading stops at the first character that does not fit, so "1,5" is 1. Text without a number
  // is 0, not the default; the default is for empty text and for results that are not finite, such
  // as 1e999, which overflows.
  const Case cases[] = {
      {u"1.5", 1.5},       {u" 2.5x", 2.5},      {u"-3", -3},        {u"1,5", 1},
      {u"abc", 0},         {u"", kDefault},      {u"nan", kDefault}, {u"inf", kDefault},
      {u"-inf", kDefault}, {u"1e999", kDefault}, {u"1e300", 1e300},
  };
  for (const auto& c : cases)
    EXPECT_EQ(H::ConvertDoubleTextToValue(c.pcsText, kDefault), c.dValue) << CStringA(c.pcsText).GetString();
}

TEST(TextFormatText, SpaceSeparatedKeywordsInAnyCase) {
  struct Case {
    const char* psText;
    UINT nFormat;
    UINT nStartingPoint;
  };
  // Both converters read the same text. The format ORs one value per keyword: "LEFT  top" is 0x40
  // | 0x2000 = 0x2040. The starting point looks at left, top, right and bottom, where left with
  // top gives 0x3 and right with bottom 0xC, so centring adds nothing to it. Unknown words are
  // ignored.
  const Case cases[] = {
      {"singleline vcenter center", 0x5002, 0},
      {"LEFT  top", 0x2040, 0x3},
      {"  right   bottom ", 0x801, 0xC},
      {"left\ttop", 0, 0},  // a tab separates nothing
      {"Right BOTTOM left top", 0x2841, 0xF},
      {"center", 0x2, 0},
      {"notaword", 0, 0},
      {"", 0, 0},
      {"bottom center editcontrol end_ellipsis expandtabs hideprefix left noclip noprefix path_ellipsis "
       "prefixonly right singleline top vcenter wordbreak word_ellipsis",
       0x1FFFF, 0xF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(H::ConvertTextFormatTextToValue(c.psText), c.nFormat) << c.psText;
    EXPECT_EQ(H::ConvertTextStartingPositionTextToValue(c.psText), c.nStartingPoint) << c.psText;
  }
}

using Converter = int (*)(const CStringW&);
// One row: a converter, a label for failure messages, the text and the expected value. Converters
// that return BYTE do not fit this pointer type.
struct KeywordCase {
  Converter pConvert;
  const char* psName;
  const char16_t* pcsText;
  int nValue;
};

// Takes a half-open range, so tables of different lengths can share it. EXPECT_EQ lets the loop go
// on after a mismatch, and every wrong row is reported.
void ExpectAll(const KeywordCase* pBegin, const KeywordCase* pEnd) {
  for (const KeywordCase* c = pBegin; c != pEnd; ++c)
    EXPECT_EQ(c->pConvert(c->pcsText), c->nValue) << c->psName << " " << CStringA(c->pcsText).GetString();
}

TEST(BlendKeywords, BlendAndMergeOperations) {
  // Digits are not read as numbers here, unlike in the font converters: "2" is unknown text and
  // gives the fallback 6. That is also the value of alphablend-layer, so a caller cannot tell the
  // two apart. The merge converter falls back to 0, the value of normal.
  const KeywordCase cases[] = {
      {H::ConvertBlendOperationToValue, "blend", u"copy", 0},
      {H::ConvertBlendOperationToValue, "blend", u"MASK", 1},
      {H::ConvertBlendOperationToValue, "blend", u"AlphaBlend-Normal", 2},
      {H::ConvertBlendOperationToValue, "blend", u"add", 3},
      {H::ConvertBlendOperationToValue, "blend", u"sub", 4},
      {H::ConvertBlendOperationToValue, "blend", u"alphablend-layer", 6},
      {H::ConvertBlendOperationToValue, "blend", u"multiply", 6},
      {H::ConvertBlendOperationToValue, "blend", u"", 6},
      {H::ConvertBlendOperationToValue, "blend", u"2", 6},
      {H::ConvertMergeBlendOperationToValue, "merge", u"normal", 0},
      {H::ConvertMergeBlendOperationToValue, "merge", u"Layer-Blend", 6},
      {H::ConvertMergeBlendOperationToValue, "merge", u"layer", 0},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(AnimationKeywords, ModesTransitionsAndPriorities) {
  // These four converters fall back to 0, which is also the value of their first keyword. The
  // recognised spelling is "liner"; "linear" reaches the same 0 through the fallback.
  const KeywordCase cases[] = {
      {H::ConvertFadeInOutModeTextToValue, "fade", u"in", 0},
      {H::ConvertFadeInOutModeTextToValue, "fade", u"OUT", 1},
      {H::ConvertFadeInOutModeTextToValue, "fade", u"sideways", 0},
      {H::ConvertShowHideModeTextToValue, "showhide", u"show", 0},
      {H::ConvertShowHideModeTextToValue, "showhide", u"Hide", 1},
      {H::ConvertShowHideModeTextToValue, "showhide", u"", 0},
      {H::ConvertAnimationTransitionTypeTextToValue, "transition", u"liner", 0},
      {H::ConvertAnimationTransitionTypeTextToValue, "transition", u"Sin-Curve", 1},
      {H::ConvertAnimationTransitionTypeTextToValue, "transition", u"slow-to-fast", 2},
      {H::ConvertAnimationTransitionTypeTextToValue, "transition", u"fast-to-slow", 3},
      {H::ConvertAnimationTransitionTypeTextToValue, "transition", u"linear", 0},  // the fallback
      {H::ConvertAnimationPriorityTextToValue, "priority", u"normal", 0},
      {H::ConvertAnimationPriorityTextToValue, "priority", u"HIGH", 1},
      {H::ConvertAnimationPriorityTextToValue, "priority", u"highest", 2},
      {H::ConvertAnimationPriorityTextToValue, "priority", u"low", 0},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(HitTestKeywords, EverySurfaceTypeAndTheSurfaceFallback) {
  // Unknown text, the incomplete "border" and the digit "0" give 1, the surface type, rather than
  // none. The literal 7 and 8 also fix the numeric values for the top-right and left borders.
  const KeywordCase cases[] = {
      {H::ConvertHitTestTextToValue, "hit", u"none", SURFACETYPE_NONE},
      {H::ConvertHitTestTextToValue, "hit", u"surface", SURFACETYPE_SURFACE},
      {H::ConvertHitTestTextToValue, "hit", u"border-bottom", SURFACETYPE_BORDER_BOTTOM},
      {H::ConvertHitTestTextToValue, "hit", u"border-bottom-left", SURFACETYPE_BORDER_BOTTOM_LEFT},
      {H::ConvertHitTestTextToValue, "hit", u"border-bottom-right", SURFACETYPE_BORDER_BOTTOM_RIGHT},
      {H::ConvertHitTestTextToValue, "hit", u"border-top", SURFACETYPE_BORDER_TOP},
      {H::ConvertHitTestTextToValue, "hit", u"border-top-left", SURFACETYPE_BORDER_TOP_LEFT},
      {H::ConvertHitTestTextToValue, "hit", u"border-top-right", 7},
      {H::ConvertHitTestTextToValue, "hit", u"border-left", 8},
      {H::ConvertHitTestTextToValue, "hit", u"border-right", SURFACETYPE_BORDER_RIGHT},
      {H::ConvertHitTestTextToValue, "hit", u"Size-Box", SURFACETYPE_SIZE_BOX},
      {H::ConvertHitTestTextToValue, "hit", u"TITLE-BAR", SURFACETYPE_TITLE_BAR},
      {H::ConvertHitTestTextToValue, "hit", u"", 1},
      {H::ConvertHitTestTextToValue, "hit", u"border", 1},
      {H::ConvertHitTestTextToValue, "hit", u"0", 1},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

}  // namespace
