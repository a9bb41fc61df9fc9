#include "tests/e2e_support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "tests/e2e_support/LogExcerpt.h"
#include "tests/e2e_support/Process.h"

namespace kiv::test::e2e {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_serverPid{0};  // for the exit and signal paths

void EndServerOnSignal(int sig) {
  int pid = g_serverPid.exchange(0);
  if (pid > 0) kill(pid, SIGTERM);
  signal(sig, SIG_DFL);
  raise(sig);
}

void EndServerAtExit() { XvfbServer::Get().Stop(); }

void InstallCleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(EndServerAtExit);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    struct sigaction sa {};
    sa.sa_handler = EndServerOnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// The display number Xvfb writes to -displayfd once it listens; -1 if it
// ended or did not answer by the deadline.
int ReadDisplayNumber(int fd, Clock::time_point deadline) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return -1;
    char buf[64];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return -1;
    text.append(buf, static_cast<size_t>(n));
  }
  return std::atoi(text.c_str());
}

// How the server ended, once it has by the deadline (it closed the pipe
// as it went); nothing if it still runs.
std::optional<std::string> HowItEnded(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return DescribeWaitStatus(status);
    if ((r < 0 && errno != EINTR) || Clock::now() >= deadline) return std::nullopt;
    usleep(10000);  // polling for the exit, bounded by the deadline
  }
}

// Why the server opened no display: that it ended (how) or that the time
// ran out, and its log, cut to its first and last lines.
std::string WhyNoDisplay(const std::optional<std::string>& ended, const std::string& sLogPath) {
  const std::string sWhy =
      ended ? "Xvfb ended (" + *ended + ") before it opened a display; its log:\n"
            : "Xvfb opened no display within " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kWaitLimit).count()) +
                  " s; its log so far:\n";
  return sWhy + LogExcerptOfFile(sLogPath);
}

}  // namespace

XvfbServer& XvfbServer::Get() {
  static XvfbServer* server = new XvfbServer;  // usable from atexit
  return *server;
}

bool XvfbServer::Ensure(std::string* pError) {
  if (Running()) return true;
  InstallCleanup();
  return Start(pError);
}

bool XvfbServer::Start(std::string* pError) {
  char logTemplate[] = "/tmp/kiv-xvfb-XXXXXX";
  int logFd = mkstemp(logTemplate);
  int fds[2];
  if (logFd < 0 || pipe2(fds, O_CLOEXEC) != 0) {
    *pError = "cannot make the Xvfb log or pipe";
    return false;
  }
  m_sLogPath = logTemplate;
  int writeFd = fcntl(fds[1], F_DUPFD, 3);  // inherited, unlike the pipe's own ends
  std::vector<std::string> args = {
      "Xvfb",      "-displayfd", std::to_string(writeFd),
      "-screen",   "0",          std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
      "-nolisten", "tcp",        "-noreset"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the test, however it ends
    if (getppid() != parent) _exit(1);
    dup2(logFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    execvp(argv[0], argv.data());
    const std::string sWhy = std::string("cannot run Xvfb: ") + std::strerror(errno) + "\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, sWhy.data(), sWhy.size());
    _exit(127);
  }
  close(writeFd);
  close(fds[1]);
  close(logFd);
  if (pid < 0) {
    close(fds[0]);
    *pError = "cannot fork for Xvfb";
    return false;
  }
  m_pid = pid;
  g_serverPid = pid;
  const auto deadline = Clock::now() + kWaitLimit;
  m_nDisplay = ReadDisplayNumber(fds[0], deadline);
  close(fds[0]);
  if (m_nDisplay < 0) {
    const std::optional<std::string> ended = HowItEnded(pid, deadline);
    if (ended) g_serverPid = 0;  // reaped: nothing to end
    *pError = WhyNoDisplay(ended, m_sLogPath);
    Stop();
    return false;
  }
  unlink(m_sLogPath.c_str());  // the server keeps writing to it; nothing stays behind however the test ends
  m_sLogPath.clear();
  std::string display = ":" + std::to_string(m_nDisplay);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("KIV_PLATFORM", "sdl", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  return true;
}

void XvfbServer::Stop() {
  int pid = g_serverPid.exchange(0);
  if (pid > 0) EndChild(pid);
  m_pid = 0;
  m_nDisplay = -1;
  if (!m_sLogPath.empty()) unlink(m_sLogPath.c_str());
  m_sLogPath.clear();
}

}  // namespace kiv::test::e2e
