// The "LabelPanel" and "ButtonPanel" elements read through a real loader:
// each attribute present and absent, tool-tip texts, image sets, and the
// classes made by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/button/KivUIButton.h"
#include "controls/label/KivUILabel.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// Loads label and button elements through a real loader and compares each property with its
// attribute, or with the control's default where the attribute is absent. Later tests look at
// string resources in tool tips, the brace syntax of points and rectangles, and creation by class
// name. The failure test passes an existing panel into the loader, which then fills that panel
// instead of making a new one, and reads the captured log to see which step failed. The root,
// loader and resource manager are made anew for each test.
class LabelButtonElements : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_pRoot);
    ASSERT_TRUE(m_pLoader);
    ASSERT_EQ(m_pRoot->GetResourceManager(&m_pResources), S_OK);
  }
  // The result code is checked without aborting, and null can also mean a panel of another class,
  // so callers assert the pointer before using it.
  template <class T>
  std::shared_ptr<T> Load(const char* psXml, HRESULT hrExpected = S_OK) {
    CParsedElement element(psXml);
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), hrExpected) << psXml;
    return std::dynamic_pointer_cast<T>(pPanel);
  }

  // Must come before the loader, whose initialiser uses it.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
  std::shared_ptr<IKivUIPanelResourceManager> m_pResources;
};

TEST_F(LabelButtonElements, ALabelReadsEachOfItsAttributes) {
  const auto pLabel = Load<CKivUILabel>(
      "<LabelPanel name=\"caption\" text=\"Hello\" text-format=\"LEFT top wordbreak nonsense\""
      " text-starting-position=\"right Bottom\" text-color-name=\"caption.colour\" text-margin=\"{ 1, 2, 3, 4 }\">"
      "<Panel name=\"inside\"/></LabelPanel>");
  ASSERT_TRUE(pLabel);
  UINT nValue = 0;
  RECT rc;
  EXPECT_EQ(pLabel->GetPanelId(), m_pRoot->RegisterPanelName("caption"));
  EXPECT_EQ(std::u16string(pLabel->GetText()), u"Hello");
  pLabel->GetTextFormat(&nValue);
  // Three known words give three bits, in any letter case, and "nonsense" adds nothing and causes
  // no error.
  EXPECT_EQ(nValue, 0x40u | 0x2000u | 0x8000u);
  pLabel->GetTextStartingPoint(&nValue);
  // The words combine as bits: "bottom" is 8, as the button test below shows, and "right" adds 4,
  // making 12.
  EXPECT_EQ(nValue, 12u);
  EXPECT_STREQ(pLabel->GetTextColorName(), "caption.colour");
  pLabel->GetTextMargin(&rc);
  EXPECT_TRUE(rc.left == 1 && rc.top == 2 && rc.right == 3 && rc.bottom == 4);
  IKivUIPanel::PanelList children;
  pLabel->GetChildItems(&children);
  EXPECT_EQ(children.size(), 1u);
}

TEST_F(LabelButtonElements, AbsentAttributesKeepTheControlsDefaults) {
  const auto pLabel = Load<CKivUILabel>("<LabelPanel text-margin=\"1,2,3,4\"/>");
  ASSERT_TRUE(pLabel);
  UINT nValue = 0;
  // Filled with nines so that the zero margin checked below must have been written by the getter.
  // The malformed margin does not fail the load.
  RECT rc = {9, 9, 9, 9};
  pLabel->GetTextFormat(&nValue);
  EXPECT_EQ(nValue, 0x5002u);
  pLabel->GetTextStartingPoint(&nValue);
  EXPECT_EQ(nValue, 2u);
  EXPECT_STREQ(pLabel->GetTextColorName(), "text.color.default");
  pLabel->GetTextMargin(&rc);  // not four integers in braces: a zero margin
  EXPECT_TRUE(rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0);

  const auto pButton = Load<CKivUIButton>("<ButtonPanel/>");
  ASSERT_TRUE(pButton);
  POINT pt;
  pButton->GetDownOffset(&pt);
  pButton->GetClientMargin(&rc);
  // These twos are what a button has when the attribute is absent; a malformed offset gives zeros
  // instead, as a later test shows.
  EXPECT_TRUE(pt.x == 2 && pt.y == 2);
  EXPECT_TRUE(rc.left == 2 && rc.top == 2 && rc.right == 2 && rc.bottom == 2);
  EXPECT_EQ(std::u16string(pButton->GetImageName()), u"button.default");
  EXPECT_EQ(std::u16string(pButton->GetToolTipText()), u"");
  EXPECT_STREQ(pButton->GetFocusImageName(), "");
  EXPECT_STREQ(pButton->GetTextColorName(), "button.background.color.default");
  // A button starts with one image set of its own, even without a Detail element.
  EXPECT_EQ(pButton->GetImageInfoList().size(), 1u);
}

TEST_F(LabelButtonElements, AButtonReadsEachOfItsAttributesAndImageSets) {
  const auto pButton = Load<CKivUIButton>(
      "<ButtonPanel name=\"ok\" text=\"OK\" text-format=\"left\" text-starting-position=\"bottom\" tool-tip=\"Tip\""
      " text-color-name=\"caption\" down-offset=\"{ 3 , 4 }\" client-margin=\"{5,6,7,8}\" image-name=\"Blue\""
      " focus-image=\"focus.frame\">"
      "<Detail><imageinfo name=\"Blue\" normal=\"b.n\" hot=\"b.h\" down=\"b.d\" disable=\"b.x\"/><Other/>"
      "<ImageInfo name=\"Red\" normal=\"r.n\"/><ImageInfo name=\"blue\" normal=\"b2.n\"/></Detail>"
      "<Detail><ImageInfo name=\"Ignored\"/></Detail><detail><ImageInfo name=\"AlsoIgnored\"/></detail>"
      "<Panel name=\"icon\"/></ButtonPanel>");
  ASSERT_TRUE(pButton);
  UINT nValue = 0;
  POINT pt;
  RECT rc;
  EXPECT_EQ(std::u16string(pButton->GetText()), u"OK");
  pButton->GetTextFormat(&nValue);
  EXPECT_EQ(nValue, 0x40u);
  pButton->GetTextStartingPoint(&nValue);
  EXPECT_EQ(nValue, 8u);
  EXPECT_EQ(std::u16string(pButton->GetToolTipText()), u"Tip");
  EXPECT_STREQ(pButton->GetTextColorName(), "caption");
  pButton->GetDownOffset(&pt);
  EXPECT_TRUE(pt.x == 3 && pt.y == 4);
  pButton->GetClientMargin(&rc);
  EXPECT_TRUE(rc.left == 5 && rc.top == 6 && rc.right == 7 && rc.bottom == 8);
  // The chosen name keeps the attribute's spelling, although the set stored in the end is called
  // "blue".
  EXPECT_EQ(std::u16string(pButton->GetImageName()), u"Blue");
  EXPECT_STREQ(pButton->GetFocusImageName(), "focus.frame");

  // "Blue" was replaced by "blue" (case ignored) and moved to the end.
  std::vector<std::u16string> names;
  for (const auto& pInfo : pButton->GetImageInfoList()) names.push_back(pInfo->m_sName.GetString());
  // The button's own set stays first. Neither set from the two later Detail elements appears, so
  // those elements add nothing.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"button.default", u"Red", u"blue"}));
  const auto& pRed = *std::next(pButton->GetImageInfoList().begin());
  EXPECT_STREQ(pRed->m_sNormalImage, "r.n");
  // An image that is not given stays empty; it does not fall back to the normal image.
  EXPECT_STREQ(pRed->m_sHotImage, "");
  EXPECT_STREQ(pButton->GetImageInfoList().back()->m_sNormalImage, "b2.n");

  // Child panels go into the client panel, after the caption.
  IKivUIPanel::PanelList clients, inside;
  pButton->GetChildItems(&clients);
  // The button's single direct child is its client panel, so the loaded icon has to be looked for
  // one level further down.
  ASSERT_EQ(clients.size(), 1u);
  clients.front()->GetChildItems(&inside);
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside.back()->GetPanelId(), m_pRoot->RegisterPanelName("icon"));
}

TEST_F(LabelButtonElements, ToolTipsResolveStringResources) {
  ASSERT_EQ(m_pResources->SetString("greeting", u"Good day"), S_OK);
  struct SCase {
    const char* psToolTip;
    std::u16string sExpected;
  };
  // An unknown key gives an empty tip and the button still loads, unlike the help text of an
  // input, where it fails the element. A doubled "@" yields one literal "@".
  const SCase cases[] = {
      {"@greeting", u"Good day"}, {"@unknown", u""}, {"@@x", u"@x"}, {"plain", u"plain"}, {"", u""},
  };
  for (const auto& c : cases) {
    const std::string sXml = std::string("<ButtonPanel tool-tip=\"") + c.psToolTip + "\"/>";
    const auto pButton = Load<CKivUIButton>(sXml.c_str());
    ASSERT_TRUE(pButton);
    EXPECT_EQ(std::u16string(pButton->GetToolTipText()), c.sExpected) << c.psToolTip;
  }
}

TEST_F(LabelButtonElements, PointsAndRectanglesNeedTheirBraces) {
  struct SCase {
    const char* psOffset;
    POINT ptExpected;
  };
  // Spaces and negative numbers are accepted inside the braces. Missing braces or a missing number
  // give {0, 0}, not the {2, 2} of an absent attribute: "7,8" ends as {0, 0}.
  const SCase cases[] = {{"{ -1 , 9 }", {-1, 9}}, {"{7,8}", {7, 8}}, {"7,8", {0, 0}}, {"{7}", {0, 0}}};
  for (const auto& c : cases) {
    const std::string sXml = std::string("<ButtonPanel down-offset=\"") + c.psOffset + "\"/>";
    const auto pButton = Load<CKivUIButton>(sXml.c_str());
    ASSERT_TRUE(pButton);
    POINT pt;
    pButton->GetDownOffset(&pt);
    EXPECT_TRUE(pt.x == c.ptExpected.x && pt.y == c.ptExpected.y) << c.psOffset;
  }
}

// A "CustomPanel" of the label's or button's class is read by that class's
// creator, with its attributes.
TEST_F(LabelButtonElements, CustomPanelsOfTheClassesUseTheirCreators) {
  // The cast shows the right class was made, and the colour name shows that its attributes were
  // read too.
  const auto pLabel = Load<CKivUILabel>("<CustomPanel class-name=\"CKivUILabel\" text-color-name=\"c\"/>");
  ASSERT_TRUE(pLabel);
  EXPECT_STREQ(pLabel->GetTextColorName(), "c");
  const auto pButton = Load<CKivUIButton>("<CustomPanel class-name=\"CKivUIButton\" tool-tip=\"t\"/>");
  ASSERT_TRUE(pButton);
  EXPECT_EQ(std::u16string(pButton->GetToolTipText()), u"t");
}

// A button whose tool-tip setter fails.
class CToolTipRefusingButton : public CKivUIButton {
 public:
  using CKivUIButton::CKivUIButton;
  // E_ACCESSDENIED is 0x80070005, the number expected in the log text below. The other setters are
  // inherited, so the tip is the one step made to fail.
  HRESULT SetToolTip(const WCHAR*) override { return E_ACCESSDENIED; }
};

// A panel given to the creator (a template being reflected) must be of the
// element's kind; a failing setter names its row and leaves the out
// parameter as it was.
TEST_F(LabelButtonElements, AGivenPanelOfAnotherKindOrAFailingSetterFails) {
  // The capture must exist before the load, or the records of the failure would be missed.
  CLogCapture capture;
  CParsedElement label("<LabelPanel text-margin=\"{1,1,1,1}\"/>");
  PanelPtr pPlain = MakePanel(m_pRoot, "plain");
  // A second reference to the same panel, kept to prove afterwards that the loader neither cleared
  // nor replaced the pointer it was given.
  const PanelPtr pGiven = pPlain;
  // A plain panel is not a label, so the creator must refuse it before applying any attribute.
  EXPECT_EQ(m_pLoader->CreatePanelFromXml(label.Get(), m_pRoot.get(), &pPlain), E_UNEXPECTED);
  EXPECT_EQ(pPlain, pGiven);
  // Asserted because front() on an empty container is undefined.
  ASSERT_FALSE(Records(capture).empty());
  EXPECT_EQ(Records(capture).front(), (SErrorRecord{"KivUIBasicControlFactory",
                                                    "CKivUIBasicControlFactory::CreateLabelPanel", "pPanel is null"}));

  auto pButton = std::make_shared<CToolTipRefusingButton>(m_pRoot, 0);
  // A button built by hand has to be initialised here; one made by class name arrives initialised.
  ASSERT_EQ(pButton->Initialize(), S_OK);
  CParsedElement button("<ButtonPanel tool-tip=\"x\" text-color-name=\"after\"/>");
  // The loader takes a base pointer by reference, so the button is passed through one while
  // pButton keeps its own type for the last check.
  PanelPtr pPanel = pButton;
  // A fresh capture, so that its first record belongs to this load and not to the label's.
  CLogCapture failures;
  EXPECT_EQ(m_pLoader->CreatePanelFromXml(button.Get(), m_pRoot.get(), &pPanel), E_ACCESSDENIED);
  ASSERT_FALSE(Records(failures).empty());
  EXPECT_EQ(Records(failures).front(),
            (SErrorRecord{"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreateButtonPanel",
                          "pPanel->SetToolTip() failed.[0x80070005]"}));
  // The tool tip is applied before the text colour, and the first failing setter ends the work.
  // The default colour name therefore survives, although the element asks for "after".
  EXPECT_STREQ(pButton->GetTextColorName(), "button.background.color.default");  // the later rows did not run
}

TEST_F(LabelButtonElements, TheClassesAreMadeByName) {
  PanelPtr pPanel;
  // The number is the panel id and must come back unchanged from GetPanelId.
  ASSERT_EQ(m_pRoot->CreatePanel(4, "CKivUIButton", nullptr, &pPanel), S_OK);
  EXPECT_STREQ(pPanel->GetClassName(), "CKivUIButton");
  EXPECT_EQ(pPanel->GetPanelId(), 4);
  EXPECT_TRUE(pPanel->GetInputable());  // initialised
  // pPanel still holds the button at this point, so the class name check below also proves that
  // the call replaced it.
  ASSERT_EQ(m_pRoot->CreatePanel(5, "CKivUILabel", nullptr, &pPanel), S_OK);
  EXPECT_STREQ(pPanel->GetClassName(), "CKivUILabel");
  EXPECT_NE(std::dynamic_pointer_cast<IKivUILabel>(pPanel), nullptr);
}

}  // namespace
}  // namespace kiv::test
