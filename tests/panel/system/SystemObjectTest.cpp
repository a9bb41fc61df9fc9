/*
 * Checks how a panel system object numbers panel names, picks a factory and a template for a new
 * panel, and makes its managers, image factory and device. Several tests chain a child to a root
 * to show what is shared between them and what each object owns. Fake factories and templates
 * journal their use or fail on demand. Where error records matter, a CLogCapture is set up before
 * the calls under test, and the records are compared with the exact expected list or by message.
 */
#include <gtest/gtest.h>

#include <memory>

#include "loader/factory/KivUIBasicControlFactory.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "panel/system/KivUIPanelSystemObject.h"
#include "tests/panel/support/PanelFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

using SystemObjectPtr = std::shared_ptr<IKivUIPanelSystemObject>;

TEST(SystemObject, PanelNamesCountFromOneAndChildrenShareTheRootsIds) {
  const auto pRoot = MakeRootSystemObject();
  const auto pChild = std::make_shared<CKivUIPanelSystemObject>(pRoot);
  EXPECT_EQ(pRoot->RegisterPanelName("main"), 1);
  EXPECT_EQ(pRoot->RegisterPanelName("side"), 2);
  EXPECT_EQ(pRoot->RegisterPanelName("main"), 1);
  EXPECT_EQ(pRoot->RegisterPanelName("Main"), 3);  // names are case-sensitive
  // The child has no numbering of its own: its new name takes the root's next id, 4, and the root
  // then finds the same name under 4.
  EXPECT_EQ(pChild->RegisterPanelName("ok"), 4);
  EXPECT_EQ(pRoot->RegisterPanelName("ok"), 4);
  EXPECT_EQ(pRoot->RegisterPanelName(""), 5);  // the empty name is a name like any other
  EXPECT_STREQ(pChild->GetPanelName(2), "side");
  // Id 0 means no name. Five names are registered by now, so 6 is the first id beyond them.
  EXPECT_EQ(pRoot->RegisterPanelName(nullptr), 0);
  EXPECT_EQ(pRoot->GetPanelName(0), nullptr);
  EXPECT_EQ(pRoot->GetPanelName(6), nullptr);
  // Name pointers stay valid while names are added.
  const char* psMain = pRoot->GetPanelName(1);
  // A hundred new names would make a plain array of strings grow and move its elements; comparing
  // the addresses afterwards, not the text, shows that the first name stayed in place.
  for (int i = 0; i < 100; ++i) pRoot->RegisterPanelName(std::to_string(i).c_str());
  EXPECT_EQ(pRoot->GetPanelName(1), psMain);
}

TEST(SystemObject, ChildFactoriesComeBeforeTheRoots) {
  const auto pRoot = MakeRootSystemObject();
  const auto pChild = std::make_shared<CKivUIPanelSystemObject>(pRoot);
  const auto pRootFactory = std::make_shared<CFakePanelFactory>(nullptr, "root");
  const auto pChildFactory = std::make_shared<CFakePanelFactory>(nullptr, "child");
  ASSERT_EQ(pRoot->RegisterPanelFactory(pRootFactory), S_OK);
  ASSERT_EQ(pChild->RegisterPanelFactory(pChildFactory), S_OK);

  IKivUIPanelSystemObject::PanelFactoryList rootList, childList;
  ASSERT_EQ(pRoot->GetPanelFactory(&rootList), S_OK);
  ASSERT_EQ(pChild->GetPanelFactory(&childList), S_OK);
  ASSERT_EQ(rootList.size(), 2u);
  // Two from the child and two from the root. In each pair the built-in basic control factory
  // precedes the registered one, so a child's factories get the first chance to create a panel.
  ASSERT_EQ(childList.size(), 4u);
  EXPECT_NE(dynamic_cast<CKivUIBasicControlFactory*>(childList[0].get()), nullptr);
  EXPECT_EQ(childList[1], pChildFactory);
  EXPECT_EQ(childList[2], rootList[0]);  // the root's own basic control factory
  // Same type but separate instances, one for each system object.
  EXPECT_NE(childList[2], childList[0]);
  EXPECT_EQ(childList[3], pRootFactory);
}

TEST(SystemObject, RegisterPanelFactoryRefusesNull) {
  const auto pRoot = MakeRootSystemObject();
  CLogCapture capture;
  EXPECT_EQ(pRoot->RegisterPanelFactory(nullptr), E_POINTER);
  IKivUIPanelSystemObject::PanelFactoryList list;
  pRoot->GetPanelFactory(&list);
  // The one entry left is the built-in factory; the refused null was not added.
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{{"KivUIPanelSystemObject", "CKivUIPanelSystemObject::RegisterPanelFactory",
                                        "pPanelFactory is null."}}));
}

TEST(SystemObject, CreatePanelTakesTheFirstFactoryThatSucceeds) {
  const auto journal = MakeJournal();
  const auto pRoot = MakeRootSystemObject();
  CLogCapture capture;
  const auto pFailing = std::make_shared<CFakePanelFactory>(journal, "failing");
  pFailing->m_hrCreate = E_OUTOFMEMORY;
  const auto pEmpty = std::make_shared<CFakePanelFactory>(journal, "empty");
  pEmpty->m_bCreateNothing = true;  // success without a panel counts as a failure
  const auto pMaker = std::make_shared<CFakePanelFactory>(journal, "maker");
  const auto pLater = std::make_shared<CFakePanelFactory>(journal, "later");
  // They are asked in this order, after the built-in factory. The first two fail in different
  // ways, the third succeeds and the fourth must not be reached.
  for (const auto& p : {pFailing, pEmpty, pMaker, pLater}) pRoot->RegisterPanelFactory(p);

  PanelPtr pPanel;
  ASSERT_EQ(pRoot->CreatePanel(4, "CFakePanel", nullptr, &pPanel), S_OK);
  EXPECT_EQ(pPanel.get(), pMaker->m_pLastPanel);
  EXPECT_EQ(pPanel->GetPanelId(), 4);
  // No entry for "later": the search ends at the first panel made.
  EXPECT_EQ(*journal, (std::vector<std::string>{"failing.CreatePanel:CFakePanel", "empty.CreatePanel:CFakePanel",
                                                "maker.CreatePanel:CFakePanel"}));
  // Only the basic control factory's own record: the failing factories are passed over silently.
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanel", "psClassName is unknown."}}));
}

TEST(SystemObject, CreatePanelFailsWithTheLastFactorysCode) {
  const auto pRoot = MakeRootSystemObject();
  CLogCapture capture;
  const auto pFirst = std::make_shared<CFakePanelFactory>(nullptr, "first");
  pFirst->m_hrCreate = E_OUTOFMEMORY;
  const auto pLast = std::make_shared<CFakePanelFactory>(nullptr, "last");
  pLast->m_hrCreate = KIV_E_NOT_FOUND;
  pRoot->RegisterPanelFactory(pFirst);
  pRoot->RegisterPanelFactory(pLast);
  // The output starts out holding a real panel, so the check below can tell an untouched pointer
  // from one cleared on failure.
  const auto pBefore = MakePanel(pRoot);
  PanelPtr pPanel = pBefore;
  // The result is the code of pLast, not the E_OUTOFMEMORY that came before it.
  EXPECT_EQ(pRoot->CreatePanel(0, "CNoSuchPanel", nullptr, &pPanel), KIV_E_NOT_FOUND);
  EXPECT_EQ(pPanel, pBefore);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanel", "psClassName is unknown."},
                {"KivUIPanelSystemObject", "CKivUIPanelSystemObject::CreatePanel", "CreatePanel Failed."}}));
}

TEST(SystemObject, CreatePanelRefusesANullClassName) {
  const auto pRoot = MakeRootSystemObject();
  CLogCapture capture;
  PanelPtr pPanel;
  EXPECT_EQ(pRoot->CreatePanel(0, nullptr, nullptr, &pPanel), E_POINTER);
  // The class name is a valid one here, so only the null output can be the reason for the refusal.
  EXPECT_EQ(pRoot->CreatePanel(0, "CKivUIPanel", nullptr, nullptr), E_POINTER);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].sMessage, "psClassName is null.");
  EXPECT_EQ(records[1].sMessage, "ppPanel is null.");
}

// A null template name asks for "default". In the third case "wide" is requested but only
// "default" is stored: there is one lookup and no fallback, and the panel comes back without a
// template or an error record. In the fourth Reflect fails, which is only logged; CreatePanel
// still succeeds and hands out the panel. The code in that message, 0x80004005, is E_FAIL.
TEST(SystemObject, CreatePanelAppliesTheTemplateOfTheElement) {
  struct Case {
    const char* psTemplateName;
    const char* psStoredName;
    HRESULT hrReflect;
    bool bReflected;
    const char* psWarning;
  } cases[] = {
      {nullptr, "default", S_OK, true, nullptr},
      {"wide", "wide", S_OK, true, nullptr},
      {"wide", "default", S_OK, false, nullptr},  // no template of that name
      {nullptr, "default", E_FAIL, true, "pTemplate->Reflect() failed.[0x80004005]"},
  };
  for (const auto& c : cases) {
    // A fresh root for each case, so m_Lookups holds the lookup of this case alone.
    const auto pRoot = std::make_shared<CTemplateSystemObject>(nullptr);
    CLogCapture capture;
    const auto pTemplate = std::make_shared<CFakePanelTemplate>();
    pTemplate->m_hrReflect = c.hrReflect;
    pRoot->m_pManager->SetPanelTemplate("Panel", c.psStoredName, pTemplate);

    PanelPtr pPanel;
    ASSERT_EQ(pRoot->CreatePanel(0, "CKivUIPanel", c.psTemplateName, &pPanel), S_OK);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pRoot->m_pManager->m_Lookups,
              std::vector<std::string>{std::string("Panel/") + (c.psTemplateName ? c.psTemplateName : "default")});
    EXPECT_EQ(pTemplate->m_Reflected,
              c.bReflected ? std::vector<IKivUIPanel*>{pPanel.get()} : std::vector<IKivUIPanel*>{});
    std::vector<SErrorRecord> expected;
    if (c.psWarning)
      expected.push_back({"KivUIPanelSystemObject", "CKivUIPanelSystemObject::CreatePanel", c.psWarning});
    // For cases without a warning the list is empty, so a stray record fails the test as well.
    EXPECT_EQ(Records(capture), expected);
  }
}

TEST(SystemObject, NoTemplateLookupWithoutAnElementName) {
  const auto pRoot = std::make_shared<CTemplateSystemObject>(nullptr);
  // The two factories cover both ways of having no element name, null and the empty string.
  pRoot->RegisterPanelFactory(std::make_shared<CFakePanelFactory>(nullptr, "plain", "CBare", nullptr));
  pRoot->RegisterPanelFactory(std::make_shared<CFakePanelFactory>(nullptr, "empty", "CEmptyElement", ""));
  PanelPtr pPanel;
  ASSERT_EQ(pRoot->CreatePanel(0, "CBare", nullptr, &pPanel), S_OK);
  ASSERT_EQ(pRoot->CreatePanel(0, "CEmptyElement", nullptr, &pPanel), S_OK);
  EXPECT_TRUE(pRoot->m_pManager->m_Lookups.empty());
  EXPECT_EQ(pRoot->m_nCreated, 0);  // the manager is not even made
}

TEST(SystemObject, ResourceManagerIsMadeOnceOverTheDependencysManager) {
  const auto pRoot = std::make_shared<CTemplateSystemObject>(nullptr);
  const auto pChild = std::make_shared<CTemplateSystemObject>(pRoot);
  std::shared_ptr<IKivUIPanelResourceManager> pFirst, pSecond;
  // Only the child is asked, yet the root's count below is 1 too: the child first needs the root's
  // manager to build its own on. The second request must return the same object and leave both
  // counts at 1.
  ASSERT_EQ(pChild->GetResourceManager(&pFirst), S_OK);
  ASSERT_EQ(pChild->GetResourceManager(&pSecond), S_OK);
  EXPECT_EQ(pFirst, pSecond);
  EXPECT_EQ(pChild->m_nCreated, 1);
  EXPECT_EQ(pRoot->m_nCreated, 1);
  EXPECT_EQ(pChild->m_pParentGiven, pRoot->m_pManager);
  // The root depends on no other system object, so its manager is given no parent.
  EXPECT_EQ(pRoot->m_pParentGiven, nullptr);
}

TEST(SystemObject, CreateAnimationKnowsFourClassNamesExactly) {
  const auto pRoot = MakeRootSystemObject();
  // Each name misses in its own way: an unknown word, the wrong case, no text and a trailing
  // space. Matching neither ignores case nor trims.
  for (const char* psName : {"ShowHideAnimation", "moveanimation", "", "MoveAnimation "}) {
    // Made anew in each round, so exactly one record is expected for each name.
    CLogCapture capture;
    std::shared_ptr<IKivUIPanelAnimation> pAnimation;
    EXPECT_EQ(pRoot->CreateAnimation(psName, &pAnimation), E_INVALIDARG) << psName;
    EXPECT_EQ(Records(capture),
              (std::vector<SErrorRecord>{
                  {"KivUIPanelSystemObject", "CKivUIPanelSystemObject::CreateAnimation", "psClassName is unknown."}}));
  }
}

TEST(SystemObject, CreateAggregatePanelMakesTheInnerPanelOfAControl) {
  const auto pRoot = MakeRootSystemObject();
  const auto pControl = MakeControl(pRoot);
  PanelPtr pInner;
  ASSERT_EQ(pRoot->CreateAggregatePanel(pControl.get(), 9, &pInner), S_OK);
  EXPECT_EQ(pInner->GetPanelId(), 9);
  // The inner panel is a plain panel with the id passed in; it does not take over the class name
  // of the control.
  EXPECT_STREQ(pInner->GetClassName(), "CKivUIPanel");
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  ASSERT_EQ(pInner->GetSystemObject(&pSystemObject), S_OK);
  EXPECT_EQ(pSystemObject, pRoot);
  // An inner panel cannot be made without the control it belongs to.
  EXPECT_EQ(pRoot->CreateAggregatePanel(nullptr, 9, &pInner), E_POINTER);
}

TEST(SystemObject, NotOwnedByASharedPointerFailsInsteadOfThrowing) {
  // Lives on the stack, so no shared_ptr owns it and it cannot hand a share of itself to a panel.
  // Both ways of creating one must report this as an error code.
  CKivUIPanelSystemObject local(nullptr);
  const auto pControl = MakeControl(MakeRootSystemObject());
  CLogCapture capture;
  PanelPtr pPanel;
  EXPECT_EQ(local.CreateAggregatePanel(pControl.get(), 0, &pPanel), E_UNEXPECTED);
  // The class name is one the basic control factory knows, so the failure comes from the missing
  // owner and not from an unknown class.
  EXPECT_EQ(local.CreatePanel(0, "CKivUIPanel", nullptr, &pPanel), E_UNEXPECTED);
  EXPECT_EQ(pPanel, nullptr);
  const auto records = Records(capture);
  // One record from the first call and two from the second, where the factory reports the cause
  // and the system object then reports the failed creation.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].sMessage, "pThis is null.");
  EXPECT_EQ(records[1], (SErrorRecord{"KivUIBasicControlFactory", "CKivUIBasicControlFactory::CreatePanel",
                                      "pSharedSystemObject is null."}));
  EXPECT_EQ(records[2].sMessage, "CreatePanel Failed.");
}

TEST(SystemObject, AFrameFromAFileThatCannotBeReadIsNotHandedOut) {
  const auto pRoot = MakeRootSystemObject();
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  // 0x80070002 is the Win32 error 2, file not found, wrapped as an HRESULT: the cause reaches the
  // caller instead of a general failure.
  EXPECT_EQ(pRoot->CreateWindowFramePanel(u"no-such-definition.xml", &pFrame, nullptr), HRESULT(0x80070002));
  EXPECT_EQ(pFrame, nullptr);
}

TEST(SystemObject, EachObjectHasItsOwnImageFactoryAndDevice) {
  CLogCapture capture;
  const auto pRoot = MakeRootSystemObject();
  const auto pChild = std::make_shared<CKivUIPanelSystemObject>(pRoot);
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pRootFactory, pChildFactory;
  ASSERT_EQ(pRoot->GetImageStreamFactory(&pRootFactory), S_OK);
  ASSERT_EQ(pChild->GetImageStreamFactory(&pChildFactory), S_OK);
  ASSERT_NE(pRootFactory, nullptr);
  // Unlike panel names, which a child shares with its root, the image factory and the device below
  // belong to each object separately.
  EXPECT_NE(pRootFactory, pChildFactory);
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamDevice> pRootDevice, pChildDevice;
  ASSERT_EQ(pRoot->GetImageStreamDevice(&pRootDevice), S_OK);
  ASSERT_EQ(pChild->GetImageStreamDevice(&pChildDevice), S_OK);
  ASSERT_NE(pRootDevice, nullptr);
  EXPECT_NE(pRootDevice, pChildDevice);
  // Making them must not log an error on the way.
  EXPECT_TRUE(Records(capture).empty());
}

TEST(SystemFactory, EachCallMakesAnIndependentRoot) {
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  ASSERT_EQ(CreateKivUIPanelSystemFactory(&pFactory), S_OK);
  EXPECT_EQ(CreateKivUIPanelSystemFactory(nullptr), E_POINTER);
  SystemObjectPtr pFirst, pSecond;
  ASSERT_EQ(pFactory->CreateSystemObject(&pFirst), S_OK);
  ASSERT_EQ(pFactory->CreateSystemObject(&pSecond), S_OK);
  EXPECT_NE(pFirst, pSecond);
  EXPECT_EQ(pFirst->RegisterPanelName("a"), 1);
  // With numbering shared between the roots this would be 2; getting 1 again shows that each root
  // counts for itself.
  EXPECT_EQ(pSecond->RegisterPanelName("b"), 1);
}

}  // namespace
