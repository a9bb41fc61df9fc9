#pragma once
// Runs a helper program of the end-to-end tests (xwd, xdotool ...) with the
// test's environment, collects its standard output and waits for it to end,
// within a deadline.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kiv::test::e2e {

struct ProcessResult {
  bool bStarted = false;
  bool bTimedOut = false;
  int nExitCode = -1;  // the exit status, or -1 when it did not exit normally
  std::string sOutput;
  bool Ok() const { return bStarted && !bTimedOut && nExitCode == 0; }
};

// Changes to the test's environment for one program: a value sets the
// variable, none removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         std::chrono::milliseconds limit = std::chrono::seconds(10),
                         const EnvironmentChanges& env = {});

}  // namespace kiv::test::e2e

namespace kiv::test::e2e {

// A helper program that runs beside a test (an X client of another
// application ...): ended, and waited for, when the object goes.
class BackgroundProcess {
 public:
  BackgroundProcess() = default;
  ~BackgroundProcess() { Stop(); }
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool Start(const std::vector<std::string>& argv);
  // SIGTERM, then SIGKILL once the limit has passed (EndChild).
  void Stop(std::chrono::milliseconds limit = std::chrono::seconds(5));
  bool Running() const { return m_pid > 0; }

 private:
  int m_pid = 0;
};

// Ends a child: SIGTERM, then SIGKILL if it has not gone within the limit;
// always reaps it.
void EndChild(int pid, std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace kiv::test::e2e
