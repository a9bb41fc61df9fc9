#pragma once
// The fixture of every end-to-end test: the test's own Xvfb (started once
// for the process, ended after the last test), the SDL backend in force,
// every window destroyed after each test; and waiting by polling with a
// bounded deadline, never by sleeping for a margin.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e_support/WaitLimit.h"
#include "tests/e2e_support/XwdImage.h"

namespace kiv::test::e2e {

// Dispatches what the message loop has now, without waiting.
void DispatchPending();
// Runs the layer's message loop until done() holds; false if the limit passed first.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit);
// Runs the message loop and captures the screen until check() accepts a
// capture; *pLast is the last capture either way.
bool WaitForScreen(const std::function<bool(const XwdImage&)>& check, XwdImage* pLast,
                   std::chrono::milliseconds limit = kWaitLimit);

// Polls a condition on another process (its windows, the screen) until it
// holds; false if the limit passed first.
template <class F>
bool Eventually(F condition, std::chrono::milliseconds limit = kWaitLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace kiv::test::e2e
