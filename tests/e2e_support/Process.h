#pragma once
// Runs a helper program of the end-to-end tests (xwd, xdotool ...) with the
// test's environment, collects its standard output and waits for it to end,
// within a deadline.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e_support/WaitLimit.h"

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

ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds limit = kWaitLimit,
                         const EnvironmentChanges& env = {});

}  // namespace kiv::test::e2e

namespace kiv::test::e2e {

// A helper program that runs beside a test (an X client of another
// application ...): ended, and waited for, when the object goes. What it
// writes (standard output and error) is kept for a failure message, in a
// file that has no name, so nothing stays behind.
class BackgroundProcess {
 public:
  BackgroundProcess() = default;
  ~BackgroundProcess() { Stop(); }
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  // False when it cannot be run, with why in HowItEnded().
  bool Start(const std::vector<std::string>& argv, const EnvironmentChanges& env = {});
  // SIGTERM, then SIGKILL once the limit has passed (EndChild).
  void Stop(std::chrono::milliseconds limit = std::chrono::seconds(5));
  bool Running() const { return m_pid > 0; }
  const std::string& Name() const { return m_sName; }  // the program's, without its folder
  // Whether it has ended by itself (it is reaped then); how, for a message
  // (DescribeWaitStatus).
  bool Ended();
  const std::string& HowItEnded() const { return m_sEnded; }
  // What it has written so far, its first and last lines (LogExcerpt).
  std::string Output() const;

 private:
  int m_pid = 0;
  int m_outputFd = -1;
  std::string m_sName;
  std::string m_sEnded;
};

// Waits until ready() holds while the process runs; "" then, or why not:
// that it ended first (how, and its output) or that the limit passed (and
// its output so far). sAwaited names what ready() looks for ("its main
// window").
std::string WaitUntilReady(BackgroundProcess& process, const std::string& sAwaited, const std::function<bool()>& ready,
                           std::chrono::milliseconds limit = kWaitLimit);

// A wait status as a failure message says it: "exit status 1", "signal 11".
std::string DescribeWaitStatus(int nStatus);

// Ends a child: SIGTERM, then SIGKILL if it has not gone within the limit;
// always reaps it.
void EndChild(int pid, std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace kiv::test::e2e
