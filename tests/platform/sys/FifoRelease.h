#pragma once
// Opening a FIFO can block until its other end is opened. A test that names a
// FIFO keeps a CFifoWatchdog while it runs the code under test: should that
// block, the watchdog opens the other end itself to release it, so that a
// fault fails the test instead of hanging the suite. Header-only, for suites
// of any layer.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace kiv::test {

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

class CFifoWatchdog {
 public:
  explicit CFifoWatchdog(std::string sFifoPath) : m_sPath(std::move(sFifoPath)), m_Thread([this] { Watch(); }) {}
  ~CFifoWatchdog() { Stop(); }
  CFifoWatchdog(const CFifoWatchdog&) = delete;
  CFifoWatchdog& operator=(const CFifoWatchdog&) = delete;

  // Ends the watch; true when the watched code blocked and had to be released.
  bool Stop() {
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      m_bDone = true;
    }
    m_Done.notify_one();
    if (m_Thread.joinable()) m_Thread.join();
    return m_bReleased;
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> guard(m_Lock);
    // Keeps releasing: the code may open the FIFO more than once.
    while (!m_Done.wait_for(guard, std::chrono::seconds(20), [this] { return m_bDone; })) {
      m_bReleased = true;
      // Both ends at once wake a waiting reader and a waiting writer; closed
      // at once, so that their reads end and their writes fail.
      const int fd = ::open(m_sPath.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  }

  std::string m_sPath;
  std::mutex m_Lock;
  std::condition_variable m_Done;
  bool m_bDone = false;
  bool m_bReleased = false;
  std::thread m_Thread;  // last: it starts once everything else is in place
};

}  // namespace kiv::test
