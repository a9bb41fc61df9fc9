// GetMessageW on real windows waits for SDL's events, for the next timer
// and for posts from other threads; the close button becomes WM_CLOSE.

#include <SDL.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "platform/Sys.h"
#include "platform/backend/Backend.h"
#include "platform/backend/Sdl.h"
#include "tests/e2e_support/SdlTestSupport.h"

namespace kiv::test {
namespace {

// Ends a wait that nothing else would end; after the poster's own limit.
constexpr UINT kWatchdogMs = 2 * static_cast<UINT>(e2e::kWaitLimit.count());
constexpr UINT_PTR kWatchdogId = 99;

// Whether a thread of this process is blocked (its state in /proc is S).
bool IsSleeping(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  auto end = line.rfind(')');  // the state follows the parenthesised name
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

class MessageLoopE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    if (HasFatalFailure()) return;
    m_hwnd = Open(u"kiv-e2e-loop", RECT{100, 100, 400, 300});
    ASSERT_TRUE(m_hwnd);
    e2e::DispatchPending();
  }

  // Runs GetMessageW until a message that is neither painting nor the
  // pointer's comes, and returns it.
  MSG NextMessage() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      bool routine = msg.message == WM_PAINT || msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE ||
                     msg.message == WM_MOUSELEAVE;
      if (!routine) return msg;
      DispatchMessageW(&msg);
    }
    return msg;
  }

  HWND m_hwnd = nullptr;
};

TEST_F(MessageLoopE2eTest, GetMessageWaitsForTheNextTimer) {
  DWORD start = GetTickCount();
  SetTimer(m_hwnd, kWatchdogId, kWatchdogMs, nullptr);
  SetTimer(m_hwnd, 1, 50, nullptr);
  MSG msg = NextMessage();
  EXPECT_EQ(msg.message, UINT{WM_TIMER});
  EXPECT_EQ(msg.wParam, WPARAM{1});
  EXPECT_GE(GetTickCount() - start, 50u);  // the real clock passed
}

// The poster waits until the GUI thread sleeps (in its wait for events, as
// nothing else can be due), so that the post has to wake it.
TEST_F(MessageLoopE2eTest, APostFromAnotherThreadEndsTheWait) {
  SetTimer(m_hwnd, kWatchdogId, kWatchdogMs, nullptr);
  HWND hwnd = m_hwnd;
  pid_t gui = static_cast<pid_t>(syscall(SYS_gettid));
  std::thread poster([hwnd, gui] {
    auto deadline = std::chrono::steady_clock::now() + e2e::kWaitLimit;
    while (!IsSleeping(gui) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    PostMessageW(hwnd, WM_APP + 7, 42, 0);
  });
  MSG msg = NextMessage();
  poster.join();
  EXPECT_EQ(msg.message, UINT{WM_APP + 7});
  EXPECT_EQ(msg.wParam, WPARAM{42});
  MSG timer;
  EXPECT_FALSE(PeekMessageW(&timer, m_hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "only the watchdog ended the wait";
}

// SDL's events are the GUI thread's: another thread's loop waits for posts
// without them, and a wake that comes between its look at the queue (the
// poll) and its wait still ends the wait.
TEST_F(MessageLoopE2eTest, AnotherThreadsWaitEndsOnAWakeAfterItsLastLook) {
  auto& be = platform::backend::CurrentBackend();
  std::promise<void> looked;
  std::thread worker([&] {
    be.WaitForInput(0);
    looked.set_value();
    EXPECT_FALSE(be.WaitForInput(platform::backend::kWaitForever));
  });
  looked.get_future().wait();
  be.Wake();
  worker.join();
}

TEST_F(MessageLoopE2eTest, TheCloseButtonBecomesWmClose) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_CLOSE;  // what SDL makes of the window manager's close request
  ev.window.windowID = SDL_GetWindowID(platform::sdl::WindowOf(m_hwnd));
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
  EXPECT_TRUE(WaitForMessage(WM_CLOSE, m_hwnd));
  EXPECT_FALSE(IsWindow(m_hwnd));  // the default processing destroyed it
  EXPECT_EQ(Messages(WM_DESTROY, m_hwnd).size(), 1u);
}

}  // namespace
}  // namespace kiv::test
