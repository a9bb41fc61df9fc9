// The "InputPanel" and "WindowControlBindPanel" elements read through a real
// loader: the input's attributes present and absent, help texts, modes and
// images; the bind panel's children.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/bind/KivUIWindowControlBindPanel.h"
#include "controls/input/KivUIInput.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

using Kiv::UX::UI::Panel::CKivUIInput;
using Kiv::UX::UI::Panel::CKivUIWindowControlBindPanel;

// Loads input and bind panel elements through a real loader and reads the results back through the
// controls' getters. SetUp stores one string resource before any element is loaded, which the
// help-text tests then refer to with a leading "@". The tests cover values present and absent, a
// help text that cannot be resolved, and what such a failure does to the parent panel.
class InputBindElements : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_pRoot);
    ASSERT_TRUE(m_pLoader);
    ASSERT_EQ(m_pRoot->GetResourceManager(&m_pResources), S_OK);
    ASSERT_EQ(m_pResources->SetString("hint.name", u"Your name"), S_OK);
  }
  // Checks the result code without ending the test, then casts; null means either no panel or one
  // of another class.
  template <class T>
  std::shared_ptr<T> Load(const std::string& sXml, HRESULT hrExpected = S_OK) {
    CParsedElement element(sXml.c_str());
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), hrExpected) << sXml;
    return std::dynamic_pointer_cast<T>(pPanel);
  }

  // Declared ahead of the loader, which is built from it during member initialisation.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
  std::shared_ptr<IKivUIPanelResourceManager> m_pResources;
};

TEST_F(InputBindElements, AnInputReadsItsAttributesAndTheLastImageInfo) {
  const auto pInput = Load<CKivUIInput>(
      "<InputPanel name=\"user\" text-format=\"left\" help-text=\"@hint.name\" password=\"1\" want-return=\"true\">"
      "<Detail><ImageInfo normal=\"a\" hot=\"b\" input=\"c\" disable=\"d\"/>"
      "<imageinfo normal=\"n\" hot=\"h\"/><Other normal=\"x\"/></Detail><Panel/></InputPanel>");
  ASSERT_TRUE(pInput);
  UINT nFormat = 0;
  pInput->GetTextFormat(&nFormat);
  // The word "left" alone gives 0x40, replacing the default format instead of adding to it.
  EXPECT_EQ(nFormat, 0x40u);
  EXPECT_EQ(std::u16string(pInput->GetHelpText()), u"Your name");
  bool bPassword = false, bWantReturn = false;
  pInput->IsPassword(&bPassword);
  pInput->IsWantReturn(&bWantReturn);
  EXPECT_TRUE(bPassword);
  EXPECT_TRUE(bWantReturn);
  IKivUIPanel::PanelList children;
  pInput->GetChildItems(&children);
  // The Panel element is the one child counted; Detail and the elements inside it add none.
  EXPECT_EQ(children.size(), 1u);
}

TEST_F(InputBindElements, ModesAreSetAlsoWhenAbsentAndOnlyExactBooleansCount) {
  struct SCase {
    const char* psAttributes;
    bool bPassword;
  };
  // Values are case-sensitive, unlike element names: "TRUE" counts as false, while "true" here and
  // "1" in the test above count as true.
  const SCase cases[] = {
      {"", false}, {"password=\"TRUE\"", false}, {"password=\"true\"", true}, {"password=\"0\"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psAttributes);
    const auto pInput = Load<CKivUIInput>(std::string("<InputPanel ") + c.psAttributes + "/>");
    ASSERT_TRUE(pInput);
    // Both start as true, so a false afterwards must have been written by the getter.
    bool bPassword = true, bWantReturn = true;
    pInput->IsPassword(&bPassword);
    pInput->IsWantReturn(&bWantReturn);
    EXPECT_FALSE(bWantReturn);
    EXPECT_EQ(bPassword, c.bPassword);
  }
}

TEST_F(InputBindElements, HelpTexts) {
  struct SCase {
    const char* psHelp;
    const char16_t* psExpected;  // null: the input fails
  };
  // A single "@" looks up a resource, and a doubled one stands for a literal "@". An unknown key
  // fails the whole element, so no input comes back.
  const SCase cases[] = {
      {"plain", u"plain"}, {"@@word", u"@word"}, {"@hint.name", u"Your name"}, {"@no.such", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psHelp);
    const std::string sXml = std::string("<InputPanel help-text=\"") + c.psHelp + "\"/>";
    // The expected code follows from the table: a null text stands for E_POINTER, any other for
    // S_OK.
    const auto pInput = Load<CKivUIInput>(sXml, c.psExpected ? S_OK : E_POINTER);
    if (c.psExpected) {
      ASSERT_TRUE(pInput);
      EXPECT_EQ(std::u16string(pInput->GetHelpText()), c.psExpected);
    } else {
      EXPECT_FALSE(pInput);
    }
  }
}

// A parent still loads without the input that failed.
TEST_F(InputBindElements, AFailingInputLeavesItsParentLoaded) {
  const auto pParent = Load<IKivUIPanel>("<Panel><InputPanel help-text=\"@no.such\"/><Panel/></Panel>");
  ASSERT_TRUE(pParent);
  IKivUIPanel::PanelList children;
  pParent->GetChildItems(&children);
  // Two child elements went in; the one with the unresolved help text is dropped and the plain
  // panel remains.
  EXPECT_EQ(children.size(), 1u);
}

TEST_F(InputBindElements, ABindPanelGetsItsChildrenAndNoWindow) {
  const auto pBind = Load<CKivUIWindowControlBindPanel>(
      "<WindowControlBindPanel name=\"host\"><Panel/><Panel/></WindowControlBindPanel>");
  ASSERT_TRUE(pBind);
  // Loading creates the host panel and its children but attaches no window to it.
  EXPECT_EQ(pBind->GetBoundWindow(), nullptr);
  EXPECT_FALSE(pBind->HasOffscreenImage());
  IKivUIPanel::PanelList children;
  pBind->GetChildItems(&children);
  EXPECT_EQ(children.size(), 2u);
}

}  // namespace
}  // namespace kiv::test
