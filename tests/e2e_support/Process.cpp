#include "tests/e2e_support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "tests/e2e_support/LogExcerpt.h"

extern char** environ;

namespace kiv::test::e2e {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads until end of file or the deadline; false on the deadline.
bool ReadAll(int fd, Clock::time_point deadline, std::string& out) {
  char buf[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    int left = MillisecondsLeft(deadline);
    int r = poll(&p, 1, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    out.append(buf, static_cast<size_t>(n));
  }
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The test's environment with the changes applied, as "NAME=value" strings.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const auto& [n, v] : changes) changed = changed || n == name;
    if (!changed) out.push_back(entry);
  }
  for (const auto& [n, v] : changes)
    if (v) out.push_back(n + "=" + *v);
  return out;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                         const EnvironmentChanges& env) {
  ProcessResult result;
  if (argv.empty()) return result;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> entries = ChangedEnvironment(env);
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return result;
  }
  result.bStarted = true;
  result.bTimedOut = !ReadAll(fds[0], Clock::now() + limit, result.sOutput);
  close(fds[0]);
  if (result.bTimedOut) kill(pid, SIGKILL);
  result.nExitCode = WaitForExit(pid);
  return result;
}

}  // namespace kiv::test::e2e

namespace kiv::test::e2e {

void EndChild(int pid, std::chrono::milliseconds limit) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  auto deadline = Clock::now() + limit;
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    if (Clock::now() >= deadline) break;
    usleep(10000);  // polling for the exit, bounded by the deadline
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

std::string DescribeWaitStatus(int nStatus) {
  if (WIFEXITED(nStatus)) return "exit status " + std::to_string(WEXITSTATUS(nStatus));
  if (WIFSIGNALED(nStatus)) return "signal " + std::to_string(WTERMSIG(nStatus));
  return "wait status " + std::to_string(nStatus);
}

bool BackgroundProcess::Start(const std::vector<std::string>& argv, const EnvironmentChanges& env) {
  Stop();
  if (argv.empty()) return false;
  m_sName = argv[0].substr(argv[0].rfind('/') + 1);
  m_sEnded.clear();
  char path[] = "/tmp/kiv-e2e-output-XXXXXX";
  m_outputFd = mkostemp(path, O_CLOEXEC);
  if (m_outputFd < 0) return false;
  unlink(path);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, m_outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, m_outputFd, STDERR_FILENO);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> entries = ChangedEnvironment(env);
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    m_sEnded = std::string("not run: ") + std::strerror(rc);
    return false;
  }
  m_pid = pid;
  return true;
}

void BackgroundProcess::Stop(std::chrono::milliseconds limit) {
  EndChild(m_pid, limit);
  m_pid = 0;
  if (m_outputFd >= 0) close(m_outputFd);
  m_outputFd = -1;
}

bool BackgroundProcess::Ended() {
  if (m_pid <= 0) return !m_sEnded.empty();
  int status = 0;
  pid_t r = waitpid(m_pid, &status, WNOHANG);
  while (r < 0 && errno == EINTR) r = waitpid(m_pid, &status, WNOHANG);
  if (r != m_pid) return false;
  m_pid = 0;  // reaped: nothing to end any more
  m_sEnded = DescribeWaitStatus(status);
  return true;
}

std::string BackgroundProcess::Output() const {
  std::string sText;
  char buf[65536];
  for (off_t at = 0; m_outputFd >= 0;) {
    const ssize_t n = pread(m_outputFd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sText.append(buf, static_cast<size_t>(n));
    at += n;
  }
  return LogExcerptOfText(sText);
}

std::string WaitUntilReady(BackgroundProcess& process, const std::string& sAwaited, const std::function<bool()>& ready,
                           std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    if (ready()) return "";
    if (process.Ended())
      return process.Name() + " ended (" + process.HowItEnded() + ") before " + sAwaited + " came; its output:\n" +
             process.Output();
    if (Clock::now() > deadline) {
      std::ostringstream s;
      s << process.Name() << " still runs, but " << sAwaited << " did not come within "
        << std::chrono::duration_cast<std::chrono::seconds>(limit).count() << " s; its output so far:\n"
        << process.Output();
      return s.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace kiv::test::e2e
