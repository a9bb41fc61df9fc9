/*
 * Draws CKivUILabel into in-memory images and checks the pixels, the rectangles and flags handed
 * to the text drawing, and the setters a property set reaches. The fixture puts a 200 by 30
 * recording label under a parent panel, and each test then changes the text, colour, margin or
 * format before it draws or measures. The recording subclass notes each call and passes it on to
 * the real label, so arguments and output can be checked together. Label and event recorder write
 * to one shared journal, which makes their relative order visible.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "controls/label/KivUILabel.h"
#include "panel/event/PanelEvents.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::IKivImageStream;

// A label that records each call of the text drawing and the setters a
// property set reaches.
class CRecordingLabel : public CKivUILabel {
 public:
  CRecordingLabel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, Journal journal)
      : CKivUILabel(std::move(pSystemObject), 0), m_Journal(std::move(journal)) {}

  struct SCall {
    RECT rc;
    UINT nFormat;
  };
  // Drawing and measuring both append here, so a test has to clear the list before it counts the
  // calls of one step.
  std::vector<SCall> m_Calls;

  HRESULT SetTextFormat(UINT nTextFormat) override {
    // The number is written in decimal: 0x40 | 0x2000 appears as "SetTextFormat:8256".
    m_Journal->push_back("SetTextFormat:" + std::to_string(nTextFormat));
    return CKivUILabel::SetTextFormat(nTextFormat);
  }
  HRESULT SetBackgroundColor(const DWORD* pColor) override {
    m_Journal->push_back("SetBackgroundColor");
    return CKivUILabel::SetBackgroundColor(pColor);
  }

 protected:
  int DrawLabelText(HDC hDC, const WCHAR* pcText, RECT* prc, UINT nFormat) override {
    // The rectangle is copied before the base call, because measuring writes its result through
    // the same pointer; the record keeps what was handed in.
    m_Calls.push_back({*prc, nFormat});
    return CKivUILabel::DrawLabelText(hDC, pcText, prc, nFormat);
  }

 private:
  Journal m_Journal;
};

class Label : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pSystemObject = MakeRootSystemObject();
    ASSERT_TRUE(m_pSystemObject);
    ASSERT_EQ(m_pSystemObject->GetResourceManager(&m_pResources), S_OK);
    // A parent answers the font question for the label (the system font).
    m_pParent = MakePanel(m_pSystemObject, "parent", {0, 0, 400, 100});
    m_pLabel = std::make_shared<CRecordingLabel>(m_pSystemObject, m_Journal);
    ASSERT_EQ(m_pParent->Add(m_pLabel), S_OK);
    SetSize(200, 30);
  }
  // ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the calling
  // test carries on.
  void SetSize(int cx, int cy) {
    const RECT rc = {0, 0, cx, cy};
    ASSERT_EQ(m_pLabel->SetRect(&rc), S_OK);
  }
  // The default size equals the label's, so a drawing covers the whole target and pixel positions
  // match those of the reference mask.
  ImagePtr Target(DWORD nColor, int cx = 200, int cy = 30) { return MakeSolidImage(m_pSystemObject, nColor, cx, cy); }
  // Draws the text as the platform does: white on black, the coverage.
  ImagePtr ReferenceCoverage(const WCHAR* pcText, RECT rc, UINT nFormat) {
    // The mask is fixed at 200 by 30 and has to start out black, as the transparent background
    // mode leaves uncovered pixels alone. No font is selected, so the match with the label holds
    // only while the label uses the system font too.
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
    m_pSystemObject->GetImageStreamFactory(&pFactory);
    ImagePtr pMask;
    pFactory->CreateImage(200, 30, 24, &pMask);
    HDC hDC = nullptr;
    pMask->GetDC(&hDC);
    SetTextColor(hDC, RGB(255, 255, 255));
    SetBkMode(hDC, TRANSPARENT);
    DrawTextW(hDC, pcText, -1, &rc, nFormat);
    pMask->ReleaseDC(hDC);
    return pMask;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<IKivUIPanelResourceManager> m_pResources;
  PanelPtr m_pParent;
  Journal m_Journal = MakeJournal();
  std::shared_ptr<CRecordingLabel> m_pLabel;
};

// Shift 16 of 0xFF204060 gives 0x20, shift 8 gives 0x40 and shift 0 gives 0x60. The result is
// signed so that the difference of two channels may be negative.
int Channel(DWORD nColor, int nShift) { return static_cast<int>((nColor >> nShift) & 0xFFu); }

// Each pixel is the text colour laid over the background by the glyph
// coverage alone: the colour's own alpha never shows.
TEST_F(Label, DrawsTheTextColourByThePlatformsCoverage) {
  constexpr DWORD kBackground = 0xFF204060u;
  // The two colours differ only in their alpha, 0xFF and 0x10, and have to give the same pixels.
  for (const DWORD nTextColor : {0xFFE0A040u, 0x10E0A040u}) {
    ASSERT_EQ(m_pResources->SetColor("test.text", &nTextColor), S_OK);
    ASSERT_EQ(m_pLabel->SetTextColorName("test.text"), S_OK);
    ASSERT_EQ(m_pLabel->SetText(u"Kiv 123 Wg"), S_OK);
    const ImagePtr pTarget = Target(kBackground);
    ASSERT_EQ(m_pLabel->DrawPanel(pTarget.get()), S_OK);
    const ImagePtr pCoverage =
        ReferenceCoverage(u"Kiv 123 Wg", {0, 0, 200, 30}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // These counts guard the comparison: a mask without any glyphs would satisfy the formula at
    // each pixel if the label drew nothing either.
    int nFull = 0, nEmpty = 0;  // well covered and bare pixels
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x) {
        const int nCoverage = Channel(PixelAt(pCoverage.get(), x, y), 0);
        nFull += nCoverage > 128;
        nEmpty += nCoverage == 0;
        const DWORD nPixel = PixelAt(pTarget.get(), x, y);
        for (const int nShift : {0, 8, 16}) {
          const int nBack = Channel(kBackground, nShift), nText = Channel(nTextColor, nShift);
          // With a background of 32, text of 224 and coverage 128 this is 32 + (192 * 128 + 127) /
          // 255 = 32 + 96 = 128. For text darker than the background the division truncates
          // towards zero: 96 to 64 at 128 gives 81 where the exact value is about 80, which the
          // tolerance of 1 absorbs.
          const int nExpected = nBack + ((nText - nBack) * nCoverage + 127) / 255;
          ASSERT_LE(std::abs(Channel(nPixel, nShift) - nExpected), 1) << x << "," << y << " coverage " << nCoverage;
        }
      }
    EXPECT_GT(nFull, 20);
    EXPECT_GT(nEmpty, 3000);
  }
}

// Right and bottom swap the edges of the rectangle handed to the platform,
// which lays an inverted rectangle out from that edge; left and top change
// nothing. The margin narrows the rectangle first; measuring never swaps.
TEST_F(Label, StartingPointsSwapTheEdgesHandedToTheTextDrawing) {
  // In a 200 by 30 label this margin leaves {1, 2, 200 - 3, 30 - 4} = {1, 2, 197, 26}, the
  // rectangle the cases start from.
  const RECT rcMargin = {1, 2, 3, 4};
  ASSERT_EQ(m_pLabel->SetTextMargin(&rcMargin), S_OK);
  ASSERT_EQ(m_pLabel->SetText(u"x"), S_OK);
  struct SCase {
    UINT nStartingPoint;
    RECT rcExpected;
  };
  // Bit 4 swaps left and right, bit 8 swaps top and bottom, and bits 1 and 2 have no effect. So 6
  // acts like 4, 9 acts like 8, and 12 swaps both pairs.
  const SCase cases[] = {
      {0, {1, 2, 197, 26}}, {1, {1, 2, 197, 26}},  {2, {1, 2, 197, 26}}, {3, {1, 2, 197, 26}}, {4, {197, 2, 1, 26}},
      {8, {1, 26, 197, 2}}, {12, {197, 26, 1, 2}}, {6, {197, 2, 1, 26}}, {9, {1, 26, 197, 2}},
  };
  for (const auto& c : cases) {
    m_pLabel->m_Calls.clear();
    ASSERT_EQ(m_pLabel->SetTextStartingPoint(c.nStartingPoint), S_OK);
    ASSERT_EQ(m_pLabel->DrawPanel(Target(0xFF000000u).get()), S_OK);
    ASSERT_EQ(m_pLabel->m_Calls.size(), 1u);
    EXPECT_TRUE(EqualRect(&m_pLabel->m_Calls[0].rc, &c.rcExpected)) << c.nStartingPoint;
    EXPECT_EQ(m_pLabel->m_Calls[0].nFormat, UINT{DT_CENTER | DT_VCENTER | DT_SINGLELINE});

    m_pLabel->m_Calls.clear();
    RECT rcMeasured;
    ASSERT_EQ(m_pLabel->CalculationRect(&rcMeasured), S_OK);
    ASSERT_EQ(m_pLabel->m_Calls.size(), 1u);
    EXPECT_EQ(m_pLabel->m_Calls[0].nFormat, UINT{DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT});
    // Starting point 12 would give 197 and 26 here if measuring swapped the edges.
    EXPECT_EQ(rcMeasured.left, 1);
    EXPECT_EQ(rcMeasured.top, 2);
  }
}

TEST_F(Label, TheFormatBecomesDrawTextFlagsAndMeasuringEnclosesTheText) {
  // The label's format bits have their own values and are translated. DT_LEFT is 0 in Win32, so
  // left shows only by the absence of DT_CENTER and DT_RIGHT.
  ASSERT_EQ(m_pLabel->SetTextFormat(0x1 | 0x40 | 0x8000), S_OK);  // bottom, left, wordbreak
  ASSERT_EQ(m_pLabel->SetText(u"Measured text"), S_OK);
  ASSERT_EQ(m_pLabel->DrawPanel(Target(0xFF000000u).get()), S_OK);
  ASSERT_EQ(m_pLabel->m_Calls.size(), 1u);
  EXPECT_EQ(m_pLabel->m_Calls[0].nFormat, UINT{DT_BOTTOM | DT_LEFT | DT_WORDBREAK});

  // This is the label's default format, put back after the change above.
  ASSERT_EQ(m_pLabel->SetTextFormat(0x5002), S_OK);
  RECT rcMeasured;
  ASSERT_EQ(m_pLabel->CalculationRect(&rcMeasured), S_OK);
  RECT rcExpected = {0, 0, 200, 30};
  // One pixel is enough, since DT_CALCRECT only computes the rectangle and draws nothing.
  const ImagePtr pScratch = Target(0, 1, 1);
  HDC hDC = nullptr;
  ASSERT_EQ(pScratch->GetDC(&hDC), S_OK);
  DrawTextW(hDC, u"Measured text", -1, &rcExpected, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
  pScratch->ReleaseDC(hDC);
  EXPECT_TRUE(EqualRect(&rcMeasured, &rcExpected));
  // Two empty rectangles would be equal as well; the lower bounds rule that out.
  EXPECT_GT(rcMeasured.right, 10);
  EXPECT_GT(rcMeasured.bottom, 5);
}

// A margin larger than the label leaves no text area: nothing is drawn,
// nothing fails. A label of no width or height draws only its inner panel.
TEST_F(Label, NoTextAreaDrawsNoTextAndFailsNothing) {
  ASSERT_EQ(m_pLabel->SetText(u"hidden"), S_OK);
  constexpr DWORD kBackground = 0xFF102030u;
  // The first margin puts the left edge at 150 and the right at 200 - 60 = 140; the second puts
  // the top at 20 and the bottom at 10.
  for (const RECT rcMargin : {RECT{150, 0, 60, 0}, RECT{0, 20, 0, 20}}) {
    ASSERT_EQ(m_pLabel->SetTextMargin(&rcMargin), S_OK);
    const ImagePtr pTarget = Target(kBackground);
    CLogCapture capture;
    EXPECT_EQ(m_pLabel->DrawPanel(pTarget.get()), S_OK);
    EXPECT_TRUE(Records(capture).empty());
    EXPECT_TRUE(m_pLabel->m_Calls.empty());
    EXPECT_EQ(PixelAt(pTarget.get(), 100, 15), kBackground);
    RECT rcMeasured;
    EXPECT_EQ(m_pLabel->CalculationRect(&rcMeasured), S_OK);
    // The measured rectangle must not be inverted, even though the margins cross.
    EXPECT_LE(rcMeasured.left, rcMeasured.right);
    EXPECT_LE(rcMeasured.top, rcMeasured.bottom);
    // Measuring may have recorded a call, which would spoil the next pass's check that drawing
    // made none.
    m_pLabel->m_Calls.clear();
  }
  const RECT rcNone = {0, 0, 0, 0};
  // With the margin back at zero, the size alone is what leaves no room for text below.
  ASSERT_EQ(m_pLabel->SetTextMargin(&rcNone), S_OK);
  for (const auto& size : {std::pair{0, 30}, std::pair{200, 0}}) {
    SetSize(size.first, size.second);
    EXPECT_EQ(m_pLabel->DrawPanel(Target(kBackground).get()), S_OK);
    EXPECT_TRUE(m_pLabel->m_Calls.empty());
  }
}

// A colour name the resource manager does not hold shows no text and fails
// the drawing with the manager's code.
TEST_F(Label, AnUnknownColourNameDrawsNoText) {
  ASSERT_EQ(m_pLabel->SetText(u"text"), S_OK);
  // Setting the name succeeds although no such colour exists: the lookup happens while drawing,
  // and that is where the error appears.
  ASSERT_EQ(m_pLabel->SetTextColorName("no.such.colour"), S_OK);
  CLogCapture capture;
  EXPECT_EQ(m_pLabel->DrawPanel(Target(0xFF000000u).get()), KIV_E_NOT_FOUND);
  EXPECT_TRUE(m_pLabel->m_Calls.empty());
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back(), (SErrorRecord{"KivUILabel", "CKivUILabel::DrawPanel",
                                          "pUIResourceManager->GetColor() failed.[0x8004F002]"}));
}

TEST_F(Label, DefaultsAndSettersRoundTrip) {
  UINT nValue = 0;
  // Values other than zero show that GetTextMargin really writes the zeros checked below.
  RECT rc = {1, 1, 1, 1};
  EXPECT_STREQ(m_pLabel->GetClassName(), "CKivUILabel");
  EXPECT_EQ(m_pLabel->GetTextFormat(&nValue), S_OK);
  EXPECT_EQ(nValue, 0x5002u);
  EXPECT_EQ(m_pLabel->GetTextStartingPoint(&nValue), S_OK);
  EXPECT_EQ(nValue, 2u);
  EXPECT_STREQ(m_pLabel->GetTextColorName(), "text.color.default");
  EXPECT_EQ(m_pLabel->GetTextMargin(&rc), S_OK);
  EXPECT_TRUE(IsRectEmpty(&rc) && rc.left == 0 && rc.bottom == 0);
  EXPECT_FALSE(m_pLabel->GetInputable());
  EXPECT_EQ(m_pLabel->SetTextColorName(nullptr), S_OK);
  EXPECT_STREQ(m_pLabel->GetTextColorName(), "");
}

// The label's own keys take effect before the base panel's keys of the same
// set; a state without a set leaves the label as it was and the event still
// goes on.
TEST_F(Label, PropertyKeysApplyBeforeTheBasePanelsKeys) {
  PropertyMap hot = {{"background-color", u"{1,0,0,1}"},
                     {"text-color-name", u"hot.colour"},
                     {"text-format", u"left top"},
                     {"text-margin", u"{1, 2, 3, 4}"},
                     {"text-starting-position", u"right bottom"}};
  ASSERT_EQ(m_pLabel->SetStateProperties("hot", hot), S_OK);
  // Without the braces the text is no valid margin, yet storing the set succeeds; the text is
  // interpreted only when the state is applied.
  ASSERT_EQ(m_pLabel->SetStateProperties("bad", {{"text-margin", u"1,2,3,4"}}), S_OK);
  auto pRecorder = AddRecorder(m_pLabel, m_Journal, "label");
  ASSERT_EQ(m_pLabel->SetState("hot"), S_OK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"SetTextFormat:" + std::to_string(0x40 | 0x2000),
                                                  "SetBackgroundColor", "label:10"}));
  UINT nValue = 0;
  RECT rc;
  m_pLabel->GetTextStartingPoint(&nValue);
  // Right is 4 and bottom is 8, the two swapping bits.
  EXPECT_EQ(nValue, 12u);
  EXPECT_STREQ(m_pLabel->GetTextColorName(), "hot.colour");
  m_pLabel->GetTextMargin(&rc);
  const RECT rcExpected = {1, 2, 3, 4};
  EXPECT_TRUE(EqualRect(&rc, &rcExpected));

  ASSERT_EQ(m_pLabel->SetState("bad"), S_OK);
  m_pLabel->GetTextMargin(&rc);
  // A malformed margin resets the label to zero margins; the {1, 2, 3, 4} of the state before is
  // not kept.
  EXPECT_TRUE(rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0);

  m_Journal->clear();
  ASSERT_EQ(m_pLabel->SetState("plain"), S_OK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"label:10"}));
  EXPECT_STREQ(m_pLabel->GetTextColorName(), "hot.colour");
}

TEST_F(Label, GlobalStatePropertiesApplyTheLabelsKeys) {
  // One set is registered for two values separated by a space, and the event below names the
  // second of them.
  ASSERT_EQ(m_pLabel->SetGlobalStateProperties("mode", "dark light", {{"text-color-name", u"mode.colour"}}), S_OK);
  CPanelEvent_GlobalStateChanged event("mode", "light", nullptr);
  ASSERT_EQ(m_pLabel->NotifyEvent(&event), S_OK);
  EXPECT_STREQ(m_pLabel->GetTextColorName(), "mode.colour");
}

}  // namespace
