/*
 * Checks which messages windows get as they are created and destroyed, in what order, and what
 * becomes of handles, focus and activation around that. The tests make named windows with Top and
 * Child, act on them, and compare the log, filtered by Table to the messages of interest, with
 * "name:message" lines in order. Where creation would add lines of its own, the log is cleared
 * just before the step under test. Names are matched to handles when the table is made, so a
 * window can be named after its messages were logged.
 */
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

// A filter for Table: messages outside this set may come in between without breaking the
// comparison.
const std::set<UINT> kLifecycle = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                   WM_SIZE,          WM_MOVE,     WM_DESTROY,    WM_NCDESTROY};

class WindowLifetime : public WinTest {};

TEST_F(WindowLifetime, CreationSendsTheMessagesInOrder) {
  // WM_GETMINMAXINFO comes ahead of WM_NCCREATE for this framed style, so a procedure that sets up
  // its state in WM_NCCREATE must cope with one message before it.
  Top("A", {10, 10, 210, 110}, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(Table(kLifecycle), (std::vector<std::string>{"A:WM_GETMINMAXINFO", "A:WM_NCCREATE", "A:WM_NCCALCSIZE",
                                                         "A:WM_CREATE", "A:WM_SIZE", "A:WM_MOVE"}));
}

TEST_F(WindowLifetime, CreateReturningMinusOneFailsTheCreation) {
  // Registered for creation in general rather than for a window, as no handle exists yet to
  // register it under.
  Log().OnCreate([](HWND, UINT, WPARAM, LPARAM, LRESULT* r) {
    *r = -1;
    return true;
  });
  size_t before = platform::LiveHandleCount();
  HWND h = Top("A", {0, 0, 100, 100});
  EXPECT_EQ(h, nullptr);
  // The caller gets nullptr, so the log is the only place to find the handle the window had while
  // it was being created.
  HWND dead = Log().Entries().front().hwnd;
  Log().Name(dead, "A");
  EXPECT_EQ(Table({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::string>{"A:WM_CREATE", "A:WM_DESTROY", "A:WM_NCDESTROY"}));
  EXPECT_FALSE(IsWindow(dead));
  EXPECT_EQ(platform::LiveHandleCount(), before);
}

// Owned windows go first, from start to end. Then the tree is walked depth first: WM_DESTROY on
// the way down, WM_NCDESTROY on the way back up, so C1 and its child C1a are finished before C2
// begins, and A's WM_NCDESTROY is last.
TEST_F(WindowLifetime, DestroySendsDestroyDownAndNcDestroyUpAndTakesOwnedWindows) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c1 = Child("C1", a, 1, {0, 0, 50, 50});
  Child("C1a", c1, 3, {0, 0, 10, 10});
  Child("C2", a, 2, {60, 0, 110, 50});
  Top("Owned", {20, 20, 80, 80}, WS_POPUP | WS_VISIBLE, 0, kTestClass, a);
  Log().Clear();
  ASSERT_TRUE(DestroyWindow(a));
  EXPECT_EQ(Table({WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::string>{"Owned:WM_DESTROY", "Owned:WM_NCDESTROY", "A:WM_DESTROY", "C1:WM_DESTROY",
                                      "C1a:WM_DESTROY", "C1a:WM_NCDESTROY", "C1:WM_NCDESTROY", "C2:WM_DESTROY",
                                      "C2:WM_NCDESTROY", "A:WM_NCDESTROY"}));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(c1));
}

TEST_F(WindowLifetime, StaleHandlesFailWithInvalidHandle) {
  HWND a = Top("A", {0, 0, 100, 100});
  DestroyWindow(a);
  RECT rc;
  // Reset before each call, so that the code left by one failure cannot satisfy the check on the
  // next.
  SetLastError(0);
  EXPECT_FALSE(GetClientRect(a, &rc));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  SetLastError(0);
  // Zero is also an ordinary result of a message, so only the error code tells that the send
  // failed.
  EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(a, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(a));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A handle of another kind is no window either.
  HMENU m = CreateMenu();
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(m)));
  DestroyMenu(m);
}

TEST_F(WindowLifetime, AWindowMayDestroyItselfInsideItsOwnProcedure) {
  HWND a = Top("A", {0, 0, 100, 100});
  bool afterDestroy = false;
  Log().On(a, [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_USER) return false;
    DestroyWindow(h);
    // Still inside the dispatch: the handle is dead, the call returns safely.
    afterDestroy = !IsWindow(h);
    *r = 42;
    return true;
  });
  Log().Clear();
  PostMessageW(a, WM_USER, 0, 0);
  PostMessageW(a, WM_USER + 1, 0, 0);  // dropped with the window
  // Two messages were posted but one is dispatched: the second went with its window.
  EXPECT_EQ(Pump(), 1);
  EXPECT_TRUE(afterDestroy);
  EXPECT_EQ(Table({WM_USER, WM_USER + 1, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::string>{"A:WM_USER", "A:WM_DESTROY", "A:WM_NCDESTROY"}));
}

// The focus skips C, which is going too, and lands on A. It moves before the first WM_DESTROY, so
// both windows still exist when CC is told.
TEST_F(WindowLifetime, DestroyingTheFocusedChildHandsTheFocusToItsParent) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c = Child("C", a, 1, {0, 0, 50, 50});
  HWND cc = Child("CC", c, 2, {0, 0, 20, 20});
  SetFocus(cc);
  ASSERT_EQ(GetFocus(), cc);
  Log().Clear();
  DestroyWindow(c);
  EXPECT_EQ(Table({WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::string>{"CC:WM_KILLFOCUS", "A:WM_SETFOCUS", "C:WM_DESTROY", "CC:WM_DESTROY",
                                      "CC:WM_NCDESTROY", "C:WM_NCDESTROY"}));
  EXPECT_EQ(GetFocus(), a);
  auto kill = Log().Of(WM_KILLFOCUS);
  // The wParam of WM_KILLFOCUS is the window that gains the focus.
  EXPECT_EQ(reinterpret_cast<HWND>(kill[0].wParam), a);
}

TEST_F(WindowLifetime, DestroyingTheActiveWindowActivatesItsOwner) {
  HWND owner = Top("Owner", {0, 0, 300, 300});
  HWND popup = Top("Popup", {50, 50, 150, 150}, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, kTestClass, owner);
  ASSERT_EQ(GetActiveWindow(), popup);
  ASSERT_EQ(GetFocus(), popup);
  Log().Clear();
  DestroyWindow(popup);
  // Activation changes hands first, then the focus, and only then does the popup get WM_DESTROY.
  EXPECT_EQ(Table({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY}),
            (std::vector<std::string>{"Popup:WM_ACTIVATE", "Owner:WM_ACTIVATE", "Popup:WM_KILLFOCUS",
                                      "Owner:WM_SETFOCUS", "Popup:WM_DESTROY"}));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
}

TEST_F(WindowLifetime, ChildIdsAndParents) {
  HWND a = Top("A", {0, 0, 300, 300});
  HWND c = Child("C", a, 7, {0, 0, 50, 50});
  EXPECT_EQ(GetDlgItem(a, 7), c);
  EXPECT_EQ(GetDlgCtrlID(c), 7);
  EXPECT_EQ(GetParent(c), a);
  EXPECT_EQ(GetParent(a), nullptr);
  HWND p = Top("P", {0, 0, 10, 10}, WS_POPUP, 0, kTestClass, c);
  EXPECT_EQ(GetParent(p), a);  // a popup's parent is its owner, the top-level window
  EXPECT_EQ(GetWindow(p, GW_OWNER), a);
  EXPECT_EQ(GetAncestor(c, GA_ROOT), a);
  EXPECT_TRUE(IsChild(a, c));
  EXPECT_FALSE(IsChild(c, a));
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, kTestClass, u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
  // The last error is not reset here, but the code expected differs from the one before, so a
  // stale value would fail the check.
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

}  // namespace
}  // namespace kiv::test
