// scripts/run.sh's run of TestKivUI (scripts/testkivui.sh, which run.sh
// sources once it has built the program), called from a folder of the
// user's own without a display: the paths given mean what they mean there,
// the options given win over the script's own, and it says it showed a
// definition only when TestKivUI loaded it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e_support/Process.h"
#include "tests/support/TempFolder.h"

namespace kiv::test {
namespace {

namespace fs = std::filesystem;

bool IsPng(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, sizeof magic) && std::string(magic + 1, 3) == "PNG";
}

TEST(TestKivUIRunScript, PathsAndOptionsAreTheCallersOwn) {
  const CTempFolder folder("kiv-run-script");
  const fs::path program = folder / "testkivui", user = folder / "user", fallback = folder / "default.png";
  fs::create_directory(user);
  std::error_code error;
  fs::create_hard_link(KIV_TESTKIVUI, program, error);  // its error log beside it is this case's own
  if (error) fs::copy_file(KIV_TESTKIVUI, program);
  fs::copy_file(std::string(KIV_TESTAPP_DATA) + "/two_tips.xml", user / "my.xml");
  std::ofstream(user / "broken.xml") << "<KivUI><WindowFramePanel";

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int nExitCode;
    std::string said;     // a line it writes (a sanitizer's leak summary may come first)
    const char* written;  // the screenshot it must leave, in the user's folder or the default; null: none
  } cases[] = {
      {"a definition and a screenshot of the caller's",
       {"my.xml", "--seconds", "1", "--screenshot", "mine.png"},
       0,
       "Screenshot of TestKivUI on my.xml: mine.png\n",
       "mine.png"},
      {"the caller's seconds, the script's screenshot",
       {"my.xml", "--seconds", "1"},
       0,
       "Screenshot of TestKivUI on my.xml: " + fallback.string() + "\n",
       "default.png"},
      {"a definition that does not exist",
       {"none.xml", "--seconds", "1", "--screenshot", "mine.png"},
       1,
       "run.sh: none.xml is no readable file (from " + user.string() + ")\n",
       nullptr},
      {"a definition that does not load",
       {"broken.xml", "--seconds", "1", "--screenshot", "mine.png"},
       1,
       "run.sh: TestKivUI could not load broken.xml; its error log (" + (folder / "TestKivUI.log").string() +
           ") says:\n",
       "mine.png"},
  };
  const std::string sScript = std::string(KIV_SCRIPTS_DIR) + "/testkivui.sh";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(user / "mine.png");
    fs::remove(fallback);
    std::vector<std::string> argv = {
        "bash",           "-c",          "exec 2>&1; cd \"$1\" && source \"$0\" && shift && run_testkivui \"$@\"",
        sScript,          user.string(), program.string(),
        fallback.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const e2e::ProcessResult r =
        e2e::RunProcess(argv, e2e::kWaitLimit,
                        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"KIV_PLATFORM", std::nullopt}});
    ASSERT_FALSE(r.bTimedOut) << r.sOutput;
    EXPECT_EQ(r.nExitCode, c.nExitCode) << r.sOutput;
    EXPECT_TRUE(r.sOutput.rfind(c.said, 0) == 0 || r.sOutput.find("\n" + c.said) != std::string::npos) << r.sOutput;
    const fs::path mine = user / "mine.png";
    EXPECT_EQ(fs::exists(mine), c.written && mine.filename() == c.written);
    EXPECT_EQ(fs::exists(fallback), c.written && fallback.filename() == c.written);
    if (c.written) {
      EXPECT_TRUE(IsPng(c.written == mine.filename() ? mine : fallback));
    }
  }
  EXPECT_FALSE(fs::exists(user / "build")) << "the script wrote into the caller's folder";
}

}  // namespace
}  // namespace kiv::test
