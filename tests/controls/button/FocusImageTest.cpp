// The focus image the button and the check-mark controls share: where it
// lies while the control has the key focus, and what a missing image
// records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/IKivUIButton.h"
#include "controls/IKivUICheckBox.h"
#include "controls/IKivUIRadioButton.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

constexpr DWORD kFocusColor = 0xFF40FF40u;

template <class I>
HRESULT SetFocusImage(IKivUIPanel* pControl, const char* psName) {
  return dynamic_cast<I*>(pControl)->SetFocusImageName(psName);
}

struct SFocusCase {
  const char* psClass;
  HRESULT (*pfnSetFocusImage)(IKivUIPanel*, const char*);
  POINT ptCovered;      // under the focus image
  POINT ptUncovered;    // outside it; x < 0 where it covers the whole control
  SErrorRecord caller;  // the control's record of a failed focus image
};

const SFocusCase kCases[] = {
    {"CKivUIButton",
     &SetFocusImage<IKivUIButton>,
     {50, 20},
     {-1, -1},
     {"KivUIButton", "CKivUIButton::DrawPanel", "CKivUIFocusImage::Draw() failed.[0x8004F002]"}},
    // The caption, right of the 16-pixel mark, carries it.
    {"CKivUICheckBox",
     &SetFocusImage<IKivUICheckBox>,
     {60, 20},
     {10, 10},
     {"KivUIToggle", "CKivUICheckMarkT::DrawPanel", "CKivUIFocusImage::Draw() failed.[0x8004F002]"}},
    {"CKivUIRadioButton",
     &SetFocusImage<IKivUIRadioButton>,
     {60, 20},
     {10, 10},
     {"KivUIToggle", "CKivUICheckMarkT::DrawPanel", "CKivUIFocusImage::Draw() failed.[0x8004F002]"}},
};

class FocusImage : public ::testing::Test {
 protected:
  void SetUp() override {
    AddSolidButtonImages(m_pRoot);
    AddSolidFrameImage(m_pRoot, "focus", kFocusColor);
  }
  // The control in a parent of its size, with the focus image named.
  PanelPtr Make(const SFocusCase& c, const char* psFocusImage) {
    const auto pParent = MakePanel(m_pRoot, "parent", {0, 0, 100, 40});
    m_Parents.push_back(pParent);
    auto pControl = CreateControl<IKivUIPanel>(m_pRoot, c.psClass);
    if (!pControl) return nullptr;
    if (auto* pButton = dynamic_cast<IKivUIButton*>(pControl.get())) UseSolidButtonImages(pButton);
    EXPECT_EQ(pParent->Add(pControl), S_OK);
    EXPECT_EQ(c.pfnSetFocusImage(pControl.get(), psFocusImage), S_OK);
    return pControl;
  }
  static void SetKeyFocus(IKivUIPanel* pControl, bool bFocus) {
    auto* pReceiver = dynamic_cast<IKivUIPanelKeyEventReceivable*>(pControl);
    ASSERT_TRUE(pReceiver);
    if (bFocus)
      pReceiver->OnKeyFocus();
    else
      pReceiver->OnKillKeyFocus();
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::vector<PanelPtr> m_Parents;
};

// Only while focused, and only over its part of the control.
TEST_F(FocusImage, LiesOverTheFocusedPartWhileTheControlHasTheKeyFocus) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.psClass);
    const auto pControl = Make(c, "focus");
    ASSERT_TRUE(pControl);
    for (const bool bFocus : {false, true, false}) {
      SetKeyFocus(pControl.get(), bFocus);
      const ImagePtr pTarget = MakeSolidImage(m_pRoot, 0, 100, 40);
      ASSERT_EQ(pControl->DrawPanel(pTarget.get()), S_OK);
      EXPECT_EQ((PixelAt(pTarget.get(), c.ptCovered.x, c.ptCovered.y) & 0xFFFFFFu) == (kFocusColor & 0xFFFFFFu),
                bFocus);
      if (c.ptUncovered.x >= 0) {
        EXPECT_NE(PixelAt(pTarget.get(), c.ptUncovered.x, c.ptUncovered.y) & 0xFFFFFFu, kFocusColor & 0xFFFFFFu);
      }
    }
  }
}

// A focus image the resources lack fails the drawing: after the resources'
// own record of the miss, the shared drawing records in its own name, then
// the control.
TEST_F(FocusImage, AMissingImageFailsTheDrawingWithTheSharedRecord) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.psClass);
    const auto pControl = Make(c, "missing");
    ASSERT_TRUE(pControl);
    SetKeyFocus(pControl.get(), true);
    const ImagePtr pTarget = MakeSolidImage(m_pRoot, 0, 100, 40);
    CLogCapture capture;
    EXPECT_EQ(pControl->DrawPanel(pTarget.get()), KIV_E_NOT_FOUND);
    const SErrorRecord miss = {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetImageInfo",
                               "image info is not found."};
    const SErrorRecord shared = {"KivUIFocusImage", "CKivUIFocusImage::Draw",
                                 "pUIResourceManager->GetImageInfo() failed.[0x8004F002]"};
    EXPECT_EQ(Records(capture), (std::vector<SErrorRecord>{miss, shared, c.caller}));
  }
}

}  // namespace
