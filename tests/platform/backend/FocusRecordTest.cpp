// Where the SDL backend's keyboard focus is going, from what the program
// asks and what the X server reports, with the time passed in: a window
// shown without activation, mapped, focused by the window manager, pressed
// by the user, activated by the program, hidden and destroyed; and where
// the server's focus follows the pointer, the window under it.

#include <gtest/gtest.h>

#include "platform/backend/sdl/FocusRecord.h"

namespace kiv::test {
namespace {

using platform::backend::sdl::FocusRecord;
using Phase = FocusRecord::Phase;
using Verdict = FocusRecord::Verdict;

constexpr uint32_t kMain = 1, kInspector = 2, kDialog = 3;
constexpr uint64_t kT = 1000;  // any time: the record reads no clock

TEST(FocusRecord, AViewableTargetIsSentAtOnceAndTheStatesOnTheWayAreNotReported) {
  FocusRecord focus;
  EXPECT_TRUE(focus.Give(kMain, true, kT));
  EXPECT_EQ(focus.CurrentPhase(), Phase::Moving);
  EXPECT_EQ(focus.Going(kT), kMain);
  EXPECT_EQ(focus.Arrived(0, kT + 10), Verdict::Wait);
  EXPECT_EQ(focus.Arrived(kMain, kT + 20), Verdict::Report);
  EXPECT_EQ(focus.CurrentPhase(), Phase::Settled);
  EXPECT_EQ(focus.Going(kT + 20), 0u);
  EXPECT_EQ(focus.Arrived(kInspector, kT + 30), Verdict::Report) << "after the move, the focus is the user's";
}

TEST(FocusRecord, AMoveThatNeverArrivesIsGivenUpAtItsOneDeadline) {
  FocusRecord focus;
  ASSERT_TRUE(focus.Give(kMain, true, kT));
  EXPECT_EQ(focus.Deadline(), kT + FocusRecord::kMoveMs);
  EXPECT_EQ(focus.Arrived(kInspector, kT + FocusRecord::kMoveMs - 1), Verdict::Wait);
  EXPECT_EQ(focus.Going(kT + FocusRecord::kMoveMs), 0u);
  EXPECT_EQ(focus.Arrived(kInspector, kT + FocusRecord::kMoveMs), Verdict::Report);
  EXPECT_EQ(focus.Deadline(), 0u);
}

// The window manager maps the frame late: the request goes on the window's
// own exposure, however late, and meanwhile the focus is where the server says.
TEST(FocusRecord, AnUnviewableTargetWaitsForItsExposureWithoutADeadline) {
  FocusRecord focus;
  EXPECT_FALSE(focus.Give(kDialog, false, kT));
  EXPECT_EQ(focus.CurrentPhase(), Phase::AwaitingViewable);
  EXPECT_EQ(focus.Deadline(), 0u) << "no clock runs while the window is unmapped";
  EXPECT_EQ(focus.Going(kT + 60000), kDialog);
  EXPECT_EQ(focus.Arrived(kMain, kT + 60000), Verdict::Report);
  EXPECT_FALSE(focus.BecameViewable(kMain, kT + 60001)) << "another window's exposure sends nothing";
  EXPECT_TRUE(focus.BecameViewable(kDialog, kT + 60002));
  EXPECT_FALSE(focus.BecameViewable(kDialog, kT + 60003)) << "a second exposure sends it again";
  EXPECT_EQ(focus.Arrived(kDialog, kT + 60004), Verdict::Report);
  EXPECT_EQ(focus.CurrentPhase(), Phase::Settled);
}

// fluxbox focuses what it maps: its first focus of a window shown without
// activation is handed back, also while the program's own move to the
// window that keeps the keyboard is on its way; a later one is the user's.
TEST(FocusRecord, TheManagersFocusOfAWindowShownInactiveIsHandedBackOnce) {
  FocusRecord focus;
  ASSERT_TRUE(focus.Give(kMain, true, kT));
  focus.ShownInactive(kInspector, kT);
  EXPECT_EQ(focus.Arrived(kInspector, kT + 5), Verdict::HandBack);
  EXPECT_EQ(focus.Arrived(kMain, kT + 10), Verdict::Report);
  EXPECT_EQ(focus.Arrived(kInspector, kT + 100000), Verdict::Report) << "the user's Alt+Tab, however soon";
}

// Where no manager's focus came soon after the map (none runs, or it kept
// the focus where it was), a focus that comes later is another client's or
// the user's: it is reported, not handed back, whatever came between.
TEST(FocusRecord, AFocusLongAfterTheMapIsNotTheManagersAndIsNotHandedBack) {
  FocusRecord focus;
  focus.ShownInactive(kInspector, kT);
  EXPECT_EQ(focus.Arrived(kMain, kT + 1), Verdict::Report);
  EXPECT_EQ(focus.Arrived(kMain, kT + FocusRecord::kMoveMs + 100), Verdict::Unchanged);
  EXPECT_EQ(focus.Arrived(kInspector, kT + FocusRecord::kMoveMs + 200), Verdict::Report);
  FocusRecord idle;  // nothing reported in between
  idle.ShownInactive(kInspector, kT);
  EXPECT_EQ(idle.Arrived(kInspector, kT + FocusRecord::kMoveMs - 1), Verdict::HandBack) << "just in time";
  idle.ShownInactive(kDialog, kT);
  EXPECT_EQ(idle.Arrived(kDialog, kT + FocusRecord::kMoveMs), Verdict::Report) << "at the deadline";
}

TEST(FocusRecord, APressActivationHidingOrDestructionEndsTheHandBack) {
  struct Case {
    const char* name;
    void (FocusRecord::*end)(uint32_t);
  } cases[] = {
      {"a press in it", &FocusRecord::Pressed},
      {"activation by the program", &FocusRecord::Activated},
      {"hidden", &FocusRecord::Hidden},
      {"destroyed", &FocusRecord::Destroyed},
  };
  for (const Case& c : cases) {
    FocusRecord focus;
    focus.ShownInactive(kInspector, kT);
    (focus.*c.end)(kMain);
    EXPECT_EQ(focus.Arrived(kMain, kT), Verdict::Report) << c.name << " of another window";
    (focus.*c.end)(kInspector);
    EXPECT_EQ(focus.Arrived(kInspector, kT), Verdict::Report) << c.name;
  }
}

TEST(FocusRecord, AHiddenOrDestroyedTargetIsNoLongerWaitedFor) {
  for (auto end : {&FocusRecord::Hidden, &FocusRecord::Destroyed}) {
    FocusRecord focus;
    ASSERT_FALSE(focus.Give(kDialog, false, kT));
    (focus.*end)(kDialog);
    EXPECT_EQ(focus.CurrentPhase(), Phase::Settled);
    EXPECT_EQ(focus.Going(kT), 0u);
    EXPECT_FALSE(focus.BecameViewable(kDialog, kT + 1));
  }
  FocusRecord moving;
  ASSERT_TRUE(moving.Give(kMain, true, kT));
  moving.Hidden(kInspector);
  EXPECT_EQ(moving.Going(kT), kMain) << "another window hidden leaves the move alone";
  moving.Destroyed(kMain);
  EXPECT_NE(moving.Arrived(0, kT + 1), Verdict::Wait);
}

// What the layer was told last is told once; a window hidden with the focus
// is still reported until the server says where the focus went, a
// destroyed one is forgotten.
TEST(FocusRecord, TheSameFocusIsReportedOnceAndADestroyedOneIsForgotten) {
  FocusRecord focus;
  EXPECT_EQ(focus.Arrived(0, kT), Verdict::Unchanged);
  EXPECT_EQ(focus.Arrived(kMain, kT), Verdict::Report);
  EXPECT_EQ(focus.Arrived(kMain, kT + 1), Verdict::Unchanged);
  EXPECT_EQ(focus.Reported(), kMain);
  focus.Hidden(kMain);
  EXPECT_EQ(focus.Arrived(0, kT + 2), Verdict::Report);
  EXPECT_EQ(focus.Arrived(kInspector, kT + 3), Verdict::Report);
  focus.Destroyed(kInspector);
  EXPECT_EQ(focus.Reported(), 0u);
}

// A window shown without activation that the program activates before the
// window manager's focus came keeps that focus.
TEST(FocusRecord, AWindowGivenTheFocusIsNoLongerHandedBack) {
  FocusRecord focus;
  focus.ShownInactive(kInspector, kT);
  ASSERT_TRUE(focus.Give(kInspector, true, kT));
  EXPECT_EQ(focus.Arrived(kInspector, kT + 1), Verdict::Report);
}

// The server is asked at first and after each focus event, not otherwise;
// SDL's own focus of a window of the program's comes before its answer.
TEST(FocusRecord, TheServersAnswerStandsUntilTheNextFocusEvent) {
  FocusRecord focus;
  EXPECT_TRUE(focus.MustAskServer());
  EXPECT_EQ(focus.KeyboardWindow(0), 0u);
  focus.ServerSaid(kInspector, true);
  EXPECT_FALSE(focus.MustAskServer());
  EXPECT_EQ(focus.KeyboardWindow(0), kInspector) << "the popup under the pointer has the keys";
  EXPECT_EQ(focus.KeyboardWindow(kMain), kMain);
  focus.FocusEventCame();
  EXPECT_TRUE(focus.MustAskServer());
  EXPECT_EQ(focus.KeyboardWindow(0), kInspector) << "the answer stands until the server is asked again";
  focus.ServerSaid(0, false);
  EXPECT_EQ(focus.KeyboardWindow(0), 0u);
}

TEST(FocusRecord, ADestroyedWindowUnderThePointerHasNoKeys) {
  FocusRecord focus;
  focus.ServerSaid(kInspector, true);
  focus.Destroyed(kMain);
  EXPECT_EQ(focus.KeyboardWindow(0), kInspector);
  focus.Destroyed(kInspector);
  EXPECT_EQ(focus.KeyboardWindow(0), 0u);
}

// The active window that has the keys only by the pointer takes the focus
// outright, once: not while SDL's focus is on it already, nor while a move
// of the program's to it is on its way, nor for a window not active.
TEST(FocusRecord, TheActiveWindowWithTheKeysByThePointerTakesTheFocusOutright) {
  // The record and the backend's state around the main window.
  struct Given {
    bool byPointer = true;  // the server's answer: the keys follow the pointer
    uint32_t sdlFocus = 0;  // the window SDL's focus names
    bool active = true;     // the main window is the active one
    bool moving = false;    // a move of the program's to it is on its way
  };
  struct Case {
    const char* name;
    Given given;
    bool want;  // the window takes the focus outright
  } cases[] = {
      {"by the pointer", {}, true},
      {"SDL's focus on another window", {.sdlFocus = kInspector}, true},
      {"a focus window of the server's", {.byPointer = false}, false},
      {"SDL's focus on it", {.sdlFocus = kMain}, false},
      {"not the active window", {.active = false}, false},
      {"a move to it on its way", {.moving = true}, false},
  };
  for (const Case& c : cases) {
    FocusRecord focus;
    focus.ServerSaid(kMain, c.given.byPointer);
    if (c.given.moving) {
      ASSERT_TRUE(focus.Give(kMain, true, kT));
    }
    EXPECT_EQ(focus.HoldsByPointer(kMain, c.given.sdlFocus, c.given.active, kT + 1), c.want) << c.name;
  }
  FocusRecord expired;
  expired.ServerSaid(kMain, true);
  ASSERT_TRUE(expired.Give(kMain, true, kT));
  EXPECT_TRUE(expired.HoldsByPointer(kMain, 0, true, kT + FocusRecord::kMoveMs)) << "a move given up is no move";
  EXPECT_FALSE(expired.HoldsByPointer(0, 0, true, kT)) << "no window";
}

}  // namespace
}  // namespace kiv::test
