// TestKivUI under each window manager of the harness, after another program
// moved and sized its main window 300 times back to back (as xdotool or any
// client may): the window settles where it was last put and stays there,
// and the program is idle, by the processor time it takes.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/WindowManager.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace xs = e2e::xserver;

constexpr int kRequests = 300;  // moves and sizes, half each
constexpr int kLastX = 300, kLastY = 200, kLastCx = 720, kLastCy = 520;
// A window manager puts its frame where the request says: the client area
// is inside it, by at most this much.
constexpr int kFrameAllowance = 48;

// The user and system processor time of a process so far, in clock ticks;
// -1 when it cannot be read.
long ProcessorTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return -1;
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // the fields after the name start at 3
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

int WindowPid(unsigned long nWindow) {
  e2e::ProcessResult r = e2e::RunProcess({"xdotool", "getwindowpid", std::to_string(nWindow)});
  return r.Ok() ? std::atoi(r.sOutput.c_str()) : 0;
}

// One xdotool for the whole burst, so that its requests come back to back;
// the places and sizes go back and forth, the last of them is none of the others.
std::vector<std::string> Burst(unsigned long nWindow) {
  std::vector<std::string> argv{"xdotool"};
  const std::string w = std::to_string(nWindow);
  for (int i = 0; i < kRequests / 2 - 1; ++i) {
    const int d = (i % 7) * 10;
    for (const std::string& s : {std::string("windowmove"), w, std::to_string(40 + d), std::to_string(30 + d),
                                 std::string("windowsize"), w, std::to_string(600 + d), std::to_string(440 + d)})
      argv.push_back(s);
  }
  for (const std::string& s : {std::string("windowmove"), w, std::to_string(kLastX), std::to_string(kLastY),
                               std::string("windowsize"), w, std::to_string(kLastCx), std::to_string(kLastCy)})
    argv.push_back(s);
  return argv;
}

bool Same(const xi::SGeometry& a, const xi::SGeometry& b) {
  return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

bool Near(int value, int put) { return value >= put && value <= put + kFrameAllowance; }

class TestKivUIOutsideMovesE2e : public TestKivUIManagedE2e {};

TEST_P(TestKivUIOutsideMovesE2e, AfterABurstOfOutsideMovesTheWindowStaysWhereItWasLastPutAndTheProgramIsIdle) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  const int pid = WindowPid(m_nWindow);
  ASSERT_GT(pid, 0) << "the window names no process";
  ASSERT_TRUE(e2e::RunProcess(Burst(m_nWindow), std::chrono::seconds(60)).Ok()) << "xdotool failed";
  // The window manager may still be working through the requests (fluxbox
  // takes its time): the window is where it was last put once it has kept
  // its place and size for a second.
  xi::SGeometry g, last;
  auto since = std::chrono::steady_clock::now();
  ASSERT_TRUE(e2e::Eventually(
      [&]() {
        last = g;
        g = xs::ClientGeometry(m_nWindow);
        if (!Same(g, last)) since = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - since >= std::chrono::seconds(1) && g.cx == kLastCx &&
               g.cy == kLastCy && Near(g.x, kLastX) && Near(g.y, kLastY);
      },
      e2e::kWaitLimit))
      << "the window is at " << g.x << "," << g.y << " " << g.cx << "x" << g.cy;

  // Two seconds of watching: nothing moves, and the program takes a small
  // part of a core (it oscillated at half of one).
  const long nBefore = ProcessorTicks(pid);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    const xi::SGeometry now = xs::ClientGeometry(m_nWindow);
    ASSERT_TRUE(Same(now, g)) << "the window moved by itself to " << now.x << "," << now.y << " " << now.cx << "x"
                              << now.cy;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const long nTicks = ProcessorTicks(pid) - nBefore;
  ASSERT_GE(nBefore, 0);
  EXPECT_LT(nTicks, sysconf(_SC_CLK_TCK) / 2) << "the program took " << nTicks << " ticks in two idle seconds";
}

INSTANTIATE_TEST_SUITE_P(Managers, TestKivUIOutsideMovesE2e, ::testing::ValuesIn(e2e::kWindowManagers),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace kiv::test
