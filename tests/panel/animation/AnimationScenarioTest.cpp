/*
 * Checks an animation scenario, the manager that stores scenarios by name, and the system object
 * that creates both. Entries go in through Register and come out through Get by index, ordered by
 * end time, which is start plus duration in wrapping unsigned arithmetic. The order is observed
 * through recording animations that all write to one shared log, so an entry is identified by
 * running the clone Get returns and reading the name it logged. Error paths are checked by opening
 * a log capture just before the failing calls and comparing the records it collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelFadeInOutAnimation.h"
#include "panel/IKivUIPanelImageAnimation.h"
#include "panel/IKivUIPanelMoveAnimation.h"
#include "panel/IKivUIPanelResizeAnimation.h"
#include "panel/animation/KivUIPanelAnimationManager.h"
#include "panel/animation/KivUIPanelAnimationScenario.h"
#include "panel/system/KivUIPanelSystemObject.h"
#include "tests/panel/support/AnimationTestSupport.h"

namespace {
using namespace kiv::test;
using ScenarioInterfacePtr = std::shared_ptr<IKivUIPanelAnimationScenario>;

// One registration to make. The end time isn't stored: it is nStartTime + nDuration in UINT, so a
// late start can wrap round to a small end time.
struct SEntry {
  std::string sName;
  UINT nStartTime;
  UINT nDuration;
};

// Lists the entry names in index order. The scenario has no getter for names, so each clone is run
// once and its name read from the log. Whatever the log held before is lost, and every entry must
// be a CRecordingAnimation writing to this same log.
std::vector<std::string> NamesInOrder(IKivUIPanelAnimationScenario& scenario, const CallLog& log) {
  UINT nCount = 0;
  scenario.GetCount(&nCount);
  std::vector<std::string> names;
  for (UINT i = 0; i < nCount; ++i) {
    std::shared_ptr<IKivUIPanelAnimation> pAnimation;
    int nTarget = 0, nTransition = 0;
    UINT nStart = 0, nDuration = 0;
    scenario.Get(i, &pAnimation, &nTarget, &nStart, &nDuration, &nTransition);
    // Clearing first leaves only what this entry's Update writes, so back() can't return the name
    // of an earlier entry.
    log->clear();
    pAnimation->Update(0);
    names.push_back(log->back().sName);
  }
  return names;
}

TEST(AnimationScenario, EntriesAreKeptInOrderOfTheirEndTime) {
  const auto log = std::make_shared<std::vector<SAnimationCall>>();
  CKivUIPanelAnimationScenario scenario;
  // The end times are 300, 50, 300, 0 and 10. The last is 0xFFFFFFF0 + 26, which passes 2^32 and
  // leaves 10, so it belongs between 0 and 50. The two entries ending at 300 start at 100 and 250
  // and stay in the order they were registered.
  const SEntry entries[] = {
      {"ends-300", 100, 200},           {"ends-50", 0, 50}, {"ends-300-later", 250, 50}, {"ends-0", 0, 0},
      {"wraps-to-10", 0xFFFFFFF0u, 26},
  };
  for (const SEntry& e : entries)
    ASSERT_EQ(scenario.Register(std::make_shared<CRecordingAnimation>(log, e.sName), 0, e.nStartTime, e.nDuration, 0),
              S_OK);
  EXPECT_EQ(NamesInOrder(scenario, log),
            (std::vector<std::string>{"ends-0", "wraps-to-10", "ends-50", "ends-300", "ends-300-later"}));
}

// Every new entry lands after those of its end time (compared unsigned),
// whether it goes in at the front, between others or at the back, and
// whether the scenario was read in between or not.
TEST(AnimationScenario, EntriesOfOneEndTimeKeepTheOrderOfTheirRegistration) {
  const auto log = std::make_shared<std::vector<SAnimationCall>>();
  CKivUIPanelAnimationScenario scenario;
  // Start and duration pairs of the end times 0, 5 (wrapped), 10, 40 and 0xFFFFFFFF.
  const SEntry kinds[] = {{"", 0, 0}, {"", 0xFFFFFFFBu, 10}, {"", 4, 6}, {"", 40, 0}, {"", 0xFFFFFFFFu, 0}};
  std::vector<SEntry> registered;
  for (int i = 0; i < 60; ++i) {
    // Each run of five values of i visits all five kinds, and i / 5 shifts the pattern by one per
    // run: i = 0 to 4 picks 0, 2, 4, 1, 3 and i = 5 to 9 picks 1, 3, 0, 2, 4. Over 60 rounds each
    // end time occurs 12 times, with its entries spread among the others.
    SEntry e = kinds[(i * 7 + i / 5) % 5];
    e.sName = "e" + std::to_string(i);
    registered.push_back(e);
    ASSERT_EQ(scenario.Register(std::make_shared<CRecordingAnimation>(log, e.sName), 0, e.nStartTime, e.nDuration, 0),
              S_OK);
    // Reading only after 1, 2, 24 and 60 entries leaves long runs of registrations with no read
    // between them, while later ones still follow a read. An ordering done lazily on reading must
    // pass both ways.
    if (i != 0 && i != 1 && i != 23 && i != 59) continue;
    std::vector<SEntry> sorted = registered;
    // The expected order comes from a stable sort of the registration list, so equal end times
    // keep their sequence. The sum is UINT here too and wraps: 0xFFFFFFFB + 10 counts as 5.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SEntry& a, const SEntry& b) {
      return a.nStartTime + a.nDuration < b.nStartTime + b.nDuration;
    });
    std::vector<std::string> expected;
    for (const SEntry& s : sorted) expected.push_back(s.sName);
    EXPECT_EQ(NamesInOrder(scenario, log), expected) << "after " << i + 1;
  }
}

TEST(AnimationScenario, GetHandsOutAFreshCloneAndTheEntrysValues) {
  const auto log = std::make_shared<std::vector<SAnimationCall>>();
  CKivUIPanelAnimationScenario scenario;
  const auto pAnimation = std::make_shared<CRecordingAnimation>(log, "a");
  ASSERT_EQ(scenario.Register(pAnimation, 42, 10, 20, ANIMATION_TRANSITION_FAST_TO_SLOW), S_OK);
  std::shared_ptr<IKivUIPanelAnimation> pFirst, pSecond;
  int nTarget = 0, nTransition = 0;
  UINT nStart = 0, nDuration = 0;
  ASSERT_EQ(scenario.Get(0, &pFirst, &nTarget, &nStart, &nDuration, &nTransition), S_OK);
  ASSERT_EQ(scenario.Get(0, &pSecond, &nTarget, &nStart, &nDuration, &nTransition), S_OK);
  // Neither the registered object nor an earlier clone may come back, since an animation holds its
  // own panel and start value once it is set up.
  EXPECT_NE(pFirst, pAnimation);
  EXPECT_NE(pFirst, pSecond);
  EXPECT_EQ(nTarget, 42);
  EXPECT_EQ(nStart, 10u);
  EXPECT_EQ(nDuration, 20u);
  EXPECT_EQ(nTransition, ANIMATION_TRANSITION_FAST_TO_SLOW);

  CLogCapture capture;
  // With one entry, index 1 is the first one past the end. The largest UINT is refused as well,
  // and the message prints it as a signed number, hence the -1 below.
  EXPECT_EQ(scenario.Get(1, &pFirst, &nTarget, &nStart, &nDuration, &nTransition), E_INVALIDARG);
  EXPECT_EQ(scenario.Get(0xFFFFFFFFu, &pFirst, &nTarget, &nStart, &nDuration, &nTransition), E_INVALIDARG);
  EXPECT_EQ(scenario.Register(nullptr, 0, 0, 0, 0), E_POINTER);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanelAnimationScenario", "CKivUIPanelAnimationScenario::Get", "nIndex is invalid.(1)"},
                {"KivUIPanelAnimationScenario", "CKivUIPanelAnimationScenario::Get", "nIndex is invalid.(-1)"},
                {"KivUIPanelAnimationScenario", "CKivUIPanelAnimationScenario::Register", "pAnimation is null."}}));
}

TEST(AnimationScenario, StartsEmptyAndKeepsItsSettings) {
  CKivUIPanelAnimationScenario scenario;
  // The starting values all differ from the expected defaults, so a getter that returned S_OK
  // without writing would be noticed.
  int nDefault = -1, nPriority = -1;
  bool bRepeat = true;
  UINT nCount = 9;
  ASSERT_EQ(scenario.GetDefaultTargetPanelId(&nDefault), S_OK);
  ASSERT_EQ(scenario.GetPriority(&nPriority), S_OK);
  ASSERT_EQ(scenario.GetRepeat(&bRepeat), S_OK);
  ASSERT_EQ(scenario.GetCount(&nCount), S_OK);
  EXPECT_EQ(nDefault, 0);
  EXPECT_EQ(nPriority, ANIMATION_PRIORITY_NORMAL);
  EXPECT_FALSE(bRepeat);
  EXPECT_EQ(nCount, 0u);
  scenario.SetDefaultTargetPanelId(5);
  scenario.SetPriority(77);  // unchecked
  scenario.SetRepeat(true);
  scenario.GetDefaultTargetPanelId(&nDefault);
  scenario.GetPriority(&nPriority);
  scenario.GetRepeat(&bRepeat);
  EXPECT_EQ(nDefault, 5);
  EXPECT_EQ(nPriority, 77);
  EXPECT_TRUE(bRepeat);
}

TEST(AnimationManager, KeepsScenariosByNameInCharacterOrder) {
  CKivUIPanelAnimationManager manager;
  const ScenarioInterfacePtr pFirst = std::make_shared<CKivUIPanelAnimationScenario>();
  const ScenarioInterfacePtr pReplacement = std::make_shared<CKivUIPanelAnimationScenario>();
  // The names go in unsorted. The last one starts with byte 0xC3, which is negative where char is
  // signed, so it comes last only if bytes are compared as unsigned. "B" precedes "a" because
  // upper case has the smaller codes.
  for (const char* psName : {"c", "a", "B", "b", "\xC3\xA9"}) ASSERT_EQ(manager.Add(psName, pFirst), S_OK);
  ASSERT_EQ(manager.Add("a", pReplacement), S_OK);
  // The list must be replaced, not appended to: a leftover "stale" would make six names. Five also
  // shows that adding "a" twice kept a single entry.
  std::vector<CStringA> names = {"stale"};
  ASSERT_EQ(manager.GetAnimationNameList(&names), S_OK);
  ASSERT_EQ(names.size(), 5u);
  const char* expected[] = {"B", "a", "b", "c", "\xC3\xA9"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i].GetString(), expected[i]) << i;
  ScenarioInterfacePtr pGot;
  ASSERT_EQ(manager.Get("a", &pGot), S_OK);
  EXPECT_EQ(pGot, pReplacement);  // the stored scenario itself
  ASSERT_EQ(manager.Get("c", &pGot), S_OK);
  EXPECT_EQ(pGot, pFirst);

  CLogCapture capture;
  // Lookup is case sensitive: "a" exists but "A" doesn't.
  EXPECT_EQ(manager.Get("A", &pGot), KIV_E_NOT_FOUND);
  EXPECT_EQ(manager.Add("d", nullptr), E_POINTER);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].sFunction, "CKivUIPanelAnimationManager::Get");
  EXPECT_EQ(records[1].sMessage, "pScenario is null.");
}

// The name passed to CreateAnimation picks the concrete type, which is checked by casting to the
// matching interface. Scenarios are new on each call, while the manager is created once per system
// object and then shared.
TEST(AnimationServices, TheSystemObjectMakesAnimationsScenariosAndOneManagerEach) {
  const auto pRoot = MakeRootSystemObject();
  std::shared_ptr<IKivUIPanelAnimation> pAnimation;
  ASSERT_EQ(pRoot->CreateAnimation("MoveAnimation", &pAnimation), S_OK);
  EXPECT_NE(dynamic_cast<IKivUIPanelMoveAnimation*>(pAnimation.get()), nullptr);
  ASSERT_EQ(pRoot->CreateAnimation("ResizeAnimation", &pAnimation), S_OK);
  EXPECT_NE(dynamic_cast<IKivUIPanelResizeAnimation*>(pAnimation.get()), nullptr);
  ASSERT_EQ(pRoot->CreateAnimation("ImageAnimation", &pAnimation), S_OK);
  EXPECT_NE(dynamic_cast<IKivUIPanelImageAnimation*>(pAnimation.get()), nullptr);
  ASSERT_EQ(pRoot->CreateAnimation("FadeInOutAnimation", &pAnimation), S_OK);
  EXPECT_NE(dynamic_cast<IKivUIPanelFadeInOutAnimation*>(pAnimation.get()), nullptr);
  // shared_from_this works only if the object was put under a shared_ptr that set its weak link,
  // so this checks how the factory builds it as well as what it returns.
  EXPECT_EQ(pAnimation->shared_from_this(), pAnimation);

  ScenarioInterfacePtr pScenario, pOther;
  ASSERT_EQ(pRoot->CreateAnimationScenario(&pScenario), S_OK);
  ASSERT_EQ(pRoot->CreateAnimationScenario(&pOther), S_OK);
  ASSERT_NE(pScenario, nullptr);
  EXPECT_NE(pScenario, pOther);
  UINT nCount = 1;
  pScenario->GetCount(&nCount);
  EXPECT_EQ(nCount, 0u);

  // The child is built on the root, yet its manager must not be the parent's.
  const auto pChild = std::make_shared<CKivUIPanelSystemObject>(pRoot);
  std::shared_ptr<IKivUIPanelAnimationManager> pManager, pAgain, pChildManager;
  ASSERT_EQ(pRoot->GetAnimationManager(&pManager), S_OK);
  ASSERT_EQ(pRoot->GetAnimationManager(&pAgain), S_OK);
  ASSERT_EQ(pChild->GetAnimationManager(&pChildManager), S_OK);
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager, pAgain);
  EXPECT_NE(pChildManager, pManager);  // a frame's scenarios are its own
  // Filled beforehand so that an empty result shows the list was really cleared.
  std::vector<CStringA> names = {"x"};
  pManager->GetAnimationNameList(&names);
  EXPECT_TRUE(names.empty());
}

}  // namespace
