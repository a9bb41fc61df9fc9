/*
 * Checks a button's settings without a frame or window: its defaults, how it hands its caption and
 * children on to inner panels, its property keys and its focus image. The button holds one client
 * panel, and that panel holds the caption label followed by any added children. Tests therefore
 * read a setting back both from the button and from the label that Caption() finds. The drawing
 * test renders into an image and reads back one pixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/button/KivUIButton.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

class ButtonSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pSystemObject = MakeRootSystemObject();
    m_pButton = CreateControl<CKivUIButton>(m_pSystemObject, "CKivUIButton");
    ASSERT_TRUE(m_pButton);
  }
  // The caption label inside the client panel.
  std::shared_ptr<IKivUILabel> Caption() {
    // Takes the first child at both levels, so it relies on the label staying ahead of added
    // children. Gives null if a level is empty or the first inner child is not a label.
    IKivUIPanel::PanelList clients, labels;
    m_pButton->GetChildItems(&clients);
    if (clients.empty()) return nullptr;
    clients.front()->GetChildItems(&labels);
    return labels.empty() ? nullptr : std::dynamic_pointer_cast<IKivUILabel>(labels.front());
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<CKivUIButton> m_pButton;
};

TEST_F(ButtonSettings, InitializeBuildsTheClientPanelAndTheCaption) {
  EXPECT_STREQ(m_pButton->GetClassName(), "CKivUIButton");
  EXPECT_TRUE(m_pButton->GetInputable());
  const auto pLabel = Caption();
  ASSERT_TRUE(pLabel);
  EXPECT_TRUE(pLabel->GetAdjustOwnerPanel());
  // The label starts with the same colour name as the button itself.
  EXPECT_STREQ(pLabel->GetTextColorName(), "button.background.color.default");
  EXPECT_STREQ(m_pButton->GetTextColorName(), "button.background.color.default");
  EXPECT_EQ(m_pButton->GetButtonState(), BUTTON_STATE_NONE);
  POINT pt;
  RECT rc;
  m_pButton->GetDownOffset(&pt);
  m_pButton->GetClientMargin(&rc);
  EXPECT_TRUE(pt.x == 2 && pt.y == 2);
  EXPECT_TRUE(rc.left == 2 && rc.top == 2 && rc.right == 2 && rc.bottom == 2);
}

// The caption's text and layout are the label's; children go into the
// client panel, beside the label.
TEST_F(ButtonSettings, CaptionAndChildrenAreHandedOn) {
  ASSERT_EQ(m_pButton->SetText(u"OK"), S_OK);
  EXPECT_EQ(std::u16string(Caption()->GetText()), u"OK");
  EXPECT_EQ(std::u16string(m_pButton->GetText()), u"OK");
  // A null text is refused with an error and is not treated as an empty caption.
  EXPECT_EQ(m_pButton->SetText(nullptr), E_POINTER);
  ASSERT_EQ(m_pButton->SetTextFormat(0x40), S_OK);
  UINT nValue = 0;
  EXPECT_EQ(Caption()->GetTextFormat(&nValue), S_OK);
  EXPECT_EQ(nValue, 0x40u);
  ASSERT_EQ(m_pButton->SetTextStartingPoint(4), S_OK);
  EXPECT_EQ(m_pButton->GetTextStartingPoint(&nValue), S_OK);
  EXPECT_EQ(nValue, 4u);

  const auto pChild = MakePanel(m_pSystemObject, "child");
  ASSERT_EQ(m_pButton->Add(pChild), S_OK);
  IKivUIPanel::PanelList clients, inside;
  // The button still lists one child after the Add, the client panel; the new panel is found one
  // level down, after the label, which makes two.
  m_pButton->GetChildItems(&clients);
  ASSERT_EQ(clients.size(), 1u);
  clients.front()->GetChildItems(&inside);
  EXPECT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside.back(), pChild);
  ASSERT_EQ(m_pButton->Remove(pChild.get()), S_OK);
  // A second removal reports that the child is gone.
  EXPECT_EQ(m_pButton->Remove(pChild.get()), KIV_E_NOT_FOUND);
}

// The button's own keys of a state's property set; a reference to a named
// string becomes that string in the tooltip.
TEST_F(ButtonSettings, PropertyKeysApplyTheButtonsSettings) {
  std::shared_ptr<IKivUIPanelResourceManager> pResources;
  ASSERT_EQ(m_pSystemObject->GetResourceManager(&pResources), S_OK);
  // The name is registered without the "@"; the prefix in the property value marks it as a
  // reference.
  ASSERT_EQ(pResources->SetString("tip", u"Press me"), S_OK);
  // The number lists are given with and without spaces after the commas, and both forms must
  // parse.
  ASSERT_EQ(m_pButton->SetStateProperties("s", {{"client-margin", u"{1, 2, 3, 4}"},
                                                {"down-offset", u"{5,6}"},
                                                {"focus-image", u"focus"},
                                                {"image-name", u"Set"},
                                                {"text-color-name", u"caption"},
                                                {"text-format", u"left"},
                                                {"tool-tip", u"@tip"}}),
            S_OK);
  // Applying the state by name is what the getters below are checked after; the values all differ
  // from the defaults of 2 seen in InitializeBuildsTheClientPanelAndTheCaption.
  ASSERT_EQ(m_pButton->SetState("s"), S_OK);
  RECT rc;
  POINT pt;
  UINT nFormat = 0;
  m_pButton->GetClientMargin(&rc);
  m_pButton->GetDownOffset(&pt);
  m_pButton->GetTextFormat(&nFormat);
  EXPECT_TRUE(rc.left == 1 && rc.top == 2 && rc.right == 3 && rc.bottom == 4);
  EXPECT_TRUE(pt.x == 5 && pt.y == 6);
  EXPECT_STREQ(m_pButton->GetFocusImageName(), "focus");
  EXPECT_EQ(std::u16string(m_pButton->GetImageName()), u"Set");
  EXPECT_STREQ(m_pButton->GetTextColorName(), "caption");
  // The word "left" is turned into the flag value 0x40.
  EXPECT_EQ(nFormat, 0x40u);
  EXPECT_EQ(std::u16string(m_pButton->GetToolTipText()), u"Press me");
}

// While the button has the key focus its focus image is laid over the
// whole button.
TEST_F(ButtonSettings, TheFocusImageIsDrawnWhileFocused) {
  AddSolidButtonImages(m_pSystemObject);
  AddSolidFrameImage(m_pSystemObject, "focus", 0xFF40FF40u);
  UseSolidButtonImages(m_pButton.get());
  // The button is given a parent of the same size as the target image, 100 by 40, so the pixel at
  // (50, 20) is in the middle.
  const auto pParent = MakePanel(m_pSystemObject, "parent", {0, 0, 100, 40});
  ASSERT_EQ(pParent->Add(m_pButton), S_OK);
  ASSERT_EQ(m_pButton->SetFocusImageName("focus"), S_OK);
  const ImagePtr pTarget = MakeSolidImage(m_pSystemObject, 0, 100, 40);
  ASSERT_EQ(m_pButton->DrawPanel(pTarget.get()), S_OK);
  // The mask drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(PixelAt(pTarget.get(), 50, 20) & 0xFFFFFFu, kNormalColor & 0xFFFFFFu);
  // No frame is there to hand out the key focus, so the test calls the notification itself.
  m_pButton->OnKeyFocus();
  ASSERT_EQ(m_pButton->DrawPanel(pTarget.get()), S_OK);
  EXPECT_EQ(PixelAt(pTarget.get(), 50, 20) & 0xFFFFFFu, 0x40FF40u);
  m_pButton->OnKillKeyFocus();
  // The same target is used again, so the normal background has to paint over the focus colour
  // left by the previous drawing.
  ASSERT_EQ(m_pButton->DrawPanel(pTarget.get()), S_OK);
  EXPECT_EQ(PixelAt(pTarget.get(), 50, 20) & 0xFFFFFFu, kNormalColor & 0xFFFFFFu);
}

}  // namespace
