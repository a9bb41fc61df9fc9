// Which backend a process gets: KIV_PLATFORM, whether there is a display,
// and SDL failing to start. Each case runs this program again as a child
// that reports the backend it got and what the choice printed.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend/Backend.h"
#include "tests/e2e_support/DisplaySockets.h"
#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/XvfbServer.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {
namespace {

constexpr char kChildVariable[] = "KIV_E2E_BACKEND_CHILD";

// Started with kChildVariable set, this program reports before any test runs.
int ReportBackendIfChild() {
  if (!std::getenv(kChildVariable)) return 0;
  dup2(STDOUT_FILENO, STDERR_FILENO);  // the parent reads the choice's messages too
  std::printf("backend=%s\n", platform::backend::CurrentBackend().Name());
  std::fflush(stdout);
  _exit(0);
}
[[maybe_unused]] const int g_child = ReportBackendIfChild();

// A display number that no server listens on.
std::string UnusedDisplay() {
  for (int n = 900;; ++n) {
    const std::string sName = "/tmp/.X11-unix/X" + std::to_string(n);
    struct stat st {};
    if (stat(sName.c_str(), &st) != 0 && !e2e::DisplaySocketAnswers(n)) return ":" + std::to_string(n);
  }
}

class BackendChoice : public e2e::XvfbTest {};

TEST_F(BackendChoice, FollowsTheSettingAndTheDisplay) {
  const std::string ours = ":" + std::to_string(e2e::XvfbServer::Get().DisplayNumber());
  using Value = std::optional<std::string>;
  struct Case {
    const char* name;
    Value platform;
    Value display;
    const char* backend;
    const char* message;  // on stderr; null: nothing
  } cases[] = {
      {"no setting, no display", std::nullopt, std::nullopt, "headless", nullptr},
      {"no setting, a display", std::nullopt, ours, "sdl", nullptr},
      {"headless asked for", "headless", ours, "headless", nullptr},
      {"sdl asked for without a display", "sdl", std::nullopt, "headless", "no display"},
      {"sdl failing to start", "sdl", UnusedDisplay(), "headless", "SDL could not start"},
      {"an unknown backend", "vulkan", ours, "headless", "unknown KIV_PLATFORM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::ProcessResult r = e2e::RunProcess({"/proc/self/exe"}, e2e::kWaitLimit,
                                           {{kChildVariable, "1"},
                                            {"KIV_PLATFORM", c.platform},
                                            {"DISPLAY", c.display},
                                            {"WAYLAND_DISPLAY", std::nullopt},
                                            {"SDL_VIDEODRIVER", std::nullopt}});
    ASSERT_TRUE(r.Ok()) << r.sOutput;
    EXPECT_NE(r.sOutput.find(std::string("backend=") + c.backend + "\n"), std::string::npos) << r.sOutput;
    if (c.message)
      EXPECT_NE(r.sOutput.find(c.message), std::string::npos) << r.sOutput;
    else
      EXPECT_EQ(r.sOutput.find("kiv:"), std::string::npos) << r.sOutput;
  }
}

}  // namespace
}  // namespace kiv::test
