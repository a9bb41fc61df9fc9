/*
 * Runs the message loop in bounded polls, so that a test can wait for a state of its windows or of
 * the screen. WaitForScreen builds on PumpUntil, which builds on DispatchPending. The fixture
 * needs the X server up before it asks for the backend, and the server is stopped after the last
 * test.
 */
#include "tests/e2e_support/XvfbTest.h"

#include "platform/Win.h"
#include "platform/backend/Backend.h"
#include "platform/win/WinInternal.h"
#include "tests/e2e_support/XvfbServer.h"

namespace kiv::test::e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr DWORD kWaitStepMs = 20;  // how long one poll waits for input before looking again
// Ends one poll even if handlers keep posting messages, so that PumpUntil gets to its deadline
// check.
constexpr int kMessagesPerPoll = 10000;

class XvfbEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { XvfbServer::Get().Stop(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace

void DispatchPending() {
  MSG msg;
  for (int n = 0; n < kMessagesPerPoll && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    // Taken off the queue and dropped, so a quit does not end the pump.
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  for (;;) {
    DispatchPending();
    // Asked before the deadline, so even a zero limit gets one dispatch and one look.
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    platform::backend::CurrentBackend().WaitForInput(kWaitStepMs);
  }
}

bool WaitForScreen(const std::function<bool(const XwdImage&)>& check, XwdImage* pLast,
                   std::chrono::milliseconds limit) {
  std::string error;
  bool ok = PumpUntil(
      [&] {
        // Cleared on each try, so a capture that failed once and later worked is not reported.
        error.clear();
        return CaptureScreen(pLast, &error) && check(*pLast);
      },
      limit);
  if (!error.empty()) ADD_FAILURE() << error;
  return ok;
}

void XvfbTest::SetUp() {
  std::string error;
  ASSERT_TRUE(XvfbServer::Get().Ensure(&error)) << error;
  ASSERT_STREQ(platform::backend::CurrentBackend().Name(), "sdl")
      << "the SDL backend did not start on the test's X server";
}

void XvfbTest::TearDown() {
  platform::win::ResetWindowing();
  DispatchPending();
}

}  // namespace kiv::test::e2e
