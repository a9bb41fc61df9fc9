#pragma once
// Opening a FIFO can block until its other end is opened. A test that names a
// FIFO runs the code under test on a thread of its own and, should that block,
// opens the other end itself to release it: a fault then fails the test
// instead of hanging the suite. Header-only, for suites of any layer.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>

namespace kiv::test {

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Returns what run() returns.
template <class F>
auto RunReleasingFifo(const std::string& fifoPath, F&& run) {
  auto result = std::async(std::launch::async, std::forward<F>(run));
  if (result.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
    ADD_FAILURE() << "opening the FIFO " << fifoPath << " blocked";
    // Both ends at once wake a waiting reader and a waiting writer; closed at
    // once, so that their reads end and their writes fail.
    const int fd = ::open(fifoPath.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  return result.get();
}

}  // namespace kiv::test
