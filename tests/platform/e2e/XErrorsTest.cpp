// X requests that the server refuses, as a window manager or a window gone
// makes them fail: each is written to the debug output with the request and
// the window it named, and the program goes on with its windows.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/Sdl.h"
#include "platform/sys/DebugOutput.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XFailingRequests.h"

namespace kiv::test {
namespace {

namespace xs = e2e::xserver;

class XErrorsE2eTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    if (HasFatalFailure()) return;
    m_Previous = platform::SetDebugOutputSink([this](std::u16string_view s) { m_Records.emplace_back(s); });
  }
  void TearDown() override {
    platform::SetDebugOutputSink(std::move(m_Previous));
    SdlWindowTest::TearDown();
  }

  platform::DebugOutputSink m_Previous;
  std::vector<std::u16string> m_Records;
};

std::u16string Hex(unsigned long n) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", n);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

struct RefusedRequest {
  const char16_t* pszRequest;
  unsigned long (*pfnSend)(SDL_Window*);
};

TEST_F(XErrorsE2eTest, ARefusedRequestIsRecordedAndTheProgramGoesOn) {
  HWND hwnd = Open(u"kiv-e2e-errors", RECT{100, 100, 400, 300});
  ASSERT_TRUE(hwnd);
  SDL_Window* pWindow = platform::sdl::WindowOf(hwnd);
  ASSERT_TRUE(pWindow);
  const RefusedRequest requests[] = {
      {u"X_SetInputFocus", &xs::FocusAWindowNeverMapped},
      {u"X_ChangeProperty", &xs::ChangeAPropertyOfADestroyedWindow},
  };
  for (const RefusedRequest& r : requests) {
    SCOPED_TRACE(std::string(r.pszRequest, r.pszRequest + std::char_traits<char16_t>::length(r.pszRequest)));
    m_Records.clear();
    const unsigned long window = r.pfnSend(pWindow);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(m_Records.size(), 1u);
    EXPECT_NE(m_Records[0].find(r.pszRequest), std::u16string::npos);
    EXPECT_NE(m_Records[0].find(Hex(window)), std::u16string::npos);
  }
  // Still connected: the window's new title reaches the server.
  ASSERT_TRUE(SetWindowTextW(hwnd, u"kiv-e2e-errors-after"));
  EXPECT_NE(XWindowNamed("kiv-e2e-errors-after"), 0u);
}

}  // namespace
}  // namespace kiv::test
