// The "CheckBox" and "RadioButtonPanel" elements: their "Detail" children in
// any letter case, nested check marks and captions, their failures, and the
// classes made by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/IKivUICheckBox.h"
#include "controls/IKivUIRadioButton.h"
#include "controls/button/KivUIButton.h"
#include "diagnostics/KivErrorCodes.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// Feeds small XML snippets to a real panel loader and inspects the check boxes and radio buttons
// that come out. A test loads a snippet, checks the result code, then looks at the control's
// children by position and at the images of its mark, flattened to one string per set. The root
// system object is shared between loader and test, so registering a name again yields the id the
// loaded panel should carry. Failures are tested both on the control itself and one level up, in a
// parent panel.
class CheckRadioElements : public ::testing::Test {
 protected:
  // A wrong result code is recorded without stopping the test. The pointer is null when loading
  // gave no panel and also when the panel is not a T, so callers assert on it before using it.
  template <class T>
  std::shared_ptr<T> Load(const char* psXml, HRESULT hrExpected = S_OK) {
    CParsedElement element(psXml);
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), hrExpected) << psXml;
    return std::dynamic_pointer_cast<T>(pPanel);
  }
  // Gives null when nIndex is past the end. In a check box the mark is child 0, the caption child
  // 1, and the element's own panels start at 2.
  template <class T>
  static PanelPtr Child(const std::shared_ptr<T>& pPanel, size_t nIndex) {
    IKivUIPanel::PanelList children;
    pPanel->GetChildItems(&children);
    if (children.size() <= nIndex) return nullptr;
    return *std::next(children.begin(), static_cast<std::ptrdiff_t>(nIndex));
  }
  // The image set of that name on a button, as "normal hot down disable".
  static std::string ImageSet(const PanelPtr& pPanel, const std::u16string& sName) {
    // "no button" and "none" differ on purpose: the first means the child is of the wrong kind,
    // the second that a real button lacks the set.
    const auto pButton = std::dynamic_pointer_cast<CKivUIButton>(pPanel);
    if (!pButton) return "no button";
    // The name must match exactly, letter case included. Empty images still keep their separating
    // space, so the position of a word tells which image it is.
    for (const auto& pInfo : pButton->GetImageInfoList())
      if (std::u16string(pInfo->m_sName) == sName)
        return std::string(pInfo->m_sNormalImage) + " " + std::string(pInfo->m_sHotImage) + " " +
               std::string(pInfo->m_sDownImage) + " " + std::string(pInfo->m_sDisableImage);
    return "none";
  }

  // The root must stay declared before the loader, because members are initialised in declaration
  // order and MakeLoader takes the root.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
};

TEST_F(CheckRadioElements, ACheckBoxReadsItsDetailInAnyLetterCase) {
  const auto pBox = Load<IKivUICheckBox>(
      "<CheckBox name=\"box\" text=\"Caption\" focus-image=\"focus\">"
      "<Detail><checkedimage normal=\"n1\" hot=\"h1\"/><CheckedImage normal=\"n2\" down=\"d2\"/>"
      "<INDETERMINATEIMAGE normal=\"i\" hot=\"j\" down=\"k\" disable=\"l\"/><Unknown/>"
      "<UnCheckedImage disable=\"u\"/></Detail><Panel name=\"inside\"/></CheckBox>");
  ASSERT_TRUE(pBox);
  EXPECT_EQ(pBox->GetPanelId(), m_pRoot->RegisterPanelName("box"));
  EXPECT_EQ(std::u16string(pBox->GetText()), u"Caption");
  EXPECT_STREQ(pBox->GetFocusImageName(), "focus");
  // Starting at 99 shows that the getter really wrote the 0.
  UINT nState = 99;
  pBox->GetCheckState(&nState);
  EXPECT_EQ(nState, 0u);
  const PanelPtr pMark = Child(pBox, 0);
  // The later set replaces the earlier one whole; had they been merged, "h1" would stand between
  // "n2" and "d2".
  EXPECT_EQ(ImageSet(pMark, u"checkbox.checked"), "n2  d2 ");  // the second one wins
  EXPECT_EQ(ImageSet(pMark, u"checkbox.indeterminate"), "i j k l");
  // Three spaces come first because normal, hot and down are empty and just the disabled image is
  // named.
  EXPECT_EQ(ImageSet(pMark, u"checkbox.unchecked"), "   u");
  EXPECT_EQ(Child(pBox, 2)->GetPanelId(), m_pRoot->RegisterPanelName("inside"));
}

TEST_F(CheckRadioElements, NestedElementsReplaceTheMarkAndTheCaption) {
  const auto pBox = Load<IKivUICheckBox>(
      "<CheckBox text=\"lost\"><Detail><checkbutton name=\"own.mark\" tool-tip=\"t\"/>"
      "<LABEL name=\"own.caption\" text=\"kept\"/></Detail></CheckBox>");
  ASSERT_TRUE(pBox);
  // The nested elements take over positions 0 and 1, where the control's mark and caption belong.
  EXPECT_EQ(Child(pBox, 0)->GetPanelId(), m_pRoot->RegisterPanelName("own.mark"));
  EXPECT_EQ(Child(pBox, 1)->GetPanelId(), m_pRoot->RegisterPanelName("own.caption"));
  EXPECT_EQ(std::u16string(pBox->GetText()), u"kept");  // the first caption took the element's text
}

TEST_F(CheckRadioElements, AFailingNestedElementFailsTheControl) {
  // Both controls are tried with both nested kinds. The missing image's error has to come out of
  // the control's load unchanged.
  const char* psCases[] = {
      "<CheckBox><Detail><Label background-image=\"no.such.image\"/></Detail></CheckBox>",
      "<CheckBox><Detail><CheckButton background-image=\"no.such.image\"/></Detail></CheckBox>",
      "<RadioButtonPanel><Detail><Label background-image=\"no.such.image\"/></Detail></RadioButtonPanel>",
      "<RadioButtonPanel><Detail><CheckButton background-image=\"no.such.image\"/></Detail></RadioButtonPanel>",
  };
  // Loading as the base interface makes null mean that no panel was returned, not that a cast
  // failed.
  for (const char* psXml : psCases) EXPECT_FALSE(Load<IKivUIPanel>(psXml, KIV_E_NOT_FOUND));
  // One level up the error is contained: the parent still returns S_OK and goes on to the sibling
  // after the failed check box.
  const auto pParent = Load<IKivUIPanel>(
      "<Panel><CheckBox><Detail><Label background-image=\"no\"/></Detail></CheckBox>"
      "<Panel name=\"after\"/></Panel>");
  ASSERT_TRUE(pParent);
  IKivUIPanel::PanelList children;
  pParent->GetChildItems(&children);
  ASSERT_EQ(children.size(), 1u);  // loaded without the check box
  EXPECT_EQ(children.front()->GetPanelId(), m_pRoot->RegisterPanelName("after"));
}

TEST_F(CheckRadioElements, ARadioButtonReadsItsGroupAndSkipsIndeterminate) {
  const auto pRadio = Load<IKivUIRadioButton>(
      "<RadioButtonPanel group-name=\"Options\" focus-image=\"f\"><Detail>"
      "<CheckedImage normal=\"c\"/><IndeterminateImage normal=\"x\"/><uncheckedimage hot=\"u\"/></Detail>"
      "</RadioButtonPanel>");
  ASSERT_TRUE(pRadio);
  EXPECT_STREQ(pRadio->GetGroupName(), "Options");
  EXPECT_STREQ(pRadio->GetFocusImageName(), "f");
  const PanelPtr pMark = Child(pRadio, 0);
  EXPECT_EQ(ImageSet(pMark, u"radio-button.checked"), "c   ");
  EXPECT_EQ(ImageSet(pMark, u"radio-button.unchecked"), " u  ");
  // "none" rather than "no button" shows that the mark exists and the indeterminate element was
  // passed over without failing the load.
  EXPECT_EQ(ImageSet(pMark, u"radio-button.indeterminate"), "none");
}

TEST_F(CheckRadioElements, TheClassesAreMadeByNameAndThroughCustomPanels) {
  struct SCase {
    const char* psClass;
    const char* psElement;
  };
  const SCase cases[] = {{"CKivUICheckBox", "CheckBox"}, {"CKivUIRadioButton", "RadioButtonPanel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psClass);
    PanelPtr pPanel;
    // First route: the root system object makes the class directly from its name, with no XML
    // involved.
    ASSERT_EQ(m_pRoot->CreatePanel(0, c.psClass, nullptr, &pPanel), S_OK);
    EXPECT_STREQ(pPanel->GetClassName(), c.psClass);
    // Second route: the loader meets the same class name in an attribute of a generic element and
    // must arrive at the same class.
    const std::string sXml = std::string("<CustomPanel class-name=\"") + c.psClass + "\" text=\"t\"/>";
    const auto pCustom = Load<IKivUIPanel>(sXml.c_str());
    ASSERT_TRUE(pCustom);
    EXPECT_STREQ(pCustom->GetClassName(), c.psClass);
  }
}

}  // namespace
}  // namespace kiv::test
