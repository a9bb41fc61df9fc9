// The "AnimationPanel" element: its required scenario name, and no child
// panels.
#include <gtest/gtest.h>

#include <memory>

#include "controls/IKivUIAnimationPanel.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

class AnimationPanelElement : public ::testing::Test {
 protected:
  PanelPtr Load(const char* psXml, HRESULT hrExpected) {
    CParsedElement element(psXml);
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), hrExpected) << psXml;
    return pPanel;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
};

// Named, the panel goes past the name check when started (and stops at the
// missing frame); its child elements are not read.
TEST_F(AnimationPanelElement, TheScenarioNameIsReadAndChildrenAreNot) {
  const auto pPanel = std::dynamic_pointer_cast<IKivUIAnimationPanel>(Load(
      "<AnimationPanel name=\"a\" animation-scenario-name=\"spin\"><Panel name=\"child\"/></AnimationPanel>", S_OK));
  ASSERT_TRUE(pPanel);
  EXPECT_STREQ(pPanel->GetClassName(), "CKivUIAnimationPanel");
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  EXPECT_TRUE(children.empty());
  EXPECT_EQ(pPanel->Start(), E_UNEXPECTED);  // no frame, after the name check

  const auto pUnnamed = std::dynamic_pointer_cast<IKivUIAnimationPanel>(
      Load("<CustomPanel class-name=\"CKivUIAnimationPanel\" animation-scenario-name=\"\"/>", S_OK));
  ASSERT_TRUE(pUnnamed);
  EXPECT_EQ(pUnnamed->Start(), KIV_E_INVALID_STATE);
}

// Without the name the panel is not made, and its parent loads without it.
TEST_F(AnimationPanelElement, AMissingScenarioNameFailsTheCreationOnly) {
  CLogCapture capture;
  EXPECT_EQ(Load("<AnimationPanel name=\"a\"/>", E_UNEXPECTED), nullptr);
  EXPECT_EQ(Records(capture).at(0),
            (SErrorRecord{"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreateAnimationPanel",
                          "animation-scenario-name is null."}));
  const auto pParent = Load("<Panel name=\"p\"><AnimationPanel/><Panel name=\"after\"/></Panel>", S_OK);
  ASSERT_TRUE(pParent);
  EXPECT_EQ(TreeText(pParent, m_pRoot.get()), "p(after)");
}

}  // namespace
}  // namespace kiv::test
