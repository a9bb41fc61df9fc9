/*
 * Checks how font attributes written as text become the numbers of a font description. Sizes in
 * points turn into pixel heights that depend on the screen resolution, so their fixture fixes that
 * resolution and restores it afterwards. Weights and the byte-sized attributes accept a keyword in
 * any case or a number, and unknown text gets a fallback that differs by attribute.
 */
#include <gtest/gtest.h>

#include <climits>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "platform/gdi/Screen.h"

namespace {
using Kiv::UX::UI::Panel::CKivUIPanelLoadHelper;
using H = CKivUIPanelLoadHelper;

// Sets the screen's resolution for one test and puts the previous one back.
class FontSizeTest : public testing::Test {
 protected:
  // Returns void because ASSERT_TRUE leaves the function with a plain return. A failure during
  // SetUp keeps the test body from running; one in the middle of a test ends just this call.
  void SetDpi(int nDpi) {
    // Starts from the saved metrics, not the current ones, so repeated calls differ from the
    // original in nDpi alone.
    auto metrics = m_Saved;
    metrics.nDpi = nDpi;
    ASSERT_TRUE(kiv::platform::SetScreenMetrics(metrics));
  }
  void SetUp() override { SetDpi(96); }
  // Runs after a failed test too, so a changed resolution does not leak into later tests.
  void TearDown() override { kiv::platform::SetScreenMetrics(m_Saved); }

  // Read while the fixture is constructed, before SetUp changes the resolution, so it holds the
  // state to restore.
  const kiv::platform::ScreenMetrics m_Saved = kiv::platform::CurrentScreenMetrics();
};

TEST_F(FontSizeTest, PointsBecomeNegativeHeightsTruncatedTowardZero) {
  struct Case {
    const char16_t* pcsText;
    double dDefault;
    int nHeight;
  };
  // The height is -(points * dpi / 72): at 96 dpi, 10.5 points give -14. Empty or non-finite text
  // takes the default size, and heights beyond the int range saturate.
  const Case cases[] = {
      {u"9", 9, -12},         {u"10.5", 9, -14},       {u"11", 9, -14},  // -14.67
      {u"", 9, -12},          {u"", 10.5, -14},        {u" 12pt", 9, -16},
      {u"-9", 9, 12},         {u"abc", 9, 0},  // no digits read as 0 points
      {u"nan", 9, -12},       {u"inf", 9, -12},        {u"-inf", 10.5, -14},
      {u"1e300", 9, INT_MIN}, {u"-1e300", 9, INT_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(H::ConvertFontSizeTextToValue(c.pcsText, c.dDefault), c.nHeight)
        << CStringA(c.pcsText).GetString() << " default " << c.dDefault;
}

TEST_F(FontSizeTest, FollowsTheScreenResolution) {
  SetDpi(120);
  // 9 * 120 / 72 = 15, and below 10.5 * 144 / 72 = 21, so the default size is scaled as well.
  EXPECT_EQ(H::ConvertFontSizeTextToValue(u"9", 9), -15);
  SetDpi(144);
  EXPECT_EQ(H::ConvertFontSizeTextToValue(u"", 10.5), -21);
}

TEST(FontKeywords, WeightIsAKeywordANumberOrNormal) {
  struct Case {
    const char16_t* pcsText;
    int nWeight;
  };
  // Text with neither keyword nor digits gives 400, unlike a font size, where it reads as 0.
  // Numbers are not limited to the usual weights; they saturate at the int range.
  const Case cases[] = {
      {u"Bold", 700},
      {u"BOLD", 700},
      {u"dontcare", 0},
      {u"heavy", 900},
      {u"SemiBold", 600},
      {u"650", 650},
      {u" 7x", 7},
      {u"-5", -5},
      {u"unknown", 400},
      {u"", 400},
      {u"99999999999", INT_MAX},
      {u"-99999999999", INT_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(H::ConvertFontWeightTextToValue(c.pcsText), c.nWeight) << CStringA(c.pcsText).GetString();
}

TEST(FontKeywords, ByteConvertersKeepTheNumbersLowByte) {
  using Converter = BYTE (*)(const CStringW&);
  struct Case {
    // The six converters share this signature, so one table can drive them; psName tells them
    // apart in a failure message.
    Converter pConvert;
    const char* psName;
    const char16_t* pcsText;
    BYTE nValue;
  };
  // 300 is 0x12C, which leaves 0x2C = 44, and 258 leaves 2. The fallback is 1 for charset and
  // pitch, 48 for family and 0 for the other three. For pitch and family it is not the value of
  // "default" or "dontcare", which is 0.
  const Case cases[] = {
      {H::ConvertFontCharSetTextToValue, "charset", u"Hangul", 129},
      {H::ConvertFontCharSetTextToValue, "charset", u"hangeul", 129},
      {H::ConvertFontCharSetTextToValue, "charset", u"SHIFTJIS", 128},
      {H::ConvertFontCharSetTextToValue, "charset", u"mac", 77},
      {H::ConvertFontCharSetTextToValue, "charset", u"300", 44},
      {H::ConvertFontCharSetTextToValue, "charset", u"-1", 255},
      {H::ConvertFontCharSetTextToValue, "charset", u"99999999999", 255},  // saturated, then the low byte
      {H::ConvertFontCharSetTextToValue, "charset", u"-99999999999", 0},
      {H::ConvertFontCharSetTextToValue, "charset", u"klingon", 1},
      {H::ConvertFontCharSetTextToValue, "charset", u"", 1},
      {H::ConvertFontOutPrecisionTextToValue, "out", u"TT_only", 7},
      {H::ConvertFontOutPrecisionTextToValue, "out", u"ps_only", 10},
      {H::ConvertFontOutPrecisionTextToValue, "out", u"tt", 4},
      {H::ConvertFontOutPrecisionTextToValue, "out", u"other", 0},
      {H::ConvertFontClipPrecisionTextToValue, "clip", u"Stroke", 2},
      {H::ConvertFontClipPrecisionTextToValue, "clip", u"other", 0},
      {H::ConvertFontQualityTextToValue, "quality", u"cleartype_natural", 6},
      {H::ConvertFontQualityTextToValue, "quality", u"nonantialiased", 3},
      {H::ConvertFontQualityTextToValue, "quality", u"other", 0},
      {H::ConvertFontPitchTextToValue, "pitch", u"variable", 2},
      {H::ConvertFontPitchTextToValue, "pitch", u"default", 0},
      {H::ConvertFontPitchTextToValue, "pitch", u"other", 1},
      {H::ConvertFontPitchTextToValue, "pitch", u"258", 2},
      {H::ConvertFontFamilyTextToValue, "family", u"Swiss", 32},
      {H::ConvertFontFamilyTextToValue, "family", u"decorative", 80},
      {H::ConvertFontFamilyTextToValue, "family", u"dontcare", 0},
      {H::ConvertFontFamilyTextToValue, "family", u"other", 48},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.pConvert(c.pcsText), c.nValue) << c.psName << " " << CStringA(c.pcsText).GetString();
}

}  // namespace
