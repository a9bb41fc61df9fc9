/*
 * Checks the message queue and its timers: registered ids, sending against posting, retrieval
 * order, filters, quitting, modal loops and ticks. Time is virtual: it moves when a test advances
 * it, sleeps, or waits in GetMessageW with only a timer to wait for, so due times are exact and no
 * test really waits. When nothing can arrive, GetMessageW asks the idle handler, if one is set,
 * and otherwise fails instead of blocking.
 */
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Registered while globals are constructed, before main runs.
const UINT g_registeredEarly = RegisterWindowMessageW(u"kiv.test.registered.early");
// Differs from the name above only in case, and must get the same id.
const UINT g_registeredEarlyAgain = RegisterWindowMessageW(u"KIV.TEST.REGISTERED.EARLY");

class MessageQueue : public WinTest {};

TEST_F(MessageQueue, RegisteredMessagesShareOneIdPerName) {
  EXPECT_GE(g_registeredEarly, 0xC000u);
  EXPECT_LE(g_registeredEarly, 0xFFFFu);
  EXPECT_EQ(g_registeredEarlyAgain, g_registeredEarly);
  EXPECT_EQ(RegisterWindowMessageW(u"kiv.test.registered.early"), g_registeredEarly);
  UINT other = RegisterWindowMessageW(u"kiv.test.registered.other");
  EXPECT_NE(other, g_registeredEarly);
  EXPECT_GE(other, 0xC000u);
  SetLastError(0);
  // An empty name gets no id; 0 is the failure value.
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(MessageQueue, SentIsSynchronousAndPostedIsFirstInFirstOut) {
  HWND a = Top("A", {0, 0, 100, 100});
  // Returning true makes *r the result of the send, so 21 comes back as 42.
  Log().On(a, [](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
    if (msg != WM_USER) return false;
    *r = static_cast<LRESULT>(wParam * 2);
    return true;
  });
  EXPECT_EQ(SendMessageW(a, WM_USER, 21, 0), 42);
  Log().Clear();
  for (WPARAM i = 0; i < 3; ++i) PostMessageW(a, WM_USER + 1, i, 0);
  // Posting only queues: nothing reaches the window until Pump runs.
  EXPECT_TRUE(Log().Entries().empty());
  Pump();
  auto posted = Log().Of(WM_USER + 1);
  ASSERT_EQ(posted.size(), 3u);
  for (WPARAM i = 0; i < 3; ++i) EXPECT_EQ(posted[i].wParam, i);
}

TEST_F(MessageQueue, RetrievalOrderIsPostedInputPaintTimer) {
  HWND a = Top("A", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
  Pump();
  // The four sources are made ready in the reverse of the expected order, so the result shows that
  // the kind of message decides, not its time of arrival.
  SetTimer(a, 1, 10, nullptr);
  hl::AdvanceClock(20);
  InvalidateRect(a, nullptr, FALSE);
  hl::MouseMove(50, 50);
  PostMessageW(a, WM_USER, 0, 0);
  Log().Clear();
  Pump();
  EXPECT_EQ(Table({WM_USER, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}),
            (std::vector<std::string>{"A:WM_USER", "A:WM_MOUSEMOVE", "A:WM_PAINT", "A:WM_TIMER"}));
}

TEST_F(MessageQueue, PeekWithoutRemovingAndFilters) {
  HWND a = Top("A", {0, 0, 100, 100});
  HWND b = Top("B", {0, 0, 100, 100});
  Pump();
  PostMessageW(a, WM_USER, 1, 0);
  PostMessageW(b, WM_USER + 1, 2, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, a);
  // The window filter takes B's message although A's was posted first and is still queued after
  // PM_NOREMOVE.
  ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  // Already removed by the call before, so the filter finds nothing.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, QuitEndsTheLoopWithItsCode) {
  PostQuitMessage(7);
  MSG msg;
  // WM_QUIT is the one message for which GetMessageW returns 0, which ends an ordinary loop.
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageQueue, HeadlessGetMessageFailsInsteadOfWaitingForever) {
  MSG msg;
  SetLastError(0);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  // An idle handler may feed the loop.
  HWND a = Top("A", {0, 0, 100, 100});
  Pump();
  int calls = 0;
  // Runs when the queue is dry: true means look again, false means give up. The first call posts a
  // message, which the first GetMessageW returns; the second call declines, so the second
  // GetMessageW fails with -1.
  hl::SetIdleHandler([&] {
    if (++calls > 1) return false;
    PostMessageW(a, WM_USER, 5, 0);
    return true;
  });
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), -1);
}

TEST_F(MessageQueue, ANestedModalLoopTellsItsOwnerWhenIdle) {
  HWND owner = Top("Owner", {0, 0, 300, 300});
  HWND dialog = Top("Dialog", {50, 50, 200, 200}, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, kTestClass, owner);
  Pump();
  int idle = 0;
  // The first idle call posts nothing and the second posts WM_USER, so the queue runs dry twice
  // within one wait.
  hl::SetIdleHandler([&] {
    // The "user" closes the dialog the second time the loop runs dry.
    if (++idle == 2) PostMessageW(dialog, WM_USER, 0, 0);
    return idle <= 2;
  });
  bool done = false;
  // Ends the loop below, which tests done before fetching again.
  Log().On(dialog, [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_USER) done = true;
    return false;
  });
  Log().Clear();
  PostMessageW(dialog, WM_USER + 1, 0, 0);
  MSG msg;
  while (!done && platform::win::ModalGetMessage(&msg, owner, MSGF_DIALOGBOX, dialog) > 0) DispatchMessageW(&msg);
  EXPECT_TRUE(done);
  // The owner is told once, although the queue ran dry twice before the next message came.
  EXPECT_EQ(Table({WM_USER, WM_USER + 1, WM_ENTERIDLE}),
            (std::vector<std::string>{"Dialog:WM_USER+1", "Owner:WM_ENTERIDLE", "Dialog:WM_USER"}));
  auto enter = Log().Of(WM_ENTERIDLE)[0];
  EXPECT_EQ(enter.wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
  EXPECT_EQ(reinterpret_cast<HWND>(enter.lParam), dialog);
}

class Timers : public WinTest {
 protected:
  // The timer ids of the ticks logged since the last Clear, in order.
  std::vector<WPARAM> Ticks() {
    std::vector<WPARAM> ids;
    for (auto& r : Log().Of(WM_TIMER)) ids.push_back(r.wParam);
    return ids;
  }
};

TEST_F(Timers, TicksFollowTheVirtualClockAtMostOnePending) {
  HWND a = Top("A", {0, 0, 100, 100});
  Pump();
  ASSERT_NE(SetTimer(a, 5, 100, nullptr), 0u);
  Log().Clear();
  struct Step {
    uint64_t advance;
    size_t ticks;
  } steps[] = {{50, 0}, {49, 0}, {1, 1}, {350, 2}, {99, 2}, {1, 3}};
  // After 50 + 49 = 99 ms nothing is due; 1 ms more gives the first tick. The jump of 350 to 450
  // ms covers three periods but leaves one tick. The next period counts from there: 549 ms is too
  // early, 550 gives the third.
  for (const auto& s : steps) {
    hl::AdvanceClock(s.advance);
    Pump();
    EXPECT_EQ(Ticks().size(), s.ticks) << "after " << s.advance;
  }
}

TEST_F(Timers, SettingTheSameIdReplacesAndRestartsKillDropsAPendingTick) {
  HWND a = Top("A", {0, 0, 100, 100});
  Pump();
  SetTimer(a, 1, 100, nullptr);
  hl::AdvanceClock(80);
  SetTimer(a, 1, 100, nullptr);  // restarted: due 100 ms from now
  Log().Clear();
  // 80 + 80 = 160 ms after the first SetTimer, but only 80 after the restart, so nothing is due
  // until the 20 ms that follow.
  hl::AdvanceClock(80);
  Pump();
  EXPECT_TRUE(Ticks().empty());
  hl::AdvanceClock(20);
  Pump();
  EXPECT_EQ(Ticks(), (std::vector<WPARAM>{1}));
  SetTimer(a, 2, 10, nullptr);
  hl::AdvanceClock(10);  // due, not yet retrieved
  EXPECT_TRUE(KillTimer(a, 2));
  Log().Clear();
  Pump();
  EXPECT_TRUE(Ticks().empty());
  // The timer is already gone, so there is nothing left to kill.
  EXPECT_FALSE(KillTimer(a, 2));
}

TEST_F(Timers, GetMessageWithOnlyTimersMovesTheClockToTheNextOne) {
  HWND a = Top("A", {0, 0, 100, 100});
  Pump();
  DWORD start = GetTickCount();
  SetTimer(a, 9, 250, nullptr);
  MSG msg;
  // No other message is waiting, so the clock jumps 250 ms to the timer's due time.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_EQ(GetTickCount() - start, 250u);
  Sleep(40);  // sleeping moves the virtual clock too
  EXPECT_EQ(GetTickCount() - start, 290u);
}

TEST_F(Timers, ThreadTimersAndTimerProcedures) {
  // Static because a lambda passed as a plain callback cannot capture; it is reset below since its
  // value outlives a single run of the test.
  static int calls = 0;
  calls = 0;
  // Without a window the timer gets an id of the system's choosing, and KillTimer needs the
  // returned one.
  UINT_PTR id = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
  ASSERT_NE(id, 0u);
  hl::AdvanceClock(30);
  Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
  hl::AdvanceClock(30);
  Pump();
  EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ADestroyedWindowsTimersGoWithIt) {
  HWND a = Top("A", {0, 0, 100, 100});
  SetTimer(a, 1, 10, nullptr);
  DestroyWindow(a);
  hl::AdvanceClock(100);
  MSG msg;
  // Ten periods have passed, yet no tick is left for the destroyed window.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

}  // namespace
}  // namespace kiv::test
