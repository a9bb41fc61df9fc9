/*
 * Waits for a child of this process, found by name in /proc, and reports its exit code without
 * reaping it. The child is looked up once, then polled until it ends or the limit passes; no such
 * child and a passed limit both give nullopt.
 */
#include "tests/testapp/e2e/ChildExit.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace kiv::test::e2e {
namespace {

// The name and parent of a process, from /proc/<pid>/stat.
bool ReadStat(const std::string& sPid, std::string* pName, pid_t* pParent) {
  std::ifstream in("/proc/" + sPid + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  // A name may itself hold parentheses, so the last ')' ends it: "42 (a) b) S 7" gives the name
  // "a) b" and the parent 7.
  const size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 4 > line.size()) return false;
  *pName = line.substr(open + 1, close - open - 1);
  char state = 0;
  int parent = 0;
  if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) return false;
  *pParent = parent;
  return true;
}

// Gives 0 if no child matches, and the last one listed if several do. Linux cuts these names to 15
// bytes, so a longer psName finds nothing.
pid_t ChildNamed(const char* psName) {
  DIR* dir = opendir("/proc");
  if (!dir) return 0;
  pid_t found = 0;
  while (dirent* e = readdir(dir)) {
    std::string name;
    pid_t parent = 0;
    if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && ReadStat(e->d_name, &name, &parent) && parent == getpid() &&
        name == psName)
      found = static_cast<pid_t>(std::stol(e->d_name));
  }
  closedir(dir);
  return found;
}

}  // namespace

std::optional<int> ChildExitCode(const char* psName, std::chrono::milliseconds limit) {
  const pid_t pid = ChildNamed(psName);
  if (pid <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // With WNOHANG, waitid also returns 0 while the child still runs, leaving si_pid 0; hence the
    // zeroed struct and the check of si_pid. A child ended by a signal is reported as -1.
    siginfo_t info{};
    // WNOWAIT: the child stays to be reaped by whoever started it.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
      return info.si_code == CLD_EXITED ? info.si_status : -1;
    // Checked after the look at the child, so even a limit of 0 gets one look.
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace kiv::test::e2e
