/*
 * Runs property maps through the inner panel's SetProperties and checks which setters they reach
 * on the control around it, with which arguments and in which order. The fixture puts a recording
 * control into a window frame, prepares a few named resources, and lets frame and control write
 * into one journal. A test applies a map, then compares the HRESULT, the journal and the error
 * records held by a CLogCapture. The last test uses a plain panel, where no control stands between
 * the map and the panel's own setters.
 */
#include <gtest/gtest.h>

#include <climits>

#include "bitmap/IKivImageStreamFactory.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/core/KivUIPanel.h"
#include "tests/panel/support/StateFakes.h"

namespace {
using namespace kiv::test;
using Records_ = std::vector<SErrorRecord>;

SErrorRecord Applied(const char* psMessage) { return {"KivUIPanel", "CKivUIPanel::SetProperties", psMessage}; }

// frame > control at {10, 20, 110, 70}; the resource manager holds the
// colour "accent", the string "greeting" and the image "face"; the
// animation manager holds the scenario "spin".
class PanelProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    // The animation keys ask for a window frame through the control, so the control has to hang in
    // one.
    m_pFrame->Add(m_pControl);
    const RECT rc = {10, 20, 110, 70};
    m_pControl->SetRect(&rc);
    std::shared_ptr<IKivUIPanelResourceManager> pManager;
    ASSERT_EQ(m_pSystemObject->GetResourceManager(&pManager), S_OK);
    const DWORD accent = 0x80336699u;
    pManager->SetColor("accent", &accent);
    pManager->SetString("greeting", u"hello");
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
    ASSERT_EQ(m_pSystemObject->GetImageStreamFactory(&pFactory), S_OK);
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
    ASSERT_EQ(pFactory->CreateImage(60, 40, 32, &pImage), S_OK);
    // The two rectangles differ in all four values, so a swap would show: the background-image
    // case expects 0,0,30,40 before the slash and 4,5,26,35 after it.
    const RECT rcImage = {0, 0, 30, 40}, rcClient = {4, 5, 26, 35};
    pManager->SetImageInfo(
        "face", std::make_shared<IKivUIPanelResourceManager::FrameImageInfo>(std::move(pImage), &rcImage, &rcClient));
    m_pSystemObject->m_pManager->Add("spin", m_pSpin);
    // The SetRect above has already been journalled, so the tests would otherwise start with a
    // foreign entry.
    m_Journal->clear();
  }

  HRESULT Apply(const PropertyMap& properties) { return Inner()->SetProperties(properties); }
  CKivUIPanel* Inner() { return static_cast<CKivUIPanel*>(m_pControl->Inner().get()); }

  // Members are built in the order written: the system object and the journal have to precede the
  // frame and the control that take them.
  std::shared_ptr<CAnimationSystemObject> m_pSystemObject = std::make_shared<CAnimationSystemObject>();
  Journal m_Journal = MakeJournal();
  std::shared_ptr<CStateWindowFrame> m_pFrame = std::make_shared<CStateWindowFrame>(m_pSystemObject, m_Journal);
  std::shared_ptr<CRecordingControl> m_pControl = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
  std::shared_ptr<CFakeScenario> m_pSpin = std::make_shared<CFakeScenario>("spin");
};

// The map is written almost backwards, so the order of the text cannot produce the expected calls.
// Twenty keys give eighteen calls: "Text" differs in case from "text" and "z-unknown" has no
// setter, and both are passed over without an error.
TEST_F(PanelProperties, KeysApplyInTheByteOrderOfTheirNames) {
  const PropertyMap set = {
      {"visible", u"1"},
      {"text", u"t"},
      {"state", u"hot"},
      {"size", u"{5,5}"},
      {"position", u"{1,2}"},
      {"overlapped", u"0"},
      {"offscreen-image-bpp", u"16"},
      {"min-size", u"{1,1}"},
      {"max-size", u"{90,90}"},
      {"inputable", u"1"},
      {"has-offscreen-image", u"1"},
      {"font-name", u"f"},
      {"enable", u"1"},
      {"background-image", u"face"},
      {"background-color", u"{0,0,0,0}"},
      {"animation2", u"spin"},
      {"animation1", u"spin"},
      {"adjust-owner-panel", u"0"},
      {"Text", u"ignored"},
      {"z-unknown", u"ignored"},
  };
  CLogCapture capture;
  ASSERT_EQ(Apply(set), S_OK);
  std::vector<std::string> names;
  // Cuts at the first bracket or colon, so "SetRect(1,2,6,7)" and "Start:spin" become "SetRect"
  // and "Start".
  for (const auto& sCall : *m_Journal) names.push_back(sCall.substr(0, sCall.find_first_of("(:")));
  EXPECT_EQ(names,
            (std::vector<std::string>{"SetAdjustOwnerPanel", "Start", "Start", "SetBackgroundColor",
                                      "SetBackgroundImage", "SetEnable", "SetFontName", "SetHasOffscreenImage",
                                      "SetInputable", "SetMinMaxSize", "SetMinMaxSize", "SetOffscreenImageBpp",
                                      "SetOverlapped", "SetRect", "SetRect", "SetState", "SetText", "SetVisible"}));
  // "position" came first and kept the size; "size" then kept the new position.
  EXPECT_EQ((*m_Journal)[13], "SetRect(1,2,101,52)");
  EXPECT_EQ((*m_Journal)[14], "SetRect(1,2,6,7)");
}

// Each row applies one key to a control at {10, 20, 110, 70}. Moving keeps the size of 100 by 50,
// and an edge that would overflow is held at the maximum: 2147483647 + 100 stays 2147483647.
// Sizing keeps the corner: 10 - 5 = 5 and 20 - 2147483648 = -2147483628. Boolean texts are case
// sensitive, so "TRUE" counts as false. A depth is read from the leading number, so " 16 bits" is
// 16, while "deep" never reaches the setter. A missing colour is logged and becomes 0, but a
// missing image fails the key.
TEST_F(PanelProperties, EachKeyTurnsItsTextIntoOneSetterCall) {
  constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);
  // The defaults describe success without log records, so a plain row needs only its first three
  // fields.
  struct Case {
    const char* psKey;
    // A leading "@" names a resource, and a doubled one yields the character itself: "@greeting"
    // becomes "hello", "@@at" becomes "@at".
    const char16_t* pcValue;
    // A setter that returns an error is listed too, because the call is journalled either way.
    std::vector<std::string> calls;
    HRESULT hr = S_OK;
    Records_ records = {};
    const char* psFailingSetter = nullptr;
  } cases[] = {
      {"position", u"{5, 6}", {"SetRect(5,6,105,56)"}},
      {"position", u"5,6", {"SetRect(0,0,100,50)"}},  // malformed: 0, 0
      {"position", u"{2147483647,0}", {"SetRect(2147483647,0,2147483647,50)"}},
      {"size", u"{30,40}", {"SetRect(10,20,40,60)"}},
      {"size", u"{-5,-2147483648}", {"SetRect(10,20,5,-2147483628)"}},
      {"visible", u"true", {"SetVisible(1)"}},
      {"visible", u"yes", {"SetVisible(0)"}},  // not a boolean text: false
      {"enable", u"0", {"SetEnable(0)"}},
      {"adjust-owner-panel", u"1", {"SetAdjustOwnerPanel(1)"}},
      {"has-offscreen-image", u"false", {"SetHasOffscreenImage(0)"}},
      {"overlapped", u"1", {"SetOverlapped(1)"}},
      {"inputable", u"TRUE", {"SetInputable(0)"}},
      {"visible",
       u"1",
       {"SetVisible(1)"},
       kFail,
       {Applied("(pTarget->*s_pfnSetters[0])() failed.[0x80004005]")},
       "SetVisible"},
      {"inputable",
       u"1",
       {"SetInputable(1)"},
       kFail,
       {Applied("(pTarget->*s_pfnSetters[5])() failed.[0x80004005]")},
       "SetInputable"},
      {"offscreen-image-bpp", u"24", {"SetOffscreenImageBpp(24)"}},
      {"offscreen-image-bpp", u" 16 bits", {"SetOffscreenImageBpp(16)"}},
      {"offscreen-image-bpp",
       u"8",
       {"SetOffscreenImageBpp(8)"},
       E_INVALIDARG,
       {Applied("pTarget->SetOffscreenImageBpp() failed.[0x80070057]")}},
      {"offscreen-image-bpp", u"deep", {}, E_INVALIDARG, {Applied("\"deep\" is not a number of bits per pixel.")}},
      {"offscreen-image-bpp", u"", {}, E_INVALIDARG, {Applied("\"\" is not a number of bits per pixel.")}},
      {"min-size", u"{3,4}", {"SetMinMaxSize(3,4,2147483647,2147483647)"}},
      {"max-size", u"{300,200}", {"SetMinMaxSize(0,0,300,200)"}},
      {"max-size",
       u"{1,2}",
       {"SetMinMaxSize(0,0,1,2)"},
       kFail,
       {Applied("pTarget->SetMinMaxSize() failed.[0x80004005]")},
       "SetMinMaxSize"},
      {"background-color", u"{1,0,0,1}", {"SetBackgroundColor(FFFF0000)"}},
      {"background-color", u"@accent", {"SetBackgroundColor(80336699)"}},
      {"background-color",
       u"@missing",
       {"SetBackgroundColor(00000000)"},
       S_OK,
       {{"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetColor", "color info is not found."},
        {"KivUIPanelLoadHelper", "CKivUIPanelLoadHelper::StringToColor",
         "pResourceManager->GetColor() failed.[0x8004F002]"}}},
      {"background-image", u"face", {"SetBackgroundImage(0,0,30,40/4,5,26,35)"}},
      {"background-image",
       u"none",
       {},
       KIV_E_NOT_FOUND,
       {{"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetImageInfo", "image info is not found."},
        Applied("pResourceManager->GetImageInfo() failed.[0x8004F002]")}},
      {"font-name", u"title", {"SetFontName(title)"}},
      {"font-name", u"", {"SetFontName()"}},
      {"text", u"@greeting", {"SetText(hello)"}},
      {"text", u"@@at", {"SetText(@at)"}},
      {"text", u"\u65e5\u672c", {"SetText(\u65e5\u672c)"}},
      {"text", u"x", {"SetText(x)"}, kFail, {Applied("pTarget->SetText() failed.[0x80004005]")}, "SetText"},
      {"state",
       u"idle",
       {"SetState(idle)"},
       S_OK,
       {{"KivUIPanel", "CKivUIPanel::GetStateProperties", "\"idle\" state is not found."}}},
      {"animation", u"spin", {}},
      {"animation1x", u"spin", {}},
      {"animations", u"spin", {}},
      {"animation7", u"spin", {"Start:spin"}},
      {"animation8", u"unknown", {}, KIV_E_NOT_FOUND, {Applied("pAnimationManager->Get() failed.[0x8004F002]")}},
      {"colour", u"{1,1,1,1}", {}},
  };
  for (const auto& c : cases) {
    const SIZE szMin = {0, 0}, szMax = {INT_MAX, INT_MAX};
    const RECT rc = {10, 20, 110, 70};
    // Earlier rows move and limit the control. The expected rectangles and the limits 0 and
    // 2147483647 depend on this fresh start: "min-size" passes the current maximum along,
    // "max-size" the current minimum.
    m_pControl->SetMinMaxSize(&szMin, &szMax);
    m_pControl->SetRect(&rc);
    m_Journal->clear();
    m_pControl->m_Failures.clear();
    if (c.psFailingSetter) m_pControl->m_Failures[c.psFailingSetter] = kFail;
    CLogCapture capture;
    EXPECT_EQ(Apply({{c.psKey, c.pcValue}}), c.hr) << c.psKey;
    EXPECT_EQ(*m_Journal, c.calls) << c.psKey;
    EXPECT_EQ(Records(capture), c.records) << c.psKey;
  }
}

// In byte order "enable" comes first, then "text", which fails, so "visible" is never applied. The
// setter's own code is returned unchanged and nothing is rolled back.
TEST_F(PanelProperties, TheFirstFailingKeyEndsTheSetAndEarlierKeysStay) {
  m_pControl->m_Failures["SetText"] = E_ACCESSDENIED;
  CLogCapture capture;
  EXPECT_EQ(Apply({{"enable", u"0"}, {"text", u"x"}, {"visible", u"0"}}), E_ACCESSDENIED);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"SetEnable(0)", "SetText(x)"}));
  EXPECT_FALSE(m_pControl->GetEnable());
  EXPECT_TRUE(m_pControl->GetVisible());
}

// The frame numbers its animations from 1 as they start, so "Stop:1" and "Stop:2" show which one
// the slot remembered.
TEST_F(PanelProperties, AnAnimationSlotStopsWhatItStartedBeforeItStartsAgain) {
  ASSERT_EQ(Apply({{"animation3", u"spin"}}), S_OK);
  EXPECT_EQ(m_pFrame->m_pLastTarget, Inner());  // the inner panel, not the control
  // animation13 is slot 3 too.
  m_pFrame->m_hrStop = E_FAIL;
  CLogCapture capture;
  // A stop that fails is only recorded: the new animation starts all the same and takes over the
  // slot.
  ASSERT_EQ(Apply({{"animation13", u"spin"}}), S_OK);
  EXPECT_EQ(
      Records(capture),
      (Records_{{"KivUIPanel", "CKivUIPanel::SetProperties", "pWindowFrame->StopAnimation( 1 ) failed.[0x80004005]"}}));
  // An empty name stops the slot's animation, then fails; the slot is free.
  m_pFrame->m_hrStop = S_OK;
  EXPECT_EQ(Apply({{"animation3", u""}}), KIV_E_NOT_FOUND);
  EXPECT_EQ(Apply({{"animation3", u"spin"}}), S_OK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"Start:spin", "Stop:1", "Start:spin", "Stop:2", "Start:spin"}));
}

TEST_F(PanelProperties, AnAnimationOutsideAWindowFrameFails) {
  const auto pLoose = std::make_shared<CRecordingControl>(m_pSystemObject, m_Journal);
  CLogCapture capture;
  EXPECT_EQ(static_cast<CKivUIPanel*>(pLoose->Inner().get())->SetProperties({{"animation0", u"spin"}}), E_UNEXPECTED);
  // The search for the frame leaves records of its own first, so it is the last one that is
  // compared.
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back(), Applied("m_pOuter->GetWindowFrame() failed.[0x8000FFFF]"));
  EXPECT_TRUE(m_Journal->empty());
}

// Without a control around it the panel is its own target. The value 12 yields two records, one
// from the setter and one from SetProperties; "none" yields one, because no number is found and
// the setter is not called.
TEST(PanelPropertiesOnAPlainPanel, TheDepthTextReachesThePanelsOwnSetter) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pPanel = MakePanel(pSystemObject);
  auto* pInner = static_cast<CKivUIPanel*>(pPanel.get());
  EXPECT_EQ(pInner->SetProperties({{"offscreen-image-bpp", u"16"}}), S_OK);
  CLogCapture capture;
  EXPECT_EQ(pInner->SetProperties({{"offscreen-image-bpp", u"12"}}), E_INVALIDARG);
  EXPECT_EQ(pInner->SetProperties({{"offscreen-image-bpp", u"none"}}), E_INVALIDARG);
  EXPECT_EQ(Records(capture), (Records_{{"KivUIPanel", "CKivUIPanel::SetOffscreenImageBpp", "nBpp is invalid.(12)"},
                                        Applied("pTarget->SetOffscreenImageBpp() failed.[0x80070057]"),
                                        Applied("\"none\" is not a number of bits per pixel.")}));
}

}  // namespace
