/*
 * Tests the factory that makes the built-in controls, either by class name or from an XML element.
 * Most tests call it directly with a fake loader, whose journal shows which loader steps the
 * factory asked for and whose result fields make a chosen step fail. A template-aware system
 * object supplies panel ids and templates, and log captures check the error records. The name
 * lists are tested first as pairs, then used as input, so that each reported class is created both
 * by name and through its element. The last test turns to the real loader and its argument checks.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "controls/IKivUIScrollBar.h"
#include "controls/IKivUISlider.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "tests/panel/support/PanelFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

// The loader as a factory sees it, recording "<operation>" lines.
class CFakeLoader : public IKivUIPanelLoader {
 public:
  // Shares the test's journal rather than keeping one of its own, so the test can read and clear
  // the lines through its own handle.
  explicit CFakeLoader(Journal journal) : m_Journal(std::move(journal)) {}

  // Fails without a journal line; the factory tests expect no call to come back this way.
  HRESULT CreatePanelFromXml(TiXmlElement*, IKivUIPanelSystemObject*, std::shared_ptr<IKivUIPanel>*) override {
    return E_NOTIMPL;
  }
  // The out parameter is left untouched even on success, so a caller can get S_OK and still hold
  // no panel.
  HRESULT CreateCustomPanelFromXml(const char* psClassName, TiXmlElement*, IKivUIPanelSystemObject*,
                                   std::shared_ptr<IKivUIPanel>*) override {
    m_Journal->push_back(std::string("CreateCustomPanelFromXml:") + psClassName);
    return m_hrCustom;
  }
  // Remembers which panel was to be filled. The pointer owns nothing and is only good for
  // comparing while the test holds the panel.
  HRESULT LoadPanelBasicProperties(TiXmlElement*, IKivUIPanelSystemObject*, IKivUIPanel* pTarget) override {
    m_Journal->push_back("LoadPanelBasicProperties");
    m_pTarget = pTarget;
    return m_hrBasic;
  }
  HRESULT LoadChildPanels(IKivUIPanel*, TiXmlElement*, IKivUIPanelSystemObject*) override {
    m_Journal->push_back("LoadChildPanels");
    return m_hrChildren;
  }
  HRESULT GetCurrentDirectory(CStringW* psDirectory) override {
    *psDirectory = u"/defs";
    return S_OK;
  }
  // The module handle is null whatever the result, so a test can change the code alone.
  HRESULT GetDefaultResource(HMODULE* phModule) override {
    *phModule = nullptr;
    return m_hrResource;
  }
  // Reports success without a frame; the partial panel test relies on this to reach its error
  // path.
  HRESULT GetDefaultWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppFrame) override {
    ppFrame->reset();
    return S_OK;
  }

  // The results the fake hands back. A test sets one before calling the factory to make that step
  // fail; the defaults let a build run through.
  HRESULT m_hrCustom = S_OK, m_hrBasic = S_OK, m_hrChildren = S_OK, m_hrResource = S_OK;
  IKivUIPanel* m_pTarget = nullptr;

 private:
  Journal m_Journal;
};

// The name a panel is made under: its class name, with "H" or "V" after it
// for the scroll bar and the slider, one class in two orientations.
std::string MadeClassName(const PanelPtr& pPanel) {
  // GetClassName gives the same text for both orientations, while the factory tells them apart by
  // the last letter. The start value 99 matches neither test below, so a panel that is no scroll
  // bar or slider keeps its plain name. A scroll bar of type 1 turns "CKivUIScrollBar" into
  // "CKivUIScrollBarV".
  std::string sName = pPanel->GetClassName();
  UINT nType = 99;
  if (auto pScrollBar = std::dynamic_pointer_cast<Kiv::UX::UI::Panel::IKivUIScrollBar>(pPanel))
    pScrollBar->GetScrollBarType(&nType);
  else if (auto pSlider = std::dynamic_pointer_cast<Kiv::UX::UI::Panel::IKivUISlider>(pPanel))
    pSlider->GetSliderType(&nType);
  if (nType == 0) sName += "H";
  if (nType == 1) sName += "V";
  return sName;
}

class BasicControlFactory : public ::testing::Test {
 protected:
  // The element belongs to m_Document and lives only until the next Parse, so two results cannot
  // be held at once. Clear has to come first: TinyXML adds parsed nodes to those already in the
  // document, and RootElement would go on returning the old one.
  TiXmlElement* Parse(const char* psXml) {
    m_Document.Clear();
    m_Document.Parse(psXml);
    return m_Document.RootElement();
  }

  std::shared_ptr<CTemplateSystemObject> m_pSystemObject = std::make_shared<CTemplateSystemObject>(nullptr);
  std::shared_ptr<CKivUIBasicControlFactory> m_pFactory = std::make_shared<CKivUIBasicControlFactory>();
  // Must stay above m_Loader, which is built from it.
  Journal m_Journal = MakeJournal();
  CFakeLoader m_Loader{m_Journal};
  TiXmlDocument m_Document;
};

TEST_F(BasicControlFactory, TheListsPairEveryClassWithItsElement) {
  // The entry "before" is there to show that the factory appends to the caller's list.
  std::vector<const char*> classNames = {"before"}, elementNames;
  ASSERT_EQ(m_pFactory->GetSupportClassNames(&classNames), S_OK);
  ASSERT_EQ(m_pFactory->GetSupportElementNames(&elementNames), S_OK);
  ASSERT_EQ(classNames.front(), std::string("before"));  // appended, nothing cleared
  // With the extra entry gone, index i means the same pair in both lists.
  classNames.erase(classNames.begin());
  // This has to be a fatal check, because the loop below indexes both lists with the same i.
  ASSERT_EQ(classNames.size(), elementNames.size());
  ASSERT_GE(classNames.size(), 2u);
  // The partial and the custom panel come first and make no class of their own.
  EXPECT_EQ(std::vector<std::string>(elementNames.begin(), elementNames.begin() + 2),
            (std::vector<std::string>{"PartialPanel", "CustomPanel"}));
  for (size_t i = 0; i < classNames.size(); ++i) {
    if (!*classNames[i]) continue;
    EXPECT_STREQ(m_pFactory->GetElementNameByClassName(classNames[i]), elementNames[i]) << classNames[i];
  }
  // The empty name is looked up like any other and gives the first pair's element. The lookup is
  // exact in case, and the two menu classes have no element even though CreatePanel accepts them.
  EXPECT_STREQ(m_pFactory->GetElementNameByClassName(""), "PartialPanel");
  EXPECT_EQ(m_pFactory->GetElementNameByClassName("ckivuipanel"), nullptr);
  EXPECT_EQ(m_pFactory->GetElementNameByClassName("CKivUIMenuItem"), nullptr);
  EXPECT_EQ(m_pFactory->GetElementNameByClassName("CKivUIMenuRootItem"), nullptr);
  EXPECT_EQ(m_pFactory->GetElementNameByClassName(nullptr), nullptr);
}

TEST_F(BasicControlFactory, EveryReportedClassNameCreatesAPanelOfThatClass) {
  std::vector<const char*> classNames;
  ASSERT_EQ(m_pFactory->GetSupportClassNames(&classNames), S_OK);
  for (const char* psClassName : classNames) {
    // An empty entry stands for an element without a class of its own, so there is nothing to
    // create by name.
    if (!*psClassName) continue;
    PanelPtr pPanel;
    ASSERT_EQ(m_pFactory->CreatePanel(m_pSystemObject.get(), 7, psClassName, &pPanel), S_OK) << psClassName;
    ASSERT_NE(pPanel, nullptr) << psClassName;
    // Compares through MadeClassName because the horizontal and vertical names share one class
    // name in GetClassName.
    EXPECT_EQ(MadeClassName(pPanel), psClassName);
    EXPECT_EQ(pPanel->GetPanelId(), 7) << psClassName;
  }
  // The menu bar's buttons are made by class name although no list names them.
  for (const char* psClassName : {"CKivUIMenuItem", "CKivUIMenuRootItem"}) {
    PanelPtr pPanel;
    ASSERT_EQ(m_pFactory->CreatePanel(m_pSystemObject.get(), 8, psClassName, &pPanel), S_OK) << psClassName;
    // Both menu names end up as ordinary buttons, so the class name that comes back differs from
    // the one asked for.
    EXPECT_STREQ(pPanel->GetClassName(), "CKivUIButton");
  }
}

// Goes the other way round from the test by class name: the element at index i must build the
// class at index i, which ties the order of the two lists to what the creators really make.
TEST_F(BasicControlFactory, EveryClassesElementBuildsAPanelOfThatClass) {
  std::vector<const char*> classNames, elementNames;
  ASSERT_EQ(m_pFactory->GetSupportClassNames(&classNames), S_OK);
  ASSERT_EQ(m_pFactory->GetSupportElementNames(&elementNames), S_OK);
  for (size_t i = 0; i < classNames.size() && i < elementNames.size(); ++i) {
    if (!*classNames[i]) continue;
    // The animation panel needs its scenario's name; the others pass it by.
    const std::string sXml = std::string("<") + elementNames[i] + " animation-scenario-name=\"spin\"/>";
    PanelPtr pPanel;
    // The fake loader accepts the fill steps without reading anything, so the result depends on
    // the factory's choice of class alone.
    ASSERT_EQ(m_pFactory->CreatePanelFromXml(Parse(sXml.c_str()), m_pSystemObject.get(), &pPanel, &m_Loader), S_OK)
        << sXml;
    ASSERT_NE(pPanel, nullptr) << sXml;
    EXPECT_EQ(MadeClassName(pPanel), classNames[i]) << sXml;
  }
}

TEST_F(BasicControlFactory, CreatesAPlainPanelByItsClassNameOnly) {
  PanelPtr pPanel;
  ASSERT_EQ(m_pFactory->CreatePanel(m_pSystemObject.get(), 3, "CKivUIPanel", &pPanel), S_OK);
  EXPECT_STREQ(pPanel->GetClassName(), "CKivUIPanel");
  EXPECT_EQ(pPanel->GetPanelId(), 3);
  // A trailing blank, another case or an empty string is enough to miss: names are compared whole,
  // without trimming or folding.
  for (const char* psName : {"CKivUIPanel ", "ckivuipanel", "ckivuibutton", ""}) {
    CLogCapture capture;
    // Starts with a panel in the out parameter, so that a reset on failure would show up as a
    // difference.
    PanelPtr pOther = pPanel;
    EXPECT_EQ(m_pFactory->CreatePanel(m_pSystemObject.get(), 3, psName, &pOther), E_INVALIDARG) << psName;
    EXPECT_EQ(pOther, pPanel);
    EXPECT_EQ(Records(capture),
              (std::vector<SErrorRecord>{
                  {"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanel", "psClassName is unknown."}}));
  }
}

TEST_F(BasicControlFactory, APanelElementMakesThePanelThroughTheSystemObject) {
  const auto pTemplate = std::make_shared<CFakePanelTemplate>();
  // The template must be registered before the element is read, because it is looked up while the
  // panel is made. The key is the element's class of template, "Panel", with the value of
  // template-name.
  m_pSystemObject->m_pManager->SetPanelTemplate("Panel", "wide", pTemplate);
  PanelPtr pPanel;
  ASSERT_EQ(m_pFactory->CreatePanelFromXml(Parse("<Panel name=\"side\" template-name=\"wide\"/>"),
                                           m_pSystemObject.get(), &pPanel, &m_Loader),
            S_OK);
  ASSERT_NE(pPanel, nullptr);
  // Registering "side" again returns the id already given to that name, which makes it comparable
  // with the new panel's id.
  EXPECT_EQ(pPanel->GetPanelId(), m_pSystemObject->RegisterPanelName("side"));
  EXPECT_EQ(pTemplate->m_Reflected, std::vector<IKivUIPanel*>{pPanel.get()});
  EXPECT_EQ(m_Loader.m_pTarget, pPanel.get());
  // Properties come before children, and each step runs once.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"LoadPanelBasicProperties", "LoadChildPanels"}));

  // Without a name the id is 0 and the template is the default one.
  pPanel.reset();
  // The out parameter was emptied just before; a panel left in it would be filled again instead of
  // a new one being made.
  ASSERT_EQ(m_pFactory->CreatePanelFromXml(Parse("<Panel/>"), m_pSystemObject.get(), &pPanel, &m_Loader), S_OK);
  EXPECT_EQ(pPanel->GetPanelId(), 0);
  EXPECT_EQ(m_pSystemObject->m_pManager->m_Lookups.back(), "Panel/default");
}

TEST_F(BasicControlFactory, APanelAlreadyThereIsFilledInsteadOfMade) {
  const auto pGiven = MakePanel(m_pSystemObject);
  // Forgets earlier template lookups, so the empty list at the end speaks for the factory call
  // alone. No lookup there means no panel was made.
  m_pSystemObject->m_pManager->m_Lookups.clear();
  PanelPtr pPanel = pGiven;
  ASSERT_EQ(m_pFactory->CreatePanelFromXml(Parse("<Panel name=\"x\"/>"), m_pSystemObject.get(), &pPanel, &m_Loader),
            S_OK);
  EXPECT_EQ(pPanel, pGiven);
  EXPECT_EQ(m_Loader.m_pTarget, pGiven.get());
  EXPECT_TRUE(m_pSystemObject->m_pManager->m_Lookups.empty());
}

TEST_F(BasicControlFactory, ACreatorsFailureLeavesTheOutParameterAlone) {
  CLogCapture capture;
  // Fails the last step, when the panel already exists and has its properties; the unfinished
  // panel must still not reach the caller.
  m_Loader.m_hrChildren = E_OUTOFMEMORY;
  PanelPtr pPanel;
  EXPECT_EQ(m_pFactory->CreatePanelFromXml(Parse("<Panel/>"), m_pSystemObject.get(), &pPanel, &m_Loader),
            E_OUTOFMEMORY);
  EXPECT_EQ(pPanel, nullptr);
  // The failure is logged at each level on its way out, innermost first. 0x8007000E is the text
  // form of E_OUTOFMEMORY, so the code passes through unchanged.
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{{"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanel",
                                        "pLoader->LoadChildPanels() failed.[0x8007000E]"},
                                       {"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanelFromXml",
                                        "((*it).second)() failed.[0x8007000E]"}}));
}

// A system object that makes no panel: the controls' second construction
// step, which makes their parts through it, fails.
class CRefusingSystemObject : public CTemplateSystemObject {
 public:
  using CTemplateSystemObject::CTemplateSystemObject;
  // E_ACCESSDENIED appears as 0x80070005 in the log texts, which lets the test follow this refusal
  // up to the factory's own record.
  HRESULT CreatePanel(int, const char*, const char*, std::shared_ptr<IKivUIPanel>*) override { return E_ACCESSDENIED; }
};

TEST_F(BasicControlFactory, AFailedSecondStepIsLoggedWithItsClassesText) {
  // The text differs by class and by initializer: the three button names share the variable
  // pButton but each calls another method.
  const struct {
    const char* psClassName;
    const char* psText;
  } cases[] = {
      {"CKivUIButton", "pButton->Initialize() failed.[0x80070005]"},
      {"CKivUIMenuItem", "pButton->InitializeForMenuItem() failed.[0x80070005]"},
      {"CKivUIMenuRootItem", "pButton->InitializeForMenuRootItem() failed.[0x80070005]"},
      {"CKivUIRadioButton", "pRadioButton->Initialize() failed.[0x80070005]"},
      {"CKivUICheckBox", "pCheckBox->Initialize() failed.[0x80070005]"},
      {"CKivUIScrollBarH", "pScrollBar->Initialize() failed.[0x80070005]"},
      {"CKivUIScrollBarV", "pScrollBar->Initialize() failed.[0x80070005]"},
      {"CKivUISliderH", "pSlider->Initialize() failed.[0x80070005]"},
      {"CKivUISliderV", "pSlider->Initialize() failed.[0x80070005]"},
      {"CKivUIMenuBar", "pMenuBar->Initialize() failed.[0x80070005]"},
  };
  const auto pRefusing = std::make_shared<CRefusingSystemObject>(nullptr);
  for (const auto& c : cases) {
    CLogCapture capture;
    // Made with the fixture's system object, not the refusing one, as the content the out
    // parameter must still have after the failure.
    const PanelPtr pBefore = MakePanel(m_pSystemObject);
    PanelPtr pPanel = pBefore;
    EXPECT_EQ(m_pFactory->CreatePanel(pRefusing.get(), 1, c.psClassName, &pPanel), E_ACCESSDENIED) << c.psClassName;
    EXPECT_EQ(pPanel, pBefore) << c.psClassName;
    const std::vector<SErrorRecord> records = Records(capture);
    ASSERT_FALSE(records.empty()) << c.psClassName;
    // Only the last record is compared, since the control's own steps may log before the factory
    // does.
    EXPECT_EQ(records.back(),
              (SErrorRecord{"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanel", c.psText}))
        << c.psClassName;
  }
}

TEST_F(BasicControlFactory, UnknownElementsAndClassesFailWithoutARecord) {
  CLogCapture capture;
  PanelPtr pPanel;
  EXPECT_EQ(m_pFactory->CreatePanelFromXml(Parse("<panel/>"), m_pSystemObject.get(), &pPanel, &m_Loader), E_FAIL);
  EXPECT_EQ(m_pFactory->CreateCustomPanelFromXml("CNoSuchPanel", Parse("<CustomPanel/>"), m_pSystemObject.get(),
                                                 &pPanel, &m_Loader),
            E_FAIL);
  // Must be checked before the null calls below, which do write records into the same capture. An
  // unknown name is a quiet E_FAIL; a null argument is an E_POINTER with a message.
  EXPECT_TRUE(Records(capture).empty());
  EXPECT_EQ(m_pFactory->CreatePanelFromXml(nullptr, m_pSystemObject.get(), &pPanel, &m_Loader), E_POINTER);
  EXPECT_EQ(
      m_pFactory->CreateCustomPanelFromXml(nullptr, Parse("<CustomPanel/>"), m_pSystemObject.get(), &pPanel, &m_Loader),
      E_POINTER);
  EXPECT_EQ(Records(capture).size(), 2u);
  EXPECT_EQ(Records(capture)[1].sMessage, "pClassName is null.");
}

TEST_F(BasicControlFactory, ACustomPanelIsReadByTheCreatorOfItsClass) {
  PanelPtr pPanel;
  ASSERT_EQ(m_pFactory->CreatePanelFromXml(Parse("<CustomPanel class-name=\"CKivUIButton\"/>"), m_pSystemObject.get(),
                                           &pPanel, &m_Loader),
            S_OK);
  // The factory does not build the button itself here: it passes the class name to the loader and
  // makes no other loader call.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"CreateCustomPanelFromXml:CKivUIButton"}));
  // By class name the factory's own class runs its element's creator.
  m_Journal->clear();
  // pPanel is still empty because the fake loader set nothing, so a panel is made here and takes
  // its id from the name "c".
  ASSERT_EQ(m_pFactory->CreateCustomPanelFromXml("CKivUIPanel", Parse("<CustomPanel name=\"c\"/>"),
                                                 m_pSystemObject.get(), &pPanel, &m_Loader),
            S_OK);
  EXPECT_EQ(pPanel->GetPanelId(), m_pSystemObject->RegisterPanelName("c"));
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"LoadPanelBasicProperties", "LoadChildPanels"}));

  CLogCapture capture;
  // Without class-name there is no class to pass on, so the factory stops with E_UNEXPECTED.
  EXPECT_EQ(m_pFactory->CreatePanelFromXml(Parse("<CustomPanel/>"), m_pSystemObject.get(), &pPanel, &m_Loader),
            E_UNEXPECTED);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pPanelElement->Attribute( \"class-name\" ) failed.");
}

TEST_F(BasicControlFactory, APartialPanelIsReadByALoaderOfItsOwn) {
  CLogCapture capture;
  PanelPtr pPanel;
  // The fake loader has no frame, which the partial panel's loader needs.
  EXPECT_EQ(m_pFactory->CreatePanelFromXml(Parse("<PartialPanel file-path=\"part.xml\"/>"), m_pSystemObject.get(),
                                           &pPanel, &m_Loader),
            E_POINTER);
  EXPECT_EQ(pPanel, nullptr);
  // The three records run from the inside out: the partial panel's loader finds no frame, its
  // creator reports the failed load, and the entry point reports the creator. 0x80004003 is
  // E_POINTER.
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanelLoader", "CKivUIPanelLoader::LoadPartialPanelFile", "pWindowFramePanel is null."},
                {"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePartialPanel",
                 "LoadResource() failed.[0x80004003]"},
                {"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanelFromXml",
                 "((*it).second)() failed.[0x80004003]"}}));

  // A failing default resource does not end the creation: the result is still the E_POINTER of the
  // missing frame, not this E_FAIL.
  m_Loader.m_hrResource = E_FAIL;
  EXPECT_EQ(m_pFactory->CreatePanelFromXml(Parse("<PartialPanel file-path=\"part.xml\"/>"), m_pSystemObject.get(),
                                           &pPanel, &m_Loader),
            E_POINTER);
}

// Uses the real loader without a system object, which these calls do not need. The valid
// registration logs nothing, so record 0 belongs to the null factory and record 1 to Load, which
// complains about the path although both of its arguments are null.
TEST(PanelLoader, RegistersFactoriesAndChecksItsArguments) {
  CLogCapture capture;
  Kiv::UX::UI::Panel::CKivUIPanelLoader loader(nullptr);
  EXPECT_EQ(loader.RegisterPanelFactory(std::make_shared<CKivUIBasicControlFactory>()), S_OK);
  EXPECT_EQ(loader.RegisterPanelFactory(nullptr), E_POINTER);
  EXPECT_EQ(loader.Load(nullptr, nullptr), E_POINTER);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pPanelFactory is null.");
  EXPECT_EQ(Records(capture).at(1).sMessage, "pcsXmlFilePath is null.");
}

}  // namespace
