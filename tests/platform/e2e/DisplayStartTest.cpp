// Where the end-to-end harness and scripts/run.sh start their Xvfb: a display
// whose socket and lock files are absent may still be taken by a server that
// this /tmp does not show (another container's, on a shared network), which
// holds the display's abstract socket. Both must end on a server of their own.
// The harness's cases run in a child process: this one's server and the SDL
// backend bound to its display stay as they are for the program's other cases.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e_support/DisplaySockets.h"
#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/XvfbServer.h"
#include "tests/platform/support/TempDir.h"

namespace kiv::test {
namespace {

constexpr auto kScriptLimit = 2 * e2e::kWaitLimit;  // beyond xvfb.sh's own wait for its server

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Holds the abstract sockets of the first displays that show no files, as
// the unseen server does: the displays a picker reading /tmp would choose.
class CHiddenServers {
 public:
  explicit CHiddenServers(size_t nCount) {
    for (int n = 0; n < 1000 && m_Numbers.size() < nCount; ++n) {
      const std::string sName = "/tmp/.X11-unix/X" + std::to_string(n);
      if (Exists(sName) || Exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      const int fd = e2e::HoldDisplaySocket(n);
      if (fd >= 0) {
        m_Fds.push_back(fd);
        m_Numbers.push_back(n);
      }
    }
  }
  ~CHiddenServers() {
    for (int fd : m_Fds) close(fd);
  }
  CHiddenServers(const CHiddenServers&) = delete;
  CHiddenServers& operator=(const CHiddenServers&) = delete;

  bool Holds(int n) const { return std::find(m_Numbers.begin(), m_Numbers.end(), n) != m_Numbers.end(); }
  size_t Count() const { return m_Numbers.size(); }

 private:
  std::vector<int> m_Fds;
  std::vector<int> m_Numbers;
};

// "<width> <height>" of the screen a display shows, or what went wrong.
std::string ScreenOf(const std::string& sDisplay) {
  e2e::ProcessResult r = e2e::RunProcess({"xdotool", "getdisplaygeometry"}, e2e::kWaitLimit, {{"DISPLAY", sDisplay}});
  return r.Ok() ? r.sOutput : "xdotool failed: " + r.sOutput;
}

// An Xvfb on PATH that fails as one does that cannot make its socket: it
// writes a line for every display it tries, then why it gave up, and exits.
class CFailingXvfb {
 public:
  CFailingXvfb() {
    std::ofstream(m_Bin.Native("Xvfb")) << "#!/bin/sh\nseq -f 'Xvfb tried display %g' 5000 >&2\n"
                                           "echo 'Fatal server error: no listening sockets' >&2\nexit 1\n";
    chmod(m_Bin.Native("Xvfb").c_str(), 0755);
  }
  std::string Path() const { return m_Bin.Path().string() + ":" + std::getenv("PATH"); }
  // What of its log a message shows: its first and last ten lines.
  static std::string Ends() {
    std::string s;
    for (int i = 1; i <= 10; ++i) s += "Xvfb tried display " + std::to_string(i) + "\n";
    s += "[... 4981 lines left out ...]\n";
    for (int i = 4992; i <= 5000; ++i) s += "Xvfb tried display " + std::to_string(i) + "\n";
    return s + "Fatal server error: no listening sockets\n";
  }

 private:
  CTempDir m_Bin;
};

constexpr char kHarnessChildVariable[] = "KIV_E2E_HARNESS_START_CHILD";

// Started with kHarnessChildVariable set, this program starts the harness's
// server before any test runs and reports what it got: the display, DISPLAY
// and the screen, or why it got none.
int StartTheHarnessIfChild() {
  if (!std::getenv(kHarnessChildVariable)) return 0;
  auto& server = e2e::XvfbServer::Get();
  std::string sError;
  std::string sReport;
  if (server.Ensure(&sError)) {
    const std::string sDisplay = ":" + std::to_string(server.DisplayNumber());
    const char* psDisplay = std::getenv("DISPLAY");
    sReport = "display " + sDisplay + "\nDISPLAY " + (psDisplay ? psDisplay : "") + "\nscreen " + ScreenOf(sDisplay);
  } else {
    sReport = "running " + std::to_string(server.Running()) + "\nerror " + sError;
  }
  server.Stop();
  std::fputs(sReport.c_str(), stdout);
  std::fflush(stdout);
  _exit(0);
}
[[maybe_unused]] const int g_harnessChild = StartTheHarnessIfChild();

// The harness starts its server once a process, and the SDL backend keeps
// to the display it met first: these cases start servers in a child process,
// so that this one keeps its own server and display.
e2e::ProcessResult StartTheHarnessInAChild(e2e::EnvironmentChanges env) {
  env.emplace_back(kHarnessChildVariable, "1");
  return e2e::RunProcess({"/proc/self/exe"}, kScriptLimit, env);
}

TEST(DisplayStart, TheHarnessEndsOnAServerOfItsOwn) {
  const CHiddenServers hidden(3);
  ASSERT_EQ(hidden.Count(), 3u);
  const e2e::ProcessResult r = StartTheHarnessInAChild({});
  ASSERT_TRUE(r.Ok()) << r.sOutput;
  ASSERT_EQ(r.sOutput.rfind("display :", 0), 0u) << r.sOutput;
  const int n = std::atoi(r.sOutput.c_str() + 9);
  EXPECT_FALSE(hidden.Holds(n)) << r.sOutput;
  const std::string sDisplay = ":" + std::to_string(n);
  EXPECT_EQ(r.sOutput, "display " + sDisplay + "\nDISPLAY " + sDisplay + "\nscreen " +
                           std::to_string(e2e::kScreenWidth) + " " + std::to_string(e2e::kScreenHeight) + "\n");
}

TEST(DisplayStart, TheHarnessSaysThatXvfbEndedWithTheEndsOfItsLog) {
  const CFailingXvfb xvfb;
  const e2e::ProcessResult r = StartTheHarnessInAChild({{"PATH", xvfb.Path()}});
  ASSERT_TRUE(r.Ok()) << r.sOutput;
  EXPECT_EQ(r.sOutput, "running 0\nerror Xvfb ended (exit status 1) before it opened a display; its log:\n" +
                           CFailingXvfb::Ends());
}

// scripts/xvfb.sh, as run.sh sources it: the display it exports, or its
// message when Xvfb gives up.
TEST(DisplayStart, RunShStartsItsOwnServerOrSaysWhyNot) {
  const CHiddenServers hidden(3);
  ASSERT_EQ(hidden.Count(), 3u);
  const std::string sScript = std::string(KIV_SCRIPTS_DIR) + "/xvfb.sh";
  const std::string sRun = "exec 2>&1; source \"$0\"; start_xvfb 320x200x24 && echo \"$DISPLAY\"";
  e2e::ProcessResult r = e2e::RunProcess({"bash", "-c", sRun, sScript}, kScriptLimit);
  ASSERT_TRUE(r.Ok()) << r.sOutput;
  ASSERT_EQ(r.sOutput.rfind(':', 0), 0u) << r.sOutput;
  const int n = std::atoi(r.sOutput.c_str() + 1);
  EXPECT_FALSE(hidden.Holds(n)) << n;

  // The server lives while the shell that started it does.
  const std::string sShow = sRun + " >/dev/null && xdotool getdisplaygeometry";
  r = e2e::RunProcess({"bash", "-c", sShow, sScript}, kScriptLimit);
  EXPECT_TRUE(r.Ok()) << r.sOutput;
  EXPECT_EQ(r.sOutput, "320 200\n");

  // An Xvfb that finds every display taken exits at once.
  CTempDir bin;
  std::ofstream(bin.Native("Xvfb")) << "#!/bin/sh\necho 'server already running' >&2\nexit 1\n";
  ASSERT_EQ(chmod(bin.Native("Xvfb").c_str(), 0755), 0);
  r = e2e::RunProcess({"bash", "-c", sRun, sScript}, kScriptLimit,
                      {{"PATH", bin.Path().string() + ":" + std::getenv("PATH")}});
  EXPECT_EQ(r.nExitCode, 1) << r.sOutput;
  EXPECT_NE(r.sOutput.find("Xvfb exited before it opened a display:\nserver already running\n"), std::string::npos)
      << r.sOutput;
}

// Xvfb's log of every display it tried, cut to its ends in run.sh's message.
TEST(DisplayStart, RunShShowsTheEndsOfAFailingXvfbsLog) {
  const CFailingXvfb xvfb;
  const std::string sScript = std::string(KIV_SCRIPTS_DIR) + "/xvfb.sh";
  const e2e::ProcessResult r =
      e2e::RunProcess({"bash", "-c", "exec 2>&1; source \"$0\"; start_xvfb 320x200x24", sScript}, kScriptLimit,
                      {{"PATH", xvfb.Path()}});
  EXPECT_EQ(r.nExitCode, 1);
  EXPECT_EQ(r.sOutput, "Xvfb exited before it opened a display:\n" + CFailingXvfb::Ends());
}

}  // namespace
}  // namespace kiv::test
