// TestKivUI where no window can show, as a user meets it from ssh, a service
// or a job: a run that nothing would end stops at once and says why, a run
// that ends by itself goes on headless; what it writes goes to the files its
// names lead to, and nowhere else. Each run is bounded by the harness's wait
// limit, after which it is killed: a run that spins or blocks fails the case
// instead of hanging it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support/DisplaySockets.h"
#include "tests/e2e_support/Process.h"
#include "tests/support/TempFolder.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {
namespace {

using Value = std::optional<std::string>;

// A display that no server answers on.
std::string DisplayWithoutServer() {
  for (int n = 900;; ++n) {
    struct stat st {};
    if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0 && !e2e::DisplaySocketAnswers(n))
      return ":" + std::to_string(n);
  }
}

// TestKivUI, from a scratch folder that holds its log beside it, run to its
// end with what it wrote on both outputs.
class TestKivUIWithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code error;
    std::filesystem::create_hard_link(KIV_TESTKIVUI, m_Program, error);
    if (error) std::filesystem::copy_file(KIV_TESTKIVUI, m_Program);
  }

  e2e::ProcessResult Run(std::vector<std::string> args, Value display, Value platform = std::nullopt) const {
    args.insert(args.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", m_Program.string()});
    return e2e::RunProcess(args, e2e::kWaitLimit,
                           {{"DISPLAY", display},
                            {"KIV_PLATFORM", platform},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"SDL_VIDEODRIVER", std::nullopt}});
  }

  static std::string Showcase() { return ShowcaseFolder() + "/showcase.xml"; }

  CTempFolder m_Folder{"kiv-no-display"};
  const std::filesystem::path m_Program = m_Folder / "testkivui";
};

TEST_F(TestKivUIWithoutDisplay, OnlyARunThatEndsByItselfGoesOn) {
  const std::string sShot = (m_Folder / "shot.png").string();
  struct Case {
    const char* name;
    Value display, platform;
    std::vector<std::string> args;
    int nExitCode;
    const char* said;  // null: no line of its own
    bool bShot = false;
  } cases[] = {
      {"no display",
       std::nullopt,
       std::nullopt,
       {Showcase()},
       1,
       "testkivui: cannot show a window: there is no display"},
      {"a display that no server answers",
       DisplayWithoutServer(),
       std::nullopt,
       {Showcase()},
       1,
       "testkivui: cannot show a window: SDL could not start on the display"},
      {"headless asked for",
       std::nullopt,
       "headless",
       {Showcase()},
       1,
       "testkivui: KIV_PLATFORM=headless shows no window and takes no input"},
      {"headless asked for, no definition",
       std::nullopt,
       "headless",
       {},
       1,
       "testkivui: KIV_PLATFORM=headless shows no window"},
      {"no display, a screenshot after a second",
       std::nullopt,
       std::nullopt,
       {Showcase(), "--seconds", "1", "--screenshot", sShot},
       0,
       nullptr,
       true},
      {"no display, the first frame", std::nullopt, std::nullopt, {Showcase(), "--first-frame"}, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(sShot);
    const e2e::ProcessResult r = Run(c.args, c.display, c.platform);
    ASSERT_TRUE(r.bStarted);
    ASSERT_FALSE(r.bTimedOut) << "it ran on: " << r.sOutput;
    EXPECT_EQ(r.nExitCode, c.nExitCode) << r.sOutput;
    if (c.said)
      EXPECT_NE(r.sOutput.find(c.said), std::string::npos) << r.sOutput;
    else
      EXPECT_EQ(r.sOutput.find("testkivui:"), std::string::npos) << r.sOutput;
    EXPECT_EQ(std::filesystem::exists(sShot), c.bShot);
  }
}

// A screenshot that cannot be written ends the run with its message, at
// once, whatever the name is: a FIFO without a reader must not block.
TEST_F(TestKivUIWithoutDisplay, AScreenshotThatCannotBeWrittenFailsAtOnce) {
  const std::string sFifo = (m_Folder / "fifo").string();
  ASSERT_EQ(mkfifo(sFifo.c_str(), 0600), 0);
  for (const std::string& sShot : {sFifo, std::string("/dev/full"), (m_Folder / "none" / "shot.png").string()}) {
    SCOPED_TRACE(sShot);
    const e2e::ProcessResult r = Run({Showcase(), "--seconds", "1", "--screenshot", sShot}, std::nullopt, "headless");
    ASSERT_FALSE(r.bTimedOut) << "it blocked: " << r.sOutput;
    EXPECT_EQ(r.nExitCode, 1) << r.sOutput;
    EXPECT_NE(r.sOutput.find("could not save " + sShot), std::string::npos) << r.sOutput;
  }
}

// The error log beside the program may be a link to a file in another
// folder that is not made yet: the first record makes it there.
TEST_F(TestKivUIWithoutDisplay, TheErrorLogThroughALinkToAFileNotYetMade) {
  std::filesystem::create_directory(m_Folder / "logs");
  std::filesystem::create_symlink("logs/kiv.log", m_Folder / "TestKivUI.log");
  const std::filesystem::path cut = m_Folder / "cut.xml";
  std::ofstream(cut) << "<KivUI><WindowFramePanel name=\"f\" size=\"{40,40}\">";
  const e2e::ProcessResult r = Run({cut.string(), "--seconds", "1"}, std::nullopt, "headless");
  ASSERT_TRUE(r.bStarted && !r.bTimedOut) << r.sOutput;

  std::ifstream in(m_Folder / "logs" / "kiv.log", std::ios::binary);
  ASSERT_TRUE(in) << "no log where the link leads";
  std::stringstream s;
  s << in.rdbuf();
  std::string sLog = s.str();
  std::erase(sLog, '\0');  // the record's ASCII in any of the log's encodings
  EXPECT_NE(sLog.find("cut.xml"), std::string::npos) << sLog;
  EXPECT_TRUE(std::filesystem::is_symlink(m_Folder / "TestKivUI.log"));
}

}  // namespace
}  // namespace kiv::test
