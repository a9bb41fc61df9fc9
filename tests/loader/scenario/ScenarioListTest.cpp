// Animation scenarios from definitions and scenario list files: every
// animation element and attribute read into its animation, checked by
// playing the scenario on the virtual clock; keyword fallbacks; scenarios
// and animations that fail are left out while the rest loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "bitmap/KivBlendInfo.h"
#include "panel/animation/KivUIPanelAnimationMath.h"
#include "tests/loader/support/DefinitionTextSupport.h"
#include "tests/panel/support/AnimationTestSupport.h"
#include "tests/panel/support/PanelDrawSupport.h"

namespace kiv::test {
namespace {

using ScenarioPtr = std::shared_ptr<IKivUIPanelAnimationScenario>;

// Scenarios are loaded into a fake frame of 200 by 100 and played on a clock that moves only when
// a test advances it, so positions at a given millisecond are exact.
class ScenarioList : public CVirtualClockTest {
 protected:
  // The players go first, while whatever the base class ends in its own TearDown is still in
  // place.
  void TearDown() override {
    m_pFrame->DropPlayers();
    CVirtualClockTest::TearDown();
  }
  // Loads the panels (inside WindowFramePanel) and the scenarios into the frame.
  HRESULT Load(const std::string& sPanels, const std::string& sScenarios, const std::string& sMore = "") {
    // sMore comes ahead of the panels and scenarios in the text. Tests use it for resources that
    // the animations name and for included scenario files.
    return LoadDefinitionText("<KivUI>" + sMore + "<WindowFramePanel>" + sPanels +
                                  "</WindowFramePanel><AnimationScenarioList>" + sScenarios +
                                  "</AnimationScenarioList></KivUI>",
                              m_pFrame.get(), m_pRoot);
  }
  ScenarioPtr Scenario(const char* psName) { return ScenarioOf(m_pFrame.get(), psName); }
  PanelPtr Find(const char* psName) {
    PanelPtr pPanel;
    // A miss is recorded but does not end the test, and the result is then null. Callers that
    // dereference it need a name that their definition has loaded.
    EXPECT_EQ(m_pFrame->FindUIPanel(psName, &pPanel), S_OK) << psName;
    return pPanel;
  }
  // Starts the scenario and plays it to the given time.
  void PlayTo(const ScenarioPtr& pScenario, UINT nMilliseconds) {
    // The time counts from the start of the scenario. The clock jumps there at once and the frame
    // steps a single time, so no steps are made in between. A failed start leaves only this
    // helper, not the test.
    UINT nId = 0;
    ASSERT_EQ(m_pFrame->StartAnimation(pScenario, nullptr, &nId), S_OK);
    m_Clock.Advance(nMilliseconds);
    m_pFrame->Step();
  }
  RECT RectOf(const char* psName) {
    RECT rc{};
    Find(psName)->GetRect(&rc);
    return rc;
  }

  // Must stay declared before m_pFrame, whose initializer uses it; members are initialized in the
  // order of their declaration.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::shared_ptr<CFakeWindowFrame> m_pFrame = MakeFakeFrame(m_pRoot, {0, 0, 200, 100});
};

// Six panels move from 0 to 100 in the same 100 ms, one for each keyword. The expected place comes
// from the animation math with the curve's number, so the test checks which number a keyword is
// read as, not the shape of the curve. Case is ignored, and "liner", "linear" and no keyword all
// expect curve 0.
TEST_F(ScenarioList, EveryTransitionCurveShapesItsAnimation) {
  const std::pair<const char*, int> curves[] = {{"liner", 0},        {"SIN-CURVE", 1}, {"slow-to-fast", 2},
                                                {"Fast-To-Slow", 3}, {"linear", 0},    {"", 0}};
  std::string sPanels, sMoves;
  for (size_t i = 0; i < std::size(curves); ++i) {
    const std::string sName = "p" + std::to_string(i);
    sPanels += "<Panel name='" + sName + "' position='{0,0}' size='{10,10}'/>";
    // An empty keyword leaves the attribute out altogether, so the last case covers absence and
    // not an empty text.
    sMoves += "<MoveAnimation target-panel='" + sName + "' target-position='{100,0}' duration='100'" +
              (*curves[i].first ? std::string(" transition-type='") + curves[i].first + "'" : "") + "/>";
  }
  ASSERT_EQ(Load(sPanels, "<AnimationScenario name='curves' default-target='p0'>" + sMoves + "</AnimationScenario>"),
            S_OK);
  // 30 ms of 100 is 30 percent, the progress passed to the curve below. Curve numbers aside, both
  // ends of the movement are the same for all panels.
  PlayTo(Scenario("curves"), 30);
  for (size_t i = 0; i < std::size(curves); ++i) {
    const std::string sName = "p" + std::to_string(i);
    EXPECT_EQ(RectOf(sName.c_str()).left,
              InterpolateAnimationValue(0, 100, ApplyAnimationTransition(curves[i].second, 30.0)))
        << curves[i].first;
  }
}

TEST_F(ScenarioList, EveryAnimationElementIsReadIntoItsAnimation) {
  // The image animation finds its target by the name "cell.right", so the definition has to supply
  // that cell: 4 by 4 pixels, starting at (4, 0) of the file.
  const char* psMore =
      "<Resource><ImageList><Image type='file' file-path='$FIXTURES/resource/cells.png'>"
      "<ImageInfo name='cell.right' image-position='{4,0}' image-size='{4,4}'/></Image></ImageList></Resource>";
  ASSERT_EQ(Load("<Panel name='mover' position='{1,2}' size='{10,10}'/>"
                 "<Panel name='sizer' position='{0,0}' size='{10,10}'/>"
                 "<Panel name='fader' size='{10,10}'/><Panel name='shower' size='{10,10}'/>"
                 "<Panel name='imaged' size='{4,4}'/>",
                 "<AnimationScenario name='all' default-target='mover'>"
                 "<MoveAnimation target-position='{51,22}' duration='100'/>"
                 "<ResizeAnimation target-panel='sizer' target-size='{30,40}' start-time='100' duration='100'/>"
                 "<FadeInOutAnimation target-panel='fader' mode='OUT' duration='200'/>"
                 "<ShowHideAnimation target-panel='shower' mode='Hide' start-time='50' duration='50'/>"
                 "<ImageAnimation target-panel='imaged' target-image='cell.right' merge-blend-operation='layer-blend' "
                 "duration='100'/>"
                 "<NotAnAnimation target-panel='mover'/>"
                 "</AnimationScenario>",
                 psMore),
            S_OK);
  const ScenarioPtr pScenario = Scenario("all");
  ASSERT_TRUE(pScenario);
  UINT nCount = 0;
  ASSERT_EQ(pScenario->GetCount(&nCount), S_OK);
  // Six elements were given; the unknown one is skipped without failing the scenario.
  EXPECT_EQ(nCount, 5u);
  // Each entry's place in the timeline, by its target.
  std::map<int, std::vector<UINT>> places;
  for (UINT i = 0; i < nCount; ++i) {
    std::shared_ptr<IKivUIPanelAnimation> pAnimation;
    int nTarget = -1, nTransition = -1;
    UINT nStart = 0, nDuration = 0;
    ASSERT_EQ(pScenario->Get(i, &pAnimation, &nTarget, &nStart, &nDuration, &nTransition), S_OK);
    // Keyed by target because each of the five has a different one, so no entry overwrites another
    // and their order in the scenario does not matter.
    places[nTarget] = {nStart, nDuration};
  }
  EXPECT_EQ(places[0], (std::vector<UINT>{0, 100}));  // no target of its own: the default target
  // Asking for a name that is already registered gives the id it already has, which makes
  // RegisterPanelName usable as a lookup here.
  EXPECT_EQ(places[m_pRoot->RegisterPanelName("sizer")], (std::vector<UINT>{100, 100}));
  EXPECT_EQ(places[m_pRoot->RegisterPanelName("shower")], (std::vector<UINT>{50, 50}));
  int nDefaultTarget = 0;
  ASSERT_EQ(pScenario->GetDefaultTargetPanelId(&nDefaultTarget), S_OK);
  EXPECT_EQ(nDefaultTarget, m_pRoot->RegisterPanelName("mover"));

  // 75 ms lies inside the mover's and the hider's times but before the sizer's start at 100. The
  // mover's left edge is 1 + 0.75 * 50 = 38.5, cut to 38, and its top is 2 + 0.75 * 20 = 17.
  PlayTo(pScenario, 75);
  EXPECT_EQ(RectOf("mover"), (RECT{38, 17, 48, 27}));  // 75 % of the way from (1, 2)
  EXPECT_EQ(RectOf("sizer"), (RECT{0, 0, 10, 10}));    // not begun
  EXPECT_TRUE(Find("shower")->GetVisible());           // hides at its end only
  // Brings the scenario to 275 ms, past the latest end at 200, so that every animation has to show
  // its final state.
  m_Clock.Advance(200);
  m_pFrame->Step();
  EXPECT_EQ(RectOf("mover"), (RECT{51, 22, 61, 32}));
  EXPECT_EQ(RectOf("sizer"), (RECT{0, 0, 30, 40}));
  Kiv::UX::UI::Bitmap::BlendInfo blend;
  ASSERT_EQ(Find("fader")->GetBlendInfo(&blend), S_OK);
  EXPECT_EQ(blend.m_nAlpha, 0);  // faded out
  EXPECT_FALSE(Find("shower")->GetVisible());
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
  RECT rcCell{}, rcClient{};
  ASSERT_EQ(Find("imaged")->GetBackgroundImage(&pImage, &rcCell, &rcClient), S_OK);
  // The cell's first pixel is expected at the image's own origin, although it lies at x = 4 in the
  // file.
  EXPECT_EQ(PixelAt(pImage.get(), 0, 0), 0xFF800000u | 200u);  // cells.png at (4, 0)
}

// Repeat is true for exactly "true" or "1", so "TRUE" and "yes" give false. Priority ignores case,
// with 1 for high and 2 for highest, and an unknown word such as "urgent" falls back to 0 without
// failing the load.
TEST_F(ScenarioList, ScenarioAttributesAndTheirFallbacks) {
  struct SCase {
    const char* psAttributes;
    bool bRepeat;
    int nPriority;
  };
  const SCase cases[] = {
      {"", false, 0},
      {"repeat='true' priority='HIGH'", true, 1},
      {"repeat='1' priority='highest'", true, 2},
      {"repeat='yes' priority='urgent'", false, 0},
      {"repeat='TRUE' priority='normal'", false, 0},
  };
  std::string sScenarios;
  for (size_t i = 0; i < std::size(cases); ++i)
    sScenarios += "<AnimationScenario name='s" + std::to_string(i) + "' " + cases[i].psAttributes + "/>";
  ASSERT_EQ(Load("", sScenarios), S_OK);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ScenarioPtr pScenario = Scenario(("s" + std::to_string(i)).c_str());
    ASSERT_TRUE(pScenario) << i;
    // The results start with values that differ from the expected ones, so a getter that writes
    // nothing is noticed.
    bool bRepeat = !cases[i].bRepeat;
    int nPriority = -1, nDefaultTarget = -1;
    pScenario->GetRepeat(&bRepeat);
    pScenario->GetPriority(&nPriority);
    pScenario->GetDefaultTargetPanelId(&nDefaultTarget);
    EXPECT_EQ(bRepeat, cases[i].bRepeat) << cases[i].psAttributes;
    EXPECT_EQ(nPriority, cases[i].nPriority) << cases[i].psAttributes;
    // None of the cases names a default target, and 0 is the id that stands for having none.
    EXPECT_EQ(nDefaultTarget, 0) << cases[i].psAttributes;
  }
}

// As an unsigned count of milliseconds, -1 would be 4294967295. Each negative attribute is instead
// replaced by its default of 0 and recorded separately, and the animation stays in the scenario.
TEST_F(ScenarioList, NegativeTimesAreZeroWithARecord) {
  CLogCapture capture;
  // They would wrap to some 49 days.
  ASSERT_EQ(Load("<Panel name='p'/>",
                 "<AnimationScenario name='s' default-target='p'>"
                 "<MoveAnimation start-time='-1' duration='-2147483648'/></AnimationScenario>"),
            S_OK);
  const ScenarioPtr pScenario = Scenario("s");
  ASSERT_TRUE(pScenario);
  std::shared_ptr<IKivUIPanelAnimation> pAnimation;
  int nTarget = -1, nTransition = -1;
  // 99 rather than 0, so that the zeros below must have been written by Get.
  UINT nStart = 99, nDuration = 99;
  ASSERT_EQ(pScenario->Get(0, &pAnimation, &nTarget, &nStart, &nDuration, &nTransition), S_OK);
  EXPECT_EQ(nStart, 0u);
  EXPECT_EQ(nDuration, 0u);
  std::vector<std::string> messages;
  for (const auto& record : Records(capture)) messages.push_back(record.sMessage);
  std::sort(messages.begin(), messages.end());  // in no fixed order
  EXPECT_EQ(messages, (std::vector<std::string>{"\"duration\" is negative (-2147483648); the default is kept.",
                                                "\"start-time\" is negative (-1); the default is kept."}));
}

// A failing animation costs only itself: of the four in "partial" just the move remains. A
// scenario without a name is dropped whole. The Comment element is treated as a scenario too,
// which is why the missing name is recorded twice, once for it and once for the one with repeat.
TEST_F(ScenarioList, FailingAnimationsAndScenariosAreLeftOutWhileTheRestLoads) {
  CLogCapture capture;
  ASSERT_EQ(Load("",
                 "<AnimationScenario name='partial'>"
                 "<FadeInOutAnimation duration='10'/><MoveAnimation duration='10'/>"
                 "<ShowHideAnimation/><ImageAnimation target-image='no.such.image'/>"
                 "</AnimationScenario>"
                 "<Comment/>"
                 "<AnimationScenario repeat='1'/>"
                 "<AnimationScenario name='twice'><MoveAnimation/></AnimationScenario>"
                 "<AnimationScenario name='twice'><MoveAnimation/><MoveAnimation/></AnimationScenario>"),
            S_OK);
  UINT nCount = 0;
  ASSERT_TRUE(Scenario("partial"));
  Scenario("partial")->GetCount(&nCount);
  EXPECT_EQ(nCount, 1u);  // the move only
  ASSERT_TRUE(Scenario("twice"));
  Scenario("twice")->GetCount(&nCount);
  // The two scenarios of this name differ in their number of moves, so the count tells which one
  // was kept.
  EXPECT_EQ(nCount, 2u);  // the second of the name is kept
  std::vector<CStringA> names;
  ASSERT_EQ(AnimationsOf(m_pFrame.get())->GetAnimationNameList(&names), S_OK);
  // The replaced name appears once, and the nameless scenarios leave no entry.
  EXPECT_EQ(names, (std::vector<CStringA>{"partial", "twice"}));

  std::vector<std::string> messages;
  // The function is put in front because the same message, such as "pcMode is null.", comes from
  // more than one of them.
  for (const auto& record : Records(capture)) messages.push_back(record.sFunction + ": " + record.sMessage);
  // The whole list is compared in order. Each failure is recorded from the inside out, so the
  // unknown image takes three records: the lookup, the image animation and the common creation
  // step.
  const std::vector<std::string> expected = {
      "CKivUIPanelLoader::CreateFadeInOutAnimation: pcMode is null.",
      "CKivUIPanelLoader::CreateAnimationFromXml: ((*it).second)() failed.[0x80004005]",
      "CKivUIPanelLoader::CreateShowHideAnimation: pcMode is null.",
      "CKivUIPanelLoader::CreateAnimationFromXml: ((*it).second)() failed.[0x80004005]",
      "CKivUIPanelResourceManager::GetImageInfo: image info is not found.",
      "CKivUIPanelLoader::CreateImageAnimation: pResourceManager->GetImageInfo() failed.[0x8004F002]",
      "CKivUIPanelLoader::CreateAnimationFromXml: ((*it).second)() failed.[0x8004F002]",
      "CKivUIPanelLoader::LoadAnimationScenario: pAnimationScenarioElement->Attribute( \"name\" ) failed.[0x80004005]",
      "CKivUIPanelLoader::LoadAnimationScenario: pAnimationScenarioElement->Attribute( \"name\" ) failed.[0x80004005]",
  };
  EXPECT_EQ(messages, expected);
}

// Targets are kept as ids registered by name, so a scenario read before its panel exists still
// finds it once a panel of that name has been made.
TEST_F(ScenarioList, AnIncludedListIsReadFirstAndNamesTargetsBeforeTheyExist) {
  ASSERT_EQ(Load("<Panel name='late.panel' size='{10,10}'/>",
                 "<AnimationScenario name='shared'><MoveAnimation/><MoveAnimation/></AnimationScenario>",
                 "<AnimationScenarioListFile file-path='$FIXTURES/scenario/list.xml'/>"),
            S_OK);
  const ScenarioPtr pIncluded = Scenario("included");
  ASSERT_TRUE(pIncluded);
  int nDefaultTarget = 0;
  pIncluded->GetDefaultTargetPanelId(&nDefaultTarget);
  // Both sides go through the same name, so equal ids show that the later panel took the id the
  // scenario had already been given.
  EXPECT_EQ(nDefaultTarget, Find("late.panel")->GetPanelId());
  UINT nCount = 0;
  Scenario("shared")->GetCount(&nCount);
  EXPECT_EQ(nCount, 2u);  // the definition's own replaces the included one
  PlayTo(pIncluded, 10);
  // The panel has no position of its own, so (5, 6) comes from the included scenario's move; the
  // size of 10 by 10 is unchanged.
  EXPECT_EQ(RectOf("late.panel"), (RECT{5, 6, 15, 16}));
}

// Puts each value into every time and place attribute of one scenario. The load has to succeed
// with all of them, and the scenario has to exist. No positions are compared afterwards; stepping
// only has to run through.
TEST_F(ScenarioList, HostileTimesAndPlacesPlayWithoutOverflow) {
  constexpr const char* kValues[] = {"2147483647",
                                     "-2147483648",
                                     "4294967295",
                                     "4294967296",
                                     "-1",
                                     "1e99",
                                     "0x",
                                     "",
                                     "{2147483647,2147483647}",
                                     "{-2147483648,-2147483648}",
                                     "{1e99,-1e99}"};
  for (const char* psValue : kValues) {
    const std::string v = psValue;
    SCOPED_TRACE(v);
    // TearDown drops the players of the last frame only, so each earlier frame has to lose its own
    // here, before it is replaced. The root and the clock carry on from one value to the next.
    m_pFrame->DropPlayers();
    m_pFrame = MakeFakeFrame(m_pRoot, {0, 0, 200, 100});
    CLogCapture capture;
    // The far panel's right edge is 2147483000 + 600 = 2147483600, only 47 below the largest int,
    // so nearly any growth or shift to the right passes the limit. Repeating keeps the scenario
    // playing through the long steps below.
    ASSERT_EQ(Load("<Panel name='far' position='{2147483000,-2147483000}' size='{600,600}'/><Panel name='near'/>",
                   "<AnimationScenario name='s' default-target='far' repeat='true'>"
                   "<MoveAnimation start-time='" +
                       v + "' duration='" + v + "' target-position='" + v +
                       "'/>"
                       "<ResizeAnimation target-panel='near' start-time='" +
                       v + "' duration='" + v + "' target-size='" + v +
                       "'/><FadeInOutAnimation target-panel='near' duration='" + v +
                       "'/>"
                       "<MoveAnimation target-panel='near' duration='1' target-position='" +
                       v +
                       "'/>"
                       "<ResizeAnimation duration='1' target-size='{2147483647,2147483647}'/></AnimationScenario>"),
              S_OK);
    const ScenarioPtr pScenario = Scenario("s");
    ASSERT_TRUE(pScenario);
    // A start whose first step would overflow fails with a code.
    UINT nId = 0;
    // Refusing to start is a valid outcome for an extreme time, so the remaining steps are skipped
    // for that value and the loop goes on.
    if (FAILED(m_pFrame->StartAnimation(pScenario, nullptr, &nId))) continue;
    // The elapsed time grows to 3, 7 and 15 times 2^30 ms after the first step, passing the signed
    // 32-bit limit with the second step and the unsigned one with the third. The 64-bit type is
    // needed for the shifts by 32 and 33.
    for (const uint64_t nStep : {uint64_t{1} << 30, uint64_t{1} << 31, uint64_t{1} << 32, uint64_t{1} << 33}) {
      m_Clock.Advance(nStep);
      m_pFrame->Step();
    }
  }
}

}  // namespace
}  // namespace kiv::test
