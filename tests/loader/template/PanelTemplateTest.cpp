// Panel templates: stored under the body's element name and the template's
// name, reflected into every panel created under them (by the element
// readers, by code through the system object's CreatePanel, and into the
// sub-panels a control makes) before the element's own attributes and
// children; templates that would reflect into themselves terminate.
#include <gtest/gtest.h>

#include "panel/IKivUIPanelTemplate.h"
#include "tests/loader/support/DefinitionTextSupport.h"
#include "tests/loader/support/StandInControlFactory.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

class PanelTemplates : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_EQ(m_pRoot->RegisterPanelFactory(MakeStandInControlFactory()), S_OK);
  }
  HRESULT Load(const std::string& sTemplates, const std::string& sPanels) {
    m_pLoaded = std::make_shared<CFrameProbe>(m_pRoot);
    return LoadDefinitionText("<KivUI><PanelTemplates>" + sTemplates + "</PanelTemplates><WindowFramePanel>" + sPanels +
                                  "</WindowFramePanel></KivUI>",
                              m_pLoaded.get(), m_pRoot);
  }
  std::string Tree() { return TreeText(m_pLoaded, m_pRoot.get()); }
  PanelPtr Find(const char* psName) {
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoaded->FindUIPanel(psName, &pPanel), S_OK) << psName;
    return pPanel;
  }
  std::shared_ptr<IKivUIPanelSystemObject> LoadedSystemObject() {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    m_pLoaded->GetSystemObject(&pSystemObject);
    return pSystemObject;
  }
  DWORD BackgroundOf(const PanelPtr& pPanel) {
    DWORD color = 0;
    pPanel->GetBackgroundColor(&color);
    return color;
  }

  std::shared_ptr<CFrameProbe> m_pLoaded;
};

constexpr const char* kCardTemplates =
    "<PanelTemplate><Panel size='{5,6}' text='from the template' background-color='{1,0,0,1}'>"
    "<Panel name='template.child'/></Panel></PanelTemplate>"
    "<PanelTemplate name='card'><Panel text='card'><Panel name='card.child'/></Panel></PanelTemplate>";

TEST_F(PanelTemplates, TheTemplateComesBeforeTheElementsOwnAttributesAndChildren) {
  ASSERT_EQ(Load(kCardTemplates,
                 "<Panel name='a' text='own'><Panel name='own.child'/></Panel>"
                 "<Panel name='b' template-name='card'/>"
                 "<Panel name='c' template-name='none'/>"),
            S_OK);
  // Every Panel that names no template takes the default one; inside the default
  // template's own body a Panel is made without it.
  EXPECT_EQ(Tree(), "(a(template.child,own.child(template.child)),b(card.child(template.child)),c)");
  const PanelPtr pA = Find("a");
  EXPECT_EQ(Narrow(pA->GetText()), "own");
  EXPECT_EQ(BackgroundOf(pA), 0xFFFF0000u);
  RECT rc{};
  pA->GetRect(&rc);
  EXPECT_EQ(rc, (RECT{0, 0, 5, 6}));
  EXPECT_EQ(Narrow(Find("b")->GetText()), "card");
  EXPECT_TRUE(Find("c")->IsTextEmpty());
}

TEST_F(PanelTemplates, PanelsCreatedByCodeAndSubPanelsOfControlsTakeTheTemplate) {
  ASSERT_EQ(Load(kCardTemplates, "<StandInPanel name='control'/>"), S_OK);
  // The control's sub-panel asked for the empty template name: "default".
  EXPECT_EQ(Tree(), "(control(standin.part(template.child)))");
  EXPECT_EQ(Narrow(Find("standin.part")->GetText()), "from the template");

  // Through the frame's system object, after the definition's document is gone.
  const auto pSystemObject = LoadedSystemObject();
  const std::pair<const char*, const char*> requests[] = {{nullptr, "(template.child)"},
                                                          {"", "(template.child)"},
                                                          {"card", "(card.child(template.child))"},
                                                          {"unknown", ""}};
  for (const auto& [psTemplateName, psTree] : requests) {
    PanelPtr pPanel;
    ASSERT_EQ(pSystemObject->CreatePanel(0, "CKivUIPanel", psTemplateName, &pPanel), S_OK);
    EXPECT_EQ(TreeText(pPanel, m_pRoot.get()), psTree) << (psTemplateName ? psTemplateName : "(null)");
  }
  // The root's own manager holds no templates of the frame.
  PanelPtr pPanel;
  ASSERT_EQ(m_pRoot->CreatePanel(0, "CKivUIPanel", nullptr, &pPanel), S_OK);
  EXPECT_EQ(TreeText(pPanel, m_pRoot.get()), "");
}

TEST_F(PanelTemplates, KeysNamesAndTheSiblingRule) {
  ASSERT_EQ(Load("<Ignored><Panel text='before the first'/></Ignored>"
                 "<PanelTemplate name='t'>only text</PanelTemplate>"
                 "<PanelTemplate name='t'><Panel text='first'/></PanelTemplate>"
                 "<Stray name='t'><Panel text='second'/><Panel text='not the body'/></Stray>"
                 "<PanelTemplate><StandInPanel text='control default'/></PanelTemplate>",
                 "<Panel name='p' template-name='t'/><Panel name='q'/><StandInPanel name='s'/>"),
            S_OK);
  EXPECT_EQ(Narrow(Find("p")->GetText()), "second");  // the later template of the key is kept
  EXPECT_TRUE(Find("q")->IsTextEmpty());              // nothing of element Panel is "default"
  EXPECT_EQ(Narrow(Find("s")->GetText()), "control default");
}

TEST_F(PanelTemplates, ReflectFillsAGivenPanelOrMakesOneAndNeedsItsSystemObject) {
  ASSERT_EQ(Load(kCardTemplates, ""), S_OK);
  std::shared_ptr<IKivUIPanelTemplate> pTemplate;
  ASSERT_EQ(ResourcesOf(m_pLoaded.get())->GetPanelTemplate("Panel", "card", &pTemplate), S_OK);
  ASSERT_TRUE(pTemplate);
  PanelPtr pNew;
  ASSERT_EQ(pTemplate->Reflect(&pNew), S_OK);
  ASSERT_TRUE(pNew);
  // A new panel is created as its body's element asks, under the default template.
  EXPECT_EQ(TreeText(pNew, m_pRoot.get()), "(template.child,card.child(template.child))");
  PanelPtr pGiven = MakePanel(m_pRoot, "given");
  IKivUIPanel* pBefore = pGiven.get();
  ASSERT_EQ(pTemplate->Reflect(&pGiven), S_OK);
  EXPECT_EQ(pGiven.get(), pBefore);
  EXPECT_EQ(TreeText(pGiven, m_pRoot.get()), "given(card.child(template.child))");

  // The template keeps the frame's system object only weakly.
  pNew.reset();
  pGiven.reset();
  m_pLoaded.reset();
  CLogCapture capture;
  PanelPtr pAfter;
  EXPECT_EQ(pTemplate->Reflect(&pAfter), E_UNEXPECTED);
  EXPECT_EQ(pAfter, nullptr);
  EXPECT_EQ(Records(capture).at(0), (SErrorRecord{"KivUIPanelLoader", "CKivUIPanelLoader::CKivUIPanelTemplate::Reflect",
                                                  "pSystemObject is null."}));
}

TEST_F(PanelTemplates, ATemplateThatReflectsIntoItselfTerminates) {
  struct SCase {
    const char* psTemplates;
    const char* psPanels;
    const char* psTree;
  };
  const SCase cases[] = {
      // A default template whose body holds a panel of its own element.
      {"<PanelTemplate><Panel><Panel name='inner'/></Panel></PanelTemplate>", "<Panel name='a'/>", "(a(inner))"},
      // A default template whose body holds a control whose sub-panel takes it.
      {"<PanelTemplate><Panel><StandInPanel name='s'/></Panel></PanelTemplate>", "<Panel name='a'/>",
       "(a(s(standin.part)))"},
      // A control's default template holding the control itself.
      {"<PanelTemplate><StandInPanel><StandInPanel name='again'/></StandInPanel></PanelTemplate>",
       "<StandInPanel name='c'/>", "(c(standin.part,again(standin.part)))"},
  };
  for (const SCase& c : cases) {
    CLogCapture capture;
    ASSERT_EQ(Load(c.psTemplates, c.psPanels), S_OK) << c.psTemplates;
    EXPECT_EQ(Tree(), c.psTree) << c.psTemplates;
    bool bWarned = false;
    for (const auto& record : Records(capture))
      bWarned |= record.sFunction == "CKivUIPanelSystemObject::CreatePanel" &&
                 record.sMessage == "pTemplate->Reflect() failed.[0x8004F004]";
    EXPECT_TRUE(bWarned) << c.psTemplates;
  }
}

// Each reflection takes two levels of the panel tree: the panel and the body's.
// The reflection past the depth refuses the load.
TEST_F(PanelTemplates, NestedReflectionsStopAtThePanelTreesDepth) {
  std::string sTemplates;
  for (int i = 0; i < 140; ++i)
    sTemplates += "<PanelTemplate name='t" + std::to_string(i) + "'><Panel><Panel name='n" + std::to_string(i + 1) +
                  "' template-name='t" + std::to_string(i + 1) + "'/></Panel></PanelTemplate>";
  CLogCapture capture;
  ASSERT_EQ(Load(sTemplates, "<Panel name='n0' template-name='t0'/>"), E_FAIL);
  std::string sExpected;
  for (int i = 0; i <= 127; ++i) sExpected += "n" + std::to_string(i) + (i < 127 ? "(" : "");
  EXPECT_EQ(Tree(), "(" + sExpected + std::string(127, ')') + ")");
  bool bCapped = false;
  for (const auto& record : Records(capture)) bCapped |= record.sMessage == "panels nest deeper than 256.";
  EXPECT_TRUE(bCapped);
}

TEST_F(PanelTemplates, ABodyElementThatNeedsTheFrameIsLeftOut) {
  ASSERT_EQ(Load("<PanelTemplate><Panel><PartialPanel file-path='$FIXTURES/parts/part.xml'/>"
                 "<Panel name='kept'/></Panel></PanelTemplate>",
                 "<Panel name='a'/>"),
            S_OK);
  // The template's loader has no frame, so the partial panel fails and its parent goes on.
  EXPECT_EQ(Tree(), "(a(kept))");
}

}  // namespace
}  // namespace kiv::test
